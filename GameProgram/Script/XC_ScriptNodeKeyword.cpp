/*
 * Implements the keywords that read the scene of the script being evaluated. Each one first finds
 * that script by casting the analyzer to XC_ScriptCommand, then reads its operands, looks the
 * named object up in the script's resource with FindRenderNode and returns one value taken from
 * it. ScreenToWorld instead goes to the world camera of the script's render environment and casts
 * a line of sight through a point of the fixed 800 x 600 screen.
 */
#include "GameProgram/Script/XC_ScriptNodeKeyword.h"

#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Painter/XC_EnvironmentOfRender.h"
#include "GameProgram/RenderingObject/XC_Person.h"
#include "GameProgram/Script/XC_Script.h"
#include "GameProgram/Script/XC_ScriptCommand.h"

namespace {

// The fixed screen every script's screen points are given on.
constexpr float XD_ScreenWidth = 800.0f;
constexpr float XD_ScreenHeight = 600.0f;

// Which world value of a node a keyword returns; NodeValue maps each one to a getter.
enum XE_NodeValue { NV_Position, NV_Rotation, NV_Scale };

// The script of the command object evaluating; null for a plain analyzer, reported as the failed
// check when bNamedCheck, else without text.
XC_Script* CurrentScript(XC_ScriptParameterAnalyzer* pParameterObj, bool bNamedCheck) {
  auto* pCommandObj = dynamic_cast<XC_ScriptCommand*>(pParameterObj);
  // With bNamedCheck the XC_ASSERT itself reports the failed cast; otherwise the plain branch
  // reports it.
  if (bNamedCheck ? !XC_ASSERT(pCommandObj) : !pCommandObj) {
    if (!bNamedCheck) XC_REPORT(nullptr);
    return nullptr;
  }
  XC_Script* pScriptObj = pCommandObj->GetScriptObj();
  // A command object whose script is null also gives null, with an assertion.
  return XC_ASSERT(pScriptObj) ? pScriptObj : nullptr;
}

// The facing of the person the operand names, by the getter.
HRESULT PersonDirection(XC_ScriptParameterAnalyzer* pParameterObj, XC_Strtok* pStrtok, LONG* pResult,
                        const char* szFunction, DWORD (XC_Performer::*pfnDirection)()) {
  XC_Script* pScriptObj = CurrentScript(pParameterObj, false);
  // A missing script fails before the name is read, so the name token is not taken off the list.
  if (!pScriptObj) return E_FAIL;
  XC_String strName;
  if (FAILED(pParameterObj->AnalyzeString(pStrtok, &strName))) return E_FAIL;
  // The node is found by name in the script's resource; a node that is not an XC_Person counts as
  // not found.
  auto* pPerson = dynamic_cast<XC_Person*>(pScriptObj->GetScriptResource()->FindRenderNode(strName.c_str()));
  if (!pPerson) {
    XC_REPORT(Com_FormatString("%s Error , Can't Find %s", szFunction, strName.c_str()));
    return E_FAIL;
  }
  *pResult = static_cast<LONG>((pPerson->*pfnDirection)());
  return S_OK;
}

// The node's name (and, when asked, the kind); a failed operand is reported.
bool ReadNodeOperands(XC_ScriptParameterAnalyzer* pParameterObj, XC_Strtok* pStrtok, XC_String* pstrName,
                      XC_String* pstrKind) {
  // The kind is read only when pstrKind is given, after the name; either failure gives the same
  // report.
  if (SUCCEEDED(pParameterObj->AnalyzeString(pStrtok, pstrName)) &&
      (!pstrKind || SUCCEEDED(pParameterObj->AnalyzeString(pStrtok, pstrKind)))) {
    return true;
  }
  XC_REPORT("Get XYZ From RenderNode Error");
  return false;
}

XC_RenderNode* FindNode(XC_Script* pScriptObj, const XC_String& strName) {
  XC_RenderNode* pRenderNode = pScriptObj->GetScriptResource()->FindRenderNode(strName.c_str());
  if (!pRenderNode) XC_REPORT(Com_FormatString("Get XYZ From RenderNode Error , Can't Find %s", strName.c_str()));
  return pRenderNode;
}

D3DXVECTOR3 NodeValue(XC_RenderNode* pRenderNode, XE_NodeValue eValue) {
  D3DXVECTOR3 vRotation;
  switch (eValue) {
    case NV_Rotation:
      // GetWorldRotation fills vRotation, and the pointer it returns is dereferenced at once.
      return *pRenderNode->GetWorldRotation(&vRotation);
    case NV_Scale:
      return pRenderNode->GetWorldScale();
    case NV_Position:
      break;
  }
  // NV_Position, and any value outside the enum, returns the node's GetPosition.
  return pRenderNode->GetPosition();
}

// The world value of the node the operand names.
HRESULT NodeTransform(XC_ScriptParameterAnalyzer* pParameterObj, XC_Strtok* pStrtok, D3DXVECTOR3* pResult,
                      XE_NodeValue eValue) {
  // Unlike RenderNode and the person keywords, the transform keywords report a missing command
  // object as a failed check.
  XC_Script* pScriptObj = CurrentScript(pParameterObj, true);
  XC_String strName;
  // The script is checked before the name is read, so no operand is taken when it is missing.
  if (!pScriptObj || !ReadNodeOperands(pParameterObj, pStrtok, &strName, nullptr)) return E_FAIL;
  XC_RenderNode* pRenderNode = FindNode(pScriptObj, strName);
  if (!pRenderNode) return E_FAIL;
  *pResult = NodeValue(pRenderNode, eValue);
  return S_OK;
}

}  // namespace

