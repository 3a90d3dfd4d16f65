/*
 * Turns image files of the pack file into shared textures and draws them. On a miss GetResource
 * calls CreateObjct, which reads the file, makes a managed Direct3D texture and records both the
 * picture's size and the texture's size. Names containing ".tl" bypass the map and build a fresh
 * texture list. Init must come first, since loading needs the pack file and drawing needs the unit
 * quad it builds; RenderTexture scales that quad to each picture.
 */
#include "GameProgram/Resource/XC_TextureManager.h"

#include <cstring>
#include <memory>

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/Resource/XC_TextureList.h"
#include "Platform/D3DX/D3DX9Tex.h"

XC_TextureManager* g_pTextureManager = nullptr;

namespace {

// Five floats per vertex; the static_assert below ties their size to XD_QuadStride.
struct XS_QuadVertex {
  float x, y, z;
  float u, v;
};

// A unit square centred on the origin, the picture's top left at (-0.5, 0.5), as a strip.
constexpr XS_QuadVertex XD_Quad[4] = {{-0.5f, 0.5f, 0.0f, 0.0f, 0.0f},
                                      {0.5f, 0.5f, 0.0f, 1.0f, 0.0f},
                                      {-0.5f, -0.5f, 0.0f, 0.0f, 1.0f},
                                      {0.5f, -0.5f, 0.0f, 1.0f, 1.0f}};
// A vertex layout change that no longer fits the stride stops the build instead of drawing
// garbage.
static_assert(sizeof(XD_Quad) == 4 * XC_TextureManager::XD_QuadStride);

// D3DX turns texels of exactly this colour transparent when it loads a texture.
constexpr D3DCOLOR XD_ColorKey = 0xFF00FF00;

}  // namespace

XC_TextureManager::XC_TextureManager() : XC_ResourceManager("XC_TextureManager"), m_pVB(nullptr), m_pPackFile(nullptr) {}

XC_TextureManager::~XC_TextureManager() { Fini(); }

HRESULT XC_TextureManager::Init(XI_PackFile* pPackFile) {
  if (!XC_ASSERT(pPackFile)) return E_FAIL;
  m_pPackFile = pPackFile;
  // A second Init releases the earlier quad before building a new one.
  if (m_pVB) {
    m_pVB->Release();
    m_pVB = nullptr;
  }
  return CreateQuad();
}

HRESULT XC_TextureManager::CreateQuad() {
  IDirect3DDevice9* pDevice = g_pVar->g_pD3DDevice;
  if (!XC_ASSERT(pDevice)) return E_FAIL;
  if (FAILED(XC_FAILED_REPORT(pDevice->CreateVertexBuffer( sizeof(XD_Quad) , 0 , XD_QuadFVF , D3DPOOL_SYSTEMMEM , &m_pVB , 0 )))) {
    return E_FAIL;
  }
  void* pVertices = nullptr;
  if (FAILED(XC_FAILED_REPORT(m_pVB->Lock( 0 , 0 , &pVertices , 0 )))) return E_FAIL;
  std::memcpy(pVertices, XD_Quad, sizeof(XD_Quad));
  m_pVB->Unlock();
  return S_OK;
}

HRESULT XC_TextureManager::Fini() {
  if (m_pVB) {
    m_pVB->Release();
    m_pVB = nullptr;
  }
  DeleteAllResource();
  return S_OK;
}

XC_Texture* XC_TextureManager::GetTexture(const char* szFileName) {
  if (!XC_ASSERT(szFileName)) return nullptr;
  XC_Texture* pTextureObj = nullptr;
  // ".tl" anywhere in the name counts. The name is normalised here because the list bypasses
  // GetResource, which normalises the other names.
  if (std::strstr(szFileName, ".tl")) {
    XC_String strName(szFileName);
    NormalizeResourceName(strName);
    // Each call builds a new list, so two requests for one name give two lists, each owned by its
    // caller.
    pTextureObj = GetTextureList(strName.c_str());
  } else {
    pTextureObj = static_cast<XC_Texture*>(GetResource(szFileName));
  }
  // A missing "error.bmp" fails here once: the placeholder is never asked for again.
  if (!pTextureObj) pTextureObj = static_cast<XC_Texture*>(GetResource("error.bmp"));
  return pTextureObj;
}

XC_TextureList* XC_TextureManager::GetTextureList(const char* szFileName) {
  if (!XC_ASSERT(szFileName) || !XC_ASSERT(m_pPackFile)) return nullptr;
  // The file data is freed on every return, after the list has parsed it.
  std::unique_ptr<XS_PackFileData> pFile(m_pPackFile->ReadFile(szFileName));
  if (!pFile) {
    XC_REPORT(Com_FormatString("XC_TextureManager::GetTextureList \r\n\t讀取檔案失敗 %s", szFileName));
    return nullptr;
  }
  auto* pList = new XC_TextureList;
  if (FAILED(pList->LoadFromMemory(pFile->pData, pFile->dwSize))) {
    XC_REPORT("");
    delete pList;
    return nullptr;
  }
  // Starting the timer is what lets the pages flip.
  pList->Start();
  return pList;
}

