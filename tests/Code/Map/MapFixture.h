// The real game on a copy of the sample, started on the world map of a new game: its frames take
// a fixed time step, are drawn only when a test asks, and are scripted by steps that each wait for
// their condition, act once, and mark the frame they acted in.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Code/Data/XC_DataManager.h"
#include "Code/LuaScript/XC_LuaScript.h"
#include "Code/Map/XC_MapProcedure.h"
#include "Code/XC_GameController.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "Platform/DirectInput/DirectInput.h"
#include "ProgramCode/DirectX/D3d/JC_D3DFontFileWriter.h"
#include "tests/Code/LuaScript/LuaGlobalText.h"
#include "tests/Code/SampleGame.h"

namespace MapTest {

class MapGame : public SampleGame::Game {
public:
  bool bDraw = true;

  HRESULT Render() override { return bDraw ? SampleGame::Game::Render() : S_OK; }
  XC_MapProcedure* Map() const { return Procedure<XC_MapProcedure>(); }
};

inline std::string CommonGlobal(const char* szName) {
  return LuaGlobalText(g_pGameController->GetLuaScriptCommon()->GetLuaState()->GetState(), szName);
}

// A key held from the next frame on, or let go.
inline void Key(DWORD dwKey, bool bDown) { ASSERT_TRUE(WindowTestSupport::DirectInputKey(dwKey, bDown)) << dwKey; }

class MapFixture : public SampleGame::Test {
protected:
  using Step = SampleGame::XS_Step;

  // The middle font, which the place button and the question use, holds the places' names.
  MapFixture() {
    const std::string strFont = m_Folder / "Font/14_14.fon";
    JC_D3DFontFileWriter::Write(strFont.c_str(), TestSupport::kGameFontFace, 14, JC_D3DFontFileWriter::CodesOfText("A銀帆港霧林村要進入嗎？"));
  }

  // Waits until the step before acted this many frames ago.
  std::function<bool()> FramesLater(int nFrames) {
    return [this, nFrames] { return m_pGame->nFrames >= m_nMark + nFrames; };
  }
  // Waits until a map runs and has had its first frame.
  std::function<bool()> MapReady() {
    return [this] {
      XC_MapProcedure* pMap = m_pGame->Map();
      if (pMap != m_pSeenMap) {
        m_pSeenMap = pMap;
        m_nMapFrame = m_pGame->nFrames;
      }
      return pMap && m_pGame->nFrames > m_nMapFrame;
    };
  }
  // A step that waits a frame and acts.
  Step Next(const char* szName, std::function<void()> Act) { return {szName, FramesLater(1), std::move(Act)}; }

  // A new game of the first level, then the map; the test's own steps follow.
  void Run(std::vector<Step> Steps) {
    m_pGame->Steps = {{"a new game", [this] { return m_pGame->GetProcedure() != nullptr; },
                       [this] {
                         g_pErrorReport->SetShowOnce(FALSE);
                         ASSERT_EQ(g_pDataManager->NewGame(0), S_OK);
                         EnterMap();
                       }},
                      {"the map's first frame", MapReady(), [] {}}};
    for (Step& Each : Steps) m_pGame->Steps.push_back(std::move(Each));
    for (Step& Each : m_pGame->Steps) {
      Each.Act = [this, Act = Each.Act] {
        Act();
        m_nMark = m_pGame->nFrames;
      };
    }
    m_pGame->OnFrame = [this] {
      if (m_pGame->nStep == m_pGame->Steps.size()) m_pGame->Close();
    };
    ASSERT_EQ(m_pGame->Create(nullptr), S_OK);
    EXPECT_EQ(m_pGame->Run(), 0);
    EXPECT_STREQ(m_pGame->StepName(), "done") << Log();
    g_pErrorReport->SetShowOnce(TRUE);
  }
  // A new map procedure in the next frame; MapReady waits for it, even at the old one's address.
  void EnterMap() {
    m_pSeenMap = nullptr;
    g_pGame->ChangeProcedure(GP_Map);
  }
  XC_MapProcedure* Map() { return m_pGame->Map(); }
  XC_CameraMan* Camera() { return Map()->GetWorldCameraMan(); }
  std::string Log() const { return m_Folder.ErrorLog(); }
  void WriteGameData(const std::string& strName, const std::string& strText) {
    TestSupport::WriteFile(m_Folder / ("GameData/" + strName), strText);
  }

  SampleGame::Folder m_Folder;
  std::unique_ptr<MapGame> m_pGame = std::make_unique<MapGame>();
  int m_nMark = 0;

private:
  XC_MapProcedure* m_pSeenMap = nullptr;
  int m_nMapFrame = 0;
};

}  // namespace MapTest
