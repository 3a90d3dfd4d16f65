/*
 * Holds the borrowed node target. The report for a missing target stays out of line in
 * ReportNoRenderNode.
 */
#include "GameProgram/SpriteWork/XC_RenderNodeWorkBase.h"

#include "GameProgram/Common/XC_ErrorReport.h"

BOOL XC_RenderNodeWorkBase::SetRenderNode(XC_RenderNode* pRenderNodeObj) {
  if (!pRenderNodeObj) {
    XC_REPORT(nullptr);
    return FALSE;
  }
  m_pRenderNodeObj = pRenderNodeObj;
  return TRUE;
}

BOOL XC_RenderNodeWorkBase::ReportNoRenderNode() { return XC_ASSERT(m_pRenderNodeObj); }
