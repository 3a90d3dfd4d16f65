/*
 * Checks the embedded Lua 5.0 layer as the game's scripts use it. Each fixture test gets a fresh
 * state with the base, table, io, string, math and debug libraries open. It runs chunks named
 * "Test" through lua_dobuffer and reads globals back as text. The tests cover failure reporting
 * through _ALERT or stderr with the stack left as found, which library functions exist or are
 * removed, and metatables and userdata checks. They also cover math.random sharing the C run-time
 * generator, refusal of precompiled chunks, and conversion of numbers to int32.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "Platform/CRunTime/CRunTime.h"
#include "Platform/Lua50/Lua50.h"

namespace {

class Lua50Test : public testing::Test {
protected:
  // The first test requires that opening these libraries leaves nothing on the stack.
  Lua50Test() : L(lua_open()) {
    luaopen_base(L);
    luaopen_table(L);
    luaopen_io(L);
    luaopen_string(L);
    luaopen_math(L);
    luaopen_debug(L);
  }
  ~Lua50Test() override { lua_close(L); }

  // Returns lua_dobuffer's status, 0 on success; a successful chunk's results stay on the stack
  // for the test to read.
  int Run(const std::string& strChunk) { return lua_dobuffer(L, strChunk.data(), strChunk.size(), "Test"); }

  // lua_tostring also converts numbers, so numeric globals read as their text, and any other
  // non-string value, nil included, reads as "(nil)". The value is popped so the stack is
  // unchanged.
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

// _ALERT joins its arguments with '|' and appends their count, so one message ends in "#1". A
// syntax error and a runtime error must both fail and leave the stack empty. The last message kept
// is the runtime one, carrying the chunk name and line.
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

// A nil _ALERT and a non-function _ALERT both send the message, with a trailing newline, to
// stderr.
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

// An _ALERT that itself errors has its own message printed to stderr instead. A table thrown as
// the error object is reported as not a string. Neither case propagates out of Run.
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

// Checks one function per opened library plus dofile and loadstring. Then checks that running
// programs, exiting, changing the locale and loading modules or native libraries are all nil.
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

  // A captureless lambda converts to a lua_CFunction; as __index it answers "indexed" for any key.
  static const luaL_reg Entries[] = {{"__index", [](lua_State* S) -> int {
                                        lua_pushstring(S, "indexed");
                                        return 1;
                                      }},
                                     {nullptr, nullptr}};
  luaL_newmetatable(L, "My.Test");
  // With a null name, luaL_openlib registers the entries into the table on top of the stack, here
  // the new My.Test metatable.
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

  // Stack slots: 1 userdata with My.A, 2 userdata with My.B, 3 userdata without a metatable, 4 a
  // number, 5 the string "My.A", 6 a table carrying My.A's metatable. Only slot 1 matches; slots 7
  // and 8 are past the top. Each mismatch returns null instead of raising an error, and the top
  // stays 6.
  EXPECT_EQ(luaL_checkudata(L, 1, "My.A"), pA);
  for (int n = 2; n <= 8; ++n) EXPECT_EQ(luaL_checkudata(L, n, "My.A"), nullptr) << n;
  EXPECT_EQ(luaL_checkudata(L, 1, "My.Unknown"), nullptr);
  EXPECT_EQ(lua_gettop(L), 6);
}

// The dice of mission and battle scripts.
TEST_F(Lua50Test, MathRandomRollsEveryFaceFromTheProgramsGenerator) {
  // 600 draws after seeding with 2024: every face of math.random(6) and every value of
  // math.random(3, 5) must occur, and each face more than 50 times. math.random() must span nearly
  // all of [0, 1) without reaching 1.
  ASSERT_EQ(Run("math.randomseed(2024) six, three, low, high = {}, {}, 1, 0"
                " for i = 1, 600 do"
                "   local d, t, r = math.random(6), math.random(3, 5), math.random()"
                "   six[d] = (six[d] or 0) + 1 three[t] = (three[t] or 0) + 1"
                "   low, high = math.min(low, r), math.max(high, r)"
                " end"
                " faces = '' for k in pairs(six) do faces = faces .. k end"
                " thirds = '' for k in pairs(three) do thirds = thirds .. k end"
                " fewest = math.min(six[1], six[2], six[3], six[4], six[5], six[6])"),
            0);
  std::string strFaces = GlobalText("faces"), strThirds = GlobalText("thirds");
  std::sort(strFaces.begin(), strFaces.end());
  std::sort(strThirds.begin(), strThirds.end());
  EXPECT_EQ(strFaces, "123456");
  EXPECT_EQ(strThirds, "345");
  EXPECT_GT(std::stoi(GlobalText("fewest")), 50) << "each face about 100 times in 600";
  EXPECT_GE(std::stod(GlobalText("low")), 0.0);
  EXPECT_LT(std::stod(GlobalText("low")), 0.02);
  EXPECT_GT(std::stod(GlobalText("high")), 0.98);
  EXPECT_LT(std::stod(GlobalText("high")), 1.0);
}

TEST_F(Lua50Test, MathRandomSharesTheProgramsSequence) {
  ASSERT_EQ(Run("math.randomseed(7) first = math.random(1000) second = math.random()"), 0);
  srand(7);
  const int nFirst = rand();
  const int nSecond = rand();
  // math.random() is (rand() % 32767) / 32767.0, and math.random(m) is the floor of that times m,
  // plus 1. After srand(1) the first rand() is 41, so math.random(1000) would be floor(1.25) + 1 =
  // 2.
  EXPECT_EQ(GlobalText("first"), std::to_string(static_cast<int>(std::floor(nFirst % 32767 / 32767.0 * 1000)) + 1));
  EXPECT_NEAR(std::stod(GlobalText("second")), nSecond % 32767 / 32767.0, 1e-9);
  // Seeding from Lua reseeds the C generator, and Lua's one draw consumes one rand(). So the
  // program's next rand() is the second value of seed 9.
  ASSERT_EQ(Run("math.randomseed(9) math.random()"), 0);
  const int nAfterLua = rand();
  srand(9);
  rand();
  EXPECT_EQ(nAfterLua, rand()) << "the game's next draw follows the script's";
  // A zero upper bound, an empty range and three arguments must each raise an error.
  for (const char* szChunk : {"math.random(0)", "math.random(5, 3)", "math.random(1, 2, 3)"}) {
    EXPECT_NE(Run(szChunk), 0) << szChunk;
  }
}

TEST_F(Lua50Test, PrecompiledChunksAreRefusedByEveryLoadingCall) {
  // _ALERT is a no-op so the expected errors print nothing. The dumped chunk goes to loadstring,
  // and to load through a reader that returns it once and then nil. Both must yield nil and a
  // message about precompiled chunks, while a text chunk still loads and runs.
  ASSERT_EQ(Run("_ALERT = function() end code = string.dump(loadstring('ran = 1'))"
                " a, ea = loadstring(code)"
                " local given = false"
                " b, eb = load(function() if given then return nil end given = true return code end)"
                " c = loadstring('return 3')()"),
            0);
  EXPECT_EQ(GlobalText("a"), "(nil)");
  EXPECT_EQ(GlobalText("b"), "(nil)");
  EXPECT_NE(GlobalText("ea").find("precompiled"), std::string::npos) << GlobalText("ea");
  EXPECT_NE(GlobalText("eb").find("precompiled"), std::string::npos) << GlobalText("eb");
  EXPECT_EQ(GlobalText("c"), "3") << "text chunks still load";
  lua_getglobal(L, "code");
  size_t nSize = 0;
  const char* pCode = lua_tolstring(L, -1, &nSize);
  const std::string strCode(pCode, nSize);
  lua_pop(L, 1);
  // The same bytes passed straight to lua_dobuffer must fail as well, so the chunk's assignment
  // never runs.
  EXPECT_NE(lua_dobuffer(L, strCode.data(), strCode.size(), "Compiled"), 0);
  EXPECT_EQ(GlobalText("ran"), "(nil)");
}

// Truncates toward zero, then keeps the low 32 bits. 4294967297.5 truncates to 2^32 + 1, giving 1;
// 2147483648 wraps to INT32_MIN; 4294967295 gives -1. As a double, 1e300 is a whole multiple of
// 2^32, so its low bits are 0; infinities and NaN also give 0.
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
