/*
 * Builds and runs the unit command menu: ten items laid out from a fixed table and chained so each
 * top-level row leads to its sub-items, plus a RAP window whose caption is rewritten every tick.
 * Showing the menu re-enables commands from the bound unit, resets the items and starts the timer.
 * Each tick casts a ray from the mouse, opens the pointed row unless all rows are expanded, marks
 * one hovered item, ticks every item and writes the RAP and cost. m_dwOpenEntry indexes the
 * top-level table, not the command ids.
 */
#include "Code/Battle/Menu/XC_PersonCommandMenu.h"

#include "Code/ControlData/XC_ControlPerson.h"
#include "Code/XD_PlainColors.h"
#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Input/XC_MouseState.h"
#include "GameProgram/Painter/XC_EnvironmentOfRender.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "GameProgram/Resource/XC_AnimationManager.h"

namespace {

constexpr DWORD XD_MenuQueueGroup = 70;
constexpr DWORD XD_CaptionFont = 1;
constexpr int32_t XD_WaitCost = 100;

// Column, row and picture of each command; sub-items stand in the columns right of their row's.
struct XS_CommandLayout {
  DWORD dwColumn;
  DWORD dwRow;
  const char* szIconFile;
};
// Rows: Move 1, Skill 2, Emblem 3, Item 4 with Bait, System 5 with Save and Load, Wait 6 with
// Condition. The table is indexed by ePersonCommandId, so its order must follow the enum.
constexpr XS_CommandLayout XD_CommandLayout[PC_PersonCommandIdCount] = {
    {0, 1, "menu\\micon_01.ant"}, {0, 2, "menu\\micon_02.ant"}, {0, 3, "menu\\micon_04.ant"},
    {0, 4, "menu\\micon_06.ant"}, {1, 4, "menu\\micon_07.ant"}, {0, 6, "menu\\micon_08.ant"},
    {0, 5, "menu\\micon_10.ant"}, {1, 5, "menu\\micon_11.ant"}, {2, 5, "menu\\micon_12.ant"},
    {1, 6, "menu\\micon_13.ant"}};
// m_dwOpenEntry indexes this table. Entry 0, Move, has no chain, so making it the open entry
// leaves every row closed.
constexpr DWORD XD_TopLevel[XC_PersonCommandMenu::kTopLevelCount] = {
    PC_CommandMove, PC_CommandSkill, PC_CommandEmblem, PC_CommandItem, PC_CommandWait, PC_CommandSystem};

XC_AnimationObject* TakeAnimation(const char* szFileName) {
  return g_pAnimationManager ? g_pAnimationManager->GetAnimationObject(szFileName) : nullptr;
}

// Releases the held reference and nulls the pointer, so a second call does nothing.
void ReleaseAnimation(XC_AnimationObject** ppAniObj) {
  if (*ppAniObj) (*ppAniObj)->Release();
  *ppAniObj = nullptr;
}

}  // namespace

XC_PersonCommandMenu::XC_PersonCommandMenu()
    : XC_Timer(TR_02),
      m_pControlPersonObj(nullptr),
      m_pEnableAniObj(nullptr),
      m_pDisableAniObj(nullptr),
      m_pActionAniObj(nullptr),
      m_pRA_RapWindow(nullptr),
      m_pRS_RAP(nullptr),
      m_dwTopLevel{},
      m_dwOpenEntry(0),
      m_bExpandAll(FALSE) {}

XC_PersonCommandMenu::~XC_PersonCommandMenu() { Fini(); }

