/*
 * Checks the binding that gives Lua two userdata kinds, XC_LuaType objects and XS_FlagSet flag
 * tables, each with a metatable kept in the registry as "My.LuaType" or "My.Flag". Recorder notes
 * its last setter call and counts its deletions in a fixture counter. The fixture registers both
 * kinds, pushes "obj" (a Recorder the state then deletes on collection) and "PlayerFlag" (the
 * fixture's own m_Flags). Run loads and calls a chunk and returns Lua's error text, so tests can
 * check argument conversion, argument checks, refusal of userdata of the wrong kind, deletion by
 * the collector only, and flag indexing.
 */
#include <gtest/gtest.h>

#include <string>

#include "Code/LuaScript/XC_LuaBinding.h"
#include "Code/LuaScript/XC_LuaState.h"
#include "Code/LuaScript/XC_LuaType.h"
#include "Code/LuaScript/XS_FlagSet.h"
#include "tests/Code/LuaScript/LuaGlobalText.h"

namespace {

// Records every call it gets and counts its own deletions.
class Recorder : public XC_LuaType {
public:
  // The counter lives in the fixture; m_nDeleted is declared before m_State, so it outlives the
  // state whose closing deletes objects.
  explicit Recorder(int* pDeleted) : m_pDeleted(pDeleted) {}
  ~Recorder() override { ++*m_pDeleted; }

  // Returning true is what Lua sees as the method's result "true".
  bool SetString(XC_String Name, XC_String Value) override {
    m_strCall = "SetString " + Name + "=" + Value;
    return true;
  }
  XC_String GetString(XC_String Name) override { return "text of " + Name; }
  bool SetLong(XC_String Name, LONG lValue) override {
    m_strCall = "SetLong " + Name + "=" + std::to_string(lValue);
    return true;
  }
  LONG GetLong(XC_String) override { return -7; }
  bool SetFloat(XC_String Name, float fValue) override {
    m_strCall = "SetFloat " + Name + "=" + std::to_string(fValue);
    return true;
  }
  float GetFloat(XC_String) override { return 0.25f; }
  XC_String DoCommand(XC_String Command) override { return "done " + Command; }

  std::string m_strCall;

private:
  int* m_pDeleted;
};

class LuaBindingTest : public testing::Test {
protected:
  // m_State is declared before L and m_nDeleted before m_pObject, so both are ready when these
  // initialisers use them.
  LuaBindingTest() : L(m_State.GetState()), m_pObject(new Recorder(&m_nDeleted)) {
    XC_LuaBinding::RegisterLuaType(L);
    XC_LuaBinding::RegisterFlag(L);
    m_State.PushLuaType("obj", m_pObject);
    m_State.PushFlag("PlayerFlag", &m_Flags);
  }

  // "" when the chunk runs; otherwise Lua's error message.
  std::string Run(const std::string& strChunk) {
    std::string strError;
    // Whether loading or calling fails, the message is on top of the stack; popping it keeps the
    // stack empty between chunks.
    if (luaL_loadbuffer(L, strChunk.data(), strChunk.size(), "Test") != 0 || lua_pcall(L, 0, 0, 0) != 0) {
      strError = lua_tostring(L, -1);
      lua_pop(L, 1);
    }
    return strError;
  }

  std::string Global(const char* szName) { return LuaGlobalText(L, szName); }

