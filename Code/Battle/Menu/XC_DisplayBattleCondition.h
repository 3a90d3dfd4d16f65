// The board with the battle's victory and defeat conditions, under their two labels.  Hidden
// until a caller fills, places and shows it.
#pragma once

#include "GameProgram/RenderingObject/XC_RenderObjManager.h"

class XC_RenderAnimation;
class XC_RenderString;

class XC_DisplayBattleCondition : public XC_RenderObjManager {
public:
  XC_DisplayBattleCondition();

  virtual HRESULT Init(XC_EnvironmentOfRender* pEnvironmentOfRender);
  virtual HRESULT Fini();
  // Each text after two blanks, in black; a null text is reported and leaves its line alone.
  virtual HRESULT SetCondition(const char* szWinCondition, const char* szLoseCondition);

  XC_RenderString* GetWinLabelObj() { return m_pRS_WinLabel; }
  XC_RenderString* GetLoseLabelObj() { return m_pRS_LoseLabel; }
  XC_RenderString* GetWinConditionObj() { return m_pRS_WinCondition; }
  XC_RenderString* GetLoseConditionObj() { return m_pRS_LoseCondition; }
  XC_RenderAnimation* GetBaseMapObj() { return m_pRA_BaseMap; }

private:
  XC_RenderString* m_pRS_WinLabel;
  XC_RenderString* m_pRS_LoseLabel;
  XC_RenderString* m_pRS_WinCondition;
  XC_RenderString* m_pRS_LoseCondition;
  XC_RenderAnimation* m_pRA_BaseMap;
};
