/*
 * Evaluates a text node's named parameters as typed prefix expressions. Each GetParameter method
 * calls EvaluateParameter, which finds the text, splits it into an XC_Strtok and calls the type's
 * Analyze method. Analyze either runs the keyword handler named by the first token or reads a
 * literal; handlers read their operands through the same Analyze methods, so evaluation is
 * recursive. The evaluation stack, the nesting depth and the cycle count are shared by all seven
 * types. SetTextNodeObj must come first; without a node every lookup asserts and gives the
 * default.
 */
#include "GameProgram/Script/XC_ScriptParameterAnalyzer.h"

#include <cstring>

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_Strtok.h"
#include "GameProgram/Common/XC_TextLeaf.h"
#include "GameProgram/Common/XC_TextNode.h"
#include "GameProgram/Script/XC_ScriptKeywordBOOL.h"
#include "GameProgram/Script/XC_ScriptKeywordDWORD.h"
#include "GameProgram/Script/XC_ScriptKeywordFLOAT.h"
#include "GameProgram/Script/XC_ScriptKeywordLONG.h"
#include "GameProgram/Script/XC_ScriptKeywordMATRIX.h"
#include "GameProgram/Script/XC_ScriptKeywordString.h"
#include "GameProgram/Script/XC_ScriptKeywordXYZ.h"
#include "GameProgram/Script/XC_ScriptLiteral.h"
#include "GameProgram/Script/XC_ScriptParameter.h"

XC_ScriptParameterAnalyzer::XC_ScriptParameterAnalyzer()
    : m_pTextNodeObj(nullptr), m_pScriptParameter(nullptr), m_nNesting(0), m_nParameterCycles(0) {
  // Base keywords are registered here; a derived constructor runs later and can add or replace
  // entries.
  XC_ScriptKeywordString::Register(&m_mapStringKeyword);
  XC_ScriptKeywordLONG::Register(&m_mapLONGKeyword);
  XC_ScriptKeywordDWORD::Register(&m_mapDWORDKeyword);
  XC_ScriptKeywordFLOAT::Register(&m_mapFLOATKeyword);
  XC_ScriptKeywordBOOL::Register(&m_mapBOOLKeyword);
  XC_ScriptKeywordXYZ::Register(&m_mapXYZKeyword);
  XC_ScriptKeywordMATRIX::Register(&m_mapMATRIXKeyword);
}

XC_ScriptParameterAnalyzer::~XC_ScriptParameterAnalyzer() = default;

HRESULT XC_ScriptParameterAnalyzer::SetScriptParameter(XC_ScriptParameter* pScriptParameter) {
  m_pScriptParameter = pScriptParameter;
  return S_OK;
}

HRESULT XC_ScriptParameterAnalyzer::SetTextNodeObj(XC_TextNode* pTextNodeObj) {
  if (!XC_ASSERT(pTextNodeObj)) return E_FAIL;
  m_pTextNodeObj = pTextNodeObj;
  return S_OK;
}

XC_TextNode* XC_ScriptParameterAnalyzer::GetTextNodeObj() { return m_pTextNodeObj; }

BOOL XC_ScriptParameterAnalyzer::IsParameterExist(const char* szParameterName) {
  // Without a node the answer is FALSE, with no report.
  return m_pTextNodeObj && m_pTextNodeObj->FindLeaf(szParameterName) ? TRUE : FALSE;
}

bool XC_ScriptParameterAnalyzer::FindParameterCycle(const char* szParameterName, XE_ScriptValueType eType) {
  for (const XS_Evaluation& evaluation : m_Evaluations) {
    // Both name and type must match, so the same name evaluated as another type is not a cycle.
    if (evaluation.eType == eType && strcmp(evaluation.szName, szParameterName) == 0) {
      ++m_nParameterCycles;
      return true;
    }
  }
  return false;
}

const char* XC_ScriptParameterAnalyzer::FindParameterText(const char* szParameterName, bool bScriptParameter) {
  if (const XC_TextLeaf* pTLeaf = m_pTextNodeObj->FindLeaf(szParameterName)) {
    // A leaf with no text counts as present and is evaluated as an empty text, not sent on to the
    // script parameters.
    return pTLeaf->GetStr() ? pTLeaf->GetStr() : "";
  }
  const char* szText = nullptr;
  if (bScriptParameter && m_pScriptParameter && SUCCEEDED(m_pScriptParameter->GetParameter(szParameterName, &szText))) {
    return szText;
  }
  return nullptr;
}

