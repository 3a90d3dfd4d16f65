// The panel of one battle unit: portrait, side, race, name, title, level and experience, the RAP,
// HP, MP and morale gauges with their values, the level-up marker and the icons of its active
// states.  Where each piece stands and how it looks comes from a layout file; what it shows is a
// snapshot of the unit taken by SetPersonData or UpdatePersonData.  SlideOut glides the panel to its
// hide position, hides it there and puts it back at its centre.
#pragma once

#include "GameProgram/Common/XC_Timer.h"
#include "GameProgram/D3DCommon/XC_RenderNode.h"
#include "GameProgram/RenderingObject/XC_RenderObjManager.h"
#include "Platform/D3DX/D3DX9Math.h"

class XC_ControlPerson;
class XC_RenderAnimation;
class XC_RenderPercentageBar;
class XC_RenderPic;
class XC_RenderString;
class XC_TextNode;

class XC_PersonState : public XC_RenderObjManager, public XC_Timer {
public:
  static constexpr int kStateIconCount = 16;

  XC_PersonState();
  ~XC_PersonState() override;

  // Empty and hidden, laid out by the layout file.
  virtual HRESULT Init(XC_EnvironmentOfRender* pEnvironmentOfRender, const char* szIniFileName);
  virtual HRESULT Fini();
  // Shows the unit; null hides the panel.  The second flag has no effect.
  virtual HRESULT SetPersonData(XC_ControlPerson* pControlPerson, BOOL bFlag = FALSE);
  virtual HRESULT UpdatePersonData(XC_ControlPerson* pControlPerson);
  virtual HRESULT LoadLayout(const char* szIniFileName);
  // Showing shows the level-up marker only while the unit has points to spend.
  void SetShow(BOOL bShow) override;
  void OnTimer(float fElapsedTime) override;
  void SlideOut();

  XC_ControlPerson* GetPerson() const { return m_pControlPerson; }
  D3DXVECTOR3 GetCurrentPosition() const { return m_vCurrent; }
  D3DXVECTOR3 GetCenterPosition() const { return m_vCenter; }
  D3DXVECTOR3 GetHidePosition() const { return m_vHide; }
  XC_RenderNode* GetStateNode() { return &m_StateNode; }
  XC_RenderAnimation* GetBaseMapObj() { return m_pRA_BaseMap; }
  XC_RenderAnimation* GetPortraitObj() { return m_pRA_Portrait; }
  XC_RenderAnimation* GetLevelUpObj() { return m_pRA_LevelUP; }
  XC_RenderPic* GetRaceObj() { return m_pRP_Race; }
  XC_RenderPercentageBar* GetRAPBarObj() { return m_pRP_RAP; }
  XC_RenderPercentageBar* GetHPBarObj() { return m_pRP_HP; }
  XC_RenderPercentageBar* GetMPBarObj() { return m_pRP_MP; }
  XC_RenderPercentageBar* GetMoraleBarObj() { return m_pRP_MOR; }
  XC_RenderString* GetNameObj() { return m_pRS_Name; }
  XC_RenderString* GetTitleNameObj() { return m_pRS_TitleName; }
  XC_RenderString* GetLevelObj() { return m_pRS_LV; }
  XC_RenderString* GetRAPTextObj() { return m_pRS_RAP_State; }
  XC_RenderString* GetHPTextObj() { return m_pRS_HP_State; }
  XC_RenderString* GetMPTextObj() { return m_pRS_MP_State; }
  XC_RenderString* GetMoraleTextObj() { return m_pRS_MOR_State; }
  XC_RenderPic* GetStateIconObj(int nIndex) { return m_pRP_StateIcon[nIndex]; }

private:
  void CreateObjects();
  void AddObjects();
  void ReadSysPositions();
  void AnalyzeChildNodes();
  void UpdateBaseMap(XC_ControlPerson* pControlPerson);
  void UpdateNames(XC_ControlPerson* pControlPerson);
  void UpdateGauges(XC_ControlPerson* pControlPerson);
  void UpdateStateIcons(XC_ControlPerson* pControlPerson);
  // "%3d/%3d" of the values and the gauge filled to their ratio; an empty gauge without maximum.
  static void ShowGauge(XC_RenderString* pText, XC_RenderPercentageBar* pBar, DWORD dwCurrent, DWORD dwMax);

  XC_ControlPerson* m_pControlPerson;
  BOOL m_bLevelUp;
  XC_TextNode* m_pTNodeSys;
  XC_RenderAnimation* m_pRA_BaseMap;
  XC_RenderAnimation* m_pRA_Portrait;
  XC_RenderAnimation* m_pRA_LevelUP;
  XC_RenderPic* m_pRP_Race;
  XC_RenderPercentageBar* m_pRP_RAP;
  XC_RenderPercentageBar* m_pRP_HP;
  XC_RenderPercentageBar* m_pRP_MP;
  XC_RenderPercentageBar* m_pRP_MOR;
  XC_RenderString* m_pRS_Name;
  XC_RenderString* m_pRS_TitleName;
  XC_RenderString* m_pRS_LV;
  XC_RenderString* m_pRS_RAP;
  XC_RenderString* m_pRS_RAP_State;
  XC_RenderString* m_pRS_HP;
  XC_RenderString* m_pRS_HP_State;
  XC_RenderString* m_pRS_MP;
  XC_RenderString* m_pRS_MP_State;
  XC_RenderString* m_pRS_MOR;
  XC_RenderString* m_pRS_MOR_State;
  XC_RenderNode m_StateNode;
  XC_RenderPic* m_pRP_StateIcon[kStateIconCount];
  D3DXVECTOR3 m_vCurrent;
  D3DXVECTOR3 m_vCenter;
  D3DXVECTOR3 m_vHide;
  float m_fProgress;
};
