// An analyzer over one action node, and the value of an expression written as text for each type.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

#include "GameProgram/Common/XC_Strtok.h"
#include "GameProgram/Common/XC_TextNode.h"
#include "GameProgram/Script/XC_ScriptParameter.h"
#include "GameProgram/Script/XC_ScriptParameterAnalyzer.h"

// Opens the tables to the tests, as a derived command set sees them.
class ExpressionAnalyzer : public XC_ScriptParameterAnalyzer {
public:
  using XC_ScriptParameterAnalyzer::m_mapBOOLKeyword;
  using XC_ScriptParameterAnalyzer::m_mapDWORDKeyword;
  using XC_ScriptParameterAnalyzer::m_mapFLOATKeyword;
  using XC_ScriptParameterAnalyzer::m_mapLONGKeyword;
  using XC_ScriptParameterAnalyzer::m_mapMATRIXKeyword;
  using XC_ScriptParameterAnalyzer::m_mapStringKeyword;
  using XC_ScriptParameterAnalyzer::m_mapXYZKeyword;
};

// The analyzer reads leaves of Node and takes missing ones from Parameters; both are set in the
// constructor, before any test reads.
struct ExpressionFixture {
  ExpressionFixture() {
    // The name shows up in reports as "TextNodeName = [Step]".
    Node.SetName("[Step]");
    Analyzer.SetTextNodeObj(&Node);
    Analyzer.SetScriptParameter(&Parameters);
  }

  // A float as the tests write it: four decimals, no negative zero.
  static std::string Number(float f) {
    char szText[64];
    // Magnitudes below 5e-5 print as 0.0000, so -0.0 and noise such as -1e-8 from trigonometry
    // never print as "-0.0000".
    snprintf(szText, sizeof(szText), "%.4f", std::fabs(f) < 5e-5f ? 0.0 : static_cast<double>(f));
    return szText;
  }

  static std::string Text(const D3DXVECTOR3& v) { return "(" + Number(v.x) + ", " + Number(v.y) + ", " + Number(v.z) + ")"; }

  static std::string Text(const D3DXMATRIX& m) {
    std::string str;
    // Sixteen numbers in row order m[row][col], joined by single spaces; a #Position matrix
    // carries its offset in the last row.
    for (int i = 0; i < 16; ++i) str += (i ? " " : "") + Number(m.m[i / 4][i % 4]);
    return str;
  }

  // Evaluates the text as the type; "fail" when the evaluation fails.
  std::string Evaluate(XE_ScriptValueType eType, const char* szExpression) {
    // Each call gets a new tokenizer over the whole text.
    XC_Strtok StrtokObj;
    StrtokObj.SetData(szExpression);
    char szText[64];
    // Starts as a failure so any type the switch does not handle gives "fail".
    HRESULT hr = E_FAIL;
    std::string strValue;
    switch (eType) {
      case SVT_String: {
        XC_String str;
        hr = Analyzer.AnalyzeString(&StrtokObj, &str);
        strValue = str;
        break;
      }
      case SVT_LONG: {
        LONG l = 0;
        hr = Analyzer.AnalyzeLONG(&StrtokObj, &l);
        snprintf(szText, sizeof(szText), "%d", l);
        strValue = szText;
        break;
      }
      case SVT_DWORD: {
        DWORD dw = 0;
        hr = Analyzer.AnalyzeDWORD(&StrtokObj, &dw);
        snprintf(szText, sizeof(szText), "0x%08X", dw);
        strValue = szText;
        break;
      }
      case SVT_FLOAT: {
        float f = 0.0f;
        hr = Analyzer.AnalyzeFLOAT(&StrtokObj, &f);
        strValue = Number(f);
        break;
      }
      case SVT_BOOL: {
        BOOL b = 0;
        hr = Analyzer.AnalyzeBOOL(&StrtokObj, &b);
        strValue = std::to_string(b);
        break;
      }
      case SVT_XYZ: {
        D3DXVECTOR3 v(0.0f, 0.0f, 0.0f);
        hr = Analyzer.AnalyzeXYZ(&StrtokObj, &v);
        strValue = Text(v);
        break;
      }
      case SVT_MATRIX: {
        D3DXMATRIX m;
        // Starts at identity, so a failing keyword that writes nothing prints identity.
        D3DXMatrixIdentity(&m);
        hr = Analyzer.AnalyzeMATRIX(&StrtokObj, &m);
        strValue = Text(m);
        break;
      }
    }
    // Any result other than S_OK counts as a failure, and the printed value is then dropped.
    return hr == S_OK ? strValue : "fail";
  }

  XC_TextNode Node;
  XC_ScriptParameter Parameters;
  ExpressionAnalyzer Analyzer;
};
