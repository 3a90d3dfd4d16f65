// The real game on a copy of the sample, entered as a player would: a record saved in the town is
// loaded through the title's Load button.  Steps then point, click and read back.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Code/Begin/XC_BeginProcedure.h"
#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataManager.h"
#include "Code/LuaScript/XC_LuaScript.h"
#include "Code/LuaScript/XC_LuaState.h"
#include "Code/RecordModule/XC_RecordModule.h"
#include "Code/Ui/XC_DialogAskYesNo.h"
#include "Code/XC_GameController.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/Input/XC_MouseState.h"
#include "ProgramCode/DirectX/D3d/JC_D3DFontFileWriter.h"
#include "tests/Code/LuaScript/LuaGlobalText.h"
#include "tests/Code/SampleGame.h"
#include "tests/TestSupport.h"

namespace TownGame {

// Posted to the game window by the city; noted as they arrive.
constexpr UINT kCityEnter = (0x0400 + 0x0650) + 1;

class Game : public SampleGame::Game {
public:
  int nCityEnters = 0;
  LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override {
    if (uMsg == kCityEnter) ++nCityEnters;
    return SampleGame::Game::MsgProc(hWnd, uMsg, wParam, lParam);
  }
  // The cursor to a point of screen space (centre origin, y up).
  void PointAt(float fX, float fY) { MoveCursorTo(400.0f + fX, 300.0f - fY); }
  // The world map is not the town's to test: a flat stand-in answers its id.
  HRESULT NewProcedure(LONG nID, XC_GameProcedure** ppProcedure) override {
    if (nID != GP_Map) return SampleGame::Game::NewProcedure(nID, ppProcedure);
    Asked.push_back(nID);
    GameFixture::FlatProcedure::s_pDevice = Device();
    *ppProcedure = new GameFixture::FlatProcedure(nID);
    return S_OK;
  }
  void ClickAt(float fX, float fY) {
    PointAt(fX, fY);
    Click(WindowTestSupport::kLeftButton);
  }
};

// A global of the state that runs the site, consulate and talk scripts.
inline std::string CommonGlobal(const char* szName) {
  return LuaGlobalText(g_pGameController->GetLuaScriptCommon()->GetLuaState()->GetState(), szName);
}

class Test : public SampleGame::Test {
protected:
  // Every text of the town reads back whole.
  Test() { m_Folder.UseSampleFonts(); }
  // The steps from the logo to the town: the record is saved at the logo and loaded at the title.
  void EnterTownFromRecord() {
    m_pGame->Steps = {
        {"the logo", [this] { return m_pGame->GetProcedure() != nullptr; }, [this] { SaveTownRecord(); }},
        {"the title", [this] { return TitleState() == XC_BeginProcedure::BS_Intro; },
         [this] { m_pGame->Click(WindowTestSupport::kRightButton); }},
        {"the main buttons", [this] { return TitleState() == XC_BeginProcedure::BS_MainMenu; },
         [this] { m_pGame->ClickAt(4.0f, -90.0f); }},
        {"the record screen", [] { return g_pRecordModule->IsTopModule(); }, [this] { m_pGame->ClickAt(-3.0f, 185.0f); }},
        {"the question", [] { return g_pDialogAskYesNo->IsTopModule(); }, [this] { m_pGame->ClickAt(90.0f, -14.0f); }},
    };
  }
  void Then(const char* szName, std::function<bool()> Ready, std::function<void()> Act) {
    m_pGame->Steps.push_back({szName, std::move(Ready), std::move(Act)});
  }
  void Run() {
    m_pGame->OnFrame = [this] {
      if (m_pGame->nFrames == 1) g_pErrorReport->SetShowOnce(FALSE);
      if (m_OnFrame) m_OnFrame();
    };
    ASSERT_EQ(m_pGame->Create(nullptr), S_OK);
    EXPECT_EQ(m_pGame->Run(), 0);
    EXPECT_STREQ(m_pGame->StepName(), "done");
    g_pErrorReport->SetShowOnce(TRUE);
  }
  LONG TitleState() {
    XC_BeginProcedure* pTitle = m_pGame->Procedure<XC_BeginProcedure>();
    return pTitle ? pTitle->GetState() : -1;
  }
  std::string Log() const { return m_Folder.ErrorLog(); }

  SampleGame::Folder m_Folder;
  std::unique_ptr<Game> m_pGame = std::make_unique<Game>();
  std::function<void()> m_OnFrame;

private:
  // A new game standing in the town, in slot 00.
  void SaveTownRecord() {
    ASSERT_EQ(g_pDataManager->NewGame(0), S_OK);
    g_pDataMain->nCurProcedureID = GP_City;
    const std::string strSlot = std::string(g_pVar->g_szGamePath) + "save\\00";
    ASSERT_EQ(Com_CreatePath(strSlot.c_str()), S_OK);
    ASSERT_EQ(g_pDataManager->SaveRecord((strSlot + "\\save").c_str(), 1), S_OK);
  }
};

}  // namespace TownGame
