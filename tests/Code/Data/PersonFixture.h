// Person tables written as the file writer lays them out, with a distinct value in every cell.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "Code/Data/XC_DataPerson.h"

namespace PersonFixture {

inline std::vector<std::string> ColumnNames() {
  const XC_DataPerson Person;
  const XC_AccessData* pMap = Person.GetAccessData();
  std::vector<std::string> Names;
  for (int32_t i = 0; i < pMap->GetColumnCount(); ++i) Names.emplace_back(pMap->GetColumnName(i));
  return Names;
}

inline std::string Header() {
  std::string strHeader;
  for (const std::string& strName : ColumnNames()) strHeader += (strHeader.empty() ? "" : ",") + strName;
  return strHeader;
}

// The canonical text of column i of a person numbered nTeamNumber; numbers differ in every cell.
inline std::string Cell(const std::string& strColumn, int i, int nTeamNumber) {
  if (strColumn == "nTeamNumber") return std::to_string(nTeamNumber);
  if (strColumn == "strBattleStateList") return nTeamNumber % 2 ? "12R3;15A2W1;4D1;" : "nil";
  if (strColumn == "nInnateStateList") return "2;" + std::to_string(i) + ";";
  if (strColumn == "SkillList") return "1(100);" + std::to_string(nTeamNumber) + "(0);";
  if (strColumn.ends_with("ItemList")) return "I " + std::to_string(i) + " 60;CR 2 5;";
  if (strColumn.starts_with("str")) return "甲乙" + std::to_string(i * 1000 + nTeamNumber);
  if (strColumn.starts_with("b")) return (i + nTeamNumber) % 2 ? "TRUE" : "FALSE";
  if (strColumn.starts_with("f")) {
    char szText[32];
    std::snprintf(szText, sizeof(szText), "%f", (i + nTeamNumber) * 1.25);
    return szText;
  }
  return std::to_string(i * 13 - 400 + nTeamNumber * 1000);
}

inline std::string Row(int nTeamNumber) {
  const std::vector<std::string> Names = ColumnNames();
  std::string strRow;
  for (size_t i = 0; i < Names.size(); ++i)
    strRow += (i ? "," : "") + Cell(Names[i], static_cast<int>(i), nTeamNumber);
  return strRow;
}

// One table: name, header, one row per number, two empty lines.
inline std::string Table(const std::string& strName, std::initializer_list<int> Numbers) {
  std::string strText = strName + "\r\n" + Header() + "\r\n";
  for (int nNumber : Numbers) strText += Row(nNumber) + "\r\n";
  return strText + "\r\n\r\n";
}

}  // namespace PersonFixture
