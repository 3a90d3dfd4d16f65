/*
 * One picture of a page, read from its line, plus a global queue of pictures whose textures are
 * still to be fetched. LoadPic gives every read picture a rising number and files it in
 * s_WaitingPics. CheckTextureExist fetches the texture from the 2D texture manager and takes the
 * picture out. The static loaders walk the queue from the lowest number, so images load in read
 * order. Clear and the destructor also take a picture out, so the queue holds no deleted picture.
 */
#include "GameProgram/Resource/XC_AnimationPic.h"

#include <cstring>

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_IOTextFile.h"
#include "GameProgram/Resource/XC_2DTextureManager.h"
#include "GameProgram/Resource/XC_AnimationLineReader.h"

std::map<uint64_t, XC_AnimationPic*> XC_AnimationPic::s_WaitingPics;
uint64_t XC_AnimationPic::s_nReadCount = 0;

namespace {

// Default colour and alpha operation; while both keep this value, SetDeviceStates records no
// texture-stage state.
constexpr DWORD XD_TextureOpModulate = 4;

}  // namespace

XC_AnimationPic::XC_AnimationPic()
    : m_dwColorOp(XD_TextureOpModulate),
      m_dwAlphaOp(XD_TextureOpModulate),
      m_bAlphaBlend(0),
      m_dwSrcBlend(0),
      m_dwDestBlend(0),
      m_dwColor(0xFFFFFFFF),
      m_nCullFlag(1),
      m_p2DTextureObj(nullptr),
      m_bLoadedTexture(FALSE),
      m_szTextureName(),
      m_p2DTextureManager(nullptr),
      m_nWaitingPlace(0) {
  D3DXMatrixIdentity(&m_matTransform);
}

XC_AnimationPic::~XC_AnimationPic() { Clear(); }

void XC_AnimationPic::Clear() {
  // Erasing a place not in the map does nothing; places start at 1, so an unread picture's 0
  // matches no entry.
  s_WaitingPics.erase(m_nWaitingPlace);
  if (m_p2DTextureObj) m_p2DTextureObj->Release();
  m_p2DTextureObj = nullptr;
}

HRESULT XC_AnimationPic::LoadPic(XC_IOTextFile* pIOTextFileObj, XC_2DTextureManager* p2DTextureManager) {
  Clear();
  const bool bFile = XC_ASSERT(pIOTextFileObj);
  const bool bManager = XC_ASSERT(p2DTextureManager);
  if (!bFile || !bManager) return E_FAIL;
  m_bLoadedTexture = FALSE;
  m_p2DTextureManager = p2DTextureManager;
  // A picture read again waits once, at its new place.
  s_WaitingPics.erase(m_nWaitingPlace);
  // Numbers only grow, so a picture read later always sorts after every picture waiting now.
  m_nWaitingPlace = ++s_nReadCount;
  // Filed before the line is parsed; when the parse fails, LoadPics deletes the picture and its
  // destructor takes it back out.
  s_WaitingPics.emplace(m_nWaitingPlace, this);

  const char* lpctstrGetLine = pIOTextFileObj->GetNextLine();
  if (!XC_ASSERT(lpctstrGetLine)) return E_FAIL;
  XS_AnimationPicLine Line{};
  if (XC_AnimationLineReader::ReadPicLine(lpctstrGetLine, &Line) != XC_AnimationLineReader::XD_PicFieldCount) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  std::memcpy(m_szTextureName, Line.szTextureName, sizeof(m_szTextureName));
  m_nCullFlag = Line.nCullFlag;
  m_matTransform = D3DXMATRIX(&Line.matTransform._11);
  m_dwColorOp = Line.dwColorOp;
  m_dwAlphaOp = Line.dwAlphaOp;
  m_bAlphaBlend = Line.bAlphaBlend;
  m_dwSrcBlend = Line.dwSrcBlend;
  m_dwDestBlend = Line.dwDestBlend;
  m_dwColor = Line.dwColor;
  // Device states are recorded once, when the line is read, not per draw.
  SetDeviceStates();
  return S_OK;
}

void XC_AnimationPic::SetDeviceStates() {
  bool bAdded = false;
  // States are recorded only where the picture differs from the defaults, and fog is turned off
  // whenever any blend or stage state was recorded.
  if (m_bAlphaBlend == 1) {
    m_DirectState.SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    m_DirectState.SetRenderState(D3DRS_SRCBLEND, m_dwSrcBlend);
    m_DirectState.SetRenderState(D3DRS_DESTBLEND, m_dwDestBlend);
    bAdded = true;
  }
  if (m_dwColorOp != XD_TextureOpModulate || m_dwAlphaOp != XD_TextureOpModulate) {
    m_DirectState.SetTextureStageState(0, D3DTSS_COLOROP, m_dwColorOp);
    m_DirectState.SetTextureStageState(0, D3DTSS_ALPHAOP, m_dwAlphaOp);
    bAdded = true;
  }
  if (bAdded) m_DirectState.SetRenderState(D3DRS_FOGENABLE, 0);
}

HRESULT XC_AnimationPic::CheckTextureExist() {
  if (m_bLoadedTexture) return S_OK;
  // Whatever comes of it, the picture waits no longer.
  s_WaitingPics.erase(m_nWaitingPlace);
  // Without a manager the picture gets no texture and the call fails.
  m_p2DTextureObj = m_p2DTextureManager ? m_p2DTextureManager->Get2DTexture(m_szTextureName) : nullptr;
  if (!m_p2DTextureObj) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  m_bLoadedTexture = TRUE;
  return S_OK;
}

HRESULT XC_AnimationPic::LoadAnimationPic(DWORD dwCount) {
  // Each turn removes one entry, either here or inside CheckTextureExist. With five waiting,
  // LoadAnimationPic(2) loads places one and two and leaves the three read last.
  for (DWORD i = 0; i < dwCount && !s_WaitingPics.empty(); ++i) {
    XC_AnimationPic* pAnimationPic = s_WaitingPics.begin()->second;
    // Null or already loaded entries are dropped without a load, so they cannot block the queue.
    if (!XC_ASSERT(pAnimationPic) || !XC_ASSERT(FALSE == pAnimationPic->m_bLoadedTexture)) {
      s_WaitingPics.erase(s_WaitingPics.begin());
      continue;
    }
    XC_FAILED_REPORT(pAnimationPic->CheckTextureExist());
  }
  return S_OK;
}

// The loop ends because every pass removes at least one entry.
HRESULT XC_AnimationPic::LoadAnimationPicAll() {
  while (!s_WaitingPics.empty()) LoadAnimationPic(static_cast<DWORD>(s_WaitingPics.size()));
  return S_OK;
}

DWORD XC_AnimationPic::GetWaitingPicCount() { return static_cast<DWORD>(s_WaitingPics.size()); }
