// An effect: a state block that is also a named, shared resource, loaded from an effect file
// holding the state sections plus animated items (texture-coordinate animation and generation,
// fading by viewing direction, a scrolling sky).
#pragma once

#include "GameProgram/DirectState/XC_SetDirectState.h"
#include "GameProgram/Resource/XC_ResourceManager.h"

class XC_Effect : public XC_SetDirectState, public XC_Resource {
public:
  XC_Effect() = default;

  // Unlike a plain block, any failing or unknown section fails the whole effect and clears it.
  HRESULT Load(XC_TextNode* pTNode) override;
  virtual HRESULT LoadTextureSpecialEffect(XC_TextNode* pTNode);

  // The current yaw of the camera whose matrices the device holds; 0, reported, without one.
  static float GetActiveCameraYaw();

private:
  HRESULT LoadChangeUV(XC_TextNode* pTNode);
  HRESULT LoadVisibleAngle(XC_TextNode* pTNode);
  HRESULT LoadSky(XC_TextNode* pTNode);
  // The stage leaf of a texture item, within the stages the shadow keeps.
  static bool ReadStage(XC_TextNode* pTNode, DWORD* pdwStage);
};
