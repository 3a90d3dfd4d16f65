// One mesh hierarchy of an X file, shared by name through the X-file manager: the root frame,
// the animation controller (null when the file has none) and the bounding sphere.
#pragma once

#include "GameProgram/Resource/XC_ResourceManager.h"
#include "Platform/D3DX/D3DX9Anim.h"
#include "Platform/D3DX/D3DX9Mesh.h"

class XC_Texture;

// A frame with the world matrix the renderer writes every frame.
struct XS_XFileFrame : public D3DXFRAME {
  D3DXMATRIX CombinedTransformationMatrix;
};

// A mesh container with its textures and, for skinned meshes, what indexed blending needs.
struct XS_XFileMeshContainer : public D3DXMESHCONTAINER {
  // One per material, null where the material names no texture; each holds one reference.
  XC_Texture** m_ppTexture;
  // The mesh as loaded (normals added); skinned containers only.
  ID3DXMesh* m_pSourceMesh;
  DWORD m_dwAttributeGroupCount;
  DWORD m_dwMaxInfluence;
  ID3DXBuffer* m_pBoneCombinationBuffer;
  // Per bone, the combined matrix of the bone's frame.
  D3DXMATRIX** m_ppBoneMatrix;
  D3DXMATRIX* pBoneOffsetMatrices;
  DWORD m_dwPaletteEntryCount;
  BOOL m_bSoftwareVertexProcessing;
};

class XC_XFileObject : public XC_Resource {
public:
  XC_XFileObject();
  ~XC_XFileObject() override = default;

  // Keeps the root, points every skinned container's bones at their frames and measures the
  // bounding sphere of the hierarchy.
  virtual void SetFrameRoot(D3DXFRAME* pFrameRoot);
  virtual void SetAnimationController(ID3DXAnimationController* pAnimController);
  virtual D3DXFRAME* GetFrameRoot();
  virtual ID3DXAnimationController* GetAnimationController();
  // The centre, followed in memory by the radius.
  virtual D3DXVECTOR3* GetBoundingSphereCenter();

  float GetBoundingSphereRadius() const { return m_fBoundingSphereRadius; }

private:
  HRESULT SetupBoneMatrixPointers(D3DXFRAME* pFrame);
  HRESULT SetupBoneMatrixPointersOnMesh(D3DXMESHCONTAINER* pMeshContainer);

  D3DXFRAME* m_pFrameRoot;
  ID3DXAnimationController* m_pAnimController;
  D3DXVECTOR3 m_BoundingSphereCenter;
  float m_fBoundingSphereRadius;
};
