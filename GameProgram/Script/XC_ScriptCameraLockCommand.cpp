/*
 * Registers five commands that act on the world camera of the current script's render environment.
 * Each handler reads its keys, finds the camera through WorldCamera, sets it and never builds a
 * work. Each returns S_OK even when the environment or camera is missing, because the assertions
 * only report the miss. The follow commands resolve "FollowTarget" before looking up the camera,
 * so a name that finds no node hands the camera null.
 */
#include "GameProgram/Script/XC_ScriptCameraLockCommand.h"

#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Painter/XC_EnvironmentOfRender.h"
#include "GameProgram/Script/XC_ScriptTarget.h"

namespace {

// The world camera of the current script's render environment.
XC_CameraMan* WorldCamera(XC_ScriptCommand* pCommandObj) {
  // A missing environment is reported by the assertion and gives null, so the handlers skip the
  // camera and still return S_OK.
  XC_EnvironmentOfRender* pEnvironmentOfRender = XC_ScriptTarget::CurrentEnvironment(pCommandObj);
  if (!XC_ASSERT(pEnvironmentOfRender)) return nullptr;
  XC_CameraMan* pCameraMan = pEnvironmentOfRender->GetWorldCameraMan();
  XC_ASSERT(pCameraMan);
  return pCameraMan;
}

// The node of "FollowTarget"; null ends the follow.
XC_RenderNode* FollowTarget(XC_ScriptCommand* pCommandObj) {
  const XC_String strTarget = pCommandObj->GetParameterString("FollowTarget", "");
  // An empty key and "None" end the follow without any report, while an unknown name is looked up,
  // reported by the assertion below and still returns null.
  if (strTarget.empty() || strTarget == "None") return nullptr;
  XC_RenderNode* pRenderNode = XC_ScriptTarget::FindRenderNodeNamed(pCommandObj, strTarget.c_str());
  XC_ASSERT(pRenderNode);
  return pRenderNode;
}

}  // namespace

void XC_ScriptCameraLockCommand::Register(std::map<XC_String, XC_ScriptCommand::CommandHandler, std::less<>>* pCommandMap) {
  (*pCommandMap)["CameraLookAtLock"] = CameraLookAtLock;
  (*pCommandMap)["CameraEyeLock"] = CameraEyeLock;
  (*pCommandMap)["CameraLookAtFollow"] = CameraLookAtFollow;
  (*pCommandMap)["CameraEyeFollow"] = CameraEyeFollow;
  (*pCommandMap)["SoftenCamera"] = SoftenCamera;
}

HRESULT XC_ScriptCameraLockCommand::CameraLookAtLock(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*&) {
  const BOOL bLock = pCommandObj->GetParameterBOOL("bLock", FALSE);
  // The BOOL is turned into a bool by comparing with FALSE, so any nonzero value, such as 2,
  // locks.
  if (XC_CameraMan* pCameraMan = WorldCamera(pCommandObj)) pCameraMan->SetLookAtLock(bLock != FALSE);
  return S_OK;
}

HRESULT XC_ScriptCameraLockCommand::CameraEyeLock(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*&) {
  const BOOL bLock = pCommandObj->GetParameterBOOL("bLock", FALSE);
  if (XC_CameraMan* pCameraMan = WorldCamera(pCommandObj)) pCameraMan->SetEyeLock(bLock != FALSE);
  return S_OK;
}

HRESULT XC_ScriptCameraLockCommand::CameraLookAtFollow(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*&) {
  XC_RenderNode* pRenderNode = FollowTarget(pCommandObj);
  if (XC_CameraMan* pCameraMan = WorldCamera(pCommandObj)) pCameraMan->SetLookAtFollow(pRenderNode);
  return S_OK;
}

HRESULT XC_ScriptCameraLockCommand::CameraEyeFollow(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*&) {
  XC_RenderNode* pRenderNode = FollowTarget(pCommandObj);
  if (XC_CameraMan* pCameraMan = WorldCamera(pCommandObj)) pCameraMan->SetEyeFollow(pRenderNode);
  return S_OK;
}

HRESULT XC_ScriptCameraLockCommand::SoftenCamera(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*&) {
  const BOOL bEnable = pCommandObj->GetParameterBOOL("bEnable", FALSE);
  if (XC_CameraMan* pCameraMan = WorldCamera(pCommandObj)) {
    // The same BOOL goes unconverted to both setters, so movement and rotation are always eased or
    // not eased together.
    pCameraMan->SetSmoothMoveEnable(bEnable);
    pCameraMan->SetSmoothRotateEnable(bEnable);
  }
  return S_OK;
}
