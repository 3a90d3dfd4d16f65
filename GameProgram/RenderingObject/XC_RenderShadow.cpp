/*
 * Draws stencil shadow volumes, then darkens every stencilled pixel with one full-screen quad. All
 * instances share a mesh, a vertex buffer and a texture. The first counted instance creates them
 * and the last one frees them, and each instance may also load its own volume mesh from an X file.
 * Draw writes the volume into the stencil only and counts itself. DrawShadowQuad must run after
 * the frame's shadows: it blends the quad where the stencil is set and resets the count.
 * GetCameraDepth adds a large offset so shadows sort past the other objects of their group.
 */
#include "GameProgram/RenderingObject/XC_RenderShadow.h"

#include <cstring>

#include "GameProgram/CameraMan/XC_Frustum.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_TextNode.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/RenderingObject/XC_RenderObjType.h"
#include "GameProgram/Resource/XC_Texture.h"
#include "GameProgram/Resource/XC_TextureManager.h"
#include "GameProgram/Resource/XC_XFileManager.h"

namespace {

// Built during static start-up, so the factory maps "shadow" to this class.
const XC_RenderObjType<XC_RenderShadow> g_RenderShadowType("shadow");

// Sorted behind every other object of its group.
constexpr float XD_ShadowDepthOffset = 3000000.0f;
// Black at half strength.
constexpr DWORD XD_ShadowColor = 0x7F000000;

// A position-only copy of the first mesh of the file's root frame; null when there is none.
ID3DXMesh* ClonePositionMesh(XC_XFileObject* pXFileObject) {
  D3DXFRAME* pFrameRoot = pXFileObject->GetFrameRoot();
  D3DXMESHCONTAINER* pContainer = pFrameRoot ? pFrameRoot->pMeshContainer : nullptr;
  ID3DXMesh* pMesh = pContainer ? pContainer->MeshData.pMesh : nullptr;
  if (!pMesh) return nullptr;
  ID3DXMesh* pClone = nullptr;
  // Only positions are kept, since the volume is drawn into the stencil without texture or
  // lighting.
  XC_FAILED_REPORT(pMesh->CloneMeshFVF( pMesh->GetOptions(), D3DFVF_XYZ, g_pVar->g_pD3DDevice, &pClone ));
  return pClone;
}

}  // namespace

ID3DXMesh* XC_RenderShadow::m_pMeshShadow = nullptr;
IDirect3DVertexBuffer9* XC_RenderShadow::m_pVBShadow = nullptr;
XC_Texture* XC_RenderShadow::m_pTextureObj = nullptr;
DWORD XC_RenderShadow::s_dwShadowCount = 0;
DWORD XC_RenderShadow::s_dwShadowDrawCount = 0;
XC_LightMan XC_RenderShadow::s_LightMan;

XC_RenderShadow::XC_RenderShadow() : m_pMesh(nullptr), m_bCounted(false) {
  // If the shared resources can't be made, the object is not counted and stays unrenderable. Its
  // destructor then leaves the count alone.
  if (s_dwShadowCount == 0 && !CreateSharedResources()) return;
  ++s_dwShadowCount;
  m_bCounted = true;
  SetRenderable(TRUE);
}

XC_RenderShadow::~XC_RenderShadow() {
  // The last counted shadow frees the shared resources; the next new one creates them again.
  if (m_bCounted && --s_dwShadowCount == 0) ReleaseSharedResources();
  if (m_pMesh) m_pMesh->Release();
}

bool XC_RenderShadow::CreateSharedResources() {
  XC_ASSERT(0 == m_pMeshShadow);
  XC_ASSERT(0 == m_pVBShadow);
  if (!XC_ASSERT(g_pVar->g_pD3DDevice) || !XC_ASSERT(g_pXFileManager)) return false;
  XC_XFileObject* pXFileObject = g_pXFileManager->GetXFileObject("shadow\\shadow.x");
  if (!XC_ASSERT(pXFileObject)) return false;
  ID3DXMesh* pMesh = ClonePositionMesh(pXFileObject);
  // The clone is a separate mesh, so the file object's reference can be let go now.
  pXFileObject->Release();
  if (!XC_ASSERT(pMesh)) return false;
  m_pMeshShadow = pMesh;
  // A missing texture is only asserted; DrawShadowQuad then draws the quad without one.
  if (g_pTextureManager) m_pTextureObj = g_pTextureManager->GetTexture("bk\\bk001.bmp");
  XC_ASSERT(m_pTextureObj);
  // A failed buffer leaves m_pVBShadow null, which DrawShadowQuad checks before drawing, but the
  // shared resources still count as made.
  if (SUCCEEDED(XC_FAILED_REPORT(g_pVar->g_pD3DDevice->CreateVertexBuffer( 4*sizeof(VERTEX_XYZRHW_DIFFUSE), (0x00000008L), (0x004|0x040), D3DPOOL_MANAGED, &m_pVBShadow, 0 )))) {
    XC_FAILED_REPORT(FillQuad());
  }
  return true;
}

