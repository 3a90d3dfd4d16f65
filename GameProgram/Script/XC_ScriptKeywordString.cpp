/*
 * Fills the table of keywords whose value is a text. Most entries read their operands quietly
 * through XC_ScriptKeywordOperands, so a failed operand fails the keyword without a report of its
 * own. The numbers and the vector are turned into text, and "#Parameter" looks up a named text
 * parameter, refusing cycles.
 */
#include "GameProgram/Script/XC_ScriptKeywordString.h"

#include "GameProgram/Script/XC_ScriptFormat.h"
#include "GameProgram/Script/XC_ScriptKeywordOperands.h"
#include "GameProgram/Script/XC_ScriptLiteral.h"

namespace {

using Operands = XC_ScriptKeywordOperands;
using Analyzer = XC_ScriptParameterAnalyzer;

// The next token verbatim, even a keyword.
HRESULT EscapeString(Analyzer*, XC_Strtok* t, XC_String* pResult) { return XC_ScriptLiteral::ReadString(t, pResult); }

// Reads a format text, then a TValue expression, in that order, and lets Format build the result
// from both; "#LONG" pairs it with FormatLONG.
template <class TValue, HRESULT (*Format)(const char*, TValue, XC_String*)>
HRESULT Formatted(Analyzer* p, XC_Strtok* t, XC_String* pResult) {
  XC_String strFormat;
  TValue value{};
  if (!Operands::ReadAll(p, t, Operands::KR_Quiet, &strFormat, &value)) return E_FAIL;
  return Format(strFormat.c_str(), value, pResult);
}

HRESULT VectorText(Analyzer* p, XC_Strtok* t, XC_String* pResult) {
  D3DXVECTOR3 v(0.0f, 0.0f, 0.0f);
  if (!Operands::ReadAll(p, t, Operands::KR_Quiet, &v)) return E_FAIL;
  // Each component is printed with %f and followed by a separator, so (1.5, 0, 2) becomes
  // "1.500000 , 0.000000 , 2.000000 " with a trailing space.
  const char* szText = Com_FormatString("%f , %f , %f ", static_cast<double>(v.x), static_cast<double>(v.y),
                                        static_cast<double>(v.z));
  // A null formatted text fails the keyword and leaves the result as it was.
  if (!szText) return E_FAIL;
  *pResult = szText;
  return S_OK;
}

HRESULT StringParameter(Analyzer* p, XC_Strtok* t, XC_String* pResult) {
  // The name is looked up through GetParameterString; Parameter refuses a name already being
  // evaluated as a text, so a parameter naming itself fails instead of recursing.
  return Operands::Parameter(p, t, pResult, SVT_String,
                             [p](const char* szName) { return p->GetParameterString(szName, ""); });
}

HRESULT StringAdd(Analyzer* p, XC_Strtok* t, XC_String* pResult) {
  // Joins the two texts in operand order: "ab" then "cd" gives "abcd".
  return Operands::Binary<XC_String>(p, t, pResult, Operands::KR_Quiet,
                                     [](const XC_String& a, const XC_String& b) { return XC_String(a + b); });
}

}  // namespace

void XC_ScriptKeywordString::Register(XC_ScriptParameterAnalyzer::KeywordMap<XC_String>* pMap) {
  XC_ScriptParameterAnalyzer::KeywordMap<XC_String>& map = *pMap;
  map["#String"] = &EscapeString;
  map["#LONG"] = &Formatted<LONG, &XC_ScriptFormat::FormatLONG>;
  map["#DWORD"] = &Formatted<DWORD, &XC_ScriptFormat::FormatDWORD>;
  map["#FLOAT"] = &Formatted<float, &XC_ScriptFormat::FormatFLOAT>;
  map["#XYZ"] = &VectorText;
  map["#Parameter"] = &StringParameter;
  map["#add"] = &StringAdd;
}
