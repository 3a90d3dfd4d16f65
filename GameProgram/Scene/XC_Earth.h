// The terrain of a scene: X-file objects, each made from one line "mesh-file [effect]" and named
// by that whole line, which is what the "[Earth]" section of a scene file keeps.
#pragma once

#include "GameProgram/RenderingObject/XC_RenderObjManager.h"

class XC_RenderXFile;
class XC_TextNode;

class XC_Earth : public XC_RenderObjManager {
public:
  // 1 when the mesh was added, 0 (reported) when its file cannot be had.
  virtual BOOL AddMesh(const char* szMeshLine);
  // The exact line the mesh was added with.
  virtual BOOL DelMesh(const char* szMeshLine);
  // Null out of range or for an object of another class.
  virtual XC_RenderXFile* GetMesh(DWORD dwIdx);
  virtual DWORD GetMeshCount();
  // One leaf "Mesh%02d" per mesh, numbered from 0.
  virtual BOOL SaveEarth(XC_TextNode* pTextNode);
  // Replaces every mesh by those of the node's leaves, whatever their keys.
  virtual BOOL LoadEarth(XC_TextNode* pTextNode);

private:
  // The effect of the line, when it names one.
  static void ApplyEffect(XC_RenderXFile* pRenderXFileObj, const char* szEffectName);
};