void XC_ScriptNodeKeyword::Register(XC_ScriptParameterAnalyzer::KeywordMap<LONG>* pLONGMap,
                                    XC_ScriptParameterAnalyzer::KeywordMap<D3DXVECTOR3>* pXYZMap) {
  (*pLONGMap)["#PersonAbsoluteDirection"] = &PersonAbsoluteDirection;
  (*pLONGMap)["#PersonRelativeDirection"] = &PersonRelativeDirection;
  (*pXYZMap)["#RenderNode"] = &RenderNode;
  (*pXYZMap)["#GetPosition"] = &GetPosition;
  (*pXYZMap)["#GetRotation"] = &GetRotation;
  (*pXYZMap)["#GetScale"] = &GetScale;
  (*pXYZMap)["#ScreenToWorld"] = &ScreenToWorld;
}

HRESULT XC_ScriptNodeKeyword::PersonAbsoluteDirection(XC_ScriptParameterAnalyzer* pParameterObj, XC_Strtok* pStrtok,
                                                      LONG* pResult) {
  return PersonDirection(pParameterObj, pStrtok, pResult, "PersonAbsoluteDirection", &XC_Performer::GetFaceDirection);
}

HRESULT XC_ScriptNodeKeyword::PersonRelativeDirection(XC_ScriptParameterAnalyzer* pParameterObj, XC_Strtok* pStrtok,
                                                      LONG* pResult) {
  // The function name only labels the report when the person is not found.
  return PersonDirection(pParameterObj, pStrtok, pResult, "PersonRelativeDirection", &XC_Performer::GetViewDirection);
}

HRESULT XC_ScriptNodeKeyword::RenderNode(XC_ScriptParameterAnalyzer* pParameterObj, XC_Strtok* pStrtok,
                                         D3DXVECTOR3* pResult) {
  static const struct {
    const char* szKind;
    XE_NodeValue eValue;
  } s_Kinds[] = {{"Position", NV_Position}, {"Rotation", NV_Rotation}, {"Scale", NV_Scale}};
  XC_Script* pScriptObj = CurrentScript(pParameterObj, false);
  XC_String strName;
  XC_String strKind;
  if (!pScriptObj || !ReadNodeOperands(pParameterObj, pStrtok, &strName, &strKind)) return E_FAIL;
  XC_RenderNode* pRenderNode = FindNode(pScriptObj, strName);
  if (!pRenderNode) return E_FAIL;
  // The node is looked up before the kind is checked, so an unknown node is reported even when the
  // kind is also wrong.
  for (const auto& Kind : s_Kinds) {
    if (strKind == Kind.szKind) {
      *pResult = NodeValue(pRenderNode, Kind.eValue);
      return S_OK;
    }
  }
  // A kind equal to none of the three names fails here, after the node was found.
  XC_REPORT("Get XYZ From RenderNode Error , Check <Type>");
  return E_FAIL;
}

