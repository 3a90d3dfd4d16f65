/*
 * Builds an effect from a text tree: state sections go to the block's loaders, while animated
 * items are made here, filled from the section's leaves and handed to the block through
 * AddSetState, which owns them from then on. Angle leaves are read in degrees and stored in
 * radians. Any failing or unknown section calls Clear and fails the load.
 */
#include "GameProgram/Effect/XC_Effect.h"

#include <cstring>
#include <new>

#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_TextNode.h"
#include "GameProgram/Effect/XC_Effect_Sky.h"
#include "GameProgram/Effect/XC_Effect_VisibleAngle.h"
#include "GameProgram/Effect/XC_TextureEffect_ChangeUV.h"
#include "GameProgram/Effect/XC_TextureEffect_CubicEnvironmentMap.h"
#include "GameProgram/Effect/XC_TextureEffect_ProjectiveTexturing.h"

// Uses the camera man active at call time; without one the failure is reported and 0 comes back,
// so dependent items act as if the yaw were 0.
float XC_Effect::GetActiveCameraYaw() {
  XC_CameraMan* pCameraMan = XC_CameraMan::GetActiveCameraMan();
  if (!XC_ASSERT(pCameraMan)) return 0.0f;
  return pCameraMan->GetCurrentCameraData()->fYaw;
}

HRESULT XC_Effect::Load(XC_TextNode* pTNode) {
  if (!XC_ASSERT(pTNode)) return E_FAIL;
  for (int i = 0; i < pTNode->GetChildNodeCount(); ++i) {
    XC_TextNode* pTNodeItem = pTNode->GetChildNode(i);
    // A nameless child counts as an empty name, which matches no branch and so fails the load.
    const char* szName = pTNodeItem->GetName() ? pTNodeItem->GetName() : "";
    HRESULT hr = E_FAIL;
    if (SectionLoader pLoader = FindSectionLoader(szName)) {
      hr = (this->*pLoader)(pTNodeItem);
    } else if (strcmp(szName, "[TextureSpecialEffect]") == 0) {
      hr = LoadTextureSpecialEffect(pTNodeItem);
    } else if (strcmp(szName, "[VisibleAngle]") == 0) {
      hr = LoadVisibleAngle(pTNodeItem);
    } else if (strcmp(szName, "[Sky]") == 0) {
      hr = LoadSky(pTNodeItem);
    } else {
      // Reporting does not skip the section: hr is still E_FAIL, so the check below clears the
      // effect.
      XC_REPORT(Com_FormatString("Unknow EffectType \"%s\"", szName));
    }
    if (FAILED(hr)) {
      Clear();
      XC_REPORT(Com_FormatString("Effect Load Error , Node = \"%s\"", szName));
      return E_FAIL;
    }
  }
  return S_OK;
}

bool XC_Effect::ReadStage(XC_TextNode* pTNode, DWORD* pdwStage) {
  *pdwStage = pTNode->GetLeafDword("dwStage", 0);
  // The stage is stored even when out of range; with XD_TextureStageMax at 2 only stages 0 and 1
  // pass, and a missing leaf gives 0.
  return XC_ASSERT(*pdwStage < XD_TextureStageMax);
}

HRESULT XC_Effect::LoadTextureSpecialEffect(XC_TextNode* pTNode) {
  if (!XC_ASSERT(pTNode)) return E_FAIL;
  const char* lpctstrType = pTNode->GetLeafStr("Type", nullptr);
  if (!XC_ASSERT(lpctstrType)) return E_FAIL;
  if (strcmp(lpctstrType, "CheageUV") == 0) return LoadChangeUV(pTNode);
  if (strcmp(lpctstrType, "CubicEnvironmentMap") == 0) {
    return LoadGenerateUV(new (std::nothrow) XC_TextureSpecialEffect_CubicEnvironmentMap, pTNode);
  }
  if (strcmp(lpctstrType, "ProjectiveTexturing") == 0) {
    return LoadGenerateUV(new (std::nothrow) XC_TextureSpecialEffect_ProjectiveTexturing, pTNode);
  }
  XC_REPORT(Com_FormatString("Unknow TextureSpecialEffect Type \"%s\"", lpctstrType));
  return E_FAIL;
}

