// The equipment page in a frame on the sample party, driven by pointer through the module stack:
// choosing positions, fitting candidates from the party's warehouses, the explanation line and
// the right click.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Code/ControlData/XC_ControlPerson.h"
#include "Code/Data/XC_DataPerson.h"
#include "Code/Data/XC_DataPersonManager.h"
#include "Code/Data/XC_DataThing.h"
#include "Code/Data/XC_DataThingManager.h"
#include "Code/Data/XC_DataTitle.h"
#include "Code/Data/XC_DataWarehouseManager.h"
#include "tests/Code/Ui/DrawnTexts.h"
#include "Code/Data/XC_DataContainerBase.h"
#include "Code/Data/XC_DataWarehouseEmblem.h"
#include "Code/Data/XC_DataWarehouseThing.h"
#include "Code/Ui/XC_UIFrame.h"
#include "Code/Ui/XC_UIPageEquip.h"
#include "tests/Code/Ui/EquipFrame.h"
#include "tests/Code/Ui/PointerFixture.h"

using namespace WidgetTest;

namespace {

using W = XC_UIWeaponArmor;

// Fixture for the equipment page: SetUp builds an EquipFrame on the sample's player member 1
// through the module stack that DataScreenTest provides. It then replaces the game's text table
// and a few thing names so that the test fonts can draw them and assertions can name them.
class EquipPageTest : public DataScreenTest {
protected:
  void SetUp() override {
    DataScreenTest::SetUp();
    // Texts the test fonts can draw.
    std::string strTexts;
    for (int i = 0; i < 110; ++i) {
      const char* szText = i == 45 ? "要離開這個畫面嗎？" : i == 102 ? "LookOnly" : i == 103 ? "PickSlot" : i == 104 ? "PickThing" : "x";
      strTexts += std::string(szText) + "\r\n";
    }
    // The table is loaded from one buffer of CRLF-ended lines; the size passed covers every
    // character of it.
    ASSERT_EQ(m_Texts.Load(strTexts.data(), static_cast<DWORD>(strTexts.size())), S_OK);
    // The sample's names become plain Latin words. The weapon text "Red.Blue.Sword" in
    // TheUnequipRowOfASocketReturnsTheCrystal and the "Cool" tip in the read-only test are built
    // from these names.
    g_pDataThingManager->GetWeaponUseID(1)->strName = "Sword";
    g_pDataThingManager->GetCrystalRedUseID(1)->strName = "Red";
    g_pDataThingManager->GetCrystalBlueUseID(1)->strName = "Blue";
    g_pDataThingManager->GetCrystalBlueUseID(1)->strExplain = "Cool";
    m_pFrame = std::make_unique<EquipFrame>();
    // The log is printed on failure, so a failed load shows its reports.
    ASSERT_EQ(m_pFrame->Build(&m_Modules), S_OK) << m_Log.Text();
    ASSERT_EQ(m_pFrame->Enable(Team_Player, 1), S_OK) << m_Log.Text();
    // This is the frame's own person data, the data the page edits. A fit therefore shows up in it
    // at once, with no reload.
    m_pPerson = m_pFrame->GetPersonData();
  }
  void TearDown() override {
    // The stack is emptied before the frame is destroyed. The frame's destructor then finishes the
    // page while the managers still exist.
    m_Modules.RemoveAllModules();
    m_pFrame.reset();
    DataScreenTest::TearDown();
  }
  XC_UIPageEquip& Page() { return m_pFrame->m_Page; }
  XC_SelEquipPos* Pos() { return Page().GetSelEquipPos(); }
  XC_SelEquip* Chooser() { return Page().GetSelEquip(); }
  XC_IconButton* Slot(int nIndex) { return Pos()->GetWeaponArmor()->GetButton(nIndex); }
  XC_IconButton* EmblemSlot(int nIndex) { return Pos()->GetEmblem()->GetButton(nIndex); }
  XC_DataWarehouseBase* Warehouse(int32_t nKind) { return g_pDataWarehouseManager->GetWarehouse(nKind); }
  // The text drawn now in the frame's explanation object. It changes only after a stack frame has
  // run, so tests call StackFrame before reading it.
  std::string Explain() { return TextOf(m_pFrame->GetExplainObj()); }
  // Opens the weapon's sockets and waits for the crystals to arrive.
  void OpenWeaponSockets() {
    ClickButton(Slot(W::Weapon));
    // The crystals take clicks only once they arrive. EquipSlotTest shows the slide ending on the
    // ninth 1/30 s frame, so twelve frames leave a margin.
    for (int i = 0; i < 12; ++i) StackFrame(1.0f / 30.0f, false);
  }
  // The row of the chooser holding a thing ID, or -1: every container has its row, in order.
  int RowOf(int32_t nID) {
    // Rows follow the warehouse's containers one for one. Row 0 is the unequip row, whose ID is
    // -1, as the position test checks.
    XC_DataWarehouseBase* pWarehouse = Chooser()->GetWarehouse();
    for (int32_t i = 0; i < pWarehouse->GetContainerCount(); ++i) {
      if (pWarehouse->GetContainer(i)->nID == nID) return i;
    }
    return -1;
  }
  void ClickRow(int nRow) { ClickButton(Chooser()->GetListControl()->GetRowButton(static_cast<UINT>(nRow))); }

