// A figure's stencil shadow.  Its mesh is a closed volume drawn only into the stencil buffer (front
// faces count up, back faces down); after a render-queue group has drawn its opaque objects it calls
// DrawShadowQuad, which darkens at once every pixel that one or more volumes marked.
#pragma once

#include "GameProgram/LightMan/XC_LightMan.h"
#include "GameProgram/RenderingObject/XC_RenderingObject.h"
#include "Platform/D3DX/D3DX9Mesh.h"

class XC_Texture;

// The darkening quad's vertex: already transformed, with a colour.
struct VERTEX_XYZRHW_DIFFUSE {
  float x, y, z, rhw;
  DWORD dwColor;
};

class XC_RenderShadow : public XC_RenderingObject {
public:
  XC_RenderShadow();
  ~XC_RenderShadow() override;

  // A volume mesh of the shadow's own from an X file; null goes back to the shared volume.
  virtual HRESULT SetShadowXFile(const char* szXFileName);

  HRESULT AnalyzeDataFromNode(XC_TextNode* pTNode) override;
  void Draw() override;
  BOOL IsAlphaBlend() override { return FALSE; }
  BOOL IsInFrustum(XC_Frustum* pFrustum) override;
  // Behind every other object: volumes go into the stencil after what they fall on.
  float GetCameraDepth(XC_Frustum* pFrustumObj) override;

  static void DrawShadowQuad();
  // How many shadows hold the shared volume, quad and texture.
  static DWORD GetShadowCount() { return s_dwShadowCount; }

private:
  // The shared resources, made by the first shadow; false when the volume cannot be had.
  static bool CreateSharedResources();
  static void ReleaseSharedResources();
  static HRESULT FillQuad();
  static void DrawVolume(ID3DXMesh* pMesh);

  ID3DXMesh* m_pMesh;
  bool m_bCounted;

  static ID3DXMesh* m_pMeshShadow;
  static IDirect3DVertexBuffer9* m_pVBShadow;
  static XC_Texture* m_pTextureObj;
  static DWORD s_dwShadowCount;
  static DWORD s_dwShadowDrawCount;
  static XC_LightMan s_LightMan;
};
