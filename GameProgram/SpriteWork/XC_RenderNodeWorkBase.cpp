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

BOOL XC_RenderNodeWorkBase::HasRenderNode() { return XC_ASSERT(m_pRenderNodeObj); }

D3DXVECTOR3 XC_RenderNodeWorkBase::TakeDue(const D3DXVECTOR3& vWhole, float fProgress, D3DXVECTOR3* pApplied) {
  const D3DXVECTOR3 vDue = vWhole * fProgress - *pApplied;
  *pApplied += vDue;
  return vDue;
}
