// The demonstration's mesh: an X file of the X-file manager, played by its own copy of the file's
// animation controller and drawn with the file's materials and textures; skinned parts blend
// their vertices by bone on the device.
#pragma once

#include "GameProgram/RenderingObject/XC_RenderingObject.h"
#include "Platform/D3DX/D3DX9Anim.h"
#include "Platform/D3DX/D3DX9Mesh.h"

class XC_XFileObject;
struct XS_XFileMeshContainer;

class XC_DemoMesh : public XC_RenderingObject {
public:
  XC_DemoMesh();
  ~XC_DemoMesh() override;

  // E_FAIL after a report when the X-file manager cannot give the file.
  HRESULT SetXFile(const char* szFileName);
  // Plays the animation on, looping over the set's period.
  void Advance(float fElapsedTime);
  void Draw() override;

private:
  void Release();
  void UpdateFrameMatrices(D3DXFRAME* pFrame, const D3DXMATRIX* pParentMatrix);
  void DrawFrame(D3DXFRAME* pFrame);
  void DrawMeshContainer(XS_XFileMeshContainer* pMeshContainer, D3DXFRAME* pFrame);
  void DrawSkinnedMeshContainer(XS_XFileMeshContainer* pMeshContainer);
  // The material tinted by the object's colour, and texture i on stage 0.
  void ApplyMaterial(XS_XFileMeshContainer* pMeshContainer, DWORD dwMaterial);

  IDirect3DDevice9* m_pDevice;
  XC_XFileObject* m_pXFileObj;
  ID3DXAnimationController* m_pAnimController;
};
