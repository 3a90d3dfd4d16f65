// A Lua state with every function the game registers, over the sample's first new game loaded by
// the data manager in a game folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Code/Data/XC_DataManager.h"
#include "Code/LuaScript/XC_LuaScript.h"
#include "Code/XC_Game.h"
#include "Code/XC_GameController.h"
#include "GameProgram/Common/FileWrapper.h"
#include "tests/Code/Data/ReportLog.h"
#include "tests/Code/LuaScript/LuaGlobalText.h"

class ScriptFunctionTest : public ReportLogTest {
protected:
  void SetUp() override {
    ReportLogTest::SetUp();
    std::filesystem::copy(std::string(TEST_FIXTURES_DIR) + "/../../sample/Data", m_Folder / "Data",
                          std::filesystem::copy_options::recursive);
    setenv("GAME_FOLDER", m_Folder.Path().c_str(), 1);
    m_pGame = std::make_unique<XC_Game>();
    m_pStaticData.reset(Com_CreateDirectoryWrapper((m_Folder / "Data/StaticData").c_str()));
    g_pStaticDataFileWrapper = m_pStaticData.get();
    g_pGameController = &m_Controller;
    ASSERT_EQ(m_Controller.Initiate(), S_OK);
    m_pData = std::make_unique<XC_DataManager>();
    ASSERT_EQ(m_pData->Initiate(), S_OK) << Log();
    ASSERT_EQ(m_pData->NewGame(0), S_OK) << Log();
    // Made once the records exist, as the game makes its states.
    m_pScript = std::make_unique<XC_LuaScript>();
    m_pScript->Initiate();
    m_nSetUpReports = ReportCount();
  }
  void TearDown() override {
    m_pScript.reset();
    m_pData.reset();
    m_Controller.Finish();
    g_pGameController = nullptr;
    m_pGame.reset();
    g_pStaticDataFileWrapper = nullptr;
    unsetenv("GAME_FOLDER");
    ReportLogTest::TearDown();
  }

  HRESULT Run(const std::string& strChunk) { return m_pScript->LoadString(strChunk.c_str()); }
  // The value of an expression as text; a function that gives nothing reads nil.
  std::string Eval(const std::string& strExpression) {
    EXPECT_EQ(Run("result = " + strExpression), S_OK) << strExpression;
    return Global("result");
  }
  // Reports since the set-up (a first start reports the global flags it has not written yet).
  int NewReportCount() const { return ReportCount() - m_nSetUpReports; }
  std::string Global(const char* szName) { return LuaGlobalText(m_pScript->GetLuaState()->GetState(), szName); }

  std::unique_ptr<XC_Game> m_pGame;
  std::unique_ptr<IFileWrapper> m_pStaticData;
  XC_GameController m_Controller;
  std::unique_ptr<XC_DataManager> m_pData;
  std::unique_ptr<XC_LuaScript> m_pScript;
  int m_nSetUpReports = 0;
};