HRESULT XC_PersonCommandMenu::Init(XC_EnvironmentOfRender* pEnvironmentOfRender) {
  // Fini runs first, so a second Init drops the earlier objects and animation references.
  Fini();
  std::copy(std::begin(XD_TopLevel), std::end(XD_TopLevel), m_dwTopLevel);
  XC_ASSERT(pEnvironmentOfRender);
  SetEnvironmentOfRender(pEnvironmentOfRender);
  XC_RenderObjManager::SetShow(FALSE);
  // These three frame animations are shared by every item. The menu holds the references, and Fini
  // releases them.
  m_pEnableAniObj = TakeAnimation("menu\\micon_Enable.ant");
  m_pDisableAniObj = TakeAnimation("menu\\micon_Disable.ant");
  m_pActionAniObj = TakeAnimation("menu\\micon_Action.ant");
  XC_ASSERT(m_pEnableAniObj);
  XC_ASSERT(m_pDisableAniObj);
  XC_ASSERT(m_pActionAniObj);
  LinkAndInitItems();
  m_pRA_RapWindow = new XC_RenderAnimation;
  XC_FAILED_REPORT(m_pRA_RapWindow->LoadAnimation( "menu\\Rap_Window.ant" ));
  m_pRA_RapWindow->SetPosition(0.0f, 0.0f, 20.0f);
  m_pRA_RapWindow->SetPixelHitTest(TRUE);
  XC_FAILED_REPORT(AddRenderingObject( m_pRA_RapWindow ));
  m_pRS_RAP = new XC_RenderString(XD_CaptionFont);
  m_pRS_RAP->SetPosition(22.0f, -18.0f, -50.0f);
  m_pRA_RapWindow->AddChild(m_pRS_RAP);
  m_pRS_RAP->SetRenderFontFrame(TRUE);
  XC_FAILED_REPORT(AddRenderingObject( m_pRS_RAP ));
  SetPosition(450.0f, -180.0f, 0.0f);
  SetCoordinateSystem(CS_Screen);
  SetRenderQueueGroup(XD_MenuQueueGroup);
  XC_RenderObjManager::SetShow(FALSE);
  return S_OK;
}

void XC_PersonCommandMenu::LinkAndInitItems() {
  // Links each top-level item to its sub-items for SetChainOpen. Item Init never touches m_pNext,
  // so linking before Init is fine.
  m_Items[PC_CommandItem].m_pNext = &m_Items[PC_CommandBait];
  m_Items[PC_CommandSystem].m_pNext = &m_Items[PC_CommandSave];
  m_Items[PC_CommandSave].m_pNext = &m_Items[PC_CommandLoad];
  m_Items[PC_CommandWait].m_pNext = &m_Items[PC_CommandCondition];
  for (DWORD i = 0; i < PC_PersonCommandIdCount; ++i) {
    const XS_CommandLayout& Layout = XD_CommandLayout[i];
    m_Items[i].Init(this, Layout.dwColumn, Layout.dwRow, Layout.szIconFile, m_pEnableAniObj, m_pDisableAniObj,
                    m_pActionAniObj);
  }
}

HRESULT XC_PersonCommandMenu::Fini() {
  // The timer stops first. ClearAll then empties the manager, and the items' copies of the frame,
  // icon and animation pointers are nulled before the menu's own references are released.
  Stop();
  XC_FAILED_REPORT(ClearAll());
  for (XC_PersonCommandItem& Item : m_Items) {
    Item.m_pNext = nullptr;
    Item.m_pRA_Frame = Item.m_pRA_Icon = nullptr;
    Item.m_pEnableAniObj = Item.m_pDisableAniObj = Item.m_pActionAniObj = nullptr;
  }
  m_pRA_RapWindow = nullptr;
  m_pRS_RAP = nullptr;
  ReleaseAnimation(&m_pEnableAniObj);
  ReleaseAnimation(&m_pDisableAniObj);
  ReleaseAnimation(&m_pActionAniObj);
  return S_OK;
}

HRESULT XC_PersonCommandMenu::SetControlPerson(XC_ControlPerson* pControlPersonObj) {
  m_pControlPersonObj = pControlPersonObj;
  return S_OK;
}

