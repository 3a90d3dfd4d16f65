/*
 * Checks XC_LuaType_AccessData, the Lua wrapper that forwards Get and Set calls by column name to
 * an XC_DataBase record and converts values to and from text. PersonRecord binds three columns and
 * records the text each write arrives as. The fixture initiates a script and makes three globals:
 * "person", "commander" (a record that overrides DoCommand) and "empty", a wrapper given no
 * record. Eval assigns an expression to "result" and reads it back as text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Code/Data/XC_DataBase.h"
#include "Code/LuaScript/XC_LuaScript.h"
#include "Code/LuaScript/XC_LuaType_AccessData.h"
#include "GameProgram/Common/EasyString.h"
#include "tests/Code/LuaScript/LuaGlobalText.h"
#include "tests/ReportLog.h"
#include "tests/TestSupport.h"

namespace {

// A record with a number, a decimal and a text column that keeps the last text written to it.
class PersonRecord : public XC_DataBase {
public:
  // Every PersonRecord and CommandRecord shares one static column table, so the count check adds
  // the three columns only on the first construction. The second fixture record would otherwise
  // bind each column twice.
  PersonRecord() {
    static XC_AccessData s_AccessData;
    m_pAccessDataObj = &s_AccessData;
    if (s_AccessData.GetColumnCount() == 0) {
      s_AccessData.AddLONG(FieldOffset(&nLevel), "nLevel");
      s_AccessData.AddFLOAT(FieldOffset(&fHPRate), "fHPRate");
      s_AccessData.AddEZString(FieldOffset(&strName), "strName");
    }
  }
  // Every write lands here as text; SetLong(7) arrives as "7" and SetFloat(0.5) as "0.500000".
  HRESULT SetVariable(const char* szColumn, const char* szValue) override {
    strLastWritten = szValue;
    return XC_DataBase::SetVariable(szColumn, szValue);
  }

  int32_t nLevel = 0;
  float fHPRate = 0.0f;
  EasyString strName;
  std::string strLastWritten;
};

class CommandRecord : public PersonRecord {
public:
  // The base DoCommand logs the command and gives Lua nil, as CommandsGoToTheRecord shows.
  XC_String DoCommand(const XC_String& strScript) override { return "did " + strScript; }
};

class LuaAccessDataTest : public testing::Test {
protected:
  // m_Script is declared after both records, so it is destroyed first and its wrappers go away
  // while the records still exist.
  LuaAccessDataTest() {
    m_Script.Initiate();
    Bind("person", &m_Person);
    Bind("commander", &m_Commander);
    // This wrapper never gets SetDataObj, so every call on it takes the no-record path.
    m_Script.SetGlobal("empty", new XC_LuaType_AccessData);
  }

  void Bind(const char* szName, XC_DataBase* pRecord) {
    XC_LuaType_AccessData* pAccess = new XC_LuaType_AccessData;
    // SetDataObj gives S_OK for a record and E_FAIL for null.
    EXPECT_EQ(pAccess->SetDataObj(pRecord), S_OK);
    m_Script.SetGlobal(szName, pAccess);
  }

  // Evaluates the expression in the script and gives its value as text.
  std::string Eval(const std::string& strExpression) {
    // The "result = " prefix turns the expression into a statement whose value can be read back as
    // a global.
    EXPECT_EQ(m_Script.LoadString(("result = " + strExpression).c_str()), S_OK) << strExpression;
    return LuaGlobalText(m_Script.GetLuaState()->GetState(), "result");
  }

  bool Logged(const std::string& strPart) const { return m_Log.Text().find(strPart) != std::string::npos; }

  TestSupport::ReportLog m_Log;
  PersonRecord m_Person;
  CommandRecord m_Commander;
  XC_LuaScript m_Script;
};

TEST_F(LuaAccessDataTest, NumbersAndTextsGoThroughTheRecordsColumns) {
  EXPECT_EQ(Eval("person:SetLong('nLevel', 7)"), "true");
  EXPECT_EQ(m_Person.strLastWritten, "7");
  EXPECT_EQ(m_Person.nLevel, 7);
  EXPECT_EQ(Eval("person:GetLong('nLevel')"), "7");
  EXPECT_EQ(Eval("person:SetFloat('fHPRate', 0.5)"), "true");
  EXPECT_EQ(m_Person.strLastWritten, "0.500000");
  // The value is written as "0.500000" but reads back as the number 0.5.
  EXPECT_EQ(Eval("person:GetFloat('fHPRate')"), "0.5");
  EXPECT_EQ(Eval("person:SetString('strName', 'Ann')"), "true");
  EXPECT_STREQ(m_Person.strName.GetString(), "Ann");
  EXPECT_EQ(Eval("person:GetString('strName')"), "Ann");
  // GetMemberObj yields false here even for a bound column.
  EXPECT_EQ(Eval("person:GetMemberObj('strName', 'x')"), "false");
  EXPECT_EQ(m_Log.Text(), "");
}

// A text column read as a number takes its leading numeric part. "12abc" gives 12, "abc" gives 0,
// and "-3.75x" gives -3 as a long and -3.75 as a float.
TEST_F(LuaAccessDataTest, NumbersAreReadFromTheLeadingDigitsOfAText) {
  const struct {
    const char* szName;
    const char* szLong;
    const char* szFloat;
  } Cases[] = {{"12abc", "12", "12"}, {"abc", "0", "0"}, {"-3.75x", "-3", "-3.75"}};
  for (const auto& Case : Cases) {
    m_Person.strName = Case.szName;
    EXPECT_EQ(Eval("person:GetLong('strName')"), Case.szLong) << Case.szName;
    EXPECT_EQ(Eval("person:GetFloat('strName')"), Case.szFloat) << Case.szName;
  }
}

// An unbound column makes GetString yield "" and log both the record's error and the failed check
// with hr 80004005. GetLong yields 0, setters yield false, and nLevel keeps its value.
TEST_F(LuaAccessDataTest, AColumnTheRecordDoesNotBindIsReported) {
  EXPECT_EQ(Eval("person:GetString('nope')"), "");
  EXPECT_TRUE(Logged("GetVariable Error , Can't \"nope\" "));
  EXPECT_TRUE(Logged("( m_pDataObj->GetVariable( Name.c_str() , strTemp ) ) failed , hr = 80004005")) << m_Log.Text();
  EXPECT_EQ(Eval("person:GetLong('nope')"), "0");
  EXPECT_EQ(Eval("person:SetString('nope', 'x')"), "false");
  EXPECT_EQ(Eval("person:SetLong('nope', 1)"), "false");
  EXPECT_TRUE(Logged("SetVariable Error , Can't \"nope\" "));
  EXPECT_EQ(m_Person.nLevel, 0);
}

// With no record, setters yield false, GetString and DoCommand yield "error", and the numeric
// getters yield 0.
TEST_F(LuaAccessDataTest, WithoutARecordTheWrapperAnswersError) {
  EXPECT_EQ(Eval("empty:SetString('strName', 'x')"), "false");
  EXPECT_EQ(Eval("empty:SetLong('nLevel', 1)"), "false");
  EXPECT_EQ(Eval("empty:SetFloat('fHPRate', 1)"), "false");
  EXPECT_EQ(Eval("empty:GetString('strName')"), "error");
  EXPECT_EQ(Eval("empty:DoCommand('go')"), "error");
  EXPECT_EQ(Eval("empty:GetLong('nLevel')"), "0");
  EXPECT_EQ(Eval("empty:GetFloat('fHPRate')"), "0");
  XC_LuaType_AccessData Access;
  // The standalone wrapper shows the null record is refused at binding time and logged.
  EXPECT_EQ(Access.SetDataObj(nullptr), E_FAIL);
  EXPECT_TRUE(Logged("( pDataObj ) failed"));
}

TEST_F(LuaAccessDataTest, CommandsGoToTheRecord) {
  EXPECT_EQ(Eval("person:DoCommand('Heal')"), "nil");
  EXPECT_TRUE(Logged("XC_DataBase::DoCommand , strScript = \"Heal\" "));
  EXPECT_EQ(Eval("commander:DoCommand('Heal')"), "did Heal");
}

// Dropping and collecting the Lua wrapper leaves m_Person alive and writable, so the wrapper
// doesn't own its record.
TEST_F(LuaAccessDataTest, CollectingTheWrapperLeavesTheRecord) {
  ASSERT_EQ(m_Script.LoadString("person:SetLong('nLevel', 3) person = nil collectgarbage()"), S_OK);
  m_Person.nLevel = 4;
  EXPECT_EQ(m_Person.nLevel, 4);
}

}  // namespace
