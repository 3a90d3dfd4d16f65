// What a piece of equipment would change, shown before the player takes it: a private copy of the
// person's record with the candidate put in, its statistics worked out again, and the ten
// differences from the person as it is (green up, red down), or for a title the four action
// costs it sets.  The person's own record is never touched.
#pragma once

#include "Code/ControlData/XC_ControlPerson.h"
#include "Code/Data/XC_DataPerson.h"
#include "GameProgram/RenderingObject/XC_RenderObjManager.h"

class XC_RenderString;

class XC_Fitting : public XC_RenderObjManager {
public:
  static constexpr int kValueCount = 10;
  static constexpr int kCostCount = 4;

  XC_Fitting();
  ~XC_Fitting() override;

  // Showing empties every text first.
  void SetShow(BOOL bShow) override;
  virtual HRESULT Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender);
  virtual HRESULT Finish();

  void SetPerson(XC_ControlPerson* pControlPerson, BOOL bTitleMode);
  HRESULT FitTitle(XC_ControlPerson* pControlPerson, int32_t nTitleNameID);
  HRESULT FitWeapon(XC_ControlPerson* pControlPerson, int32_t nWeapon);
  HRESULT FitArmor(XC_ControlPerson* pControlPerson, int32_t nArmor);
  HRESULT FitWeaponRed(XC_ControlPerson* pControlPerson, int32_t nWeapon_Red);
  HRESULT FitWeaponBlue(XC_ControlPerson* pControlPerson, int32_t nWeapon_Blue);
  HRESULT FitArmorRed(XC_ControlPerson* pControlPerson, int32_t nArmor_Red);
  HRESULT FitArmorBlue(XC_ControlPerson* pControlPerson, int32_t nArmor_Blue);
  HRESULT FitEmblemRed(XC_ControlPerson* pControlPerson, int32_t nID, int32_t nLv, int32_t nExp);
  HRESULT FitEmblemGreen(XC_ControlPerson* pControlPerson, int32_t nID, int32_t nLv, int32_t nExp);
  HRESULT FitEmblemBlue(XC_ControlPerson* pControlPerson, int32_t nID, int32_t nLv, int32_t nExp);

  XC_RenderString* GetValueObj(int nIndex) { return m_pRS_Value[nIndex]; }
  XC_RenderString* GetCostObj(int nIndex) { return m_pRS_Cost[nIndex]; }
  BOOL IsTitleMode() const { return m_bTitleMode; }

private:
  // The copy of the person with one change written into it, worked out and shown.
  template <class Change>
  HRESULT Fit(XC_ControlPerson* pControlPerson, BOOL bTitleMode, Change WriteCandidate);
  void RefreshValues();
  void RefreshCosts();
  void ClearTexts();

  XC_ControlPerson* m_pControlPerson;
  XC_DataPerson m_DataPerson;
  XC_ControlPerson m_ControlPerson;
  XC_RenderString* m_pRS_Value[kValueCount];
  BOOL m_bTitleMode;
  XC_RenderString* m_pRS_Cost[kCostCount];
};
