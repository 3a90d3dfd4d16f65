/*
 * Script command handlers for the cameras and the world light manager, registered by name into the
 * command map. Each handler reads its parameters from the command object and builds a work. It
 * binds the work to the camera or light manager of the current render environment and hands
 * ownership out through rpSpriteWorkObj. Script angles arrive in degrees and are stored in
 * radians.
 */
#include "GameProgram/Script/XC_ScriptCameraCommand.h"

#include <cmath>

#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Painter/XC_EnvironmentOfRender.h"
#include "GameProgram/Script/XC_ScriptTarget.h"
#include "GameProgram/SpriteWork/XC_CameraManWork_Control.h"
#include "GameProgram/SpriteWork/XC_CameraManWork_ShakeCamera.h"
#include "GameProgram/SpriteWork/XC_LightManWork_BrightnessControl.h"

namespace {

// A camera nearer than this to the wanted yaw is not turned.
constexpr float XD_SameYaw = 0.001f;

// The camera "Object" names.
XC_CameraMan* FindCamera(XC_ScriptCommand* pCommandObj) {
  const XC_String strObject = pCommandObj->GetParameterString("Object", "");
  XC_EnvironmentOfRender* pEnvironment = XC_ScriptTarget::CurrentEnvironment(pCommandObj);
  if (!pEnvironment) return nullptr;
  // Any name other than "ScreenCamera", a missing one included, picks the world camera.
  return strObject == "ScreenCamera" ? pEnvironment->GetScreenCameraMan() : pEnvironment->GetWorldCameraMan();
}

// Into [0, 2pi], by whole turns; a yaw that is not finite stays as it is.
float WrapYaw(float fYaw) {
  // Example: -pi/2 becomes 3pi/2 and 5pi becomes pi, while values already in range are returned
  // untouched.
  if ((fYaw >= 0.0f && fYaw <= XD_2PI) || !std::isfinite(fYaw)) return fYaw;
  fYaw = std::fmod(fYaw, XD_2PI);
  return fYaw < 0.0f ? fYaw + XD_2PI : fYaw;
}

}  // namespace

// Registering again under the same name replaces the earlier handler.
void XC_ScriptCameraCommand::Register(std::map<XC_String, XC_ScriptCommand::CommandHandler, std::less<>>* pCommandMap) {
  (*pCommandMap)["CameraControl"] = CameraControl;
  (*pCommandMap)["ShakeCamera"] = ShakeCamera;
  (*pCommandMap)["CameraReferRenderNode"] = CameraReferRenderNode;
  (*pCommandMap)["LightManBrightnessControl"] = LightManBrightnessControl;
}

HRESULT XC_ScriptCameraCommand::CameraControl(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj) {
  auto pWork = std::make_unique<XC_CameraManWork_Control>();
  // Missing flags fall back to FALSE and missing amounts to 0.
  pWork->m_bAbsPos = pCommandObj->GetParameterBOOL("bAbsPos", FALSE);
  pWork->m_bAbsYaw = pCommandObj->GetParameterBOOL("bAbsYaw", FALSE);
  pWork->m_bAbsPitch = pCommandObj->GetParameterBOOL("bAbsPitch", FALSE);
  pWork->m_bAbsZoom = pCommandObj->GetParameterBOOL("bAbsZoom", FALSE);
  pWork->m_xyzPosition = pCommandObj->GetParameterXYZ("xyzPosition");
  // Yaw and pitch are converted from degrees to radians; zoom is taken as it stands.
  pWork->m_fYaw = pCommandObj->GetParameterFLOAT("fYaw", 0.0f) * XD_DegreeToRadian;
  pWork->m_fPitch = pCommandObj->GetParameterFLOAT("fPitch", 0.0f) * XD_DegreeToRadian;
  pWork->m_fZoom = pCommandObj->GetParameterFLOAT("fZoom", 0.0f);
  // Without an environment the work gets a null camera, and the handler still returns S_OK.
  pWork->SetCameraMan(FindCamera(pCommandObj));
  rpSpriteWorkObj = pWork.release();
  return S_OK;
}

HRESULT XC_ScriptCameraCommand::ShakeCamera(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj) {
  auto pWork = std::make_unique<XC_CameraManWork_ShakeCamera>();
  XC_CameraManWork_ShakeCamera& Work = *pWork;
  // The table pairs each key with the field it fills, so all eight are read the same way with a
  // default of 0.
  const struct {
    const char* szKey;
    float* pfValue;
  } Keys[] = {
      {"fVerticalShakeFrequency1", &Work.m_fVerticalShakeFrequency1},
      {"fVerticalShakeFrequency2", &Work.m_fVerticalShakeFrequency2},
      {"fVerticalShakeRange1", &Work.m_fVerticalShakeRange1},
      {"fVerticalShakeRange2", &Work.m_fVerticalShakeRange2},
      {"fHorizontalShakeFrequency1", &Work.m_fHorizontalShakeFrequency1},
      {"fHorizontalShakeFrequency2", &Work.m_fHorizontalShakeFrequency2},
      {"fHorizontalShakeRange1", &Work.m_fHorizontalShakeRange1},
      {"fHorizontalShakeRange2", &Work.m_fHorizontalShakeRange2},
  };
  for (const auto& Key : Keys) *Key.pfValue = pCommandObj->GetParameterFLOAT(Key.szKey, 0.0f);
  Work.SetCameraMan(FindCamera(pCommandObj));
  rpSpriteWorkObj = pWork.release();
  return S_OK;
}

