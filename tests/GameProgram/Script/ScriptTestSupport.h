// What the script-running tests share: a render environment, a timer manager of their own stepped
// frame by frame, script files in a folder read as the game data, the report log and the trace.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameProgram/Common/FileWrapper.h"
#include "GameProgram/Common/XC_TimerManager.h"
#include "GameProgram/RenderingObject/XC_RenderObjType.h"
#include "GameProgram/Script/XC_ScriptSet.h"
#include "tests/GameProgram/RenderingObject/DrawableTestSupport.h"
#include "tests/ReportLog.h"
#include "tests/TestSupport.h"

namespace ScriptTest {

// A drawable that needs no device and can be copied; the type "probe" of script resources.
class ProbeObject : public XC_RenderingObject {
public:
  XC_RenderingObject* Clone() override {
    auto* pCopy = new ProbeObject;
    pCopy->CopyRenderingObject(this);
    return pCopy;
  }
};

class ScriptFixture : public testing::Test {
protected:
  ScriptFixture() : m_pOldManager(g_pTimerManager), m_pOldWrapper(g_pGameDataFileWrapper) {
    g_pTimerManager = &m_Manager;
    m_pWrapper.reset(Com_CreateDirectoryWrapper(m_Folder.Path().c_str()));
    g_pGameDataFileWrapper = m_pWrapper.get();
  }
  ~ScriptFixture() override {
    XC_ScriptSet::SetTraceDirectory(nullptr);
    g_pGameDataFileWrapper = m_pOldWrapper;
    g_pTimerManager = m_pOldManager;
  }

  // A script file in the game data, lines ended by CR LF as the content files have them.
  void WriteScript(const std::string& strName, const std::string& strText) {
    std::string strBytes;
    for (char c : strText) {
      if (c == '\n') strBytes += '\r';
      strBytes += c;
    }
    TestSupport::WriteFile(m_Folder / strName, strBytes);
  }
  void TraceInto(const std::string& strFolder) { XC_ScriptSet::SetTraceDirectory((m_Folder / strFolder).c_str()); }
  std::string Trace(const std::string& strFile) { return TestSupport::ReadFile(m_Folder / strFile); }
  void Frame(float fElapsedTime) { m_Manager.Update(fElapsedTime); }
  bool Reported(const std::string& strText) const { return m_Log.Text().find(strText) != std::string::npos; }

  TestSupport::ReportLog m_Log;
  TestSupport::TempFolder m_Folder;
  DrawableTest::Scene m_Scene;
  XC_TimerManager m_Manager;
  XC_TimerManager* m_pOldManager;
  IFileWrapper* m_pOldWrapper;
  std::unique_ptr<IFileWrapper> m_pWrapper;
};

}  // namespace ScriptTest
