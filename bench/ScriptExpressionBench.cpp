// Evaluating a table of script expressions (arithmetic, vectors, colours, parameter look-ups) from
// their text, against Lua compiling and running the same expressions from text (load, then call)
// in the same run.  Prints the ratio of the two; the goal is 0.25 or less.
#include "bench/BenchRatio.h"

#include <vector>

#include "GameProgram/Common/XC_TextNode.h"
#include "GameProgram/Script/XC_ScriptParameter.h"
#include "GameProgram/Script/XC_ScriptParameterAnalyzer.h"
#include "Platform/Lua50/Lua50.h"

namespace {

// One expression written twice, in the script's prefix form and as Lua text; eType picks the
// analyzer getter that reads the script side.
struct Expression {
  XE_ScriptValueType eType;
  const char* szScript;
  const char* szLua;
};

// Each Lua text spells its script out in infix, e.g. "#add #mul 2 3 4" as 2 * 3 + 4 = 10. Entries
// using P rely on the global table LuaSide's constructor sets up.
const Expression g_Expressions[] = {
    {SVT_FLOAT, "#add #mul 2 3 4", "return 2 * 3 + 4"},
    {SVT_LONG, "#div #sub 100 #mul 7 3 4", "return math.floor((100 - 7 * 3) / 4)"},
    {SVT_DWORD, "#RGBA 255 128 #add 10 20 255",
     "return math.min(255, 255) * 16777216 + math.min(255, 255) * 65536 + math.min(128, 255) * 256 + "
     "math.min(10 + 20, 255)"},
    {SVT_XYZ, "#add (1.5, 0, -2) #mul (1, 2, 3) 0.5",
     "local a = {1.5, 0, -2} local b = {1, 2, 3} return {a[1] + b[1] * 0.5, a[2] + b[2] * 0.5, a[3] + b[3] * 0.5}"},
    {SVT_XYZ, "#Normalize #sub #Parameter xyzPos (1, 1, 1)",
     "local p = P.xyzPos local x, y, z = p[1] - 1, p[2] - 1, p[3] - 1 local l = math.sqrt(x * x + y * y + z * z) "
     "return {x / l, y / l, z / l}"},
    {SVT_FLOAT, "#mul #Parameter fSpeed #ToPi 90", "return P.fSpeed * (90 * 0.017453292)"},
    {SVT_BOOL, "&& > #Parameter lCount 3 f< #Parameter fSpeed 4", "return P.lCount > 3 and P.fSpeed < 4"},
    {SVT_FLOAT, "#VecLength #Parameter xyzPos", "local p = P.xyzPos return math.sqrt(p[1] * p[1] + p[2] * p[2] + p[3] * p[3])"},
    {SVT_DWORD, "0xFF8040C0", "return 0xFF8040C0"},
    {SVT_LONG, "#Parameter lCount", "return P.lCount"},
};

// The expressions as leaves of one action node, with the script's parameters behind them.
class ScriptSide {
public:
  // Leaf i is named "e" followed by i, so m_Names[i] and g_Expressions[i] stay index-aligned for
  // EvaluateAll.
  ScriptSide() {
    m_Node.SetName("[Action]");
    for (size_t i = 0; i < std::size(g_Expressions); ++i) {
      m_Names.push_back("e" + std::to_string(i));
      m_Node.AddLeaf(m_Names.back().c_str(), g_Expressions[i].szScript);
    }
    // Parameters are given as text; the same values, xyzPos (4, 5, 6), fSpeed 2.5 and lCount 7,
    // are mirrored in Lua's P.
    m_Parameters.SetParameter("xyzPos", "4 5 6");
    m_Parameters.SetParameter("fSpeed", "2.5");
    m_Parameters.SetParameter("lCount", "7");
    m_Analyzer.SetTextNodeObj(&m_Node);
    m_Analyzer.SetScriptParameter(&m_Parameters);
  }

  // Each leaf is read through the getter for its type and summed, so no result can be dropped
  // unused; a vector adds only its x.
  float EvaluateAll() {
    float fSum = 0.0f;
    for (size_t i = 0; i < std::size(g_Expressions); ++i) {
      const char* szName = m_Names[i].c_str();
      switch (g_Expressions[i].eType) {
        case SVT_LONG: fSum += static_cast<float>(m_Analyzer.GetParameterLONG(szName, 0)); break;
        case SVT_DWORD: fSum += static_cast<float>(m_Analyzer.GetParameterDWORD(szName, 0)); break;
        case SVT_FLOAT: fSum += m_Analyzer.GetParameterFLOAT(szName, 0.0f); break;
        case SVT_BOOL: fSum += static_cast<float>(m_Analyzer.GetParameterBOOL(szName, FALSE)); break;
        case SVT_XYZ: fSum += m_Analyzer.GetParameterXYZ(szName).x; break;
        default: break;
      }
    }
    return fSum;
  }

private:
  XC_TextNode m_Node;
  XC_ScriptParameter m_Parameters;
  XC_ScriptParameterAnalyzer m_Analyzer;
  std::vector<std::string> m_Names;
};

class LuaSide {
public:
  // Opens only the base and math libraries the expressions call (math.floor, math.min, math.sqrt)
  // and defines P once, outside the timed loop.
  LuaSide() : L(luaL_newstate()) {
    Lua50_OpenBase(L);
    Lua50_OpenMath(L);
    luaL_loadstring(L, "P = { xyzPos = {4, 5, 6}, fSpeed = 2.5, lCount = 7 }");
    lua_pcall(L, 0, 0, 0);
  }
  ~LuaSide() { lua_close(L); }

  // Every call compiles and runs each text anew, popping its single result so the stack stays
  // level; stops with false at the first failure.
  bool EvaluateAll() {
    for (const Expression& expression : g_Expressions) {
      if (luaL_loadstring(L, expression.szLua) != 0 || lua_pcall(L, 0, 1, 0) != 0) return false;
      lua_pop(L, 1);
    }
    return true;
  }

private:
  lua_State* L;
};

// The side is built before the loop, so only evaluation is timed.
void BM_LuaLoadAndCall(benchmark::State& state) {
  LuaSide lua;
  for (auto _ : state) {
    if (!lua.EvaluateAll()) state.SkipWithError("Lua failed");
  }
}

void BM_ScriptExpressions(benchmark::State& state) {
  ScriptSide script;
  for (auto _ : state) benchmark::DoNotOptimize(script.EvaluateAll());
}

}  // namespace

// The Lua benchmark is named first and the script one second in both registration and the ratio
// call.
int main(int argc, char** argv) {
  BenchRatio::Register("BM_LuaLoadAndCall", BM_LuaLoadAndCall);
  BenchRatio::Register("BM_ScriptExpressions", BM_ScriptExpressions);
  return BenchRatio::Main(argc, argv, "BM_LuaLoadAndCall", "BM_ScriptExpressions",
                         "script expressions from text / Lua load and call", 0.25);
}
