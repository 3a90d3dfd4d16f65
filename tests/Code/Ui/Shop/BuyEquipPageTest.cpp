// The crystal and emblem buy pages on the sample's shops and party: a slot chosen first, the list
// of that colour with its grey rows, the purchase through the count and fitting questions, the
// slot switch, the right clicks, a change of member, and the stock written back at the end.
#include <gtest/gtest.h>

#include "Code/Data/XC_DataCrystalShop.h"
#include "Code/Data/XC_DataEmblemShop.h"
#include "Code/Data/XC_DataPerson.h"
#include "Code/Data/XC_DataShopManager.h"
#include "Code/Ui/Shop/XC_UIPageBuyCrystal.h"
#include "Code/Ui/Shop/XC_UIPageBuyEmblem.h"
#include "tests/Code/Ui/Shop/ShopFixture.h"

using namespace ShopTest;

namespace {

// A two-page frame on the state background holding the crystal and emblem buy pages of shop 1, so
// that both pages can be driven without the full shop screen.
class EquipShopFrame : public XC_UIFrame {
public:
  HRESULT Build(XC_ModuleManager* pModules) {
    const HRESULT hr = Initiate(pModules, "ui\\statebg.ant");
    if (FAILED(hr)) return hr;
    // The pages are made after the frame's own Initiate, since they take its render environment.
    Crystal.Initiate(GetEnvironmentOfRender(), this, g_pDataShopManager->GetCrystalShopUseID(1));
    AddPage(&Crystal, "晶體");
    Emblem.Initiate(GetEnvironmentOfRender(), this, g_pDataShopManager->GetEmblemShopUseID(1));
    AddPage(&Emblem, "刻紋");
    return S_OK;
  }
  // The pages finish before the frame they were added to.
  HRESULT Finish() override {
    Crystal.Finish();
    Emblem.Finish();
    return XC_UIFrame::Finish();
  }
  XC_UIPageBuyCrystal Crystal;
  XC_UIPageBuyEmblem Emblem;
};

class BuyEquipPageTest : public ShopScreenTest {
protected:
  void TearDown() override {
    // The modules leave the stack before the shop finishes.
    m_Modules.RemoveAllModules();
    if (m_pShop) m_pShop->Finish();
    m_pShop.reset();
    ShopScreenTest::TearDown();
  }
  // Opens on player member 1 at the page given, and draws one frame so that the pointer finds the
  // pictures.
  void OpenShop(int nPage) {
    m_pShop = std::make_unique<EquipShopFrame>();
    ASSERT_EQ(m_pShop->Build(&m_Modules), S_OK) << m_Log.Text();
    ASSERT_EQ(m_pShop->Enable(Team_Player, 1), S_OK);
    m_pShop->ChangePage(nPage);
    StackFrame();
  }
  void LeaveShop() {
    m_Modules.RemoveAllModules();
    m_pShop->Finish();
    m_pShop.reset();
    // With the shop finished and gone, the screen is pushed back onto the emptied stack.
    ASSERT_EQ(m_pScreen->PushModule(), S_OK);
  }
  void ClickSlot(XC_IconButton* pButton) {
    ClickButton(pButton);
    StackFrame();
  }
  XC_IconButton* CrystalSlot(int nIndex) { return m_pShop->Crystal.GetWeaponArmor()->GetButton(nIndex); }
  XC_BuyCrystal* CrystalList() { return m_pShop->Crystal.GetBuyCrystal(); }
  // A row of an open list by its thing's ID.
  UINT RowOfID(XC_ViewWarehouse* pView, int32_t nID) {
    XC_DataWarehouseBase* pStock = pView->GetWarehouse();
    for (int32_t i = 0; i < pStock->GetContainerCount(); ++i) {
      if (pStock->GetContainer(i)->nID == nID) return static_cast<UINT>(i);
    }
    ADD_FAILURE() << "no row of " << nID;
    return 0;
  }
  // A row click asks a count, then a question on fitting; a frame after each step lets the next
  // module read its answer.
  void BuyRow(XC_ViewWarehouse* pView, int32_t nID, int nCount, bool bFit) {
    Click(RowOf(pView->GetListControl(), RowOfID(pView, nID)));
    StackFrame();
    AnswerCount(nCount);
    StackFrame();
    ASSERT_TRUE(YesNoOpen());
    if (bFit) {
      AnswerYes();
    } else {
      AnswerNo();
    }
    StackFrame();
  }
  XC_DataPerson* Person() { return m_pShop->GetPersonData(); }
  static XC_DataWarehouseThing* RedCrystals() { return g_pDataWarehouseManager->GetCrystalRedWarehouse(); }

