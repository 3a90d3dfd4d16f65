// The after-image trail: while the work runs it takes still copies of a moving rendering object at a
// fixed rate, leaves them where the object was and fades each from a start to an end colour over its
// life time.  The work's own state block is merged into every copy, so a trail can blend on its own.
#pragma once

#include <list>
#include <memory>

#include "GameProgram/D3DCommon/XC_RenderNode.h"
#include "GameProgram/DirectState/XC_SetDirectState.h"
#include "GameProgram/RenderingObject/XC_RenderingObject.h"
#include "GameProgram/Sprite/XC_SpriteWorkBase.h"

class XC_ResidualImage : public XC_SpriteWorkBase {
public:
  XC_ResidualImage() = default;
  // Deletes every copy still alive; the link node leaves the target.
  ~XC_ResidualImage() override = default;

  DWORD UpdateWork(float fElapsedTime) override;
  // Hangs the link node under the target; null is reported: 0.
  virtual BOOL SetTargetRenderingObject(XC_RenderingObject* pTargetRenderingObject);
  // Takes a copy when the sampling accumulator reaches 1 (at most one a frame).
  virtual void AddResidualImage(float fElapsedTime);
  // Ages and fades the copies; deletes those past their life time.
  virtual void UpdateResidualImage(float fElapsedTime);

  DWORD GetResidualImageCount() const { return static_cast<DWORD>(m_ResidualImageList.size()); }
  // The copies, oldest first.
  XC_RenderingObject* GetResidualImage(DWORD dwIndex);

  BOOL bWaitEveryResidualImageDeath = TRUE;
  float fLifeTime = 0.0f;
  float fSamplingFrequency = 0.0f;
  DWORD dwColorStart = 0xFFFFFFFF;
  DWORD dwColorEnd = 0x00FFFFFF;
  XC_SetDirectState m_SetDirectState;

private:
  struct XS_ResidualImage {
    std::unique_ptr<XC_RenderingObject> pRenderingObject;
    float fAge;
  };

  // A still copy of the target standing where the target stands in the world.
  std::unique_ptr<XC_RenderingObject> MakeResidualImage();

  XC_RenderNode m_LinkNode;
  XC_RenderingObject* m_pTargetRenderingObject = nullptr;
  float m_fSampling = 0.0f;
  std::list<XS_ResidualImage> m_ResidualImageList;
};
