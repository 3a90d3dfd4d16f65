// The bundled sample tables and in-memory tables for the record tests.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "Platform/Win32/Windows.h"
#include "tests/TestSupport.h"

namespace SampleTables {

// A file of the sample game folder, by its path under it ("Data/StaticData/state.csv").
inline std::string ReadSample(const std::string& strPath) {
  return TestSupport::ReadFile(std::string(TEST_FIXTURES_DIR) + "/../../sample/" + strPath);
}

// A buffer of new[] bytes, as the table loaders take it over; exactly the text's size, so that a
// read past its end shows under the sanitizers.
inline BYTE* NewBuffer(const std::string& strText) {
  BYTE* pBuffer = new BYTE[strText.size()];
  std::memcpy(pBuffer, strText.data(), strText.size());
  return pBuffer;
}

// The full-width space, two bytes.
inline const std::string kSpace = "\xA1\x40";

// The text nCount times over.
inline std::string Repeat(const std::string& strText, int nCount) {
  std::string strResult;
  for (int i = 0; i < nCount; ++i) strResult += strText;
  return strResult;
}

// One table as the file writer lays it out.
inline std::string Table(const std::string& strName, const std::string& strHeader,
                         const std::vector<std::string>& Rows) {
  std::string strText = strName + "\r\n" + strHeader + "\r\n";
  for (const std::string& strRow : Rows) strText += strRow + "\r\n";
  return strText + "\r\n\r\n";
}

// An emblem file of the game's columns: the red table holds these names (IDs from 1, each of cost
// 10 and at most level 5), green and blue only their empty entries.
inline std::string EmblemFile(std::initializer_list<std::string> Names) {
  std::string strHeader = "nID,strName,strExplain,strExplainEx,nCost,nNextLvExp,nLvMax";
  for (const char* szList : {"strAbilityList", "nSkillIDList"})
    for (int i = 0; i < 10; ++i) strHeader += "," + std::string(szList) + "[" + std::to_string(i) + "]";
  const std::string strNils = Repeat(",nil", 20);
  std::vector<std::string> Rows = {"-1,無,,,0,0,0" + strNils};
  for (const std::string& strName : Names)
    Rows.push_back(std::to_string(Rows.size()) + "," + strName + ",,,10,10,5" + strNils);
  return Table("emblemred", strHeader, Rows) + Table("emblemgreen", strHeader, {Rows[0]}) +
         Table("emblemblue", strHeader, {Rows[0]});
}

}  // namespace SampleTables
