// A timed work that shows on the battle grid what a computer-driven action will do: first the
// floors the action can reach, then, with the unit turned toward its target, the area it strikes.
#pragma once

#include <cstdint>

#include "GameProgram/Sprite/XC_SpriteWorkBase.h"
#include "Platform/Win32/Windows.h"

class XC_PersonBattle;

class XC_DisplayAttackScope : public XC_SpriteWorkBase {
public:
  XC_DisplayAttackScope() = default;
  ~XC_DisplayAttackScope() override = default;

  void BeginWork() override;
  // Clears every floor highlight.
  void EndWork() override;
  // Shows the reach, waits fDisplayAttackDistance, shows the area, waits fDisplayAttackScope;
  // several phases may pass in one frame.  Without an action work it ends at once.
  DWORD UpdateWork(float fElapsedTime) override;
  // The action work is not owned.
  virtual HRESULT SetPersonBattleObj(XC_PersonBattle* pPersonBattle);

private:
  void ShowReach();
  void ShowArea();

  XC_PersonBattle* m_pPersonBattle = nullptr;
  DWORD m_dwPhase = 0;
};
