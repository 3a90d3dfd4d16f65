// Stand-ins until the field survey and the target selection are built: both only step back to
// the command menu on a right click.
#include "Code/Battle/BattleController/XC_BattleControllerPlayer.h"

HRESULT XC_BattleControllerPlayer::OnStateLook(float) {
  if (IsRightClick()) SetState(PCS_Command);
  return S_OK;
}

HRESULT XC_BattleControllerPlayer::TuneUnitUnderCursor() { return S_OK; }

HRESULT XC_BattleControllerPlayer::OnStateSelectTarget(float) {
  if (IsRightClick()) SetState(PCS_Command);
  return S_OK;
}

HRESULT XC_BattleControllerPlayer::SelectTarget_Area(float) { return S_OK; }

HRESULT XC_BattleControllerPlayer::SelectTarget_Line(float) { return S_OK; }

HRESULT XC_BattleControllerPlayer::SelectTarget_Self(float) { return S_OK; }

HRESULT XC_BattleControllerPlayer::SelectTarget_Convey(float) { return S_OK; }