void XC_PersonCommandMenu::SetShow(BOOL bShow) {
  XC_RenderObjManager::SetShow(bShow);
  if (!bShow) {
    Stop();
    return;
  }
  // No row is open after showing, because entry 0 has no chain and Reset closes every item.
  // Expand-all then reopens all sub-items.
  m_dwOpenEntry = 0;
  Start();
  XC_ASSERT(m_pControlPersonObj);
  EnableByUnit();
  if (m_pRS_RAP) XC_FAILED_REPORT(m_pRS_RAP->SetString( "" , XD_White ));
  for (XC_PersonCommandItem& Item : m_Items) Item.Reset();
  for (XC_PersonCommandItem& Item : m_Items)
    if (!Item.IsTopLevel()) Item.m_bOpen = m_bExpandAll;
}

void XC_PersonCommandMenu::EnableByUnit() {
  // Everything is enabled first, so commands disabled by DisableCommand or for a previous unit
  // come back. With no unit bound, all stay enabled. Item and Bait share the item check.
  for (XC_PersonCommandItem& Item : m_Items) Item.m_bEnable = TRUE;
  if (!m_pControlPersonObj) return;
  if (!m_pControlPersonObj->CanMove()) m_Items[PC_CommandMove].m_bEnable = FALSE;
  if (!m_pControlPersonObj->CanUseMagic()) m_Items[PC_CommandSkill].m_bEnable = FALSE;
  if (!m_pControlPersonObj->CanUseEmblem()) m_Items[PC_CommandEmblem].m_bEnable = FALSE;
  if (!m_pControlPersonObj->CanUseItem()) m_Items[PC_CommandItem].m_bEnable = m_Items[PC_CommandBait].m_bEnable = FALSE;
}

void XC_PersonCommandMenu::DisableCommand(ePersonCommandId ePersonCommandId) {
  if (!XC_ASSERT(ePersonCommandId < PC_PersonCommandIdCount)) return;
  m_Items[ePersonCommandId].m_bEnable = FALSE;
}

BOOL XC_PersonCommandMenu::PickItem(DWORD dwCommand, const D3DXVECTOR3* pvRayOrigin, const D3DXVECTOR3* pvRayDirection) {
  // Callers pass indices below PC_PersonCommandIdCount. After Fini the frame is null and nothing
  // is picked. Disabled items are picked too.
  XC_RenderAnimation* pFrame = m_Items[dwCommand].m_pRA_Frame;
  float fDistance = 0.0f;
  return pFrame && pFrame->Pick(pvRayOrigin, pvRayDirection, &fDistance);
}

BOOL XC_PersonCommandMenu::HitTestCommand(const D3DXVECTOR3* pvRayOrigin, const D3DXVECTOR3* pvRayDirection, void*,
                                          DWORD* pdwCommand) {
  // The lowest index wins where frames overlap. *pdwCommand is written only when the result is
  // TRUE, and the untyped argument is ignored.
  for (DWORD i = 0; i < PC_PersonCommandIdCount; ++i) {
    if (!m_Items[i].m_bEnable || !PickItem(i, pvRayOrigin, pvRayDirection)) continue;
    *pdwCommand = i;
    return TRUE;
  }
  return FALSE;
}

void XC_PersonCommandMenu::SetChainOpen(DWORD dwCommand, BOOL bOpen) {
  for (XC_PersonCommandItem* pItem = m_Items[dwCommand].m_pNext; pItem; pItem = pItem->m_pNext) pItem->m_bOpen = bOpen;
}

// The row last pointed at stays open until another is pointed at.
void XC_PersonCommandMenu::OpenByHover(const D3DXVECTOR3* pvRayOrigin, const D3DXVECTOR3* pvRayDirection) {
  for (DWORD k = 0; k < kTopLevelCount; ++k) {
    // Example: with entry 0 and the ray on Item (k 3), Move's empty chain closes, the entry
    // becomes 3 and Bait opens. Every entry is tried, so of several hits the last stays open.
    if (k == m_dwOpenEntry || !PickItem(m_dwTopLevel[k], pvRayOrigin, pvRayDirection)) continue;
    SetChainOpen(m_dwTopLevel[m_dwOpenEntry], FALSE);
    m_dwOpenEntry = k;
    SetChainOpen(m_dwTopLevel[k], TRUE);
  }
}