  int m_nDeleted = 0;
  XS_FlagSet m_Flags;
  XC_LuaState m_State;
  lua_State* L;
  Recorder* m_pObject;
};

// Numbers given as text become their Lua text ("12", "3.5"). Longs truncate toward zero (2.9 gives
// 2, -2.9 gives -2), and 4294967297 = 2^32 + 1 wraps to 1. Numeric text '42' is converted, nil
// becomes 0, extra arguments are ignored, and floats reach the object as to_string writes them.
TEST_F(LuaBindingTest, MethodsReachTheObjectWithConvertedArguments) {
  const struct {
    const char* szChunk;
    const char* szCall;
  } Cases[] = {
      {"r = obj:SetString('strName', 'Ann')", "SetString strName=Ann"},
      {"r = obj:SetString(12, 3.5)", "SetString 12=3.5"},
      {"r = obj:SetLong('nLevel', 2.9)", "SetLong nLevel=2"},
      {"r = obj:SetLong('nLevel', -2.9)", "SetLong nLevel=-2"},
      {"r = obj:SetLong('nLevel', 4294967297)", "SetLong nLevel=1"},
      {"r = obj:SetLong('nLevel', '42')", "SetLong nLevel=42"},
      {"r = obj:SetLong('nLevel', nil, 'ignored')", "SetLong nLevel=0"},
      {"r = obj:SetFloat('fHPRate', 0.5)", "SetFloat fHPRate=0.500000"},
  };
  for (const auto& Case : Cases) {
    EXPECT_EQ(Run(Case.szChunk), "") << Case.szChunk;
    EXPECT_EQ(m_pObject->m_strCall, Case.szCall) << Case.szChunk;
    EXPECT_EQ(Global("r"), "true") << Case.szChunk;
  }
}

// Long and float results come back as Lua numbers, DoCommand as a string, and GetMemberObj as the
// boolean false.
TEST_F(LuaBindingTest, ResultsComeBackAsLuaValues) {
  ASSERT_EQ(Run("s = obj:GetString('strName') n = obj:GetLong('x') f = obj:GetFloat('x') c = obj:DoCommand('go')"
                " m = obj:GetMemberObj('a', 'b') t = type(n) .. type(f) .. type(m)"),
            "");
  EXPECT_EQ(Global("s"), "text of strName");
  EXPECT_EQ(Global("n"), "-7");
  EXPECT_EQ(Global("f"), "0.25");
  EXPECT_EQ(Global("c"), "done go");
  EXPECT_EQ(Global("m"), "false");
  EXPECT_EQ(Global("t"), "numbernumberboolean");
}

TEST_F(LuaBindingTest, StringsKeepTheirZeroBytes) {
  ASSERT_EQ(Run("obj:SetString('a', 'x\\0y')"), "");
  // The expected string is 15 bytes with a zero in the middle, so the binding passes the Lua
  // string's full length rather than stopping at the zero.
  EXPECT_EQ(m_pObject->m_strCall, std::string("SetString a=x\0y", 15));
}

// Parameter counts include the object itself, so SetString wants 3 and GetLong 2. A method called
// through a local reports the local's name. A first argument that is nil, a flag table, an object
// under a swapped metatable, a file or a bare proxy is refused as "Invalid object".
TEST_F(LuaBindingTest, WrongCallsRaiseTheMessagesInTheChunk) {
  const struct {
    const char* szChunk;
    const char* szMessage;
  } Cases[] = {
      {"obj:SetString('a')", "assert fail: method `SetString' (Request 3 param)"},
      {"obj:GetLong()", "assert fail: method `GetLong' (Request 2 param)"},
      {"local f = obj.GetMemberObj f()", "assert fail: local `f' (Request 3 param)"},
      {"obj.GetLong(nil, 'nLevel')", "bad argument #1 to 'GetLong' (Invalid object)"},
      {"obj.GetLong(PlayerFlag, 'nLevel')", "bad argument #1 to 'GetLong' (Invalid object)"},
      {"PlayerFlag.__newindex(obj, 1, 2)", "(Invalid object)"},
      {"obj.__gc(5)", "(Ojbect type missing)"},
      {"obj:Nope()", "attempt to call method 'Nope' (a nil value)"},
      // A swapped metatable passes no object for one of another kind.
      {"debug.setmetatable(PlayerFlag, debug.getregistry()['My.LuaType']) PlayerFlag:GetLong('x')",
       "(Invalid object)"},
      {"debug.setmetatable(obj, debug.getregistry()['My.Flag']) obj[1] = 2", "(Invalid object)"},
      {"debug.setmetatable(io.stdout, debug.getregistry()['My.LuaType']) io.stdout:GetString('x')",
       "(Invalid object)"},
      {"local p = newproxy() debug.setmetatable(p, debug.getregistry()['My.LuaType']) p:SetLong('x', 1)",
       "(Invalid object)"},
  };
  for (const auto& Case : Cases) {
    const std::string strError = Run(Case.szChunk);
    EXPECT_NE(strError.find(Case.szMessage), std::string::npos) << Case.szChunk << " -> " << strError;
  }
  // The collector leaves a userdata of another kind alone, called or collecting.
  EXPECT_EQ(Run("local m = debug.getregistry()['My.LuaType'] m.__gc(PlayerFlag) m.__gc(newproxy()) PlayerFlag = nil"
                " for i = 1, 3 do local p = newproxy() debug.setmetatable(p, m) end collectgarbage()"),
            "");
  EXPECT_TRUE(m_Flags.GetFlags().empty());
  EXPECT_EQ(m_nDeleted, 0);
  // Only the metatable with the collector deletes the object when the state closes.
  EXPECT_EQ(Run("debug.setmetatable(obj, debug.getregistry()['My.LuaType'])"), "");
}

// Reading a non-method field gives nil, while methods, including __gc, read as functions.
TEST_F(LuaBindingTest, FieldsThatAreNoMethodsReadNil) {
  ASSERT_EQ(Run("a = obj.nLevel b = obj[3] c = type(obj.SetLong) d = type(obj.__gc)"), "");
  EXPECT_EQ(Global("a"), "nil");
  EXPECT_EQ(Global("b"), "nil");
  EXPECT_EQ(Global("c"), "function");
  EXPECT_EQ(Global("d"), "function");
}

// "keep" holds the first object while a second is pushed under "obj". Dropping "obj" deletes
// nothing until collection (count 1), and dropping "keep" and collecting deletes the first (count
// 2).
TEST_F(LuaBindingTest, ObjectsAreDeletedByCollectionOnly) {
  ASSERT_EQ(Run("keep = obj"), "");
  m_State.PushLuaType("obj", new Recorder(&m_nDeleted));
  ASSERT_EQ(Run("obj = nil"), "");
  EXPECT_EQ(m_nDeleted, 0);
  ASSERT_EQ(Run("collectgarbage()"), "");
  EXPECT_EQ(m_nDeleted, 1);
  ASSERT_EQ(Run("keep = nil collectgarbage()"), "");
  EXPECT_EQ(m_nDeleted, 2);
}

// An explicit __gc deletes the object once. Later method calls are refused, and a second __gc or
// collection does not delete it again.
TEST_F(LuaBindingTest, CallsOnACollectedObjectAreRefused) {
  ASSERT_EQ(Run("obj:__gc()"), "");
  EXPECT_EQ(m_nDeleted, 1);
  EXPECT_NE(Run("obj:GetLong('nLevel')").find("Invalid object"), std::string::npos);
  ASSERT_EQ(Run("obj:__gc() obj = nil collectgarbage()"), "");
  EXPECT_EQ(m_nDeleted, 1);
}

// Both objects pushed into the inner state are deleted when it goes out of scope, without any
// collection being asked for.
TEST_F(LuaBindingTest, ClosingTheStateDeletesWhatItOwns) {
  {
    XC_LuaState Other;
    XC_LuaBinding::RegisterLuaType(Other.GetState());
    Other.PushLuaType("a", new Recorder(&m_nDeleted));
    Other.PushLuaType("b", new Recorder(&m_nDeleted));
  }
  EXPECT_EQ(m_nDeleted, 2);
}

TEST_F(LuaBindingTest, FlagsIndexByNumberNumericTextAndOtherKeys) {
  ASSERT_EQ(Run("PlayerFlag[5] = 9 a = PlayerFlag['5'] PlayerFlag['6'] = 4 b = PlayerFlag[6]"
                " PlayerFlag[2.9] = -7.5 PlayerFlag[-2.9] = 4294967297 c = PlayerFlag.abc"
                " PlayerFlag[7] = nil PlayerFlag[8] = 'x' d = type(PlayerFlag['__newindex'])"),
            "");
  EXPECT_EQ(Global("a"), "9");
  EXPECT_EQ(Global("b"), "4");
  EXPECT_EQ(Global("c"), "0");
  EXPECT_EQ(Global("d"), "function");
  const XS_FlagSet::FlagMap Expected = {{-2, 1}, {0, 0}, {2, -7}, {5, 9}, {6, 4}, {7, 0}, {8, 0}};
  EXPECT_EQ(m_Flags.GetFlags(), Expected);
}

// Reading flag 42, which was never set, gives 0 and adds 42 to the set.
TEST_F(LuaBindingTest, ReadingAFlagCreatesIt) {
  m_Flags.SetIndex(3, 11);
  ASSERT_EQ(Run("a = PlayerFlag[3] b = PlayerFlag[42]"), "");
  EXPECT_EQ(Global("a"), "11");
  EXPECT_EQ(Global("b"), "0");
  const XS_FlagSet::FlagMap Expected = {{3, 11}, {42, 0}};
  EXPECT_EQ(m_Flags.GetFlags(), Expected);
}

// When __index itself fails, the error text becomes the value read instead of being raised.
TEST_F(LuaBindingTest, AnErrorInsideFlagReadingBecomesTheValue) {
  ASSERT_EQ(Run("v = PlayerFlag.__index(5, 1)"), "");
  EXPECT_NE(Global("v").find("Invalid object"), std::string::npos) << Global("v");
  ASSERT_EQ(Run("v = PlayerFlag.__index()"), "");
  EXPECT_NE(Global("v").find("Request 2 param"), std::string::npos) << Global("v");
}

// Registering a second time leaves nothing on the stack and keeps obj and PlayerFlag usable.
TEST_F(LuaBindingTest, RegisteringAgainKeepsEverythingWorking) {
  XC_LuaBinding::RegisterLuaType(L);
  XC_LuaBinding::RegisterFlag(L);
  EXPECT_EQ(lua_gettop(L), 0);
  ASSERT_EQ(Run("PlayerFlag[1] = 2 r = obj:GetString('x')"), "");
  EXPECT_EQ(Global("r"), "text of x");
  EXPECT_EQ(m_Flags.GetIndex(1), 2);
}

}  // namespace
