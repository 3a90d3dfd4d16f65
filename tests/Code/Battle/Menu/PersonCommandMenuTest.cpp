#include "Code/Battle/Menu/XC_PersonCommandMenu.h"

#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "tests/Code/Battle/Menu/PanelFixture.h"

namespace {

using WidgetTest::TextOf;

// Screen points (centre-origin) of the menu under a node at the top-left corner: the icons of
// column c, row r have their top-left corner at (50 + 100 c, 120 - 26 r - 12) when open.
constexpr float kColumnX = 74.0f;
float RowY(int nRow) { return 96.0f - 26.0f * static_cast<float>(nRow); }

class PersonCommandMenuTest : public PanelTest {
protected:
  void SetUp() override {
    PanelTest::SetUp();
    m_Corner.SetPosition(-400.0f, 300.0f, 0.0f);
    m_pMenu = std::make_unique<XC_PersonCommandMenu>();
    ASSERT_EQ(m_pMenu->Init(m_pScreen->GetEnvironmentOfRender()), S_OK);
    m_Corner.AddChild(m_pMenu.get());
    m_pUnit = NewUnit();
    m_pUnit->Person.nTitleNameID = 3;
    m_pUnit->Person.nRAP = 57000;
    m_pUnit->Recompute();
    ASSERT_EQ(m_pMenu->SetControlPerson(&m_pUnit->Control), S_OK);
  }
  void TearDown() override {
    m_pMenu.reset();
    PanelTest::TearDown();
  }
  void Frames(int nFrames) {
    for (int i = 0; i < nFrames; ++i) Frame([] {}, 1.0f / 30.0f);
  }
  void PointAt(float fX, float fY) {
    MoveToPoint(fX, fY);
    Frames(2);
  }
  // A click handed over by the turn, which found no command and no unit under it, along the ray
  // of a point in centre-origin screen units.
  void ClickAt(float fX, float fY) {
    D3DXVECTOR3 vOrigin, vDirection;
    m_ScreenCamera.GetPickRay(400.0f + fX, 300.0f - fY, &vOrigin, &vDirection);
    m_pMenu->ClickAt(&vOrigin, &vDirection);
  }
  // The caption's text and the colour of each of its characters.
  std::string Caption() { return TextOf(m_pMenu->GetCaptionObj()); }
  DWORD CaptionColor(DWORD dwIndex) { return m_pMenu->GetCaptionObj()->GetRenderWord(dwIndex)->m_dwColor; }
  BOOL HitAt(float fX, float fY, DWORD* pdwCommand) {
    D3DXVECTOR3 vOrigin, vDirection;
    m_ScreenCamera.GetPickRay(400.0f + fX, 300.0f - fY, &vOrigin, &vDirection);
    return m_pMenu->HitTestCommand(&vOrigin, &vDirection, nullptr, pdwCommand);
  }