float XC_ScriptCameraCommand::GetReferYaw(float fNodeYaw, DWORD dwRelativeDirection) {
  // The entries are 0, 90, 180 and 270 degrees in radians.
  static const float s_fSideYaw[] = {0.0f, XD_PI_2, XD_PI, 4.712389f};
  // Directions of 4 and above leave the node's yaw as it is.
  if (dwRelativeDirection < 4) fNodeYaw -= s_fSideYaw[dwRelativeDirection];
  // Quadrant q gives q times 90 degrees less 45, so the camera faces a diagonal; for example,
  // quadrant 1 gives 45 degrees.
  return static_cast<float>(Com_AngleToQuadrant(fNodeYaw)) * XD_PI_2 - XD_PI_4;
}

HRESULT XC_ScriptCameraCommand::CameraReferRenderNode(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj) {
  XC_EnvironmentOfRender* pEnvironment = XC_ScriptTarget::CurrentEnvironment(pCommandObj);
  XC_CameraMan* pCameraMan = pEnvironment ? pEnvironment->GetWorldCameraMan() : nullptr;
  XC_RenderNode* pRenderNode = XC_ScriptTarget::FindRenderNode(pCommandObj, "ReferRenderNode");
  // Without the world camera or the named node, the action fails.
  if (!pCameraMan || !pRenderNode) return E_FAIL;
  const DWORD dwRelativeDirection = pCommandObj->GetParameterDWORD("dwRelativeDirection", 0);
  float fRotateSpeed = pCommandObj->GetParameterFLOAT("fRotateSpeed", 0.0f);
  // Speeds of 1 or less, and NaN, become 1 degree; the negated test is what catches NaN.
  if (!(fRotateSpeed > 1.0f)) fRotateSpeed = 1.0f;
  fRotateSpeed *= XD_DegreeToRadian;

  D3DXVECTOR3 vNodeRotation;
  const float fTargetYaw = GetReferYaw(pRenderNode->GetWorldRotation(&vNodeRotation)->y, dwRelativeDirection);
  const float fCameraYaw = WrapYaw(pCameraMan->GetTargetCameraData()->fYaw);
  // A camera already within XD_SameYaw of the target gives S_OK and no work.
  if (std::fabs(fCameraYaw - fTargetYaw) < XD_SameYaw) return S_OK;
  // The turn time is the angle still to go divided by the speed; for example, a 90-degree delta at
  // 30 degrees gives 3.
  const float fTime = std::fabs(Com_AngleDelta(fCameraYaw, fTargetYaw)) / fRotateSpeed;

  auto pWork = std::make_unique<XC_CameraManWork_Control>();
  // Only yaw is set, as an absolute value; every other field keeps the work's defaults.
  pWork->m_bAbsYaw = TRUE;
  pWork->m_fYaw = fTargetYaw;
  pWork->SetCameraMan(pCameraMan);
  // The dispatcher reads "fWorkTime" after this handler: the turn's time becomes the work's.
  pCommandObj->GetTextNodeObj()->SetLeaf("fWorkTime", fTime);
  rpSpriteWorkObj = pWork.release();
  return S_OK;
}

HRESULT XC_ScriptCameraCommand::LightManBrightnessControl(XC_ScriptCommand* pCommandObj,
                                                          XC_SpriteWorkBase*& rpSpriteWorkObj) {
  XC_EnvironmentOfRender* pEnvironment = XC_ScriptTarget::CurrentEnvironment(pCommandObj);
  // BindWork gets the light manager and its setter; when it gives no work, the action fails.
  auto pWork = XC_ScriptTarget::BindWork<XC_LightManWork_BrightnessControl>(
      pEnvironment ? pEnvironment->GetWorldLightMan() : nullptr, &XC_LightManWork_BrightnessControl::SetLightMan);
  if (!pWork) return E_FAIL;
  // Missing parameters give a brightness of 0 and a relative change.
  pWork->m_fBrightnessControl = pCommandObj->GetParameterFLOAT("fBrightnessControl", 0.0f);
  pWork->m_bAbsBrightness = pCommandObj->GetParameterBOOL("bAbsBrightness", FALSE);
  rpSpriteWorkObj = pWork.release();
  return S_OK;
}
