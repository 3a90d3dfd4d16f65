#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "Platform/Lua50/Lua50.h"

namespace {

class Lua50Test : public testing::Test {
protected:
  Lua50Test() : L(lua_open()) {
    luaopen_base(L);
    luaopen_table(L);
    luaopen_io(L);
    luaopen_string(L);
    luaopen_math(L);
    luaopen_debug(L);
  }
  ~Lua50Test() override { lua_close(L); }

  int Run(const std::string& strChunk) { return lua_dobuffer(L, strChunk.data(), strChunk.size(), "Test"); }

  std::string GlobalText(const char* szName) {
    lua_getglobal(L, szName);
    const char* szText = lua_tostring(L, -1);
    std::string strText = szText ? szText : "(nil)";
    lua_pop(L, 1);
    return strText;
  }

  lua_State* L;
};

TEST_F(Lua50Test, OpeningLeavesTheStackEmpty) { EXPECT_EQ(lua_gettop(L), 0); }

TEST_F(Lua50Test, SuccessfulChunkLeavesItsResults) {
  ASSERT_EQ(Run("return 1, 'two'"), 0);
  ASSERT_EQ(lua_gettop(L), 2);
  EXPECT_EQ(lua_tonumber(L, 1), 1);
  EXPECT_STREQ(lua_tostring(L, 2), "two");
}

TEST_F(Lua50Test, FailureGoesToAlertWithTheMessageAndLeavesTheStackAsFound) {
  ASSERT_EQ(Run("function _ALERT(...) seen = table.concat({...}, '|') .. '#' .. select('#', ...) end"), 0);
  for (const char* szChunk : {"x = = 1", "error('boom')"}) {
    EXPECT_NE(Run(szChunk), 0) << szChunk;
    EXPECT_EQ(lua_gettop(L), 0) << szChunk;
  }
  const std::string strSeen = GlobalText("seen");
  EXPECT_NE(strSeen.find("boom"), std::string::npos) << strSeen;
  EXPECT_NE(strSeen.find("[string \"Test\"]:1:"), std::string::npos) << strSeen;
  EXPECT_EQ(strSeen.substr(strSeen.size() - 2), "#1");
}

TEST_F(Lua50Test, FailureWithoutAlertFunctionGoesToStderr) {
  for (const char* szAlert : {"_ALERT = nil", "_ALERT = 5"}) {
    ASSERT_EQ(Run(szAlert), 0);
    testing::internal::CaptureStderr();
    EXPECT_NE(Run("error('to stderr')"), 0);
    const std::string strOut = testing::internal::GetCapturedStderr();
    EXPECT_NE(strOut.find("to stderr\n"), std::string::npos) << strOut;
    EXPECT_EQ(lua_gettop(L), 0);
  }
}

TEST_F(Lua50Test, FailingAlertOrOddErrorObjectsDoNotTakeTheProgramDown) {
  ASSERT_EQ(Run("function _ALERT() error('alert broke') end"), 0);
  testing::internal::CaptureStderr();
  EXPECT_NE(Run("error('first')"), 0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("alert broke"), std::string::npos);
  ASSERT_EQ(Run("_ALERT = nil"), 0);
  testing::internal::CaptureStderr();
  EXPECT_NE(Run("error({})"), 0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("not a string"), std::string::npos);
  EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(Lua50Test, LibrariesAreThereWithoutWaysToStartPrograms) {
  const char* szPresent =
      "return type(print) == 'function' and type(table.insert) == 'function' and type(io.open) == 'function'"
      " and type(os.time) == 'function' and type(string.format) == 'function' and type(math.floor) == 'function'"
      " and type(debug.getinfo) == 'function' and type(dofile) == 'function' and type(loadstring) == 'function'";
  ASSERT_EQ(Run(szPresent), 0);
  EXPECT_TRUE(lua_toboolean(L, -1));
  lua_settop(L, 0);
  for (const char* szAbsent : {"io.popen", "os.execute", "os.exit", "os.setlocale", "package", "require", "loadlib",
                               "module"}) {
    ASSERT_EQ(Run(std::string("return ") + szAbsent + " == nil"), 0) << szAbsent;
    EXPECT_TRUE(lua_toboolean(L, -1)) << szAbsent;
    lua_settop(L, 0);
  }
}

TEST_F(Lua50Test, IoStillReadsAndWritesFiles) {
  ASSERT_EQ(Run("local f = io.tmpfile() f:write('abc') f:seek('set') result = f:read('*a') f:close()"), 0);
  EXPECT_EQ(GlobalText("result"), "abc");
}

TEST_F(Lua50Test, OpenLibMakesGlobalTablesAndFillsMetatables) {
  static const luaL_reg Empty[] = {{nullptr, nullptr}};
  luaL_openlib(L, "LuaType", Empty, 0);
  lua_settop(L, 0);
  ASSERT_EQ(Run("return type(LuaType)"), 0);
  EXPECT_STREQ(lua_tostring(L, -1), "table");
  lua_settop(L, 0);

  static const luaL_reg Entries[] = {{"__index", [](lua_State* S) -> int {
                                        lua_pushstring(S, "indexed");
                                        return 1;
                                      }},
                                     {nullptr, nullptr}};
  luaL_newmetatable(L, "My.Test");
  luaL_openlib(L, nullptr, Entries, 0);
  lua_settop(L, 0);
  lua_newuserdata(L, sizeof(void*));
  luaL_getmetatable(L, "My.Test");
  lua_setmetatable(L, -2);
  lua_setglobal(L, "obj");
  ASSERT_EQ(Run("return obj.anything"), 0);
  EXPECT_STREQ(lua_tostring(L, -1), "indexed");
}

TEST_F(Lua50Test, CheckUDataAnswersNullForAnythingButItsOwnType) {
  luaL_newmetatable(L, "My.A");
  luaL_newmetatable(L, "My.B");
  lua_settop(L, 0);
  void* pA = lua_newuserdata(L, sizeof(void*));
  luaL_getmetatable(L, "My.A");
  lua_setmetatable(L, -2);
  lua_newuserdata(L, sizeof(void*));
  luaL_getmetatable(L, "My.B");
  lua_setmetatable(L, -2);
  lua_newuserdata(L, sizeof(void*));
  lua_pushnumber(L, 1);
  lua_pushstring(L, "My.A");
  lua_newtable(L);
  luaL_getmetatable(L, "My.A");
  lua_setmetatable(L, -2);

  EXPECT_EQ(luaL_checkudata(L, 1, "My.A"), pA);
  for (int n = 2; n <= 8; ++n) EXPECT_EQ(luaL_checkudata(L, n, "My.A"), nullptr) << n;
  EXPECT_EQ(luaL_checkudata(L, 1, "My.Unknown"), nullptr);
  EXPECT_EQ(lua_gettop(L), 6);
}

TEST(Lua50Number, TruncatesTowardZeroToTheLow32Bits) {
  const struct {
    lua_Number nIn;
    int32_t nOut;
  } Cases[] = {
      {2.9, 2},
      {-2.9, -2},
      {0.5, 0},
      {-0.5, 0},
      {2147483647.0, 2147483647},
      {-2147483648.0, std::numeric_limits<int32_t>::min()},
      {2147483648.0, std::numeric_limits<int32_t>::min()},
      {4294967295.0, -1},
      {4294967297.5, 1},
      {-4294967297.0, -1},
      {1e300, 0},
      {std::numeric_limits<double>::infinity(), 0},
      {-std::numeric_limits<double>::infinity(), 0},
      {std::nan(""), 0},
  };
  for (const auto& Case : Cases) EXPECT_EQ(Lua50_NumberToInt32(Case.nIn), Case.nOut) << Case.nIn;
}

}  // namespace