  std::unique_ptr<EquipShopFrame> m_pShop;
};

TEST_F(BuyEquipPageTest, ACrystalSlotListsItsColourGreyingWhatTheGoldCannotReach) {
  // Five hundred gold against prices of 300, 750 and 500, so only the middle row turns grey.
  Gold() = 500;
  OpenShop(0);
  EXPECT_FALSE(m_pShop->Crystal.IsListShown());
  ClickSlot(CrystalSlot(XC_UIWeaponArmor::WeaponRed));
  ASSERT_TRUE(m_pShop->Crystal.IsListShown());
  // The weapon's red slot opens the list at equipment place 2; the armour's blue one below gives
  // 6.
  EXPECT_EQ(CrystalList()->GetEquipPos(), 2);
  XC_ListControl* pList = CrystalList()->GetListControl();
  ASSERT_EQ(pList->GetItemCount(), 3);
  // 300, 750 and 500 against 500 gold.
  EXPECT_EQ(RowColor(pList, 0), 0xFFFFFFFFu);
  EXPECT_EQ(RowColor(pList, 1), 0xFF707070u);
  EXPECT_EQ(RowColor(pList, 2), 0xFFFFFFFFu) << "a price equal to the gold";
  // Another slot with the list open switches it at once.
  ClickSlot(CrystalSlot(XC_UIWeaponArmor::ArmorBlue));
  EXPECT_EQ(CrystalList()->GetEquipPos(), 6);
  EXPECT_EQ(CrystalList()->GetShopWarehouse(), m_pShop->Crystal.GetShopWarehouseBlue());
  EXPECT_EQ(pList->GetItemCount(), 2);
  // The first right click closes the list without asking; only the second opens the question to
  // leave.
  RightClick();
  EXPECT_FALSE(m_pShop->Crystal.IsListShown()) << "the first right click closes the list";
  EXPECT_FALSE(YesNoOpen());
  RightClick();
  EXPECT_TRUE(YesNoOpen()) << "the second asks to leave";
}

TEST_F(BuyEquipPageTest, NoToTheFitStillBuysAndYesAlsoFitsOneGivingTheOldOneBack) {
  // Crystal 3 at 500 leaves 1500; three of crystal 1 at 300 each cost 900, leaving 600.
  Gold() = 2000;
  OpenShop(0);
  const int32_t nOldRed = Person()->nWeapon_Red;
  const int32_t nHeldOld = RedCrystals()->GetThingCount(nOldRed);
  const int32_t nHeldFirst = RedCrystals()->GetThingCount(1);
  ClickSlot(CrystalSlot(XC_UIWeaponArmor::WeaponRed));
  BuyRow(CrystalList(), 3, 1, false);
  EXPECT_EQ(Gold(), 1500);
  EXPECT_EQ(RedCrystals()->GetThingCount(3), 1);
  EXPECT_EQ(Person()->nWeapon_Red, nOldRed);
  EXPECT_FALSE(m_pShop->Crystal.IsListShown()) << "a purchase returns to the slots";
  ClickSlot(CrystalSlot(XC_UIWeaponArmor::WeaponRed));
  BuyRow(CrystalList(), 1, 3, true);
  EXPECT_EQ(Gold(), 600);
  EXPECT_EQ(Person()->nWeapon_Red, 1);
  // One of the three bought goes on the weapon and two go to the warehouse, plus the old one taken
  // off when it was also crystal 1.
  EXPECT_EQ(RedCrystals()->GetThingCount(1), nHeldFirst + 2 + (nOldRed == 1 ? 1 : 0)) << "n - 1 of the bought ones";
  if (nOldRed != -1 && nOldRed != 1) {
    EXPECT_EQ(RedCrystals()->GetThingCount(nOldRed), nHeldOld + 1) << "the crystal taken off";
  }
  LeaveShop();
  // The shop's red stock, written back when the shop finishes, as ID and count pairs.
  EXPECT_EQ(g_pDataShopManager->GetCrystalShopUseID(1)->CrystalReds, (XC_IdArgList{{2, 1}, {3, 1}}));
}

TEST_F(BuyEquipPageTest, AChangeOfMemberReturnsToTheSlots) {
  OpenShop(0);
  ClickSlot(CrystalSlot(XC_UIWeaponArmor::WeaponBlue));
  ASSERT_TRUE(m_pShop->Crystal.IsListShown());
  // Another member while the list is open must close the list.
  ClickButton(m_pShop->GetPersonOutline()->GetArrowRight());
  StackFrame();
  EXPECT_FALSE(m_pShop->Crystal.IsListShown());
  EXPECT_FALSE(CrystalList()->GetListControl()->IsVisible());
  // The test fonts hold the first characters of the page's explanation only.
  const std::string strExplain = TextOf(m_pShop->GetExplainObj());
  EXPECT_FALSE(strExplain.empty());
  // The test fonts hold only the start of text 136, so the read-back must be a prefix of it.
  EXPECT_EQ(std::string(g_pGameText->GetText(136)).rfind(strExplain, 0), 0u) << "the page's explanation, not the list's";
  RightClick();
  EXPECT_TRUE(YesNoOpen()) << "a right click now asks to leave";
}

TEST_F(BuyEquipPageTest, BoughtEmblemsComeAtLevelOne) {
  Gold() = 500;
  OpenShop(1);
  // The red emblem kind opens its list at equipment place 7.
  ClickSlot(m_pShop->Emblem.GetEmblemKind()->GetButton(XC_UIEmblem::Red));
  XC_BuyEmblem* pList = m_pShop->Emblem.GetBuyEmblem();
  ASSERT_TRUE(m_pShop->Emblem.IsListShown());
  EXPECT_EQ(pList->GetEquipPos(), 7);
  XC_DataWarehouseEmblem* pRed = g_pDataWarehouseManager->GetEmblemRedWarehouse();
  const int32_t nBefore = pRed->GetContainerCount();
  BuyRow(pList, 3, 1, false);
  // Emblem 3 costs all 500 gold in this shop.
  EXPECT_EQ(Gold(), 0);
  ASSERT_EQ(pRed->GetContainerCount(), nBefore + 1);
  EXPECT_EQ(pRed->GetThingCount(3), 1);
  // Every container of emblem 3 must stand at level 1.
  for (int32_t i = 0; i < pRed->GetContainerCount(); ++i) {
    if (pRed->GetContainerEmblem(i)->nID == 3) {
      EXPECT_EQ(pRed->GetContainerEmblem(i)->nLv, 1);
    }
  }
}

// The price-list heading stands above the crystals' list.
TEST_F(BuyEquipPageTest, TheListsHeadingStandsAboveItsFirstRow) {
  OpenShop(0);
  ClickSlot(CrystalSlot(XC_UIWeaponArmor::WeaponRed));
  ASSERT_TRUE(m_pShop->Crystal.IsListShown());
  // The heading must be on the screen and wholly above the first row.
  EXPECT_TRUE(StandsAbove(PictureBox(CrystalList()->GetLogo()),
                          PictureBox(CrystalList()->GetListControl()->GetRowButton(0)->GetButtonAnimation())));
}

TEST_F(BuyEquipPageTest, TheHeadingsWordsStandOverTheCrystalsColumns) {
  OpenShop(0);
  ClickSlot(CrystalSlot(XC_UIWeaponArmor::WeaponRed));
  ASSERT_TRUE(m_pShop->Crystal.IsListShown());
  // Each column fault found is reported as a failure of its own.
  for (const std::string& strFault : ColumnFaults(CrystalList()->GetLogo(), CrystalList()->GetListControl())) ADD_FAILURE() << strFault;
}

}  // namespace
