/*
 * Lists every recipe as a row and handles cooking one. Initiate sets up the page and its warehouse
 * view and fetches the player's cook-book, item and bait warehouses. RefreshList rebuilds one row
 * per recipe ID through AddRecipeRow, which decides each row's text and clickability. Update
 * alternates on m_nState: in Browse a click makes AskCook open the yes/no dialog, and the next
 * update has ReadAnswer take the answer, with Cook paying and moving goods. The focused row of
 * m_ListControl carries the recipe from the question to the answer.
 */
#include "Code/Ui/Shop/FC_UIPageCookFood.h"

#include "Code/Data/XC_DataCommon.h"
#include "Code/Data/XC_DataContainerBase.h"
#include "Code/Data/XC_DataCookBook.h"
#include "Code/Data/XC_DataItem.h"
#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataText.h"
#include "Code/Data/XC_DataThingManager.h"
#include "Code/Data/XC_DataWarehouseManager.h"
#include "Code/Data/XC_DataWarehouseThing.h"
#include "Code/Ui/Shop/XC_ShopList.h"
#include "Code/Ui/XC_Button.h"
#include "Code/Ui/XC_DialogAskYesNo.h"
#include "Code/Ui/XC_UIFrame.h"
#include "Code/XC_GameText.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Input/XC_MouseState.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"

namespace {

constexpr UINT XD_RecipeRowCount = 12;
constexpr DWORD XD_RecipeListExplain = 132;
// The name column is 28 bytes, and the fee follows in six columns, so each row text is 34 bytes
// long.
constexpr uint32_t XD_RecipeNameBytes = 28;
constexpr int32_t XD_MaxHeld = 99;
constexpr char XD_UnknownRecipe[] = "？？？？？";

}  // namespace

FC_UIPageCookFood::FC_UIPageCookFood()
    : m_nState(CS_Browse),
      m_pPlayerWarehouseCookBook(nullptr),
      m_pPlayerWarehouseItem(nullptr),
      m_pPlayerWarehouseBait(nullptr) {}

FC_UIPageCookFood::~FC_UIPageCookFood() = default;

HRESULT FC_UIPageCookFood::Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender, XC_UIFrame* pUIFrame) {
  XC_FAILED_RETURN(XC_UIPage::Initiate( pEnvironmentOfRender , pUIFrame ));
  XC_FAILED_RETURN(XC_ViewWarehouse::Initiate( pEnvironmentOfRender , "UI\\LogoCookingCost.ant" , XD_RecipeRowCount ));
  // The view is made a child of the page's object manager so that it is shown and hidden with the
  // page.
  m_ObjManager.AddChild(static_cast<XC_ViewWarehouse*>(this));
  XC_ViewWarehouse::SetPosition(-290.0f, 150.0f, 0.0f);
  if (m_RA_Logo) m_RA_Logo->MoveX(10.0f);
  if (!XC_ASSERT(g_pDataWarehouseManager)) return E_FAIL;
  m_pPlayerWarehouseCookBook = g_pDataWarehouseManager->GetCookBookWarehouse();
  m_pPlayerWarehouseItem = g_pDataWarehouseManager->GetItemWarehouse();
  m_pPlayerWarehouseBait = g_pDataWarehouseManager->GetBaitWarehouse();
  const struct {
    const XC_DataWarehouseThing* pWarehouse;
    const char* szName;
  } Warehouses[] = {{m_pPlayerWarehouseCookBook, "m_pPlayerWarehouseCookBook"},
                    {m_pPlayerWarehouseItem, "m_pPlayerWarehouseItem"},
                    {m_pPlayerWarehouseBait, "m_pPlayerWarehouseBait"}};
  // Any missing warehouse is reported under its field name and Initiate fails, so later methods
  // can dereference all three.
  for (const auto& Each : Warehouses) {
    if (Each.pWarehouse) continue;
    XC_REPORT(Each.szName);
    return E_FAIL;
  }
  // The list rows are built by RefreshList, not from one warehouse.
  SetWarehouse(m_pPlayerWarehouseCookBook);
  SetDefaultExplain(XF_GameText(XD_RecipeListExplain));
  return S_OK;
}

HRESULT FC_UIPageCookFood::Finish() {
  XC_FAILED_REPORT(XC_ViewWarehouse::Finish());
  XC_FAILED_REPORT(XC_UIPage::Finish());
  return S_OK;
}

HRESULT FC_UIPageCookFood::Visible() {
  m_nState = CS_Browse;
  XC_UIPage::Visible();
  return XC_ViewWarehouse::Visible();
}

HRESULT FC_UIPageCookFood::Hidden() {
  XC_UIPage::Hidden();
  return XC_ViewWarehouse::Hidden();
}

std::string FC_UIPageCookFood::RecipeText(const char* szName, int32_t nCost) {
  std::string strText = szName ? szName : "";
  // Cut whole characters only, then blanks: the fee column stays in line.
  DataText_CutToBytes(strText, XD_RecipeNameBytes);
  // Pads a shorter name with blanks to exactly 28 bytes. For example, "Fish" (4 bytes) gets 24
  // blanks, and a fee of 150 adds "   150".
  strText.resize(XD_RecipeNameBytes, ' ');
  return strText + Com_FormatString("%6d", nCost);
}

BOOL FC_UIPageCookFood::HasIngredients(const XC_DataCookBook* pBook) const {
  for (const XS_IdArg& Food : pBook->RequireFoods) {
    // Each required food must be held in the bait warehouse at least nArg times; a recipe with no
    // required foods always passes.
    if (m_pPlayerWarehouseBait->GetThingCount(Food.nID) < Food.nArg) return FALSE;
  }
  return TRUE;
}