template <class T>
HRESULT XC_ScriptParameterAnalyzer::EvaluateParameter(const char* szParameterName, XE_ScriptValueType eType,
                                                      T* pValue,
                                                      HRESULT (XC_ScriptParameterAnalyzer::*pfnAnalyze)(XC_Strtok*, T*)) {
  const bool bNode = XC_ASSERT(m_pTextNodeObj);
  const bool bName = XC_ASSERT(szParameterName);
  if (!bNode || !bName) return S_FALSE;
  // Matrices are read only from the node's leaves, never from the script parameter chain.
  const char* szText = FindParameterText(szParameterName, eType != SVT_MATRIX);
  if (!szText) return S_FALSE;

  // Pushed before analysis so that a keyword running inside it can find this name through
  // FindParameterCycle. Only the caller's pointer is stored; it stays valid because the entry is
  // popped before this returns.
  m_Evaluations.push_back({szParameterName, eType});
  XC_Strtok StrtokObj;
  HRESULT hr = StrtokObj.SetData(szText);
  if (SUCCEEDED(hr)) hr = (this->*pfnAnalyze)(&StrtokObj, pValue);
  // Popped on both success and failure, keeping the stack balanced.
  m_Evaluations.pop_back();
  // Every failure becomes E_FAIL, so callers see only S_OK, S_FALSE or E_FAIL.
  if (FAILED(hr)) {
    XC_REPORT(Com_FormatString("GetParameter Error , TextNodeName = %s , szParameterName = %s",
                               m_pTextNodeObj->GetName() ? m_pTextNodeObj->GetName() : "", szParameterName));
    return E_FAIL;
  }
  return S_OK;
}

XC_String XC_ScriptParameterAnalyzer::GetParameterString(const char* szParameterName, const char* szDefault) {
  XC_String strValue;
  return EvaluateParameter(szParameterName, SVT_String, &strValue, &XC_ScriptParameterAnalyzer::AnalyzeString) == S_OK
             ? strValue
             : XC_String(szDefault);
}

LONG XC_ScriptParameterAnalyzer::GetParameterLONG(const char* szParameterName, LONG lDefault) {
  LONG lValue = lDefault;
  return EvaluateParameter(szParameterName, SVT_LONG, &lValue, &XC_ScriptParameterAnalyzer::AnalyzeLONG) == S_OK
             ? lValue
             : lDefault;
}

DWORD XC_ScriptParameterAnalyzer::GetParameterDWORD(const char* szParameterName, DWORD dwDefault) {
  DWORD dwValue = dwDefault;
  return EvaluateParameter(szParameterName, SVT_DWORD, &dwValue, &XC_ScriptParameterAnalyzer::AnalyzeDWORD) == S_OK
             ? dwValue
             : dwDefault;
}

float XC_ScriptParameterAnalyzer::GetParameterFLOAT(const char* szParameterName, float fDefault) {
  float fValue = fDefault;
  return EvaluateParameter(szParameterName, SVT_FLOAT, &fValue, &XC_ScriptParameterAnalyzer::AnalyzeFLOAT) == S_OK
             ? fValue
             : fDefault;
}

BOOL XC_ScriptParameterAnalyzer::GetParameterBOOL(const char* szParameterName, BOOL bDefault) {
  // A missing name (S_FALSE) gives bDefault. A failed evaluation gives FALSE, because it takes the
  // other branch.
  BOOL bValue = FALSE;
  const HRESULT hr = EvaluateParameter(szParameterName, SVT_BOOL, &bValue, &XC_ScriptParameterAnalyzer::AnalyzeBOOL);
  if (hr == S_FALSE) return bDefault;
  return hr == S_OK ? bValue : FALSE;
}

D3DXVECTOR3 XC_ScriptParameterAnalyzer::GetParameterXYZ(const char* szParameterName) {
  D3DXVECTOR3 vValue(0.0f, 0.0f, 0.0f);
  EvaluateParameter(szParameterName, SVT_XYZ, &vValue, &XC_ScriptParameterAnalyzer::AnalyzeXYZ);
  return vValue;
}

