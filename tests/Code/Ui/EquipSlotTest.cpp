// The equipment slot widgets on the sample's first member: the sliding crystal sockets frame by
// frame at 30 frames a second, the slot texts, the selected look and things the tables lack.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "Code/ControlData/XC_ControlPerson.h"
#include "Code/Data/XC_DataPerson.h"
#include "Code/Data/XC_DataPersonManager.h"
#include "Code/Data/XC_DataThing.h"
#include "Code/Data/XC_DataThingManager.h"
#include "Code/Ui/XC_UIFrame.h"
#include "Code/Ui/XC_UIPageEquip.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderPic.h"
#include "GameProgram/Resource/XC_Texture.h"
#include "tests/Code/Ui/PointerFixture.h"

using namespace WidgetTest;

namespace {

// One frame at 30 frames a second. The slide figures below are worked out per frame of this
// length.
constexpr float kFrame = 1.0f / 30.0f;

class EquipSlotTest : public DataScreenTest {
protected:
  void SetUp() override {
    DataScreenTest::SetUp();
    // The frame only lends its render environment to the crystal widget. It is pushed so the
    // module stack has something to run, and TearDown empties that stack again.
    m_pFrame = std::make_unique<XC_UIFrame>();
    ASSERT_EQ(m_pFrame->Initiate(&m_Modules, "ui\\statebg.ant"), S_OK);
    ASSERT_EQ(m_pFrame->PushModule(), S_OK);
    // Names the test fonts can draw.
    g_pDataThingManager->GetWeaponUseID(1)->strName = "Sword";
    g_pDataThingManager->GetArmorUseID(1)->strName = "Cloth";
    g_pDataThingManager->GetCrystalRedUseID(1)->strName = "Red";
    g_pDataThingManager->GetCrystalBlueUseID(1)->strName = "Blue";
    m_pPerson = g_pDataPersonManager->GetDataPerson(Team_Player, 1);
    // Weapon 1 and armour 1 give both item slots a named thing.
    m_pPerson->nWeapon = 1;
    m_pPerson->nArmor = 1;
    // The widget reads the person through the control. Later tests that change m_pPerson therefore
    // call m_Control.Update and then SetPerson again, and the widget sees nothing without both
    // steps.
    ASSERT_EQ(m_Control.Initiate(m_pPerson), S_OK);
    ASSERT_EQ(m_Crystal.Initiate(m_pFrame->GetEnvironmentOfRender()), S_OK);
    ASSERT_EQ(m_Crystal.SetPerson(&m_Control), S_OK);
    m_Crystal.Visible();
  }
  void TearDown() override {
    m_Modules.RemoveAllModules();
    // The widget lets go of its pictures before the frame, and the managers behind it, are
    // destroyed.
    m_Crystal.Finish();
    m_pFrame.reset();
    DataScreenTest::TearDown();
  }
  XC_IconButton* Button(int nIndex) { return m_Crystal.GetButton(nIndex); }
  // The top byte of the ARGB colour, from 0 when fully faded to 255 when fully shown.
  int Alpha(int nIndex) { return static_cast<int>(Button(nIndex)->GetColor() >> 24); }
  float Y(int nIndex) { return Button(nIndex)->GetLocalPosition().y; }
  // One frame of the widget; its answer.
  int Step(float fElapsedTime = kFrame, bool bDraw = false) {
    int nCode = 0;
    // The widget's Update runs inside a fixture frame, and the code it returns is handed back.
    // bDraw chooses whether that frame is also rendered.
    Frame([&] { nCode = m_Crystal.Update(fElapsedTime); }, fElapsedTime, bDraw);
    return nCode;
  }
  // Point at the button, press, release: the widget's answer to the release.
  int ClickSlot(int nIndex) {
    Glide(CentreOf(Button(nIndex)));
    Step();
    LeftButton(true);
    Step();
    LeftButton(false);
    return Step();
  }
  void Settle() {
    // Thirty frames leave 0.7^30 of any slide, far past the nine frames a slide needs to end.
    for (int i = 0; i < 30; ++i) Step();
  }