HRESULT XC_RenderShadow::FillQuad() {
  // The quad covers the whole back buffer in screen coordinates with rhw 1. Its four corners are
  // ordered bottom-left, top-left, bottom-right, top-right to form a two-triangle strip.
  const float fWidth = static_cast<float>(g_pVar->g_BackBufferDesc.Width);
  const float fHeight = static_cast<float>(g_pVar->g_BackBufferDesc.Height);
  const VERTEX_XYZRHW_DIFFUSE Quad[4] = {{0.0f, fHeight, 0.0f, 1.0f, XD_ShadowColor},
                                         {0.0f, 0.0f, 0.0f, 1.0f, XD_ShadowColor},
                                         {fWidth, fHeight, 0.0f, 1.0f, XD_ShadowColor},
                                         {fWidth, 0.0f, 0.0f, 1.0f, XD_ShadowColor}};
  void* pData = nullptr;
  // A size of 0 locks the whole buffer.
  XC_FAILED_RETURN(m_pVBShadow->Lock( 0, 0, &pData, 0 ));
  std::memcpy(pData, Quad, sizeof(Quad));
  return m_pVBShadow->Unlock();
}

void XC_RenderShadow::ReleaseSharedResources() {
  // Each pointer is set to null after release, so the asserts in the next CreateSharedResources
  // hold.
  if (m_pMeshShadow) m_pMeshShadow->Release();
  m_pMeshShadow = nullptr;
  if (m_pTextureObj) m_pTextureObj->Release();
  m_pTextureObj = nullptr;
  if (m_pVBShadow) m_pVBShadow->Release();
  m_pVBShadow = nullptr;
}

HRESULT XC_RenderShadow::SetShadowXFile(const char* szXFileName) {
  // The old mesh is dropped first; a null name leaves the object on the shared mesh.
  if (m_pMesh) m_pMesh->Release();
  m_pMesh = nullptr;
  if (!szXFileName) return S_OK;
  XC_XFileObject* pXFileObject = g_pXFileManager ? g_pXFileManager->GetXFileObject(szXFileName) : nullptr;
  // A file that can't be found is asserted but still returns S_OK, so the shared mesh is used.
  if (!XC_ASSERT(pXFileObject)) return S_OK;
  m_pMesh = ClonePositionMesh(pXFileObject);
  pXFileObject->Release();
  return S_OK;
}

HRESULT XC_RenderShadow::AnalyzeDataFromNode(XC_TextNode* pTNode) {
  if (FAILED(XC_RenderingObject::AnalyzeDataFromNode(pTNode))) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  SetShadowXFile(pTNode->GetLeafStr("XFileName", nullptr));
  return S_OK;
}

BOOL XC_RenderShadow::IsInFrustum(XC_Frustum* pFrustum) {
  if (!XC_ASSERT(pFrustum)) return FALSE;
  const D3DXMATRIX* pWorld = GetWorldMatrix();
  // Tests a sphere of radius 1 around the world position, whatever the size of the mesh.
  return pFrustum->TestSphere(pWorld->_41, pWorld->_42, pWorld->_43, 1.0f) != 0;
}

float XC_RenderShadow::GetCameraDepth(XC_Frustum* pFrustumObj) {
  return XC_RenderingObject::GetCameraDepth(pFrustumObj) + XD_ShadowDepthOffset;
}

