// A game folder for the save/load screen: a copy of the sample data with a new game started in
// it, the game object posting to the test window, the game's texture manager over the folder, the
// yes/no dialog and the screen itself on the widgets' headless 800 x 600 screen.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Code/Data/XC_DataManager.h"
#include "Code/LuaScript/XC_ScriptFlagManager.h"
#include "Code/RecordModule/XC_RecordModule.h"
#include "Code/Ui/XC_DialogAskYesNo.h"
#include "Code/XC_Game.h"
#include "Code/XC_GameController.h"
#include "GameProgram/Input/XC_Mouse.h"
#include "GameProgram/Resource/XC_TextureManager.h"
#include "tests/Code/Ui/PointerFixture.h"

extern XC_TextureManager* g_pGameTextureManager;

namespace RecordTest {

namespace fs = std::filesystem;

using WidgetTest::Point;
using WidgetTest::TestGame;

// Centre-origin screen points of the screen's controls (the sample pictures' sizes: slot bars
// 700 x 100, arrows 24 x 24, tab switch 60 x 24, backup bar 360 x 26).
inline Point Item(int i) { return {-3.0f, 185.0f - 109.0f * static_cast<float>(i)}; }
constexpr Point kUp{371.0f, 47.0f}, kDown{371.0f, -55.0f}, kChangeTab{-205.0f, 252.0f}, kBackup{166.0f, 257.0f};
// The dialog's yes and no: yes lies over slot item 2.
constexpr Point kYes{90.0f, -14.0f}, kNo{115.0f, -14.0f};

class RecordScreenTest : public WidgetTest::PointerScreenTest {
protected:
  void SetUp() override {
    PointerScreenTest::SetUp();
    TestSupport::CopySample(m_Game / "Data", "Data");
    setenv("GAME_FOLDER", m_Game.Path().c_str(), 1);
    m_pGame = std::make_unique<TestGame>();
    m_pGame->SetWindow(m_hWnd);
    g_pScriptFlagManager->GetGlobalFlag()->Clear();
    g_pGameController = &m_Controller;
    ASSERT_EQ(m_Controller.Initiate(), S_OK);
    m_pData = std::make_unique<XC_DataManager>();
    g_pDataManager = m_pData.get();
    ASSERT_EQ(m_pData->Initiate(), S_OK) << m_Log.Text();
    ASSERT_EQ(m_pData->NewGame(1), S_OK) << m_Log.Text();
    m_szOldGamePath = g_pVar->g_szGamePath;
    g_pVar->g_szGamePath = m_pGame->GetGamePath();
    ASSERT_EQ(m_GamePacks.Init(m_Game.Path().c_str()), S_OK);
    ASSERT_EQ(m_GameTextures.Init(m_GamePacks.OpenPackFile("")), S_OK);
    m_GameTextures.SetCache(0);
    g_pGameTextureManager = &m_GameTextures;
    ASSERT_EQ(m_Textures.Init(m_Packs.OpenPackFile("Texture")), S_OK);
    m_pOldTextures = g_pTextureManager;
    g_pTextureManager = &m_Textures;
    m_pRecord = std::make_unique<XC_RecordModule>();
    ASSERT_EQ(m_pRecord->Initiate(&m_Modules), S_OK) << m_Log.Text();
    ASSERT_EQ(m_pScreen->PushModule(), S_OK);
  }
  void TearDown() override {
    m_Modules.RemoveAllModules();
    m_pRecord->Finish();
    m_pRecord.reset();
    g_pTextureManager = m_pOldTextures;
    m_Textures.Fini();
    g_pGameTextureManager = nullptr;
    m_GameTextures.Fini();
    g_pVar->g_szGamePath = m_szOldGamePath;
    m_pData->Finish();
    g_pDataManager = nullptr;
    m_pData.reset();
    m_Controller.Finish();
    g_pGameController = nullptr;
    m_pGame.reset();
    unsetenv("GAME_FOLDER");
    PointerScreenTest::TearDown();
  }

  // A slot clicked and the question answered; one more frame carries the answer out.
  void Answer(int nItem, const Point& Button) {
    Click(Item(nItem));
    ASSERT_TRUE(m_pDialog->IsTopModule());
    Click(Button);
    ASSERT_FALSE(m_pDialog->IsInStack());
    StackFrame();
  }
  // The back buffer all one colour, as the screen beneath the save/load screen leaves it.
  void PaintScreen(DWORD dwColor) { m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET, dwColor, 1.0f, 0); }

  // A record as a folder holding only its outline.
  void WriteOutline(const std::string& strSlot, int nVersion, const std::string& strDate, const std::string& strPart = "") {
    std::string strText = "nVersion = " + std::to_string(nVersion) + "\r\nstrDate     = " + strDate +
                          "\r\nstrChapter  = Prologue\r\n";
    if (!strPart.empty()) strText += "strPart     = " + strPart + "\r\nstrRound    = 3\r\n";
    strText += "strPleyerLv = 5\r\nstrGameLv   = Normal\r\nstrMoney    = 500\r\nstrPlaytime = 01:02:03\r\n";
    fs::create_directories(SavePath(strSlot + "/save"));
    TestSupport::WriteFile(SavePath(strSlot + "/save/outline.txt"), strText);
  }
  // The data manager made the folder as "Save"; the game finds it for "save".
  std::string SavePath(const std::string& strName) const { return m_Game / ("Save/" + strName); }
  // The window messages of the game that arrived: load requests.
  int LoadRequests() {
    WindowTestSupport::PumpMessages();
    int n = 0;
    for (const WidgetTest::PostedMessage& Each : WidgetTest::Posted()) n += Each.uMsg == XM_LOAD_RECORD;
    return n;
  }

  TestSupport::TempFolder m_Game;
  std::unique_ptr<TestGame> m_pGame;
  XC_GameController m_Controller;
  std::unique_ptr<XC_DataManager> m_pData;
  XC_PackFileManager m_GamePacks;
  XC_TextureManager m_GameTextures;
  XC_TextureManager m_Textures;
  std::unique_ptr<XC_RecordModule> m_pRecord;

private:
  const char* m_szOldGamePath = nullptr;
  XC_TextureManager* m_pOldTextures = nullptr;
};

}  // namespace RecordTest
