// The real game on a copy of the sample, sent to the consulate procedure of sample consulate 1 with
// missions on offer, and played there by pointer: greeting options, the base menu, the mission
// list and the questions.  Its exit script only counts the visits, so the game stays there.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Code/Consulate/XC_ConsulateProcedure.h"
#include "Code/Data/XC_DataConsulateProcedure.h"
#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataManager.h"
#include "Code/LuaScript/XC_ScriptFlagManager.h"
#include "Code/Ui/Shop/XC_ConsulateFrame.h"
#include "Code/Ui/Shop/XC_ConsulateUI.h"
#include "Code/Ui/Shop/XC_MissionFrame.h"
#include "Code/Ui/XC_DialogAskYesNo.h"
#include "Code/Ui/XC_WelcomeOption.h"
#include "Code/XC_Game.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "ProgramCode/DirectX/D3d/JC_D3DFontFileWriter.h"
#include "tests/Code/City/TownGame.h"
#include "tests/Code/SampleGame.h"
#include "tests/Code/Ui/ContentText.h"
#include "tests/Code/Ui/PointerFixture.h"

namespace ConsulateGame {

// The game with a flat battle, drawing only when asked.
class Game : public SampleGame::GameWithFlatBattle {
public:
  bool bDraw = true;
  HRESULT Render() override { return bDraw ? SampleGame::GameWithFlatBattle::Render() : S_OK; }
  // A point of screen space, centre origin, y up.
  void PointAt(float fX, float fY) { MoveCursorTo(400.0f + fX, 300.0f - fY); }
  void ClickAt(float fX, float fY) {
    PointAt(fX, fY);
    Click(WindowTestSupport::kLeftButton);
  }
};

class Test : public SampleGame::Test {
protected:
  Test() {
    WriteFonts();
    TestSupport::WriteFile(m_Folder / "Data/StaticData/script/Consulate/Count.txt",
                           "ConsulateVisits = (ConsulateVisits or 0) + 1\r\n");
  }

  void Then(const char* szName, std::function<bool()> Ready, std::function<void()> Act) {
    m_pGame->Steps.push_back({szName, std::move(Ready), [this, Act = std::move(Act)] {
                                Act();
                                m_nMark = m_pGame->nFrames;
                              }});
  }
  std::function<bool()> FramesLater(int nFrames) {
    return [this, nFrames] { return m_pGame->nFrames >= m_nMark + nFrames; };
  }
  void Run() {
    m_pGame->OnFrame = [this] {
      if (m_pGame->nFrames == 1) g_pErrorReport->SetShowOnce(FALSE);
      if (m_pGame->nStep == m_pGame->Steps.size()) m_pGame->Close();
    };
    ASSERT_EQ(m_pGame->Create(nullptr), S_OK);
    EXPECT_EQ(m_pGame->Run(), 0);
    EXPECT_STREQ(m_pGame->StepName(), "done") << Log();
    g_pErrorReport->SetShowOnce(TRUE);
  }

  // A new game offering the missions.
  static void NewGame(std::vector<int32_t> Offer) {
    ASSERT_EQ(g_pDataManager->NewGame(0), S_OK);
    g_pDataMain->BranchMissionList = std::move(Offer);
  }
  // The consulate procedure on sample consulate 1, from the next frame.
  static void EnterConsulate() {
    g_pDataConsulateProcedure->nConsulateID = 1;
    g_pDataConsulateProcedure->strExitScript = "Consulate\\Count.txt";
    g_pGame->ChangeProcedure(GP_Consulate);
  }
  static bool Greets() {
    XC_WelcomeOption* pGreeting = g_pConsulateUI->GetWelcomeOption();
    return pGreeting && pGreeting->IsTopModule();
  }
  static XC_ConsulateFrame* BaseMenu() { return g_pConsulateUI->GetConsulateFrame(); }
  static XC_MissionFrame* MissionList() { return g_pConsulateUI->GetMissionFrame(); }
  static bool IsTop(XC_ModuleBase* pModule) { return pModule && pModule->IsTopModule(); }
  static int Visits() {
    const std::string strVisits = TownGame::CommonGlobal("ConsulateVisits");
    return strVisits == "nil" ? 0 : std::stoi(strVisits);
  }
  static LONG MissionFlag(LONG nFlag) { return g_pScriptFlagManager->GetMissionFlag()->GetIndex(nFlag); }
  // The greeting's option n (its one line stands above the options); the pointer comes from
  // elsewhere, as the option lines follow its moves.
  void ChooseOption(int nOption) {
    XC_RenderString* pMessage = g_pConsulateUI->GetWelcomeOption()->GetMessageObj();
    const float fInterval = pMessage->GetLineInterval();
    const D3DXVECTOR3 vTop = *pMessage->GetWorldPositionPtr();
    m_pGame->ClickAt(vTop.x + 40.0f, vTop.y - fInterval * static_cast<float>(nOption + 1) + fInterval * 0.5f);
  }
  void ClickButton(XC_Button* pButton) {
    const WidgetTest::Point At = WidgetTest::CentreOf(pButton);
    m_pGame->ClickAt(At.fX, At.fY);
  }
  // The greeting's option n chosen: the pointer first goes away, the click follows three frames on.
  void ChooseSteps(const char* szName, int nOption) {
    Then(szName, [] { return Greets(); }, [this] { m_pGame->PointAt(0.0f, 0.0f); });
    Then("the option", FramesLater(3), [this, nOption] { ChooseOption(nOption); });
  }
  // The yes button of the question.
  void AnswerYes() { m_pGame->ClickAt(90.0f, -14.0f); }
  std::string Log() const { return m_Folder.ErrorLog(); }

  SampleGame::Folder m_Folder;
  std::unique_ptr<Game> m_pGame = std::make_unique<Game>();
  int m_nMark = 0;

private:
  // The fonts hold the characters of the consulate's texts, so that they read back whole.
  void WriteFonts() {
    std::string strChars;
    for (char c = ' '; c <= '~'; ++c) strChars += c;
    for (const char* szFile : {"GameData/GameText.txt", "Data/NewGame00/shop.csv", "Data/StaticData/mission.csv"})
      strChars += TestSupport::ReadFile(m_Folder / szFile);
    strChars += "紀錄存檔繼續劇情接洽任務進入據點離開據點任務進度軍隊整備記錄存取系統設定休息遊戲時間秒等級所持金錢領隊"
                "名稱難度委託人報酬說明是否要離開確定接下沒有提示成功";
    for (const int nSize : {12, 14, 20}) {
      const std::string strFont = m_Folder / Com_FormatString("Font/%d_%d.fon", nSize, nSize);
      JC_D3DFontFileWriter::Write(strFont.c_str(), TestSupport::kGameFontFace, nSize, JC_D3DFontFileWriter::CodesOfText(strChars.c_str()));
    }
  }
};

}  // namespace ConsulateGame
