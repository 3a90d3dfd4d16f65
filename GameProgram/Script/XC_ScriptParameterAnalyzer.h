// Turns the leaves of a script's action node into typed values.  Every value is an expression in
// prefix notation over the node's tokens: a keyword of the asked type's table followed by its
// operands, or a literal of that type.  Seven keyword tables, one per result type; classes derived
// from the analyzer add keywords of their own to them in their constructors.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "GameProgram/Common/XC_String.h"
#include "Platform/D3DX/D3DX9Math.h"
#include "Platform/Win32/Windows.h"

class XC_ScriptParameter;
class XC_Strtok;
class XC_TextNode;

// The result types, in the order of the tables.
enum XE_ScriptValueType : int32_t {
  SVT_String = 0,
  SVT_LONG,
  SVT_DWORD,
  SVT_FLOAT,
  SVT_BOOL,
  SVT_XYZ,
  SVT_MATRIX,
};

class XC_ScriptParameterAnalyzer {
public:
  // A keyword: reads its operands from the tokens after it and writes one value of its table's type.
  template <class T>
  using KeywordHandler = HRESULT (*)(XC_ScriptParameterAnalyzer* pParameterObj, XC_Strtok* pStrtok, T* pResult);
  template <class T>
  using KeywordMap = std::map<XC_String, KeywordHandler<T>, std::less<>>;

  // Keywords nested deeper than this fail: a leaf of content must not exhaust the stack.
  static constexpr int XD_NestingMax = 256;

  XC_ScriptParameterAnalyzer();
  XC_ScriptParameterAnalyzer(const XC_ScriptParameterAnalyzer&) = delete;
  XC_ScriptParameterAnalyzer& operator=(const XC_ScriptParameterAnalyzer&) = delete;

  virtual ~XC_ScriptParameterAnalyzer();
  // Null is allowed: then a missing leaf gives the default at once.
  virtual HRESULT SetScriptParameter(XC_ScriptParameter* pScriptParameter);
  // Null is reported and keeps the previous node.
  virtual HRESULT SetTextNodeObj(XC_TextNode* pTextNodeObj);
  virtual XC_TextNode* GetTextNodeObj();
  // Whether the node has that leaf; script parameters are not consulted.
  virtual BOOL IsParameterExist(const char* szParameterName);
  // The node's leaf, else the script parameter of that name, evaluated as an expression of the
  // type.  A missing name gives the default without a report; a failed evaluation is reported.
  virtual XC_String GetParameterString(const char* szParameterName, const char* szDefault);
  virtual LONG GetParameterLONG(const char* szParameterName, LONG lDefault);
  virtual DWORD GetParameterDWORD(const char* szParameterName, DWORD dwDefault);
  virtual float GetParameterFLOAT(const char* szParameterName, float fDefault);
  // A failed evaluation gives FALSE, not the default.
  virtual BOOL GetParameterBOOL(const char* szParameterName, BOOL bDefault);
  // Missing: (0, 0, 0); failed: the components read before the failure, 0 for the rest.
  virtual D3DXVECTOR3 GetParameterXYZ(const char* szParameterName);
  // The node's leaf only; missing or failed: identity.
  virtual D3DXMATRIX GetParameterMATRIX(const char* szParameterName);
  // One expression from the front of the token list; the tokens it used are taken out.
  virtual HRESULT AnalyzeString(XC_Strtok* pStrtok, XC_String* pResult);
  virtual HRESULT AnalyzeLONG(XC_Strtok* pStrtok, LONG* pResult);
  virtual HRESULT AnalyzeDWORD(XC_Strtok* pStrtok, DWORD* pResult);
  virtual HRESULT AnalyzeFLOAT(XC_Strtok* pStrtok, float* pResult);
  virtual HRESULT AnalyzeBOOL(XC_Strtok* pStrtok, BOOL* pResult);
  virtual HRESULT AnalyzeXYZ(XC_Strtok* pStrtok, D3DXVECTOR3* pResult);
  virtual HRESULT AnalyzeMATRIX(XC_Strtok* pStrtok, D3DXMATRIX* pResult);

  // True while the named parameter is being evaluated as that type: a "#Parameter" naming it
  // again would never end.  Each such find is counted, so that every "#Parameter" of the chain
  // can fail, not only the innermost.
  bool FindParameterCycle(const char* szParameterName, XE_ScriptValueType eType);
  int GetParameterCycleCount() const { return m_nParameterCycles; }

private:
  XC_TextNode* m_pTextNodeObj;
  XC_ScriptParameter* m_pScriptParameter;

protected:
  KeywordMap<XC_String> m_mapStringKeyword;
  KeywordMap<LONG> m_mapLONGKeyword;
  KeywordMap<DWORD> m_mapDWORDKeyword;
  KeywordMap<float> m_mapFLOATKeyword;
  KeywordMap<BOOL> m_mapBOOLKeyword;
  KeywordMap<D3DXVECTOR3> m_mapXYZKeyword;
  KeywordMap<D3DXMATRIX> m_mapMATRIXKeyword;

private:
  struct XS_Evaluation {
    const char* szName;
    XE_ScriptValueType eType;
  };

  template <class T, class Literal>
  HRESULT Analyze(const KeywordMap<T>& mapKeyword, XC_Strtok* pStrtok, T* pResult, Literal ReadLiteral);
  // S_OK evaluated, S_FALSE no such name, a failure otherwise (reported).
  template <class T>
  HRESULT EvaluateParameter(const char* szParameterName, XE_ScriptValueType eType, T* pValue,
                            HRESULT (XC_ScriptParameterAnalyzer::*pfnAnalyze)(XC_Strtok*, T*));
  // The text of the name: the node's leaf, else (when asked) the script parameter; null for none.
  const char* FindParameterText(const char* szParameterName, bool bScriptParameter);

  std::vector<XS_Evaluation> m_Evaluations;
  int m_nNesting;
  int m_nParameterCycles;
};
