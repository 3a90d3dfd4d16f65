// The real game on a copy of the sample: the equipment page in a frame opened over the title on
// the sample party, the sockets slid out and a title fitted by clicks, kept by the next save.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Code/Begin/XC_BeginProcedure.h"
#include "Code/Data/XC_DataManager.h"
#include "Code/Data/XC_DataPersonManager.h"
#include "Code/Data/XC_DataWarehouseManager.h"
#include "Code/Data/XC_DataWarehouseThing.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/RenderingObject/XC_RenderPic.h"
#include "tests/Code/SampleGame.h"
#include "tests/Code/Ui/EquipFrame.h"
#include "tests/Code/Ui/PointerFixture.h"

namespace {

using W = XC_UIWeaponArmor;
using WidgetTest::Point;

// Red crystal 1's and weapon 1's icon colours in the sample.
constexpr DWORD kRedCrystalIcon = 0xFF929A79;
constexpr DWORD kWeaponIcon = 0xFF64C879;

class EquipPageGameTest : public SampleGame::Test {
protected:
  void TearDown() override {
    g_pVar->g_pD3DDevice = m_pOldDevice;
    SampleGame::Test::TearDown();
  }
  void ClickOn(XC_Button* pButton) {
    const Point At = WidgetTest::CentreOf(pButton);
    m_pGame->MoveCursorTo(400.0f + At.fX, 300.0f - At.fY);
    m_pGame->Click(WindowTestSupport::kLeftButton);
  }
  // The frame's pixel at the centre of a button's icon.
  DWORD IconPixel(XC_IconButton* pButton) {
    const D3DXVECTOR3 vIcon = *pButton->GetIconObj()->GetWorldPositionPtr();
    return m_pGame->Pixel(static_cast<UINT>(400.0f + vIcon.x), static_cast<UINT>(300.0f - vIcon.y));
  }
  XC_UICrystal* Sockets() { return m_pFrame->m_Page.GetSelEquipPos()->GetWeaponArmor(); }
  XC_SelEquip* Chooser() { return m_pFrame->m_Page.GetSelEquip(); }
  XC_DataPerson* Member() { return g_pDataPersonManager->GetDataPerson(Team_Player, 1); }

  IDirect3DDevice9* const m_pOldDevice = g_pVar->g_pD3DDevice;
  SampleGame::Folder m_Folder;
  std::unique_ptr<SampleGame::Game> m_pGame = std::make_unique<SampleGame::Game>();
  std::unique_ptr<WidgetTest::EquipFrame> m_pFrame;
};

TEST_F(EquipPageGameTest, SocketsSlideOverTheTitleScreenAndAFittedTitleIsSaved) {
  const std::string strRecord = m_Folder / "save\\01\\save";
  m_Folder.UseSampleFonts();
  m_pGame->Steps = {
      {"the title", [&] { return m_pGame->Procedure<XC_BeginProcedure>() != nullptr; },
       [&] {
         ASSERT_EQ(g_pDataManager->NewGame(0), S_OK);
         m_pFrame = std::make_unique<WidgetTest::EquipFrame>();
         ASSERT_EQ(m_pFrame->Build(m_pGame->GetModuleManager()), S_OK);
         ASSERT_EQ(m_pFrame->Enable(Team_Player, 1), S_OK);
       }},
      {"the frame", [&] { return m_pGame->GetModuleManager()->GetTopModule() == m_pFrame.get(); },
       [&] {
         EXPECT_EQ(IconPixel(Sockets()->GetButton(W::Weapon)), kWeaponIcon);
         EXPECT_NE(IconPixel(Sockets()->GetButton(W::WeaponRed)), kRedCrystalIcon) << "hidden behind the weapon";
         ClickOn(Sockets()->GetButton(W::Weapon));
       }},
      {"the sockets open", [&] {
         return Sockets()->GetOpenSockets() == XC_UICrystal::WeaponSockets && !Sockets()->GetSlide(W::WeaponRed).bMoving;
       },
       [&] {}},
      {"drawn open", [&] { return true; },
       [&] {
         EXPECT_EQ(IconPixel(Sockets()->GetButton(W::WeaponRed)), kRedCrystalIcon);
         EXPECT_EQ(Sockets()->GetButton(W::Armor)->GetLocalPosition().y, -130.0f);
         ClickOn(m_pFrame->m_Page.GetSelEquipPos()->GetTitleButton());
       }},
      {"the titles", [&] { return m_pFrame->m_Page.IsChoosing(); },
       [&] {
         // The warehouse's containers in order, the unequip row first: title 3 is the fourth.
         ClickOn(Chooser()->GetListControl()->GetRowButton(3));
       }},
      {"fitted", [&] { return Member()->nTitleNameID == 3; },
       [&] {
         EXPECT_FALSE(m_pFrame->m_Page.IsChoosing());
         EXPECT_EQ(g_pDataWarehouseManager->GetTitleWarehouse()->GetThingCount(3), 0);
         ASSERT_EQ(g_pDataManager->SaveRecord(strRecord.c_str(), TRUE), S_OK);
         ASSERT_EQ(g_pDataManager->NewGame(0), S_OK);
         EXPECT_EQ(Member()->nTitleNameID, 1);
         ASSERT_EQ(g_pDataManager->LoadRecord(strRecord.c_str()), S_OK);
         EXPECT_EQ(Member()->nTitleNameID, 3);
         EXPECT_EQ(g_pDataWarehouseManager->GetTitleWarehouse()->GetThingCount(1), 2);
         m_pFrame->PopModule();
         m_pFrame.reset();
         m_pGame->Close();
       }},
  };
  ASSERT_EQ(m_pGame->Create(nullptr), S_OK);
  EXPECT_EQ(m_pGame->Run(), 0);
  EXPECT_STREQ(m_pGame->StepName(), "done");
  // Every name and figure of the page has its glyph in the sample's fonts.
  EXPECT_EQ(m_Folder.ErrorLog().find("XI_Word"), std::string::npos) << m_Folder.ErrorLog();
}

}  // namespace
