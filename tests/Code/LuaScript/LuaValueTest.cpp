/*
 * Tests XS_LuaValue and XS_LuaTable, which hold Lua-like values in C++. They check each value's
 * tag, text, number and truth flag, that copies of nested tables are deep, that keys with the same
 * text merge, and how XC_LuaState::PushTable turns a table into a Lua global. Describe runs a
 * chunk and DescribeTable lists the global t sorted by key, so each expectation compares one
 * string. The last test checks the team ids that XC_RegisterScriptDefine puts in the global
 * define.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Code/LuaScript/XC_LuaState.h"
#include "Code/LuaScript/XC_RegisterScriptDefine.h"
#include "Code/LuaScript/XS_LuaTable.h"

namespace {

// Runs a chunk that returns one string and gives that string.
std::string Describe(XC_LuaState& State, const std::string& strChunk) {
  lua_State* L = State.GetState();
  // The || skips the call when loading fails; either way the error message is left on top of the
  // stack, and it is popped so the stack ends as it began.
  if (luaL_loadbuffer(L, strChunk.data(), strChunk.size(), "Test") != 0 || lua_pcall(L, 0, 1, 0) != 0) {
    std::string strError = lua_tostring(L, -1);
    lua_pop(L, 1);
    return "error: " + strError;
  }
  // lua_tostring gives null for results that are neither string nor number, hence the fallback
  // text; the result is popped either way.
  std::string strResult = lua_tostring(L, -1) ? lua_tostring(L, -1) : "(not a string)";
  lua_pop(L, 1);
  return strResult;
}

// The fields of the global table t as "key=value(type)" in key order.
const char* DescribeTable =
    "local keys = {} for k in pairs(t) do table.insert(keys, tostring(k)) end table.sort(keys)"
    " local s = '' for _, k in ipairs(keys) do local v = t[k] if v == nil then v = t[tonumber(k)] end"
    " local text = type(v) == 'table' and '{}' or tostring(v) s = s .. k .. '=' .. text .. '(' .. type(v) .. ') ' end"
    " return s";

TEST(LuaValue, MadeValuesHaveTheirTagTextNumberAndFlag) {
  const XS_LuaValue Nil;
  EXPECT_EQ(Nil.m_dwType, XS_LuaValue::TypeNil);
  EXPECT_EQ(Nil.m_strText, "(null)");
  EXPECT_FALSE(Nil.m_bBoolean);

  const XS_LuaValue Text("12abc");
  EXPECT_EQ(Text.m_dwType, XS_LuaValue::TypeString);
  // A string's number comes from its leading digits, so "12abc" gives 12 and "abc" gives 0.
  EXPECT_EQ(Text.m_fNumber, 12);
  EXPECT_TRUE(Text.m_bBoolean);
  EXPECT_EQ(XS_LuaValue("abc").m_fNumber, 0);

  const XS_LuaValue Number(65536);
  EXPECT_EQ(Number.m_dwType, XS_LuaValue::TypeNumber);
  EXPECT_EQ(Number.m_strText, "65536");
  // A number's text keeps twelve significant digits, so 1/3 reads "0.333333333333".
  EXPECT_EQ(XS_LuaValue(1.0 / 3).m_strText, "0.333333333333");

  XS_LuaTable Table;
  Table["a"] = 1;
  XS_LuaValue Nested;
  Nested.SetTable(Table);
  EXPECT_EQ(Nested.m_dwType, XS_LuaValue::TypeTable);
  EXPECT_EQ(Nested.m_strText, "(table)");
  EXPECT_TRUE(Nested.m_bBoolean);
  // Setting a string drops the table held before, so its fields come back empty.
  Nested.SetString("x");
  EXPECT_TRUE(Nested.GetTable().GetFields().empty());
}

TEST(LuaValue, CopiesAreDeep) {
  XS_LuaTable Inner;
  Inner["a"] = 1;
  XS_LuaValue Original;
  Original.SetTable(Inner);
  XS_LuaValue Copy = Original;
  XS_LuaTable Changed = Copy.GetTable();
  Changed["b"] = 2;
  Copy.SetTable(Changed);
  EXPECT_EQ(Original.GetTable().GetFields().size(), 1u);
  EXPECT_EQ(Copy.GetTable().GetFields().size(), 2u);
  // Setting a value's table from its own GetTable keeps both fields rather than losing them.
  Copy.SetTable(Copy.GetTable());
  EXPECT_EQ(Copy.GetTable().GetFields().size(), 2u);
}

TEST(LuaValue, KeysOfTheSameTextAreOneKey) {
  XS_LuaTable Table;
  Table["5"] = 1;
  // The number 5 and the string "5" share the text "5", so this overwrites the same field and the
  // table keeps two fields.
  Table[5] = "last";
  Table["b"] = 2;
  Table["b"] = 3;
  ASSERT_EQ(Table.GetFields().size(), 2u);
  EXPECT_EQ(Table["5"].m_strText, "last");
  EXPECT_EQ(Table["b"].m_fNumber, 3);
}

TEST(LuaValue, TablesArePushedAsLuaTables) {
  XC_LuaState State;
  XS_LuaTable Empty;
  ASSERT_EQ(State.PushTable("t", Empty), S_OK);
  EXPECT_EQ(Describe(State, DescribeTable), "");

  XS_LuaTable Person;
  Person["nPersonID"] = 0x10001;
  Person["strName"] = "12abc";
  Person["fHPRate"] = 0.5;
  Person["bAlive"].SetBoolean(true);
  // Indexing alone adds a nil field; it is absent from the listing below, as is any nil in a Lua
  // table.
  Person["unset"];
  XS_LuaTable Inner;
  Inner[1] = "first";
  Person["sub"].SetTable(Inner);
  ASSERT_EQ(State.PushTable("t", Person), S_OK);
  // 0x10001 shows as 65537, "12abc" stays a string, and the nested table lists as {}.
  EXPECT_EQ(Describe(State, DescribeTable),
            "bAlive=true(boolean) fHPRate=0.5(number) nPersonID=65537(number) strName=12abc(string) "
            "sub={}(table) ");
  // The nested table's number key survives the push, so t.sub[1] reaches it.
  EXPECT_EQ(Describe(State, "return t.sub[1]"), "first");
}

TEST(LuaValue, KeysALuaTableCannotHoldAreLeftOut) {
  XC_LuaState State;
  XS_LuaTable Table;
  // Nil, NaN and table keys are all left out of the pushed table; only "ok" reaches Lua.
  Table[XS_LuaValue()] = 1;
  Table[XS_LuaValue(std::nan(""))] = 2;
  XS_LuaValue TableKey;
  TableKey.SetTable(XS_LuaTable());
  Table[TableKey] = 3;
  Table["ok"] = 4;
  ASSERT_EQ(State.PushTable("t", Table), S_OK);
  EXPECT_EQ(Describe(State, DescribeTable), "ok=4(number) ");
}

TEST(LuaValue, PushingReplacesTheGlobal) {
  XC_LuaState State;
  XS_LuaTable First;
  First["a"] = 1;
  ASSERT_EQ(State.PushTable("t", First), S_OK);
  XS_LuaTable Second;
  Second["b"] = 2;
  // A second push under the same name replaces the first, so field a is gone.
  ASSERT_EQ(State.PushTable("t", Second), S_OK);
  EXPECT_EQ(Describe(State, DescribeTable), "b=2(number) ");
  // Pushing and describing leave nothing on the Lua stack.
  EXPECT_EQ(lua_gettop(State.GetState()), 0);
}

TEST(ScriptDefine, TeamIdsHaveTheSharedValues) {
  XC_LuaState State;
  ASSERT_EQ(XC_RegisterScriptDefine(&State), S_OK);
  // The chunk binds t to define and then lists it; the ids step by 65536, from Team_Player 65536
  // to Team_Enemy3 327680, with Team_Static 0.
  EXPECT_EQ(Describe(State, "t = define " + std::string(DescribeTable)),
            "Team_Ally=131072(number) Team_Enemy1=196608(number) Team_Enemy2=262144(number) "
            "Team_Enemy3=327680(number) Team_Player=65536(number) Team_Static=0(number) ");
  // A null state is refused with E_FAIL.
  EXPECT_EQ(XC_RegisterScriptDefine(nullptr), E_FAIL);
}

}  // namespace