HRESULT XC_ScriptNodeKeyword::GetPosition(XC_ScriptParameterAnalyzer* pParameterObj, XC_Strtok* pStrtok,
                                          D3DXVECTOR3* pResult) {
  return NodeTransform(pParameterObj, pStrtok, pResult, NV_Position);
}

HRESULT XC_ScriptNodeKeyword::GetRotation(XC_ScriptParameterAnalyzer* pParameterObj, XC_Strtok* pStrtok,
                                          D3DXVECTOR3* pResult) {
  return NodeTransform(pParameterObj, pStrtok, pResult, NV_Rotation);
}

HRESULT XC_ScriptNodeKeyword::GetScale(XC_ScriptParameterAnalyzer* pParameterObj, XC_Strtok* pStrtok,
                                       D3DXVECTOR3* pResult) {
  return NodeTransform(pParameterObj, pStrtok, pResult, NV_Scale);
}

HRESULT XC_ScriptNodeKeyword::ScreenToWorld(XC_ScriptParameterAnalyzer* pParameterObj, XC_Strtok* pStrtok,
                                            D3DXVECTOR3* pResult) {
  XC_Script* pScriptObj = CurrentScript(pParameterObj, true);
  XC_EnvironmentOfRender* pEnvironment = pScriptObj ? pScriptObj->GetEnvironmentOfRender() : nullptr;
  XC_CameraMan* pCameraMan = pEnvironment ? pEnvironment->GetWorldCameraMan() : nullptr;
  // A missing command object, script, render environment or world camera fails before any operand
  // is read.
  if (!pCameraMan) return E_FAIL;
  float fX = 0.0f;
  float fY = 0.0f;
  D3DXVECTOR3 vReference(0.0f, 0.0f, 0.0f);
  if (FAILED(pParameterObj->AnalyzeFLOAT(pStrtok, &fX)) || FAILED(pParameterObj->AnalyzeFLOAT(pStrtok, &fY)) ||
      FAILED(pParameterObj->AnalyzeXYZ(pStrtok, &vReference))) {
    return E_FAIL;
  }
  const D3DXMATRIX& matProjection = *pCameraMan->GetProjectionMatrix();
  // Screen x in [0, 800] maps to [-1, 1] and y is flipped; dividing by _11 and _22 undoes the
  // projection's scale, giving a view-space direction at depth 1, so the centre (400, 300) gives
  // (0, 0, 1).
  const D3DXVECTOR3 vView((2.0f * fX / XD_ScreenWidth - 1.0f) / matProjection._11,
                          -(2.0f * fY / XD_ScreenHeight - 1.0f) / matProjection._22, 1.0f);
  D3DXMATRIX matInverseView;
  // Inverting the view matrix gives the camera-to-world transform used for both the direction and
  // the eye below.
  D3DXMatrixInverse(&matInverseView, nullptr, pCameraMan->GetViewMatrix());
  D3DXVECTOR3 vDirection;
  // TransformNormal ignores the translation, so only the direction is carried into world space
  // before it is normalized.
  D3DXVec3TransformNormal(&vDirection, &vView, &matInverseView);
  D3DXVec3Normalize(&vDirection, &vDirection);
  // The distance is measured from vEye of the current camera data, and the result lies that far
  // along the line of sight: a reference 10 units away puts the result 10 units out.
  const D3DXVECTOR3 vToReference = vReference - pCameraMan->GetCurrentCameraData()->vEye;
  // Row four of the inverse view holds the camera's world position, where the line of sight
  // starts.
  const D3DXVECTOR3 vEye(matInverseView._41, matInverseView._42, matInverseView._43);
  *pResult = vEye + vDirection * D3DXVec3Length(&vToReference);
  return S_OK;
}
