// A timed work that shows on the battle grid where a unit could move from a floor, so that the
// player can follow a computer-driven move before it is walked.
#pragma once

#include "GameProgram/Sprite/XC_SpriteWorkBase.h"
#include "Platform/Win32/Windows.h"

class XC_GamePerson;

class XC_DisplayMoveScope : public XC_SpriteWorkBase {
public:
  XC_DisplayMoveScope() = default;
  ~XC_DisplayMoveScope() override = default;

  // Takes fDisplayMoveScope unless the creator gave a duration.
  void BeginWork() override;
  // Clears every floor highlight.
  void EndWork() override;
  // Without its unit the work shows nothing.
  BOOL ForgetRenderObj(const XC_RenderingObject* pRenderObj) override;

  virtual void SetPersonObj(XC_GamePerson* pPersonObj);
  virtual void SetFloorIndex(DWORD dwFloorIndex);
  virtual DWORD GetFloorIndex() const { return m_dwFloorIndex; }
  // Kept for the caller only: where the move will end.
  virtual void SetSecondFloorIndex(DWORD dwFloorIndex);
  virtual DWORD GetSecondFloorIndex() const { return m_dwSecondFloorIndex; }

  // Clears every floor highlight of the battle scene controller.
  static void ClearFloors();

private:
  // Reports an index past the grid; stores it all the same.
  static void CheckFloorIndex(DWORD dwFloorIndex);

  XC_GamePerson* m_pPersonObj = nullptr;
  DWORD m_dwFloorIndex = 0;
  DWORD m_dwSecondFloorIndex = 0;
};