void XC_RenderShadow::Draw() {
  IDirect3DDevice9* pDevice = XF_Device();
  // The object's own mesh comes first; the shared mesh is used only when there is none.
  ID3DXMesh* pMesh = m_pMesh ? m_pMesh : m_pMeshShadow;
  if (!XC_ASSERT(pDevice) || !XC_ASSERT(pMesh)) return;
  // Counting lets DrawShadowQuad skip frames that had no shadow.
  ++s_dwShadowDrawCount;
  pDevice->SetTexture(0, nullptr);
  pDevice->SetTransform(D3DTS_WORLD, GetWorldMatrix());
  pDevice->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
  pDevice->SetRenderState(D3DRS_STENCILENABLE, TRUE);
  pDevice->SetRenderState(D3DRS_SHADEMODE, D3DSHADE_FLAT);
  pDevice->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_ALWAYS);
  pDevice->SetRenderState(D3DRS_STENCILZFAIL, D3DSTENCILOP_KEEP);
  pDevice->SetRenderState(D3DRS_STENCILFAIL, D3DSTENCILOP_KEEP);
  pDevice->SetRenderState(D3DRS_STENCILREF, 1);
  pDevice->SetRenderState(D3DRS_STENCILMASK, 0xFFFFFFFF);
  pDevice->SetRenderState(D3DRS_STENCILWRITEMASK, 0xFFFFFFFF);
  // Front faces that pass the depth test add one to the stencil.
  pDevice->SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_INCR);
  // Only the stencil is written: the colour stays as it was.
  pDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  pDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ZERO);
  pDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
  DrawVolume(pMesh);
  pDevice->SetRenderState(D3DRS_SHADEMODE, D3DSHADE_GOURAUD);
  // Culling returns to counter-clockwise after DrawVolume changed it.
  pDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
  pDevice->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
  pDevice->SetRenderState(D3DRS_STENCILENABLE, FALSE);
  pDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
}

void XC_RenderShadow::DrawVolume(ID3DXMesh* pMesh) {
  IDirect3DDevice9* pDevice = XF_Device();
  // With two-sided stencil, a single pass without culling adds one for front faces and takes one
  // for back faces. Otherwise two passes do the same: the first uses whatever cull mode is set,
  // and the second culls clockwise and decrements. A pixel where the front face passes depth but
  // the back face fails ends at 1 and is shadowed; where both pass it ends at 0.
  if (g_pVar->g_D3DCaps.StencilCaps & D3DSTENCILCAPS_TWOSIDED) {
    pDevice->SetRenderState(D3DRS_TWOSIDEDSTENCILMODE, TRUE);
    pDevice->SetRenderState(D3DRS_CCW_STENCILFUNC, D3DCMP_ALWAYS);
    pDevice->SetRenderState(D3DRS_CCW_STENCILZFAIL, D3DSTENCILOP_KEEP);
    pDevice->SetRenderState(D3DRS_CCW_STENCILFAIL, D3DSTENCILOP_KEEP);
    pDevice->SetRenderState(D3DRS_CCW_STENCILPASS, D3DSTENCILOP_DECR);
    pDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    pMesh->DrawSubset(0);
    pDevice->SetRenderState(D3DRS_TWOSIDEDSTENCILMODE, FALSE);
    return;
  }
  pMesh->DrawSubset(0);
  pDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
  pDevice->SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_DECR);
  pMesh->DrawSubset(0);
}

void XC_RenderShadow::DrawShadowQuad() {
  // Nothing is drawn unless some shadow was drawn since the last call, and the count starts over
  // here.
  if (s_dwShadowDrawCount == 0) return;
  s_dwShadowDrawCount = 0;
  IDirect3DDevice9* pDevice = XF_Device();
  if (!XC_ASSERT(pDevice) || !XC_ASSERT(m_pVBShadow)) return;
  s_LightMan.Apply();
  pDevice->SetTexture(0, m_pTextureObj ? m_pTextureObj->GetTexture() : nullptr);
  pDevice->SetRenderState(D3DRS_SHADEMODE, D3DSHADE_FLAT);
  // With depth off, the quad reaches every pixel whatever is in front of it.
  pDevice->SetRenderState(D3DRS_ZENABLE, FALSE);
  pDevice->SetRenderState(D3DRS_STENCILENABLE, TRUE);
  pDevice->SetRenderState(D3DRS_STENCILREF, 1);
  // With a reference of 1 and less-or-equal, only pixels whose stencil is 1 or more are darkened.
  pDevice->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_LESSEQUAL);
  pDevice->SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_KEEP);
  pDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  pDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  pDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  pDevice->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
  pDevice->SetStreamSource(0, m_pVBShadow, 0, sizeof(VERTEX_XYZRHW_DIFFUSE));
  pDevice->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
  // These states are reset to fixed values rather than to tracked ones.
  pDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  pDevice->SetRenderState(D3DRS_ZENABLE, TRUE);
  pDevice->SetRenderState(D3DRS_STENCILENABLE, FALSE);
  pDevice->SetRenderState(D3DRS_SHADEMODE, D3DSHADE_GOURAUD);
}