  std::unique_ptr<EquipFrame> m_pFrame;
  XC_DataPerson* m_pPerson = nullptr;
};

TEST_F(EquipPageTest, WeaponAndArmourToggleSocketsAndNeverOpenAList) {
  ClickButton(Slot(W::Weapon));
  // The weapon reports its sockets as open straight after the release, before any slide frame has
  // run.
  EXPECT_EQ(Pos()->GetWeaponArmor()->GetOpenSockets(), XC_UICrystal::WeaponSockets);
  EXPECT_FALSE(Page().IsChoosing());
  // The weapon sockets are let finish their slide, so the armour click swaps open sockets rather
  // than interrupting a slide.
  for (int i = 0; i < 12; ++i) StackFrame(1.0f / 30.0f, false);
  ClickButton(Slot(W::Armor));
  EXPECT_EQ(Pos()->GetWeaponArmor()->GetOpenSockets(), XC_UICrystal::ArmorSockets);
  EXPECT_FALSE(Page().IsChoosing());
  // No chooser has opened, so the explanation still asks for a slot.
  EXPECT_EQ(Explain(), "PickSlot");
}

TEST_F(EquipPageTest, EachPositionOpensTheChooserOnItsOwnWarehouse) {
  // The crystal sockets are disabled until they arrive, so they must be open before their buttons
  // can be clicked.
  OpenWeaponSockets();
  struct Case {
    XC_Button* pButton;
    int32_t nEquipPos;
    int32_t nKind;
  };
  // Each case pairs a button with the equip position number and warehouse kind the chooser must
  // take. The buttons are clicked one after another without closing the chooser, so each later
  // click also shows that another position retargets an open chooser.
  for (const Case& Each : {Case{Pos()->GetTitleButton(), 0, TK_Title}, Case{Slot(W::WeaponRed), 2, TK_CrystalRed},
                           Case{Slot(W::WeaponBlue), 3, TK_CrystalBlue},
                           Case{EmblemSlot(XC_UIEmblem::Red), 7, TK_EmblemRed},
                           Case{EmblemSlot(XC_UIEmblem::Blue), 8, TK_EmblemBlue},
                           Case{EmblemSlot(XC_UIEmblem::Green), 9, TK_EmblemGreen}}) {
    ClickButton(Each.pButton);
    ASSERT_TRUE(Page().IsChoosing()) << Each.nEquipPos;
    EXPECT_EQ(Chooser()->GetEquipPos(), Each.nEquipPos);
    EXPECT_EQ(Chooser()->GetWarehouse(), Warehouse(Each.nKind)) << Each.nEquipPos;
    EXPECT_EQ(RowOf(-1), 0) << "the unequip row first";
    // One frame is needed before the explanation switches to the choosing line.
    StackFrame();
    EXPECT_EQ(Explain(), "PickThing");
  }
}

TEST_F(EquipPageTest, ACandidateClickFitsItAndTheOldThingGoesBack) {
  auto* pTitles = static_cast<XC_DataWarehouseThing*>(Warehouse(TK_Title));
  // The sample's member wears title 1. Refitting it later is expected to return exactly one copy
  // of title 1 to the warehouse.
  const int32_t nOld = m_pPerson->nTitleNameID;
  ASSERT_EQ(nOld, 1);
  const int32_t nOldCount = pTitles->GetThingCount(1);
  ClickButton(Pos()->GetTitleButton());
  ClickRow(RowOf(3));
  EXPECT_FALSE(Page().IsChoosing());
  EXPECT_EQ(m_pPerson->nTitleNameID, 3);
  // The sample holds one copy of title 3, so fitting it leaves none.
  EXPECT_EQ(pTitles->GetThingCount(3), 0);
  EXPECT_EQ(pTitles->GetThingCount(1), nOldCount + 1);
  // The control person is updated as well as the data, so the slot widgets read the new title.
  EXPECT_EQ(m_pFrame->GetControlPerson()->GetTitleNameID(), 3);

  // An emblem keeps its level and experience on the way in and out.
  auto* pBlue = static_cast<XC_DataWarehouseEmblem*>(Warehouse(TK_EmblemBlue));
  ClickButton(EmblemSlot(XC_UIEmblem::Blue));
  // In the warehouse, blue emblem 1 is a level-2 copy with 40 experience. The person's own copy
  // has a different level, so the checks below show that level and experience travel with the
  // emblem.
  ClickRow(RowOf(1));
  EXPECT_EQ(m_pPerson->EmblemBlue.nID, 1);
  EXPECT_EQ(m_pPerson->EmblemBlue.nLv, 2);
  EXPECT_EQ(m_pPerson->EmblemBlue.nExp, 40);
  EXPECT_EQ(pBlue->GetThingCount(1), 1) << "the level-1 emblem worn before is back";
}

TEST_F(EquipPageTest, TheUnequipRowOfASocketReturnsTheCrystal) {
  // The sample weapon carries both crystals, and its text names red, then blue, then the weapon.
  ASSERT_EQ(TextOf(Slot(W::Weapon)->GetTextObj()), "Red.Blue.Sword");
  auto* pRed = static_cast<XC_DataWarehouseThing*>(Warehouse(TK_CrystalRed));
  const int32_t nCount = pRed->GetThingCount(1);
  OpenWeaponSockets();
  ClickButton(Slot(W::WeaponRed));
  // The unequip row of a red socket clears the red crystal to -1 and puts crystal 1 back into the
  // red warehouse.
  ClickRow(RowOf(-1));
  EXPECT_EQ(m_pPerson->nWeapon_Red, -1);
  EXPECT_EQ(pRed->GetThingCount(1), nCount + 1);
  EXPECT_EQ(TextOf(Slot(W::Weapon)->GetTextObj()), "Blue.Sword");
  EXPECT_EQ(Pos()->GetWeaponArmor()->GetOpenSockets(), XC_UICrystal::WeaponSockets) << "the sockets stay open";
}

TEST_F(EquipPageTest, TheFittingPanelShowsOnlyWhileARowIsPointedAt) {
  ClickButton(Pos()->GetTitleButton());
  EXPECT_FALSE(Chooser()->GetFitting()->IsShow());
  // Row 1 is the first real candidate, after the unequip row. A frame must run for the hover to be
  // seen.
  Glide(WidgetTest::PointerScreenTest::RowOf(Chooser()->GetListControl(), 1));
  StackFrame();
  EXPECT_TRUE(Chooser()->GetFitting()->IsShow());
  EXPECT_TRUE(Chooser()->GetFitting()->IsTitleMode());
  // A point at (300, -250) lies on none of the page's controls; several tests use it as a neutral
  // place for the pointer.
  Glide({300.0f, -250.0f});
  StackFrame();
  EXPECT_FALSE(Chooser()->GetFitting()->IsShow());
}

TEST_F(EquipPageTest, ARightClickClosesTheChooserThenAsksToLeave) {
  ClickButton(Pos()->GetTitleButton());
  ASSERT_TRUE(Page().IsChoosing());
  Glide({300.0f, -250.0f});
  // The first right click only closes the chooser, and the frame stays on top of the stack.
  RightClick();
  EXPECT_FALSE(Page().IsChoosing());
  EXPECT_EQ(Stack().back(), m_pFrame.get());
  RightClick();
  // The second right click, with no chooser open, pushes the fixture's leave dialog above the
  // frame.
  EXPECT_EQ(Stack().back(), m_pDialog.get());
}

TEST_F(EquipPageTest, WithoutChangesOnlyTheSocketsMoveAndTheTipsStillShow) {
  // In look-only mode only the title and emblem clicks are refused. The sockets still slide, and
  // their tips still fill the explanation.
  Page().SetChangeable(FALSE);
  Glide({300.0f, -250.0f});
  StackFrame();
  EXPECT_EQ(Explain(), "LookOnly");
  ClickButton(Pos()->GetTitleButton());
  EXPECT_FALSE(Page().IsChoosing());
  ClickButton(EmblemSlot(XC_UIEmblem::Green));
  EXPECT_FALSE(Page().IsChoosing());
  OpenWeaponSockets();
  EXPECT_EQ(Pos()->GetWeaponArmor()->GetOpenSockets(), XC_UICrystal::WeaponSockets);
  ClickButton(Slot(W::WeaponBlue));
  EXPECT_FALSE(Page().IsChoosing());
  // The tip begins with the blue crystal's explanation and may go on after it, so only the first
  // four characters are compared.
  EXPECT_EQ(Explain().substr(0, 4), "Cool");
}

TEST_F(EquipPageTest, TheTitleTipEndsWithItsFourCostsInWholePoints) {
  XC_DataTitle* pTitle = g_pDataThingManager->GetTitleUseID(1);
  // Whole points are the costs cut down to thousandths, not rounded. 1500 and 1999 both read 1,
  // 2000 reads 2 and 0 reads 0. The expected end contains no 9, so the 9000 figure is not one of
  // the four shown.
  pTitle->nRAPConsumeMove = 1500;
  pTitle->nRAPConsumeMagic = 2000;
  pTitle->nRAPConsumeAttack = 9000;
  pTitle->nRAPConsumeEmblem = 1999;
  pTitle->nRAPConsumeItem = 0;
  // A 300-character explanation shows that the costs are appended after a long text rather than
  // cut off.
  pTitle->strExplain = std::string(300, 'a').c_str();
  // SetPerson is run again so the tip is rebuilt from the changed title data.
  Page().SetPerson(m_pFrame->GetControlPerson());
  const std::string strTip = Pos()->GetTitleExplain();
  const std::string strEnd = "移動: 1  攻擊: 2  刻紋: 1  物品: 0";
  ASSERT_GT(strTip.size(), 300u);
  EXPECT_EQ(strTip.substr(strTip.size() - strEnd.size()), strEnd);
}

TEST_F(EquipPageTest, ALongRunOfTogglesAndFitsEndsAtRestWithEveryThingCounted) {
  auto* pRed = static_cast<XC_DataWarehouseThing*>(Warehouse(TK_CrystalRed));
  auto* pTitles = static_cast<XC_DataWarehouseThing*>(Warehouse(TK_Title));
  // This copy of the person and the counts on the next line are the baseline the run must return
  // to.
  const XC_DataPerson Start = *m_pPerson;
  const int32_t nRedCount = pRed->GetThingCount(1), nTitleCounts[2] = {pTitles->GetThingCount(1), pTitles->GetThingCount(2)};
  // The frame lengths cycle through zero, short, normal and long steps, so every slide meets each
  // kind of step.
  const float afLengths[] = {0.0f, 1.0f / 60.0f, 1.0f / 30.0f, 0.05f, 0.2f};
  int nFrames = 0;
  auto Run = [&](int nCount) {
    for (int i = 0; i < nCount; ++i) StackFrame(afLengths[nFrames++ % 5], false);
  };
  // Clicks without drawing; a slide ends before a socket is clicked.
  auto Click = [&](XC_Button* pButton) {
    // Waits up to 60 frames for both blue slides to end. A socket that is still moving refuses
    // clicks, which would leave the person's data out of step with the expected state.
    for (int i = 0; i < 60 && Pos()->GetWeaponArmor()->GetSlide(W::ArmorBlue).bMoving; ++i) Run(1);
    for (int i = 0; i < 60 && Pos()->GetWeaponArmor()->GetSlide(W::WeaponBlue).bMoving; ++i) Run(1);
    // Move, press and release each get a frame of their own, as a real pointer would.
    Glide(CentreOf(pButton));
    Run(1);
    LeftButton(true);
    Run(1);
    LeftButton(false);
    Run(1);
  };
  // Long stretches between the clicks: a pointer move costs far more than a frame.
  while (nFrames < 3000) {
    Click(Slot(W::Weapon));
    Run(140);
    Click(Slot(W::WeaponRed));
    // RowOf reads the chooser that the red socket click has just opened.
    Click(Chooser()->GetListControl()->GetRowButton(static_cast<UINT>(RowOf(-1))));
    ASSERT_EQ(m_pPerson->nWeapon_Red, -1) << nFrames;
    Click(Slot(W::WeaponRed));
    Click(Chooser()->GetListControl()->GetRowButton(static_cast<UINT>(RowOf(1))));
    ASSERT_EQ(m_pPerson->nWeapon_Red, 1) << nFrames;
    Click(Slot(W::Armor));
    // The wait varies by nFrames % 7 (140 to 146), so the armour toggles land at different places
    // in the five-length cycle on each pass.
    Run(140 + nFrames % 7);
    Click(Slot(W::Armor));
    Click(Pos()->GetTitleButton());
    // Title 2 is fitted and then title 1 again, so each pass ends with the starting title and the
    // title counts back where they were.
    Click(Chooser()->GetListControl()->GetRowButton(static_cast<UINT>(RowOf(2))));
    Click(Pos()->GetTitleButton());
    Click(Chooser()->GetListControl()->GetRowButton(static_cast<UINT>(RowOf(1))));
    ASSERT_EQ(m_pPerson->nTitleNameID, 1) << nFrames;
  }
  // Sixty more frames let the last armour close finish sliding.
  Run(60);
  const XC_UICrystal* pSockets = Pos()->GetWeaponArmor();
  EXPECT_EQ(pSockets->GetOpenSockets(), XC_UICrystal::SocketsClosed);
  EXPECT_EQ(Slot(W::Weapon)->GetLocalPosition(), D3DXVECTOR3(0.0f, -25.0f, -10.0f));
  EXPECT_EQ(Slot(W::Armor)->GetLocalPosition(), D3DXVECTOR3(0.0f, -60.0f, -10.0f));
  for (int i : {W::WeaponRed, W::WeaponBlue, W::ArmorRed, W::ArmorBlue}) {
    // A closed socket rests at (13, 0, 5) with zero alpha and is disabled, the same state as
    // before any click.
    EXPECT_EQ(Slot(i)->GetLocalPosition(), D3DXVECTOR3(13.0f, 0.0f, 5.0f)) << i;
    EXPECT_EQ(Slot(i)->GetColor(), 0x00FFFFFFu) << i;
    EXPECT_FALSE(Slot(i)->IsEnable()) << i;
  }
  EXPECT_EQ(pRed->GetThingCount(1), nRedCount);
  EXPECT_EQ(pTitles->GetThingCount(1), nTitleCounts[0]);
  EXPECT_EQ(pTitles->GetThingCount(2), nTitleCounts[1]);
  EXPECT_EQ(m_pPerson->nWeapon_Red, Start.nWeapon_Red);
  EXPECT_EQ(m_pPerson->nTitleNameID, Start.nTitleNameID);
}

// The chooser's heading stands above its first row.
TEST_F(EquipPageTest, TheChoosersHeadingStandsAboveItsList) {
  ClickButton(Pos()->GetTitleButton());
  ASSERT_TRUE(Page().IsChoosing());
  // A frame is run so that the list's rows are laid out before their boxes are read.
  StackFrame();
  EXPECT_TRUE(StandsAbove(PictureBox(Chooser()->GetLogo()),
                          PictureBox(Chooser()->GetListControl()->GetRowButton(0)->GetButtonAnimation())));
}

// The page's banner stands clear of the headings of the title, the equipment and the emblems.
TEST_F(EquipPageTest, TheBannerStandsClearOfTheHeadingsBelowIt) {
  // A frame is run so that the picture boxes reflect the page's layout.
  StackFrame();
  const Box Banner = PictureBox(Page().GetLogo());
  const struct {
    const char* szName;
    XC_RenderAnimation* pHeading;
  } kHeadings[] = {{"title", Pos()->GetTitleLogo()},
                   {"equipment", Pos()->GetWeaponArmor()->GetLogo()},
                   {"emblems", Pos()->GetEmblem()->GetLogo()}};
  for (const auto& Each : kHeadings) {
    const Box Heading = PictureBox(Each.pHeading);
    // On failure, both boxes are printed so that the overlap can be seen.
    EXPECT_FALSE(Overlap(Banner, Heading)) << Each.szName << ": the banner " << WidgetTest::Describe(Banner) << ", the heading "
                                           << WidgetTest::Describe(Heading);
  }
}

}  // namespace