HRESULT XC_Effect::LoadGenerateUV(XC_TextureSpecialEffect_GenerateUV* pGenerateUVObj, XC_TextNode* pTNode) {
  if (!XC_ASSERT(pGenerateUVObj)) return E_OUTOFMEMORY;
  // Only AddSetState takes ownership, so on a bad stage the new item is deleted here.
  if (!ReadStage(pTNode, &pGenerateUVObj->dwStage)) {
    delete pGenerateUVObj;
    return E_FAIL;
  }
  return AddSetState(pGenerateUVObj);
}

HRESULT XC_Effect::LoadChangeUV(XC_TextNode* pTNode) {
  DWORD dwStage = 0;
  // Checked before allocating, so a bad stage leaves nothing to free.
  if (!ReadStage(pTNode, &dwStage)) return E_FAIL;
  auto* pChangeUVObj = new (std::nothrow) XC_TextureSpecialEffect_ChangeUV;
  if (!XC_ASSERT(pChangeUVObj)) return E_OUTOFMEMORY;
  pChangeUVObj->dwStage = dwStage;
  pChangeUVObj->m_fdeltaU = pTNode->GetLeafFloat("fDeltaU", 0.0f);
  pChangeUVObj->m_fdeltaV = pTNode->GetLeafFloat("fDeltaV", 0.0f);
  // Angle rates are read in degrees per second; offsets, radius, rates and centre stay as written,
  // the centre defaulting to the texture's middle.
  pChangeUVObj->m_fRotateUV_Angle = pTNode->GetLeafFloat("fRotateUV_Angle", 0.0f) * XD_DegreeToRadian;
  pChangeUVObj->fRotateUV_Radius = pTNode->GetLeafFloat("fRotateUV_Radius", 0.0f);
  pChangeUVObj->fRotateUV_RateU = pTNode->GetLeafFloat("fRotateUV_RateU", 1.0f);
  pChangeUVObj->fRotateUV_RateV = pTNode->GetLeafFloat("fRotateUV_RateV", 1.0f);
  pChangeUVObj->m_fRotateTexture_Angle = pTNode->GetLeafFloat("fRotateTexture_Angle", 0.0f) * XD_DegreeToRadian;
  pChangeUVObj->fRotateTexture_CenterX = pTNode->GetLeafFloat("fRotateTexture_CenterX", 0.5f);
  pChangeUVObj->fRotateTexture_CenterY = pTNode->GetLeafFloat("fRotateTexture_CenterY", 0.5f);
  return AddSetState(pChangeUVObj);
}

HRESULT XC_Effect::LoadVisibleAngle(XC_TextNode* pTNode) {
  auto* pEffectObj = new (std::nothrow) XC_Effect_VisibleAngle;
  if (!XC_ASSERT(pEffectObj)) return E_OUTOFMEMORY;
  pEffectObj->fDirect = pTNode->GetLeafFloat("fDirect", 0.0f) * XD_DegreeToRadian;
  // fAngle is the full width of the range: fAngle 90 gives a half angle of 45 degrees, about 0.785
  // radians.
  pEffectObj->m_fHalfAngle = pTNode->GetLeafFloat("fAngle", 0.0f) * XD_DegreeToRadian * 0.5f;
  return AddSetState(pEffectObj);
}

HRESULT XC_Effect::LoadSky(XC_TextNode* pTNode) {
  auto* pEffectObj = new (std::nothrow) XC_Effect_Sky;
  if (!XC_ASSERT(pEffectObj)) return E_OUTOFMEMORY;
  // fRotateFollowCamera is a factor, not an angle, so it is not converted.
  pEffectObj->fRotateFollowCamera = pTNode->GetLeafFloat("fRotateFollowCamera", 0.0f);
  pEffectObj->fRotateAngleOneself = pTNode->GetLeafFloat("fRotateAngleOneself", 0.0f) * XD_DegreeToRadian;
  return AddSetState(pEffectObj);
}