  std::unique_ptr<XC_UIFrame> m_pFrame;
  XC_DataPerson* m_pPerson = nullptr;
  XC_ControlPerson m_Control;
  XC_UICrystal m_Crystal;
};

using W = XC_UIWeaponArmor;

TEST_F(EquipSlotTest, SocketsSlideOutFadingInAndTakeClicksOnlyOnArrival) {
  for (int i : {W::WeaponRed, W::WeaponBlue, W::ArmorRed, W::ArmorBlue}) {
    // Before any click, every socket is fully transparent and refuses clicks.
    EXPECT_EQ(Alpha(i), 0) << i;
    EXPECT_FALSE(Button(i)->IsEnable()) << i;
  }
  EXPECT_EQ(Button(W::Armor)->GetLocalPosition(), D3DXVECTOR3(0.0f, -60.0f, -10.0f));

  // The click already reports the open sockets, but nothing moves until the next frame.
  ASSERT_EQ(ClickSlot(W::Weapon), XD_SelectWeapon);
  EXPECT_EQ(m_Crystal.GetOpenSockets(), XC_UICrystal::WeaponSockets);
  Step();
  // Each frame keeps 0.7 of the distance left, so one frame covers 0.3 of the way. Alpha reaches
  // 0.3 × 255 = 76.5, shown as 76. The armour moves 0.3 × -70 from -60 to -81, and the blue socket
  // moves from 0 to -21.
  EXPECT_EQ(Alpha(W::WeaponRed), 76);
  EXPECT_EQ(Y(W::WeaponRed), -10.0f);
  EXPECT_EQ(Y(W::WeaponBlue), -21.0f);
  EXPECT_EQ(Y(W::Armor), -81.0f);
  for (int i = 1; i < 8; ++i) Step();
  // After eight frames 1 - 0.7^8 ≈ 0.942 of the way is done, and the socket still refuses clicks.
  EXPECT_NEAR(m_Crystal.GetSlide(W::WeaponRed).fProgress, 0.942f, 0.001f);
  EXPECT_FALSE(Button(W::WeaponRed)->IsEnable());
  Step();
  // On the ninth frame the slide has ended: positions are exact, alpha is 255 and the sockets take
  // clicks. The last stretch is therefore jumped rather than approached.
  EXPECT_TRUE(Button(W::WeaponRed)->IsEnable());
  EXPECT_TRUE(Button(W::WeaponBlue)->IsEnable());
  EXPECT_EQ(Button(W::Armor)->GetLocalPosition(), D3DXVECTOR3(0.0f, -130.0f, -10.0f));
  EXPECT_EQ(Alpha(W::WeaponRed), 255);
  // Only the weapon's sockets open; the armour's stay disabled.
  EXPECT_FALSE(Button(W::ArmorRed)->IsEnable());
}

TEST_F(EquipSlotTest, TheWeaponClosesItsSocketsAndTheArmourSwapsThemInOneToggle) {
  ClickSlot(W::Weapon);
  Settle();
  // A single armour click closes the weapon's sockets and opens the armour's together.
  ASSERT_EQ(ClickSlot(W::Armor), XD_SelectArmor);
  EXPECT_EQ(m_Crystal.GetOpenSockets(), XC_UICrystal::ArmorSockets);
  Settle();
  EXPECT_EQ(Button(W::Armor)->GetLocalPosition(), D3DXVECTOR3(0.0f, -60.0f, -10.0f));
  EXPECT_EQ(Alpha(W::WeaponRed), 0);
  // The armour does not move when its own sockets open. Its blue socket ends at -70, the same
  // depth the weapon's blue reaches under its item.
  EXPECT_EQ(Y(W::ArmorBlue), -70.0f);
  EXPECT_TRUE(Button(W::ArmorRed)->IsEnable());
  EXPECT_FALSE(Button(W::WeaponRed)->IsEnable());

  // The second weapon click comes before the first one's slide has started, so the sockets must
  // close again from mid-change.
  ClickSlot(W::Weapon);
  ClickSlot(W::Weapon);
  Settle();
  EXPECT_EQ(m_Crystal.GetOpenSockets(), XC_UICrystal::SocketsClosed);
  EXPECT_EQ(Button(W::Armor)->GetLocalPosition(), D3DXVECTOR3(0.0f, -60.0f, -10.0f));
  for (int i : {W::WeaponRed, W::WeaponBlue, W::ArmorRed, W::ArmorBlue}) {
    EXPECT_EQ(Alpha(i), 0) << i;
    // A closed socket returns to (13, 0, 5) with zero alpha.
    EXPECT_EQ(Button(i)->GetLocalPosition(), D3DXVECTOR3(13.0f, 0.0f, 5.0f)) << i;
  }
}

TEST_F(EquipSlotTest, AFrameOfNoTimeMovesNothingAndALongOneEndsTheSlide) {
  ClickSlot(W::Weapon);
  Step();
  Step();
  const D3DXVECTOR3 vArmor = Button(W::Armor)->GetLocalPosition();
  const DWORD dwColor = Button(W::WeaponBlue)->GetColor();
  const float fProgress = m_Crystal.GetSlide(W::WeaponBlue).fProgress;
  // A zero-length frame changes neither position, colour nor progress.
  Step(0.0f);
  EXPECT_EQ(Button(W::Armor)->GetLocalPosition(), vArmor);
  EXPECT_EQ(Button(W::WeaponBlue)->GetColor(), dwColor);
  EXPECT_EQ(m_Crystal.GetSlide(W::WeaponBlue).fProgress, fProgress);
  // Two seconds leave 0.7^60 of the way, so the slide ends at its exact target.
  Step(2.0f);
  EXPECT_FALSE(m_Crystal.GetSlide(W::WeaponBlue).bMoving);
  EXPECT_EQ(Y(W::WeaponBlue), -70.0f);
}

TEST_F(EquipSlotTest, AHalfFadedCrystalIconBlendsWithWhatLiesBehindIt) {
  // Blue crystal 1's icon colour in the sample.
  const DWORD dwIcon = 0xA98379;
  m_pPerson->nWeapon_Blue = 1;
  m_Control.Update();
  m_Crystal.SetPerson(&m_Control);
  ClickSlot(W::Weapon);
  Settle();
  Step(kFrame, true);
  // The area where the fully shown icon is drawn. Its centre is later matched against the icon's
  // world position.
  const PixelBox Box = BoxOf(dwIcon, {0, 0, 800, 600});
  ASSERT_LT(Box.nLeft, Box.nRight);
  // World positions are refreshed after the settle, so the icon's position matches what was just
  // drawn.
  XC_RenderNode::UpdateDirtyNodes();
  const D3DXVECTOR3 vOpen = *Button(W::WeaponBlue)->GetIconObj()->GetWorldPositionPtr();
  // This is the offset from the icon's world position, mapped to screen at 400 - x and 300 - y, to
  // the centre of the drawn area. It lets the same point of the icon be found at another position.
  const float fDX = (Box.nLeft + Box.nRight) / 2.0f - (400.0f + vOpen.x);
  const float fDY = (Box.nTop + Box.nBottom) / 2.0f - (300.0f - vOpen.y);

  ClickSlot(W::Weapon);
  Settle();
  ClickSlot(W::Weapon);
  // Half the way in one frame: half the alpha.
  Step(std::log(0.5f) / (30.0f * std::log(0.7f)), true);
  ASSERT_NEAR(Alpha(W::WeaponBlue), 127, 1);
  const D3DXVECTOR3 vHalf = *Button(W::WeaponBlue)->GetIconObj()->GetWorldPositionPtr();
  const float fX = vHalf.x + fDX, fY = vHalf.y - fDY;
  const DWORD dwHalf = PixelAt(fX, fY);
  // The icon is hidden and drawn again, so the same pixel shows only what lies behind it.
  Button(W::WeaponBlue)->GetIconObj()->SetShow(FALSE);
  Draw();
  const DWORD dwBehind = PixelAt(fX, fY);
  DWORD dwExpected = 0;
  // Half alpha blends to the mean of icon and background. The mean is taken for each of blue,
  // green and red, at shifts 0, 8 and 16.
  for (int nShift = 0; nShift <= 16; nShift += 8) {
    const DWORD dwMix = (((dwIcon >> nShift) & 0xFF) + ((dwBehind >> nShift) & 0xFF)) / 2;
    dwExpected |= dwMix << nShift;
  }
  // The background must differ from the icon, or the blend check could pass with no blending at
  // all.
  EXPECT_NE(dwBehind, dwIcon);
  EXPECT_COLOR(dwHalf, dwExpected);
}

TEST_F(EquipSlotTest, AnItemReadsItsCrystalsBeforeItsName) {
  struct Case {
    int32_t nRed, nBlue;
    const char* szText;
  };
  // -1 means an empty socket. The text puts any red crystal first, then any blue crystal, then the
  // item's name, joined by dots.
  for (const Case& Each : {Case{-1, -1, "Sword"}, Case{-1, 1, "Blue.Sword"}, Case{1, 1, "Red.Blue.Sword"}}) {
    m_pPerson->nWeapon_Red = Each.nRed;
    m_pPerson->nWeapon_Blue = Each.nBlue;
    m_Control.Update();
    ASSERT_EQ(m_Crystal.SetPerson(&m_Control), S_OK);
    EXPECT_EQ(TextOf(Button(W::Weapon)->GetTextObj()), Each.szText);
  }
  EXPECT_EQ(TextOf(Button(W::WeaponBlue)->GetTextObj()), "Blue");
  EXPECT_EQ(TextOf(Button(W::Armor)->GetTextObj()), "Blue.Cloth") << "the sample's armour wears a blue crystal";
}

TEST_F(EquipSlotTest, ASelectedCrystalStaysDisabledUntilTheSelectionIsCleared) {
  ClickSlot(W::Weapon);
  Settle();
  ASSERT_EQ(ClickSlot(W::WeaponBlue), XD_SelectWeaponBlue);
  // Selecting a crystal turns its animation to page 2 and disables it, so it cannot be clicked
  // twice.
  EXPECT_EQ(Button(W::WeaponBlue)->GetButtonAnimation()->GetCurrentPage(), 2u);
  EXPECT_FALSE(Button(W::WeaponBlue)->IsEnable());
  // The selection is reported only on the release frame; the next frame answers XD_SelectNone.
  EXPECT_EQ(Step(), XD_SelectNone);
  Settle();
  EXPECT_FALSE(Button(W::WeaponBlue)->IsEnable());
  m_Crystal.ResetSelection();
  // Clearing the selection returns the animation to page 0 and enables the crystal again, and the
  // closed armour socket stays disabled.
  EXPECT_EQ(Button(W::WeaponBlue)->GetButtonAnimation()->GetCurrentPage(), 0u);
  EXPECT_TRUE(Button(W::WeaponBlue)->IsEnable());
  EXPECT_FALSE(Button(W::ArmorBlue)->IsEnable());
}

TEST_F(EquipSlotTest, AThingTheTablesLackShowsTheEmptyLookWithAReport) {
  // Weapon 77 and blue emblem 55 are IDs that the sample's tables are expected to lack.
  m_pPerson->nWeapon = 77;
  m_pPerson->EmblemBlue.nID = 55;
  m_pPerson->EmblemBlue.nLv = 1;
  m_Control.Update();
  XC_UIEmblem Emblem;
  ASSERT_EQ(Emblem.Initiate(m_pFrame->GetEnvironmentOfRender()), S_OK);
  // Only reports made from here on are searched, so reports left by SetUp cannot satisfy the
  // checks.
  const size_t nMark = ReportMark();
  ASSERT_EQ(m_Crystal.SetPerson(&m_Control), S_OK);
  ASSERT_EQ(Emblem.SetPerson(&m_Control), S_OK);
  EXPECT_EQ(TextOf(Button(W::Weapon)->GetTextObj()), "");
  EXPECT_STREQ(m_Crystal.GetExplain(W::Weapon), "");
  EXPECT_STREQ(Emblem.GetExplain(XC_UIEmblem::Blue), "");
  // Each missing thing is reported with its kind and ID: kind 1 for the weapon and kind 7 for the
  // blue emblem.
  EXPECT_NE(ReportsSince(nMark).find("nThingKind = 1 , nID = 77"), std::string::npos) << ReportsSince(nMark);
  EXPECT_NE(ReportsSince(nMark).find("nThingKind = 7 , nID = 55"), std::string::npos) << ReportsSince(nMark);
  XC_Texture* pShown = nullptr;
  ASSERT_EQ(Button(W::Weapon)->GetIconObj()->GetTextureObj(&pShown), S_OK);
  XC_Texture* pNothing = m_Textures.GetTexture("Icon\\Weapon\\nothing.bmp");
  // The weapon's icon falls back to the "nothing" picture, and the test compares texture objects,
  // not pixels.
  EXPECT_EQ(pShown, pNothing);
  pShown->Release();
  pNothing->Release();
  Emblem.Finish();
}

}  // namespace
