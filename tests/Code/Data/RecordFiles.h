// Loading and saving whole record files in memory, and the sample thing tables that warehouses and
// shops look their things up in.
#pragma once

#include <string>

#include "Code/Data/XC_DataContainerBase.h"
#include "Code/Data/XC_DataThingManager.h"
#include "tests/Code/Data/ReportLog.h"
#include "tests/Code/Data/SampleTables.h"

namespace RecordFiles {

// Hands a copy of the text to anything that loads a file buffer and takes it over.
template <class File>
HRESULT Load(File& FileObj, const std::string& strText) {
  return FileObj.LoadExcel(SampleTables::NewBuffer(strText), static_cast<DWORD>(strText.size()));
}

// The saved text, or a mark that saving failed.
template <class File>
std::string Save(File& FileObj) {
  BYTE* pBuffer = nullptr;
  DWORD dwSize = 0;
  if (FAILED(FileObj.SaveExcel(&pBuffer, &dwSize))) return "<save failed>";
  std::string strText(reinterpret_cast<const char*>(pBuffer), dwSize);
  delete[] pBuffer;
  return strText;
}

// A file of the bundled new-game record of the first difficulty.
inline std::string NewGameFile(const std::string& strName) { return SampleTables::ReadSample("Data/NewGame00/" + strName); }

}  // namespace RecordFiles

// A test with the sample thing tables loaded and published as the game's thing manager.
class ThingsLoadedTest : public ReportLogTest {
protected:
  void SetUp() override {
    ReportLogTest::SetUp();
    using Loader = HRESULT (XC_DataThingManager::*)(BYTE*, DWORD);
    const std::pair<Loader, const char*> kFiles[] = {{&XC_DataThingManager::LoadDateEquipment, "equipment.csv"},
                                                     {&XC_DataThingManager::LoadDateCrystal, "crystal.csv"},
                                                     {&XC_DataThingManager::LoadDateEmblem, "emblem.csv"},
                                                     {&XC_DataThingManager::LoadDateTitle, "title.csv"},
                                                     {&XC_DataThingManager::LoadDateCookBook, "CookBook.csv"},
                                                     {&XC_DataThingManager::LoadDateItem, "item.csv"}};
    for (const auto& [pLoader, szFile] : kFiles) {
      const std::string strText = SampleTables::ReadSample(std::string("Data/StaticData/thing/") + szFile);
      ASSERT_EQ((m_Things.*pLoader)(SampleTables::NewBuffer(strText), static_cast<DWORD>(strText.size())), S_OK);
    }
    g_pDataThingManager = &m_Things;
  }
  void TearDown() override {
    g_pDataThingManager = nullptr;
    ReportLogTest::TearDown();
  }

  XC_DataThingManager m_Things;
};
