// The type-name factory: builds a rendering object from a text-tree node by the node's "Type",
// matched in any letter case.  Each drawable class adds itself from its own source file with an
// XC_RenderObjType, so the factory knows no class up front.
#pragma once

#include <map>

#include "GameProgram/Common/XC_String.h"
#include "Platform/Win32/Windows.h"

class XC_RenderingObject;
class XC_TextNode;

// Creates and loads an object of one class from a node; null when that fails.
using XF_AnalyzeRenderObj = XC_RenderingObject* (*)(XC_TextNode* pTNode);

class XC_RenderObjAnalyzer {
public:
  XC_RenderObjAnalyzer() = default;
  XC_RenderObjAnalyzer(const XC_RenderObjAnalyzer&) = delete;
  XC_RenderObjAnalyzer& operator=(const XC_RenderObjAnalyzer&) = delete;
  virtual ~XC_RenderObjAnalyzer() = default;

  // A new object of the node's type, loaded from it; null, reported, when it cannot be made.
  virtual XC_RenderingObject* AnalyzeRenderObj(XC_TextNode* pTNode);
  // Adds or replaces the entry of the type name exactly as given (look-ups use lower case).
  virtual HRESULT RegisterRenderObjType(const char* lpctstrType, XF_AnalyzeRenderObj fpAnalyzeRenderObj);

  // The one factory, made on first use so that classes may add themselves during start-up.
  static XC_RenderObjAnalyzer* GetInstance();
  // Loads a new object that the factory function made; deletes it, reported, when that fails.
  static XC_RenderingObject* LoadNewRenderObj(XC_RenderingObject* pRenderObj, XC_TextNode* pTNode);

private:
  std::map<XC_String, XF_AnalyzeRenderObj> m_RenderObjTypes;
};

extern XC_RenderObjAnalyzer* g_pRenderObjAnalyzer;