void FC_UIPageCookFood::AddRecipeRow(int32_t nID) {
  // A null container means the party does not own this recipe. The row is still listed, with the
  // unknown text, no click, and null as its row data.
  XC_DataContainerBase* pContainer = static_cast<XC_DataContainerBase*>(m_pPlayerWarehouseCookBook->FindDataUseID(nID));
  const XC_DataCookBook* pBook = g_pDataThingManager->GetCookBookUseID(nID);
  if (!XC_ASSERT(pBook)) return;
  BOOL bClickable = HasIngredients(pBook);
  std::string strText = XD_UnknownRecipe;
  if (pContainer == nullptr) {
    bClickable = FALSE;
  } else {
    const XC_DataThing* pThing = pContainer->GetDataThing();
    strText = RecipeText(pThing ? pThing->strName.GetString() : "", pBook->nCost);
    const int32_t nHave = m_pPlayerWarehouseItem->GetThingCount(pBook->nProductID);
    // The dish count is capped at XD_MaxHeld. Without g_pDataMain the gold check is skipped.
    if (nHave >= XD_MaxHeld || (g_pDataMain && pBook->nCost > g_pDataMain->nMoney)) bClickable = FALSE;
  }
  // Any unclickable row, owned or not, is prefixed with the grey tag.
  if (!bClickable) strText = XD_GreyTag + strText;
  m_ListControl.AddItem(strText.c_str(), XC_DataThingManager::GetIconFileName(TK_CookBook, nID), pContainer, bClickable);
}

HRESULT FC_UIPageCookFood::RefreshList() {
  // The current page is kept across the rebuild, so cooking does not jump the list back to page
  // one.
  const int nPage = m_ListControl.GetPage();
  m_ListControl.ClearItem();
  if (!XC_ASSERT(g_pDataThingManager) || !m_pPlayerWarehouseCookBook) return S_OK;
  // Record 0 of the table is no recipe: the IDs run from 1 to one below the record count.
  const int32_t nCount = g_pDataThingManager->GetCookBookTable()->GetDataCount();
  // For example, a table of 5 records gives rows for IDs 1 to 4.
  for (int32_t nID = 1; nID < nCount; ++nID) AddRecipeRow(nID);
  m_ListControl.SetPage(nPage);
  return S_OK;
}

std::string FC_UIPageCookFood::CookQuestion(const XC_DataCookBook* pBook) {
  const XC_DataItem* pDish = g_pDataThingManager->GetItemUseID(pBook->nProductID);
  // A missing dish yields an empty question.
  if (!XC_ASSERT(pDish)) return std::string();
  // Joined rather than formatted: the name and explanation are content of any length.
  return std::string("製作 ") + pDish->strName.GetString() + "\n(" + pDish->strExplainEx.GetString() + ")";
}

const XC_DataCookBook* FC_UIPageCookFood::FocusedBook() {
  // The focused row's data is the owned-recipe container stored by AddRecipeRow, and its ID looks
  // up the cook book.
  const XC_DataContainerBase* pContainer = static_cast<const XC_DataContainerBase*>(m_ListControl.GetFocusData());
  if (!XC_ASSERT(pContainer) || !XC_ASSERT(g_pDataThingManager)) return nullptr;
  return g_pDataThingManager->GetCookBookUseID(pContainer->nID);
}

HRESULT FC_UIPageCookFood::Update(float fElapsedTime) {
  if (m_nState == CS_AskCook) {
    ReadAnswer();
  } else {
    Browse(fElapsedTime);
  }
  return S_OK;
}

void FC_UIPageCookFood::Browse(float fElapsedTime) {
  const int nResult = m_ListControl.UpdateMouse(fElapsedTime);
  // The default explanation is restored every frame, and ShowFocusExplain overrides it only while
  // a row is pointed at.
  if (g_pUIFrame) g_pUIFrame->SetExplainText(GetDefaultExplain());
  if (nResult == XD_ButtonClicked) {
    // After a click the right button is not checked in that frame.
    AskCook();
    return;
  }
  if (nResult == XD_ListRowPointed) ShowFocusExplain();
  if (g_pMouseStateObj && g_pMouseStateObj->IsRButtonPressed() && m_pUIFrame) m_pUIFrame->RequestClose();
}

void FC_UIPageCookFood::AskCook() {
  const XC_DataCookBook* pBook = FocusedBook();
  if (!pBook || !XC_ASSERT(g_pDialogAskYesNo)) return;
  g_pDialogAskYesNo->Enable(CookQuestion(pBook).c_str());
  // Only the answer of a question really asked is read.
  if (g_pDialogAskYesNo->IsInStack()) m_nState = CS_AskCook;
}

void FC_UIPageCookFood::ReadAnswer() {
  // Browsing resumes first, so a no or a missing dialog simply returns to the list.
  m_nState = CS_Browse;
  if (!g_pDialogAskYesNo || !g_pDialogAskYesNo->GetResult()) return;
  // The focus is read again at answer time, so it must still be on the row that was asked about.
  const XC_DataCookBook* pBook = FocusedBook();
  if (pBook) Cook(pBook);
}

void FC_UIPageCookFood::Cook(const XC_DataCookBook* pBook) {
  // The row was clickable only while fee, room and ingredients sufficed.
  g_pDataMain->nMoney -= pBook->nCost;
  XC_FAILED_REPORT(m_pPlayerWarehouseItem->AddThing( pBook->nProductID , 1 ));
  for (const XS_IdArg& Food : pBook->RequireFoods) XC_FAILED_REPORT(m_pPlayerWarehouseBait->DelThing( Food.nID , Food.nArg ));
  // The rebuild recomputes every row against the new gold, dish count and bait, and UpdateGold
  // redraws the shown gold.
  RefreshList();
  if (g_pUIFrame) g_pUIFrame->UpdateGold();
}