int32_t XC_PersonCommandMenu::CostOf(DWORD dwCommand) const {
  if (!m_pControlPersonObj) return 0;
  switch (dwCommand) {
    case PC_CommandMove:
      // Raw costs are divided by 1000 in integer arithmetic, so 25500 gives 25.
      return m_pControlPersonObj->GetRAPConsumeMove() / 1000;
    case PC_CommandSkill:
      return m_pControlPersonObj->GetRAPConsumeMagic() / 1000;
    case PC_CommandEmblem:
      return m_pControlPersonObj->GetRAPConsumeEmblem() / 1000;
    case PC_CommandItem:
    case PC_CommandBait:
      return m_pControlPersonObj->GetRAPConsumeItem() / 1000;
    case PC_CommandWait:
      return XD_WaitCost;
    default:
      return 0;
  }
}

void XC_PersonCommandMenu::ShowCaption(int32_t nRAP, int32_t nCost) {
  if (!m_pRS_RAP) return;
  // A cost above the RAP goes red through the color tags, hence SetStringEx. RAP 40 with cost 55
  // gives RAP  40(55), with 55 in red.
  if (nRAP < nCost) {
    XC_FAILED_REPORT(m_pRS_RAP->SetStringEx( Com_FormatString( "RAP%3d(#Color 0xFFFF0000#%2d#Color 0xFFFFFFFF#)" , nRAP , nCost ) , XD_White ));
  } else {
    XC_FAILED_REPORT(m_pRS_RAP->SetString( Com_FormatString( "RAP%3d(%2d)" , nRAP , nCost ) , XD_White ));
  }
}

void XC_PersonCommandMenu::SetExpandAll(BOOL bExpandAll) {
  m_bExpandAll = bExpandAll;
  // The entry goes back to 0, so once expand-all is off no row reopens until another is pointed
  // at.
  m_dwOpenEntry = 0;
  for (XC_PersonCommandItem& Item : m_Items)
    if (!Item.IsTopLevel()) Item.m_bOpen = bExpandAll;
}

void XC_PersonCommandMenu::OnTimer(float fElapsedTime) {
  XC_EnvironmentOfRender* pEnvironment = GetEnvironmentOfRender();
  XC_CameraMan* pCameraMan = pEnvironment ? pEnvironment->GetScreenCameraMan() : nullptr;
  if (!XC_ASSERT(pCameraMan) || !XC_ASSERT(g_pMouseStateObj)) return;
  D3DXVECTOR3 vOrigin, vDirection;
  pCameraMan->GetPickRay(g_pMouseStateObj->GetX(), g_pMouseStateObj->GetY(), &vOrigin, &vDirection);
  // With every row expanded, pointing no longer opens or closes rows.
  if (!m_bExpandAll) OpenByHover(&vOrigin, &vDirection);
  const int32_t nRAP = m_pControlPersonObj ? m_pControlPersonObj->GetRAP() / 1000 : 0;
  int32_t nCost = 0;
  BOOL bOverItem = FALSE;
  for (DWORD i = 0; i < PC_PersonCommandIdCount; ++i) {
    XC_PersonCommandItem& Item = m_Items[i];
    // Only the first item the ray meets, by index, is hovered, disabled ones included, and its
    // cost feeds the caption. Over no item the cost is 0.
    Item.m_bHover = !bOverItem && PickItem(i, &vOrigin, &vDirection);
    if (Item.m_bHover) {
      bOverItem = TRUE;
      nCost = CostOf(i);
    }
    Item.Tick(fElapsedTime);
  }
  ShowCaption(nRAP, nCost);
}

void XC_PersonCommandMenu::ClickAt(const D3DXVECTOR3* pvRayOrigin, const D3DXVECTOR3* pvRayDirection) {
  for (DWORD i = 0; i < PC_PersonCommandIdCount; ++i) {
    // A hit on any icon, enabled or not, leaves the mode as it is.
    if (PickItem(i, pvRayOrigin, pvRayDirection)) return;
  }
  SetExpandAll(!m_bExpandAll);
}