  XC_RenderNode m_Corner;
  std::unique_ptr<XC_PersonCommandMenu> m_pMenu;
  std::unique_ptr<PanelFixture::Unit> m_pUnit;
};

TEST_F(PersonCommandMenuTest, TheCaptionShowsTheCostOfThePointedCommandInRedWhenTooDear) {
  m_pMenu->SetShow(TRUE);
  PointAt(kColumnX, RowY(1));
  EXPECT_TRUE(m_pMenu->GetItem(PC_CommandMove).m_bHover);
  EXPECT_FALSE(m_pMenu->GetItem(PC_CommandMove).m_bEnable);
  EXPECT_EQ(Caption(), "RAP 57(60)");
  EXPECT_EQ(CaptionColor(7), 0xFFFF0000u);
  EXPECT_EQ(CaptionColor(8), 0xFFFF0000u);
  EXPECT_EQ(CaptionColor(3), 0xFFFFFFFFu);
  EXPECT_EQ(CaptionColor(9), 0xFFFFFFFFu);
  // Disabled, the move icon still sets the caption, but a click on it chooses nothing.
  DWORD dwCommand = 99;
  EXPECT_FALSE(HitAt(kColumnX, RowY(1), &dwCommand));
  EXPECT_EQ(dwCommand, 99u);

  m_pUnit->Person.nRAP = 60000;
  m_pMenu->SetShow(TRUE);
  PointAt(kColumnX, RowY(1));
  EXPECT_EQ(Caption(), "RAP 60(60)");
  for (DWORD i = 0; i < 10; ++i) EXPECT_EQ(CaptionColor(i), 0xFFFFFFFFu) << i;
  EXPECT_TRUE(HitAt(kColumnX, RowY(1), &dwCommand));
  EXPECT_EQ(dwCommand, static_cast<DWORD>(PC_CommandMove));

  // Waiting costs 100: red below a full gauge.
  PointAt(kColumnX, RowY(6));
  EXPECT_EQ(Caption(), "RAP 60(100)");
  EXPECT_EQ(CaptionColor(7), 0xFFFF0000u);
  PointAt(-300.0f, -200.0f);
  EXPECT_EQ(Caption(), "RAP 60( 0)");
  EXPECT_EQ(ReportCount(), 0) << Log();
}

TEST_F(PersonCommandMenuTest, PointingOpensARowAndClickingEmptySpaceOpensAllAndBack) {
  m_pMenu->SetShow(TRUE);
  PointAt(kColumnX, RowY(5));
  EXPECT_EQ(m_pMenu->GetOpenEntry(), 5u);
  EXPECT_TRUE(m_pMenu->GetItem(PC_CommandSave).m_bOpen);
  EXPECT_TRUE(m_pMenu->GetItem(PC_CommandLoad).m_bOpen);
  // Leaving the row closes nothing; the next row pointed at takes over.
  PointAt(-300.0f, -200.0f);
  EXPECT_TRUE(m_pMenu->GetItem(PC_CommandSave).m_bOpen);
  PointAt(kColumnX, RowY(4));
  EXPECT_FALSE(m_pMenu->GetItem(PC_CommandSave).m_bOpen);
  EXPECT_TRUE(m_pMenu->GetItem(PC_CommandBait).m_bOpen);

  // A press on empty space that the turn did not hand over opens nothing.
  PointAt(-300.0f, -200.0f);
  LeftButton(true);
  Frames(1);
  LeftButton(false);
  Frames(1);
  EXPECT_FALSE(m_pMenu->IsExpandAll());
  // Nor does a click on an icon, even a disabled one.
  ASSERT_FALSE(m_pMenu->GetItem(PC_CommandMove).m_bEnable);
  ClickAt(kColumnX, RowY(1));
  EXPECT_FALSE(m_pMenu->IsExpandAll());
  ClickAt(-300.0f, -200.0f);
  EXPECT_TRUE(m_pMenu->IsExpandAll());
  for (DWORD i : {PC_CommandBait, PC_CommandSave, PC_CommandLoad, PC_CommandCondition})
    EXPECT_TRUE(m_pMenu->GetItem(i).m_bOpen) << i;
  // Kept when the menu is hidden and shown for the next turn.
  m_pMenu->SetShow(FALSE);
  m_pMenu->SetShow(TRUE);
  EXPECT_TRUE(m_pMenu->GetItem(PC_CommandCondition).m_bOpen);
  Frames(30);
  DWORD dwCommand = 0;
  EXPECT_TRUE(HitAt(150.0f + 24.0f, RowY(6), &dwCommand));
  EXPECT_EQ(dwCommand, static_cast<DWORD>(PC_CommandCondition));

  ClickAt(-300.0f, -200.0f);
  EXPECT_FALSE(m_pMenu->IsExpandAll());
  EXPECT_EQ(m_pMenu->GetOpenEntry(), 0u);
  for (DWORD i : {PC_CommandBait, PC_CommandSave, PC_CommandLoad, PC_CommandCondition})
    EXPECT_FALSE(m_pMenu->GetItem(i).m_bOpen) << i;
  EXPECT_EQ(ReportCount(), 0) << Log();
}

TEST_F(PersonCommandMenuTest, ASubItemFadesAsItGlidesOut) {
  m_pMenu->SetShow(TRUE);
  XC_PersonCommandItem& Bait = m_pMenu->GetItem(PC_CommandBait);
  EXPECT_EQ(Bait.m_pRA_Frame->GetColor(), 0x00FFFFFFu);
  EXPECT_EQ(m_pMenu->GetItem(PC_CommandItem).m_vCurrent, m_pMenu->GetItem(PC_CommandItem).m_vClosed);
  MoveToPoint(kColumnX, RowY(4));
  // Half way: 0.6 ^ (10 dt) = 0.5.
  const float fHalf = std::log(0.5f) / std::log(0.6f) / 10.0f;
  Frame([] {}, 1.0f / 30.0f);
  ASSERT_TRUE(Bait.m_bOpen);
  Bait.m_vCurrent = Bait.m_vClosed;
  Frame([] {}, fHalf);
  EXPECT_NEAR(Bait.m_vCurrent.x, 50.0f, 0.01f);
  EXPECT_EQ(Bait.m_pRA_Frame->GetColor() >> 24, 127u);
  EXPECT_EQ(Bait.m_pRA_Icon->GetColor() >> 24, 127u);
}

TEST_F(PersonCommandMenuTest, ShowingEnablesByTheUnitAndADisabledCommandAnswersNoHit) {
  m_pUnit->Person.nTitleNameID = 4;
  m_pUnit->Recompute();
  m_pMenu->DisableCommand(PC_CommandWait);
  m_pMenu->SetShow(TRUE);
  EXPECT_TRUE(m_pMenu->GetItem(PC_CommandWait).m_bEnable);
  EXPECT_TRUE(m_pMenu->GetItem(PC_CommandMove).m_bEnable);
  EXPECT_FALSE(m_pMenu->GetItem(PC_CommandSkill).m_bEnable);
  EXPECT_TRUE(m_pMenu->GetItem(PC_CommandEmblem).m_bEnable);
  EXPECT_FALSE(m_pMenu->GetItem(PC_CommandItem).m_bEnable);
  EXPECT_FALSE(m_pMenu->GetItem(PC_CommandBait).m_bEnable);
  Frames(2);
  m_pMenu->DisableCommand(PC_CommandWait);
  m_pMenu->DisableCommand(PC_CommandEmblem);
  DWORD dwCommand = 0;
  EXPECT_FALSE(HitAt(kColumnX, RowY(3), &dwCommand));
  EXPECT_EQ(ReportCount(), 0) << Log();
  m_pMenu->DisableCommand(static_cast<ePersonCommandId>(10));
  EXPECT_NE(Log().find("( ePersonCommandId < PC_PersonCommandIdCount ) failed"), std::string::npos) << Log();
  for (DWORD i = 0; i < PC_PersonCommandIdCount; ++i)
    EXPECT_EQ(m_pMenu->GetItem(i).m_bEnable, i != PC_CommandWait && i != PC_CommandSkill && i != PC_CommandEmblem &&
                                                 i != PC_CommandItem && i != PC_CommandBait) << i;
}

}  // namespace
