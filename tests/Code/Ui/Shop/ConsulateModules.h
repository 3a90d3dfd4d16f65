// The consulate's modules on a test's stack: the consulate screen, the mission box, a record screen
// that notes its calls, and the sample's mission scripts as the static data.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "Code/Ui/Shop/XC_ConsulateUI.h"
#include "Code/Ui/XC_MissionDescribeUI.h"
#include "GameProgram/Common/FileWrapper.h"
#include "tests/Code/NotingRecordScreen.h"
#include "tests/TestSupport.h"

namespace ShopTest {

class ConsulateModules {
public:
  void Open(XC_ModuleManager* pModules) {
    pRecord = std::make_unique<NotingRecordScreen>();
    pRecord->SetModuleManager(pModules);
    g_pRecordModule = pRecord.get();
    pDescribe = std::make_unique<XC_MissionDescribeUI>();
    ASSERT_EQ(pDescribe->Initiate(pModules), S_OK);
    g_pMissionDescribeUI = pDescribe.get();
    m_pStaticData.reset(Com_OpenFileWrapper(TestSupport::FixturePath("../../sample/Data/StaticData").c_str(), TRUE));
    m_pOldStaticData = g_pStaticDataFileWrapper;
    g_pStaticDataFileWrapper = m_pStaticData.get();
    pConsulate = std::make_unique<XC_ConsulateUI>();
    ASSERT_EQ(pConsulate->Initiate(pModules), S_OK);
    g_pConsulateUI = pConsulate.get();
  }
  // After the stack has let the modules go.
  void Close() {
    if (pConsulate) pConsulate->Finish();
    g_pConsulateUI = nullptr;
    g_pMissionDescribeUI = nullptr;
    g_pRecordModule = nullptr;
    pConsulate.reset();
    pDescribe.reset();
    pRecord.reset();
    g_pStaticDataFileWrapper = m_pOldStaticData;
  }

  std::unique_ptr<NotingRecordScreen> pRecord;
  std::unique_ptr<XC_MissionDescribeUI> pDescribe;
  std::unique_ptr<XC_ConsulateUI> pConsulate;

private:
  std::unique_ptr<IFileWrapper> m_pStaticData;
  IFileWrapper* m_pOldStaticData = nullptr;
};

}  // namespace ShopTest
