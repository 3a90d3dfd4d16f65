// The base of the timed works that change a scene-graph node.  The node is borrowed and must
// outlive the work.
#pragma once

#include "GameProgram/D3DCommon/XC_RenderNode.h"
#include "GameProgram/Sprite/XC_SpriteWorkBase.h"

class XC_RenderNodeWorkBase : public XC_SpriteWorkBase {
public:
  // Null is reported: 0, the target stays unset.
  virtual BOOL SetRenderNode(XC_RenderNode* pRenderNodeObj);

protected:
  // Reports a missing target; TRUE when there is one.  Inline: every step of every node work asks.
  BOOL HasRenderNode() { return m_pRenderNodeObj ? TRUE : ReportNoRenderNode(); }
  // The part of a whole change due at the progress and not yet applied; counts it as applied.
  static D3DXVECTOR3 TakeDue(const D3DXVECTOR3& vWhole, float fProgress, D3DXVECTOR3* pApplied) {
    const D3DXVECTOR3 vDue = vWhole * fProgress - *pApplied;
    *pApplied += vDue;
    return vDue;
  }

  XC_RenderNode* m_pRenderNodeObj = nullptr;

private:
  BOOL ReportNoRenderNode();
};
