/*
 * Keeps a map from type name to factory function, filled by registrations during start-up.
 * AnalyzeRenderObj finds the entry for a node's lower-cased "Type" and calls it. The call usually
 * ends in LoadNewRenderObj, which loads the new object from the node or deletes it.
 */
#include "GameProgram/RenderingObject/XC_RenderObjAnalyzer.h"

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_TextNode.h"
#include "GameProgram/RenderingObject/XC_RenderingObject.h"

// Points at the same function-local instance that registrations reach through GetInstance, so the
// order in which files initialise does not matter to them.
XC_RenderObjAnalyzer* g_pRenderObjAnalyzer = XC_RenderObjAnalyzer::GetInstance();

XC_RenderObjAnalyzer* XC_RenderObjAnalyzer::GetInstance() {
  static XC_RenderObjAnalyzer s_Analyzer;
  return &s_Analyzer;
}

XC_RenderingObject* XC_RenderObjAnalyzer::AnalyzeRenderObj(XC_TextNode* pTNode) {
  if (!XC_ASSERT(pTNode)) return nullptr;
  const char* szType = pTNode->GetLeafStr("Type", nullptr);
  if (!szType) {
    XC_REPORT("無法分析繪圖物件 找不到繪圖物件類型名稱");
    return nullptr;
  }
  XC_String strType = szType;
  // Keys are stored exactly as registered, so only names registered in lower case can match; "Pic"
  // in a node finds "pic".
  strType.MakeLower();
  const auto it = m_RenderObjTypes.find(strType);
  if (it == m_RenderObjTypes.end()) {
    XC_REPORT(Com_FormatString("無法分析繪圖物件\" %.200s \"", szType));
    return nullptr;
  }
  const XF_AnalyzeRenderObj fpAnalyzeRenderObj = it->second;
  if (!XC_ASSERT(fpAnalyzeRenderObj)) return nullptr;
  return fpAnalyzeRenderObj(pTNode);
}

HRESULT XC_RenderObjAnalyzer::RegisterRenderObjType(const char* lpctstrType, XF_AnalyzeRenderObj fpAnalyzeRenderObj) {
  if (!XC_ASSERT(lpctstrType) || !XC_ASSERT(fpAnalyzeRenderObj)) return E_FAIL;
  m_RenderObjTypes[lpctstrType] = fpAnalyzeRenderObj;
  return S_OK;
}

XC_RenderingObject* XC_RenderObjAnalyzer::LoadNewRenderObj(XC_RenderingObject* pRenderObj, XC_TextNode* pTNode) {
  if (FAILED(pRenderObj->AnalyzeDataFromNode(pTNode))) {
    XC_REPORT(nullptr);
    // Deleted here, so a caller never receives a half-loaded object.
    delete pRenderObj;
    return nullptr;
  }
  return pRenderObj;
}