D3DXMATRIX XC_ScriptParameterAnalyzer::GetParameterMATRIX(const char* szParameterName) {
  D3DXMATRIX matValue;
  D3DXMatrixIdentity(&matValue);
  // Identity again, because a keyword may have partly written the matrix before failing.
  if (EvaluateParameter(szParameterName, SVT_MATRIX, &matValue, &XC_ScriptParameterAnalyzer::AnalyzeMATRIX) != S_OK) {
    D3DXMatrixIdentity(&matValue);
  }
  return matValue;
}

template <class T, class Literal>
HRESULT XC_ScriptParameterAnalyzer::Analyze(const KeywordMap<T>& mapKeyword, XC_Strtok* pStrtok, T* pResult,
                                            Literal ReadLiteral) {
  // Only peeks at the token. It is removed just when it is a keyword, so a literal reader still
  // finds it at the front.
  const char* szParameter = pStrtok->GetToken(false);
  if (!XC_ASSERT(szParameter)) return E_FAIL;
  const auto it = mapKeyword.find(szParameter);
  if (it == mapKeyword.end()) return ReadLiteral(pStrtok, pResult);

  pStrtok->RemoveToken();
  // The depth counts keywords of every type together. For example, the 257th nested keyword meets
  // m_nNesting == 256 and fails.
  if (m_nNesting >= XD_NestingMax) {
    XC_REPORT(Com_FormatString("Expression Error , %s nested deeper than %d", szParameter, XD_NestingMax));
    return E_FAIL;
  }
  ++m_nNesting;
  // The handler reads its operands through the virtual Analyze methods, which come back here, so a
  // derived class's overrides take part.
  const HRESULT hr = it->second(this, pStrtok, pResult);
  --m_nNesting;
  if (FAILED(hr)) {
    // Each enclosing keyword whose handler passes the failure on adds its own report.
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  return S_OK;
}

HRESULT XC_ScriptParameterAnalyzer::AnalyzeString(XC_Strtok* pStrtok, XC_String* pResult) {
  return Analyze(m_mapStringKeyword, pStrtok, pResult, &XC_ScriptLiteral::ReadString);
}

HRESULT XC_ScriptParameterAnalyzer::AnalyzeLONG(XC_Strtok* pStrtok, LONG* pResult) {
  return Analyze(m_mapLONGKeyword, pStrtok, pResult, &XC_ScriptLiteral::ReadLONG);
}

HRESULT XC_ScriptParameterAnalyzer::AnalyzeDWORD(XC_Strtok* pStrtok, DWORD* pResult) {
  return Analyze(m_mapDWORDKeyword, pStrtok, pResult, &XC_ScriptLiteral::ReadDWORD);
}

HRESULT XC_ScriptParameterAnalyzer::AnalyzeFLOAT(XC_Strtok* pStrtok, float* pResult) {
  return Analyze(m_mapFLOATKeyword, pStrtok, pResult, &XC_ScriptLiteral::ReadFLOAT);
}

HRESULT XC_ScriptParameterAnalyzer::AnalyzeBOOL(XC_Strtok* pStrtok, BOOL* pResult) {
  return Analyze(m_mapBOOLKeyword, pStrtok, pResult, &XC_ScriptLiteral::ReadBOOL);
}

HRESULT XC_ScriptParameterAnalyzer::AnalyzeXYZ(XC_Strtok* pStrtok, D3DXVECTOR3* pResult) {
  // Unlike the other literal readers, the XYZ reader is given the analyzer as well as the tokens.
  return Analyze(m_mapXYZKeyword, pStrtok, pResult, [this](XC_Strtok* pTokens, D3DXVECTOR3* pVector) {
    return XC_ScriptKeywordXYZ::ReadComponents(this, pTokens, pVector);
  });
}

HRESULT XC_ScriptParameterAnalyzer::AnalyzeMATRIX(XC_Strtok* pStrtok, D3DXMATRIX* pResult) {
  // There is no matrix literal.
  return Analyze(m_mapMATRIXKeyword, pStrtok, pResult, [](XC_Strtok*, D3DXMATRIX*) { return E_FAIL; });
}
