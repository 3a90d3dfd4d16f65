/*
 * Keeps a scene's ground as named X-file rendering objects, each built from a text line of an
 * X-file name and an optional effect name. The whole line becomes the object's name, so it is both
 * the key for DelMesh and the form that SaveEarth writes. LoadEarth clears the scene and re-adds
 * each saved leaf through AddMesh.
 */
#include "GameProgram/Scene/XC_Earth.h"

#include <cstdio>
#include <cstring>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_TextLeaf.h"
#include "GameProgram/Common/XC_TextNode.h"
#include "GameProgram/Effect/XC_Effect.h"
#include "GameProgram/Effect/XC_EffectManager.h"
#include "GameProgram/RenderingObject/XC_RenderXFile.h"
#include "GameProgram/Resource/XC_XFileManager.h"

BOOL XC_Earth::AddMesh(const char* szMeshLine) {
  if (!XC_ASSERT(szMeshLine) || !XC_ASSERT(g_pXFileManager)) return FALSE;
  char szXFileName[256] = "";
  char szEffectName[256] = "";
  // %255s stops at whitespace: "Rock.x Glow.fx" gives two fields and "Rock.x" gives one, and only
  // two fields apply an effect.
  const int iScNum = std::sscanf(szMeshLine, "%255s %255s", szXFileName, szEffectName);
  if (!XC_ASSERT(iScNum > 0) || !XC_ASSERT(strlen(szXFileName)>0)) return FALSE;
  XC_XFileObject* pXFileObj = g_pXFileManager->GetXFileObject(szXFileName);
  if (!XC_ASSERT(pXFileObj)) return FALSE;
  XC_RenderXFile* pRenderXFileObj = new XC_RenderXFile();
  pRenderXFileObj->SetXFileObject(pXFileObj);
  // Drops the reference GetXFileObject returned for the caller.
  pXFileObj->Release();
  if (iScNum > 1) ApplyEffect(pRenderXFileObj, szEffectName);
  pRenderXFileObj->SetName(szMeshLine);
  pRenderXFileObj->SetRenderQueueGroup(30);
  pRenderXFileObj->SetInheritScale(TRUE);
  if (FAILED(AddRenderingObject(pRenderXFileObj))) {
    // The object is deleted here, so the earth keeps it only when adding succeeds.
    delete pRenderXFileObj;
    return FALSE;
  }
  return TRUE;
}

void XC_Earth::ApplyEffect(XC_RenderXFile* pRenderXFileObj, const char* szEffectName) {
  if (!XC_ASSERT(g_pEffectManager)) return;
  XC_Effect* pEffectObj = g_pEffectManager->GetEffect(szEffectName);
  if (!pEffectObj) {
    XC_REPORT(Com_FormatString("( pEffectObj ) failed \r\nLoad Error , EffectObj %s ", szEffectName));
    return;
  }
  XC_FAILED_REPORT(pRenderXFileObj->SetEffect( pEffectObj ));
  pEffectObj->Release();
}

BOOL XC_Earth::DelMesh(const char* szMeshLine) {
  if (!XC_ASSERT(szMeshLine) || !FindRenderingObject(szMeshLine)) return FALSE;
  return SUCCEEDED(DelRenderingObject(szMeshLine));
}

XC_RenderXFile* XC_Earth::GetMesh(DWORD dwIdx) {
  return dynamic_cast<XC_RenderXFile*>(GetRenderingObject(dwIdx));
}

DWORD XC_Earth::GetMeshCount() { return GetRenderingObjectCount(); }

BOOL XC_Earth::SaveEarth(XC_TextNode* pTextNode) {
  if (!pTextNode) return FALSE;
  for (DWORD i = 0; i < GetRenderingObjectCount(); ++i) {
    XC_RenderXFile* pRenderXFileObj = GetMesh(i);
    if (!XC_ASSERT(pRenderXFileObj)) continue;
    // Leaves are named Mesh00, Mesh01 and so on; from index 100 the names have three digits.
    pTextNode->SetLeaf(Com_FormatString("Mesh%02d", static_cast<int>(i)), pRenderXFileObj->GetName());
  }
  return TRUE;
}

BOOL XC_Earth::LoadEarth(XC_TextNode* pTextNode) {
  ClearAll();
  if (!XC_ASSERT(pTextNode)) return FALSE;
  // A leaf that fails to load is skipped, and TRUE is returned regardless.
  for (int i = 0; i < pTextNode->GetLeafCount(); ++i) AddMesh(pTextNode->GetLeaf(i)->GetValue());
  return TRUE;
}
