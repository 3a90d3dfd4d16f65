// The work that takes a unit's figure from its start floor to its target floor.  Whoever builds it
// chooses the target and puts the unit there in the rules before it runs; the work only shows the
// way.  Every mover builds it the same way: create, SetPerson, SetStartFloorIndex,
// SetTargetFloorIndex, XC_GamePerson::SetFloorIndex( target , 0 ), queue.
#pragma once

#include "GameProgram/Sprite/XC_SpriteWorkBase.h"
#include "Platform/Win32/Windows.h"

class XC_ControlPerson;
class XC_GamePerson;

class XC_PersonMove : public XC_SpriteWorkBase {
public:
  XC_PersonMove() = default;
  ~XC_PersonMove() override = default;

  DWORD UpdateWork(float fElapsedTime) override;
  // Leaves the figure standing on the target with its facing stored in the rules.
  void EndWork() override;

  virtual HRESULT SetPerson(XC_GamePerson* pPersonObj);
  virtual void SetStartFloorIndex(DWORD dwFloorIndex);
  virtual DWORD GetStartFloorIndex() const { return m_dwStartFloorIndex; }
  virtual void SetTargetFloorIndex(DWORD dwFloorIndex);
  virtual DWORD GetTargetFloorIndex() const { return m_dwTargetFloorIndex; }

private:
  static void CheckFloorIndex(DWORD dwFloorIndex);

  XC_GamePerson* m_pPersonObj = nullptr;
  XC_ControlPerson* m_pControlPersonObj = nullptr;
  DWORD m_dwStartFloorIndex = 0;
  DWORD m_dwTargetFloorIndex = 0;
};
