/*
 * Checks the column accessors behind TestRecord. Each column is named and typed in an
 * XC_AccessData map that every record of the type shares. SetVariable parses a text into the field
 * by column name, and GetVariable writes the field back as text. A table of cases walks every
 * accessor kind through its text forms. Further tests cover list resets, null input, enum keywords
 * looked up through EnumItem, unknown names and indices, repeated column names, and the use count
 * that keeps an EnumItem alive. Failures are checked through the report log that ReportLogTest
 * collects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Code/Data/EnumItem.h"
#include "Code/Data/XC_AccessData.h"
#include "Code/Data/XC_AccessEnum.h"
#include "Code/Data/XC_AccessLONG.h"
#include "tests/Code/Data/ReportLog.h"
#include "tests/Code/Data/TestRecord.h"

namespace {

using AccessDataTest = ReportLogTest;

// One read-and-write-back case. hrRead is what SetVariable returns, which stays S_OK for some
// inputs that are nonetheless reported.
struct TextCase {
  const char* szColumn;
  const char* szText;     // read into the column
  const char* szWritten;  // the column written back
  HRESULT hrRead;
  const char* szReport;  // a text the read reports, or null for no report
};

// Reads, writes back and checks the report, on a fresh record for each case.
const TextCase kTextCases[] = {
    {"nID", "42", "42", S_OK, nullptr},
    {"nID", "  -7x", "-7", S_OK, nullptr},
    {"nID", "abc", "0", S_OK, nullptr},
    {"nID", "", "0", S_OK, nullptr},
    {"nID", "123456789", "123456789", S_OK, nullptr},
    {"nID", "2147483647", "2147483647", S_OK, nullptr},
    {"nID", "-2147483648", "-2147483648", S_OK, nullptr},
    {"nID", "+5", "5", S_OK, nullptr},
    {"nID", "-", "0", S_OK, nullptr},
    {"nID", "0012", "12", S_OK, nullptr},
    {"bFlag", "TRUE", "TRUE", S_OK, nullptr},
    {"bFlag", "true", "TRUE", S_OK, nullptr},
    {"bFlag", "1", "TRUE", S_OK, nullptr},
    {"bFlag", "True", "FALSE", S_OK, nullptr},
    {"bFlag", "yes", "FALSE", S_OK, nullptr},
    {"bFlag", "2", "FALSE", S_OK, nullptr},
    {"bFlag", "", "FALSE", S_OK, nullptr},
    {"fRate", "0.5", "0.500000", S_OK, nullptr},
    {"fRate", "-1.25e2", "-125.000000", S_OK, nullptr},
    {"fRate", "x", "0.000000", S_OK, nullptr},
    {"fRate", " 1.5", "1.500000", S_OK, nullptr},
    {"fRate", "+2.5", "2.500000", S_OK, nullptr},
    {"fRate", "1.5x", "1.500000", S_OK, nullptr},
    {"fRate", "0x1p3", "8.000000", S_OK, nullptr},
    {"fRate", ".25", "0.250000", S_OK, nullptr},
    {"fRate", "0.1", "0.100000", S_OK, nullptr},
    {"dValue", "2.125", "2.125000", S_OK, nullptr},
    {"dValue", "1e20", "100000000000000000000.000000", S_OK, nullptr},
    {"nELong", "-12", "-12", S_OK, nullptr},
    {"dEDouble", "3", "3.000000", S_OK, nullptr},
    {"strName", "攻擊 a,b", "攻擊 a,b", S_OK, nullptr},
    {"strName", "", "", S_OK, nullptr},
    {"LongList", "3;4;", "3;4;", S_OK, nullptr},
    {"LongList", "1;;2", "1;2;", S_OK, nullptr},
    {"LongList", "5~8", "5;6;7;8;", S_OK, nullptr},
    {"LongList", " 5 ~ 8 ", "5;6;7;8;", S_OK, nullptr},
    {"LongList", "-1~1;9", "-1;0;1;", S_OK, nullptr},
    {"LongList", "8~5", "nil", S_OK, nullptr},
    {"LongList", "5~x", "nil", E_FAIL, "XC_AccessLongList.cpp"},
    {"LongList", "0~100000", "nil", E_FAIL, "XC_AccessLongList range too long , 0 ~ 100000"},
    {"LongList", "nil", "nil", S_OK, nullptr},
    {"LongList", "Nil", "0;", S_OK, nullptr},
    {"LongList", "", "nil", S_OK, nullptr},
    {"LongList", "+3; -4;x;2147483647", "3;-4;0;2147483647;", S_OK, nullptr},
    {"NameList", "Poison;Sleep;", "Poison;Sleep;", S_OK, nullptr},
    {"NameList", "a;;b", "a;b;", S_OK, nullptr},
    {"NameList", "nil", "nil", S_OK, nullptr},
    {"NameList", "Nil", "Nil;", S_OK, nullptr},
    {"NameList", ";;長劍;;弓;", "長劍;弓;", S_OK, nullptr},
    {"PairList", "12(3);0x10(2);", "12(3);16(2);", S_OK, nullptr},
    {"PairList", "12;3;15;2", "12(3);15(2);", S_OK, nullptr},
    {"PairList", "-1(5)", "-1(5);", S_OK, nullptr},
    {"PairList", "12(3);15", "12(3);15(0);", S_OK, "( StrtokObj.IsHaveToken() ) failed"},
    {"PairList", "nil", "nil", S_OK, nullptr},
    {"PairList", " 7( 1);0x7fffffff(-2)", "7(1);2147483647(-2);", S_OK, nullptr},
    {"PairList", "1234567890(x)", "1234567890(0);", S_OK, nullptr},
    {"UseType", "Corpse", "Corpse", S_OK, nullptr},
    {"UseType", "Floor", "Floor", S_OK, nullptr},
};

// Integers accept leading spaces and a sign, stop at the first non-digit and give 0 with no
// digits. So "  -7x" writes "-7", "0012" writes "12" and "abc" writes "0". A flag is true only for
// "TRUE", "true" or "1", and is written as TRUE or FALSE. Reals accept exponent and hexadecimal
// forms ("0x1p3" reads as 8) and are written with six decimals, so 1e20 is written in full.
TEST_F(AccessDataTest, EveryKindReadsAndWritesItsTextForms) {
  // Lists split on ";", skip empty tokens and expand "a~b" into each integer from a to b. A
  // reversed range gives nothing, and an empty list writes "nil". Only lower-case "nil" means
  // empty: "Nil" reads as the number 0 in a LongList and as a name in a NameList. PairList also
  // splits on "(" and ")", so "12;3;15;2" pairs the same as "12(3);15(2)". A missing second value
  // writes 0 and is reported.
  for (const TextCase& Case : kTextCases) {
    SCOPED_TRACE(std::string(Case.szColumn) + " <- \"" + Case.szText + "\"");
    // The log keeps the reports of earlier cases in the loop, so only reports added by this case
    // are compared.
    const int nReportsBefore = ReportCount();
    // A fresh record per case keeps a value or list from an earlier case out of the written text.
    TestRecord Record;
    EXPECT_EQ(Record.SetVariable(Case.szColumn, Case.szText), Case.hrRead);
    XC_String strWritten;
    EXPECT_EQ(Record.GetVariable(Case.szColumn, strWritten), S_OK);
    EXPECT_EQ(strWritten, Case.szWritten);
    if (Case.szReport) {
      EXPECT_TRUE(Logged(Case.szReport)) << Log();
    } else {
      EXPECT_EQ(ReportCount(), nReportsBefore) << Log();
    }
  }
}

// Each read replaces the list rather than appending to it: "3" after "1;2" leaves {3}, and "nil"
// empties a PairList that held a pair.
TEST_F(AccessDataTest, ListsStartEmptyOnEveryRead) {
  TestRecord Record;
  Record.SetVariable("LongList", "1;2");
  Record.SetVariable("LongList", "3");
  EXPECT_EQ(Record.LongList, XC_LongList({3}));
  Record.SetVariable("PairList", "1(2)");
  Record.SetVariable("PairList", "nil");
  EXPECT_TRUE(Record.PairList.empty());
  Record.SetVariable("NameList", "a;b");
  EXPECT_EQ(Record.SetVariable("NameList", "5~x"), S_OK);  // a tilde means nothing to a text list
  ASSERT_EQ(Record.NameList.size(), 1u);
  // With no range rule, the whole token is kept as one name.
  EXPECT_STREQ(Record.NameList[0].GetString(), "5~x");
}

// The tokenizer refuses a null text: each list says which split failed and is left empty.
TEST_F(AccessDataTest, ANullTextGivenToAListIsReportedAndReadsNoTokens) {
  const struct {
    const char* szColumn;
    const char* szHeld;
    const char* szReport;
  } kCases[] = {
      {"LongList", "1;2", "( StrtokObj.SetData( pData , \";\" ) ) failed , hr = 80004005 "},
      {"NameList", "a;b", "( StrtokObj.SetData( pData , \";\" ) ) failed , hr = 80004005 "},
      {"PairList", "1(2)", "( StrtokObj.SetData( pData , \";()\" ) ) failed , hr = 80004005 "},
  };
  for (const auto& Case : kCases) {
    SCOPED_TRACE(Case.szColumn);
    TestRecord Record;
    ASSERT_EQ(Record.SetVariable(Case.szColumn, Case.szHeld), S_OK);
    const int nReportsBefore = ReportCount();
    // SetVariable still returns S_OK for a null text. It adds exactly one report and leaves the
    // list empty, which writes back as "nil". The hr 80004005 in the reports is E_FAIL in
    // hexadecimal.
    EXPECT_EQ(Record.SetVariable(Case.szColumn, nullptr), S_OK);
    XC_String strWritten;
    EXPECT_EQ(Record.GetVariable(Case.szColumn, strWritten), S_OK);
    EXPECT_EQ(strWritten, "nil");
    EXPECT_EQ(ReportCount(), nReportsBefore + 1) << Log();
    EXPECT_TRUE(Logged(Case.szReport)) << Log();
  }
}

// Keywords match case-sensitively. "convey" fails with E_FAIL and two reports, one from EnumItem
// and one from the accessor's check. The code UseType_Convey set by the first read is kept.
TEST_F(AccessDataTest, UnknownKeywordKeepsTheCodeAndReports) {
  TestRecord Record;
  Record.SetVariable("UseType", "Convey");
  EXPECT_EQ(Record.SetVariable("UseType", "convey"), E_FAIL);
  EXPECT_EQ(Record.nUseType, UseType_Convey);
  EXPECT_TRUE(Logged("EnumItem::GetID() Can't Find \"convey\"")) << Log();
  EXPECT_TRUE(Logged("( m_pOperateEnumItem->GetID( pData , nID ) ) failed , hr = 80004005 ")) << Log();
}

// Code 12 has no keyword in the table, so the write fails with one report and the output text
// keeps "before".
TEST_F(AccessDataTest, CodeWithoutKeywordLeavesTheTextAlone) {
  TestRecord Record;
  Record.nUseType = 12;
  XC_String strText = "before";
  EXPECT_EQ(Record.GetVariable("UseType", strText), E_FAIL);
  EXPECT_EQ(strText, "before");
  EXPECT_EQ(ReportCount(), 1);
}

// Column names match case-sensitively, so "NID" and "nid" both miss "nID", and the failed set
// leaves nID at 5.
TEST_F(AccessDataTest, UnknownColumnNameLeavesTheRecordUntouched) {
  TestRecord Record;
  Record.nID = 5;
  EXPECT_EQ(Record.SetVariable("NID", "9"), E_FAIL);
  EXPECT_EQ(Record.nID, 5);
  XC_String strText;
  EXPECT_EQ(Record.GetVariable("nid", strText), E_FAIL);
  EXPECT_TRUE(Logged("SetVariable Error , Can't \"NID\" ")) << Log();
  EXPECT_TRUE(Logged("GetVariable Error , Can't \"nid\" ")) << Log();
}

// Every TestRecord returns the same XC_AccessData, holding 11 columns in the order of
// kColumnNames. Column 0 is nID, and a set through the shared map by index writes only the record
// passed in. An index past the last column returns null and is reported with the index.
TEST_F(AccessDataTest, ColumnMapIsFilledOnceAndSharedByIndexAndName) {
  TestRecord First;
  TestRecord Second;
  XC_AccessData* pMap = First.GetAccessData();
  ASSERT_EQ(pMap, Second.GetAccessData());
  ASSERT_EQ(pMap->GetColumnCount(), 11);
  for (int32_t i = 0; i < 11; ++i) EXPECT_STREQ(pMap->GetColumnName(i), kColumnNames[i]);
  EXPECT_EQ(pMap->SetVariable(&static_cast<XC_DataBase&>(Second), 0, "77"), S_OK);
  EXPECT_EQ(Second.nID, 77);
  EXPECT_EQ(First.nID, 0);
  EXPECT_EQ(pMap->GetColumnName(11), nullptr);
  EXPECT_TRUE(Logged("XC_AccessData::GetColumnName() Error , nIndex = 11")) << Log();
}

// A plain two-field record for maps built by hand; AddLONG and AddEnum are given offsetof
// positions into it.
struct Pair {
  int32_t nFirst = 0;
  int32_t nSecond = 0;
};

// A null name or a null accessor adds no column and is reported. Adding "n" a second time adds a
// second column and points the name at it. A set by name then writes nSecond, and column 0 no
// longer reports a name.
TEST_F(AccessDataTest, AddVariableRefusesNullsAndRepointsARepeatedName) {
  XC_AccessData Map;
  EXPECT_EQ(Map.AddVariable(nullptr, new XC_AccessLONG(0)), E_FAIL);
  EXPECT_EQ(Map.AddVariable("n", nullptr), E_FAIL);
  EXPECT_EQ(Map.GetColumnCount(), 0);
  EXPECT_TRUE(Logged("( szVariableName ) failed")) << Log();
  EXPECT_TRUE(Logged("( pAccessVariableObj ) failed")) << Log();

  EXPECT_EQ(Map.AddLONG(offsetof(Pair, nFirst), "n"), S_OK);
  EXPECT_EQ(Map.AddLONG(offsetof(Pair, nSecond), "n"), S_OK);
  EXPECT_EQ(Map.GetColumnCount(), 2);
  Pair Values;
  EXPECT_EQ(Map.SetVariable(&Values, "n", "4"), S_OK);
  EXPECT_EQ(Values.nSecond, 4);
  EXPECT_EQ(Values.nFirst, 0);
  EXPECT_EQ(Map.GetColumnName(0), nullptr);
  EXPECT_STREQ(Map.GetColumnName(1), "n");
}

// The map has one column, so index 1 and index -1 are both out of range. Each failure is reported
// once, for a count of two.
TEST_F(AccessDataTest, IndexOutsideTheColumnsIsReportedNotFollowed) {
  XC_AccessData Map;
  Map.AddLONG(0, "n");
  Pair Values;
  XC_String strText;
  EXPECT_EQ(Map.SetVariable(&Values, 1, "3"), E_FAIL);
  EXPECT_EQ(Map.GetVariable(&Values, -1, strText), E_FAIL);
  EXPECT_EQ(ReportCount(), 2);
}

// Each holder of the table adds to its use count: two AddEnum calls, the accessor and its clone
// make 4. The test never deletes the table. The map, the accessor and the clone all end with the
// block, and the last of them frees it. AddEnum refuses a null table.
TEST_F(AccessDataTest, EnumTableLivesAsLongAsItsLastAccessor) {
  EnumItem* pTable = new EnumItem;
  pTable->AddItem("One", 1);
  {
    XC_AccessData Map;
    Map.AddEnum(offsetof(Pair, nFirst), "First", pTable);
    Map.AddEnum(offsetof(Pair, nSecond), "Second", pTable);
    EXPECT_EQ(pTable->GetUseCount(), 2);
    XC_AccessEnum Accessor(0, pTable);
    std::unique_ptr<XC_AccessVariable> pClone(Accessor.Clone());
    EXPECT_EQ(pTable->GetUseCount(), 4);
    Pair Values;
    EXPECT_EQ(pClone->SetFromString(&Values, "One"), S_OK);
    EXPECT_EQ(Values.nFirst, 1);
    EXPECT_EQ(Map.AddEnum(0, "Third", nullptr), E_FAIL);
  }
  // The last accessor deleted the table; the sanitizer build checks that it is freed once.
}

// A keyword added for a code already used still maps to that code, so "a" and "b" both give 1.
// Re-adding "c" with 3 leaves code 2 without a name, so GetName(2) fails and leaves strName as it
// was.
TEST_F(AccessDataTest, EnumItemLooksUpBothWays) {
  EnumItem Table;
  Table.AddItem("b", 1);
  Table.AddItem("a", 1);
  Table.AddItem("c", 2);
  Table.AddItem("c", 3);  // a keyword added again takes the new code
  int32_t nID = 0;
  EXPECT_EQ(Table.GetID("c", nID), S_OK);
  EXPECT_EQ(nID, 3);
  EXPECT_EQ(Table.GetID(nullptr, nID), E_FAIL);
  XC_String strName;
  EXPECT_EQ(Table.GetName(1, strName), S_OK);
  EXPECT_EQ(strName, "a");  // the first in keyword order
  EXPECT_EQ(Table.GetName(2, strName), E_FAIL);
  EXPECT_EQ(strName, "a");
}

}  // namespace