D3DFORMAT XC_TextureManager::ChooseFormat(D3DFORMAT FileFormat) {
  // 24-bit and 32-bit files keep full colour and alpha; every other format gets one alpha bit,
  // enough for the colour key.
  if (FileFormat == D3DFMT_R8G8B8 || FileFormat == D3DFMT_A8R8G8B8) return D3DFMT_A8R8G8B8;
  return D3DFMT_A1R5G5B5;
}

void XC_TextureManager::ShowCreateFailure(HRESULT hr) {
  const char* szText = "The texture could not be created.";
  switch (hr) {
    case D3DERR_NOTAVAILABLE: szText = "This device does not support the queried technique."; break;
    case D3DERR_OUTOFVIDEOMEMORY:
      szText = "Direct3D does not have enough display memory to perform the operation.";
      break;
    case D3DERR_INVALIDCALL:
      szText = "The method call is invalid. For example, a method's parameter may have an invalid value. ";
      break;
    case D3DXERR_INVALIDDATA: szText = "The data is invalid. "; break;
    case E_OUTOFMEMORY: szText = "Direct3D could not allocate sufficient memory to complete the call"; break;
    default: break;
  }
  // Only shows the message; the caller returns the failure either way.
  MessageBoxA(nullptr, szText, "載入材質錯誤", MB_OKCANCEL);
}

HRESULT XC_TextureManager::CreateObjct(const char* szResourceName, XC_Resource** ppResourceObj) {
  if (!XC_ASSERT(szResourceName) || !XC_ASSERT(m_pPackFile) || !XC_ASSERT(ppResourceObj)) return E_FAIL;
  std::unique_ptr<XS_PackFileData> pFile(m_pPackFile->ReadFile(szResourceName));
  if (!pFile) {
    XC_REPORT(Com_FormatString("XC_TextureManager::CreateObjct\r\n\t讀取檔案失敗 %s", szResourceName));
    return E_FAIL;
  }
  D3DXIMAGE_INFO Info;
  if (FAILED(D3DXGetImageInfoFromFileInMemory(pFile->pData, pFile->dwSize, &Info))) {
    XC_REPORT("");
    return E_FAIL;
  }
  LPDIRECT3DTEXTURE9 pTexture = nullptr;
  // Zero sizes and levels take the file's size and a full mip chain. D3DX may round the size up
  // for the device, so level 0's description below gives the texture size while the image info
  // keeps the picture's size.
  const HRESULT hr = D3DXCreateTextureFromFileInMemoryEx(
      g_pVar->g_pD3DDevice, pFile->pData, pFile->dwSize, 0, 0, 0, 0, ChooseFormat(Info.Format), D3DPOOL_MANAGED,
      D3DX_FILTER_POINT, D3DX_FILTER_BOX, XD_ColorKey, nullptr, nullptr, &pTexture);
  if (FAILED(hr)) {
    ShowCreateFailure(hr);
    return hr;
  }
  D3DSURFACE_DESC Desc;
  pTexture->GetLevelDesc(0, &Desc);
  auto* pTextureObj = new XC_Texture;
  pTextureObj->m_pTexture = pTexture;
  pTextureObj->m_fImageWidth = static_cast<float>(Info.Width);
  pTextureObj->m_fImageHeight = static_cast<float>(Info.Height);
  pTextureObj->m_fTextureWidth = static_cast<float>(Desc.Width);
  pTextureObj->m_fTextureHeight = static_cast<float>(Desc.Height);
  pTextureObj->m_pTextureManager = this;
  *ppResourceObj = pTextureObj;
  return S_OK;
}

HRESULT XC_TextureManager::DeleteResource(XC_Resource* pResourceObj) {
  // A resource of another type fails here and is not deleted.
  if (!XC_ASSERT(pResourceObj) || !XC_ASSERT(dynamic_cast<XC_Texture*>(pResourceObj))) return E_FAIL;
  // The texture object releases its Direct3D texture as it goes.
  delete pResourceObj;
  return S_OK;
}

void XC_TextureManager::RenderTexture(XC_Texture* pTexture, const D3DXMATRIX& matWorld) {
  if (!XC_ASSERT(pTexture) || !XC_ASSERT(m_pVB)) return;
  IDirect3DDevice9* pDevice = g_pVar->g_pD3DDevice;
  D3DXMATRIX matScale;
  // Traced: a 64 by 32 picture scales the unit quad to run from -32 to 32 across and from -16 to
  // 16 down, before the world matrix moves it.
  D3DXMatrixScaling(&matScale, pTexture->GetImageWidth(), pTexture->GetImageHeight(), 1.0f);
  const D3DXMATRIX matPicture = matScale * matWorld;
  pDevice->SetTransform(D3DTS_WORLD, &matPicture);
  pDevice->SetTexture(0, pTexture->GetTexture());
  pDevice->SetStreamSource(0, m_pVB, 0, XD_QuadStride);
  pDevice->SetFVF(XD_QuadFVF);
  pDevice->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
}
