/*
 * Plays an .ant animation from the animation manager as a rendering object. SetAnimation takes the
 * animation and starts at page 0. Advance moves through pages by elapsed time and rings each new
 * page's sound. Draw renders the current page's pictures, tinted through a state block when the
 * object's colour isn't white.
 */
#include "Code/Demo/XC_DemoFlipBook.h"

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Resource/XC_2DTexture.h"
#include "GameProgram/Resource/XC_AnimationManager.h"
#include "GameProgram/Resource/XC_AnimationObject.h"
#include "GameProgram/Resource/XC_AnimationPage.h"
#include "GameProgram/Resource/XC_AnimationPic.h"
#include "GameProgram/Resource/XI_MusicObj.h"

namespace {

DWORD ScaleChannel(DWORD dwColor, int nShift, DWORD dwFactor) {
  // Scales one 8-bit channel by dwFactor out of 255: a channel of 0x80 scaled by 0x80 gives 16384
  // / 255 = 64.
  return (((dwColor >> nShift) & 0xFF) * dwFactor / 255) << nShift;
}

}  // namespace

XC_DemoFlipBook::XC_DemoFlipBook() : m_pAniObj(nullptr), m_dwCurrentPage(0), m_fPageTime(0.0f) {}

XC_DemoFlipBook::~XC_DemoFlipBook() { Release(); }

void XC_DemoFlipBook::Release() {
  if (m_pAniObj) m_pAniObj->Release();
  m_pAniObj = nullptr;
}

HRESULT XC_DemoFlipBook::SetAnimation(const char* szFileName) {
  Release();
  // The object stays unrenderable until the new animation proves to have pages; a failure leaves
  // it unrenderable and holding no animation.
  SetRenderable(FALSE);
  if (!XC_ASSERT(g_pAnimationManager)) return E_FAIL;
  m_pAniObj = g_pAnimationManager->GetAnimationObject(szFileName);
  if (!XC_ASSERT(m_pAniObj) || !XC_ASSERT(m_pAniObj->GetPageCount() > 0)) {
    Release();
    return E_FAIL;
  }
  m_dwCurrentPage = 0;
  m_fPageTime = 0.0f;
  // Page 0 rings its sound at once, as later pages do when Advance reaches them.
  PlayPageSound();
  SetRenderable(TRUE);
  return S_OK;
}

void XC_DemoFlipBook::PlayPageSound() {
  XC_AnimationPage* pPage = m_pAniObj->GetPage(m_dwCurrentPage);
  if (pPage && pPage->m_pMusicObj) pPage->m_pMusicObj->Play();
}

void XC_DemoFlipBook::Advance(float fElapsedTime) {
  if (!m_pAniObj) return;
  m_fPageTime += fElapsedTime;
  for (;;) {
    const float fPageLength = m_pAniObj->GetPage(m_dwCurrentPage)->m_fTime;
    // A page without a length holds the animation still.
    if (m_fPageTime <= fPageLength || fPageLength <= 0.0f) return;
    // Leftover time carries over: with pages of 0.1 and 0.25 elapsed, the animation moves two
    // pages with 0.05 left, and the index wraps to 0 past the last page.
    m_fPageTime -= fPageLength;
    m_dwCurrentPage = (m_dwCurrentPage + 1) % m_pAniObj->GetPageCount();
    PlayPageSound();
  }
}

BOOL XC_DemoFlipBook::IsAlphaBlend() {
  XC_AnimationPage* pPage = m_pAniObj ? m_pAniObj->GetPage(m_dwCurrentPage) : nullptr;
  if (pPage && pPage->m_bHasAlphaPic == 1) return TRUE;
  return XC_RenderingObject::IsAlphaBlend();
}

void XC_DemoFlipBook::Draw() {
  XC_AnimationPage* pPage = m_pAniObj ? m_pAniObj->GetPage(m_dwCurrentPage) : nullptr;
  if (!XC_ASSERT(pPage)) return;
  for (DWORD i = 0; i < pPage->GetPicCount(); ++i) DrawPic(pPage->GetPic(i), i);
}

DWORD XC_DemoFlipBook::GetTint(const XC_AnimationPic* pPic) {
  const DWORD dwColor = GetColor();
  const DWORD dwAlpha = dwColor >> 24;
  // Blended pictures keep their own colour and only take the object's alpha; opaque pictures have
  // all four channels multiplied.
  if (pPic->m_bAlphaBlend == 1) {
    if (dwAlpha == 0xFF) return pPic->m_dwColor;
    return (pPic->m_dwColor & 0x00FFFFFF) | ScaleChannel(pPic->m_dwColor, 24, dwAlpha);
  }
  DWORD dwTint = 0;
  for (int nShift = 0; nShift < 32; nShift += 8) dwTint |= ScaleChannel(pPic->m_dwColor, nShift, (dwColor >> nShift) & 0xFF);
  return dwTint;
}

void XC_DemoFlipBook::DrawPic(XC_AnimationPic* pPic, DWORD dwIndex) {
  if (FAILED(XC_FAILED_REPORT(pPic->CheckTextureExist())) || !XC_ASSERT(pPic->m_p2DTextureObj)) return;
  pPic->m_DirectState.Begin();
  const DWORD dwTint = GetTint(pPic);
  // A white tint would change nothing, so the tint state block is skipped for it.
  const bool bTinted = dwTint != 0xFFFFFFFF;
  if (bTinted) {
    m_TintState.SetRenderState(D3DRS_TEXTUREFACTOR, dwTint);
    m_TintState.SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
    m_TintState.SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
    m_TintState.Begin();
  }
  D3DXMATRIX matOffset, matWorld;
  D3DXMatrixTranslation(&matOffset, 0.0f, 0.0f, -static_cast<float>(dwIndex));
  matWorld = pPic->m_matTransform * matOffset * *GetWorldMatrix();
  pPic->m_p2DTextureObj->Render(matWorld);
  if (bTinted) m_TintState.End();
  pPic->m_DirectState.End();
}
