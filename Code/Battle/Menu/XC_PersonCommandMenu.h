// The column of command icons beside the acting player unit, with a small window showing the
// unit's RAP and, in brackets, what the command under the cursor costs (red when the unit cannot
// pay it).  Pointing at a row opens its sub-items; a click on empty space opens every row at once
// or goes back to opening them by pointing, a choice kept from turn to turn.  The player's turn
// binds the unit, shows the menu, asks which command lies under the cursor and passes on a click
// on empty space; the menu itself reads only where the cursor is.
#pragma once

#include "Code/Battle/Menu/XC_PersonCommandItem.h"
#include "GameProgram/Common/XC_Timer.h"
#include "GameProgram/RenderingObject/XC_RenderObjManager.h"

class XC_AnimationObject;
class XC_ControlPerson;
class XC_RenderAnimation;
class XC_RenderString;

enum ePersonCommandId : DWORD {
  PC_CommandMove = 0,
  PC_CommandSkill,
  PC_CommandEmblem,
  PC_CommandItem,
  PC_CommandBait,
  PC_CommandWait,
  PC_CommandSystem,
  PC_CommandSave,
  PC_CommandLoad,
  PC_CommandCondition,
  PC_PersonCommandIdCount,
};

class XC_PersonCommandMenu : public XC_RenderObjManager, public XC_Timer {
public:
  static constexpr DWORD kTopLevelCount = 6;

  XC_PersonCommandMenu();
  ~XC_PersonCommandMenu() override;

  virtual HRESULT Init(XC_EnvironmentOfRender* pEnvironmentOfRender);
  virtual HRESULT Fini();
  HRESULT SetControlPerson(XC_ControlPerson* pControlPersonObj);
  // Showing decides which commands the unit can use now.
  void SetShow(BOOL bShow) override;
  void OnTimer(float fElapsedTime) override;
  // Until the menu is shown again.
  void DisableCommand(ePersonCommandId eCommand);
  // A click that took nothing of the field, along the screen ray: off every icon (a disabled one
  // included) it opens every row at once, or the rows go back to opening by pointing.  The turn
  // hands the click over, so the menu never reads one meant for the field or for a screen over it.
  void ClickAt(const D3DXVECTOR3* pvRayOrigin, const D3DXVECTOR3* pvRayDirection);
  // The first enabled command whose frame the ray meets, by index.
  BOOL HitTestCommand(const D3DXVECTOR3* pvRayOrigin, const D3DXVECTOR3* pvRayDirection, void* pUnused,
                      DWORD* pdwCommand);

  XC_PersonCommandItem& GetItem(DWORD dwCommand) { return m_Items[dwCommand]; }
  XC_RenderString* GetCaptionObj() { return m_pRS_RAP; }
  XC_RenderAnimation* GetRapWindowObj() { return m_pRA_RapWindow; }
  BOOL IsExpandAll() const { return m_bExpandAll; }
  DWORD GetOpenEntry() const { return m_dwOpenEntry; }

private:
  void LinkAndInitItems();
  void EnableByUnit();
  BOOL PickItem(DWORD dwCommand, const D3DXVECTOR3* pvRayOrigin, const D3DXVECTOR3* pvRayDirection);
  void SetChainOpen(DWORD dwCommand, BOOL bOpen);
  void OpenByHover(const D3DXVECTOR3* pvRayOrigin, const D3DXVECTOR3* pvRayDirection);
  // The gauge cost of a command, in thousandths as the caption shows it.
  int32_t CostOf(DWORD dwCommand) const;
  void ShowCaption(int32_t nRAP, int32_t nCost);
  void SetExpandAll(BOOL bExpandAll);

  XC_ControlPerson* m_pControlPersonObj;
  XC_AnimationObject* m_pEnableAniObj;
  XC_AnimationObject* m_pDisableAniObj;
  XC_AnimationObject* m_pActionAniObj;
  XC_PersonCommandItem m_Items[PC_PersonCommandIdCount];
  XC_RenderAnimation* m_pRA_RapWindow;
  XC_RenderString* m_pRS_RAP;
  DWORD m_dwTopLevel[kTopLevelCount];
  DWORD m_dwOpenEntry;
  BOOL m_bExpandAll;
};
