/*
 * Holds one reference to an animation object whose pages each carry pictures, a show time, a
 * sound, a message number and a bounding sphere. The page clock adds scaled time each step, and
 * AdvancePage moves at most one page within the begin and end range, wrapping back when replay is
 * on. m_bPageChanged marks the step in which a page came up, which drives that page's sound and
 * GetAniPageMessage. Drawing goes from the page to its pictures, each with its own state block,
 * tint and cull flip. Settings come from a text node or from "RenderAni" script lines.
 */
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"

#include <algorithm>
#include <cfloat>
#include <cstring>

#include "GameProgram/CameraMan/XC_Frustum.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_Strtok.h"
#include "GameProgram/Common/XC_TextNode.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/D3DCommon/XF_D3DCommon.h"
#include "GameProgram/Resource/XC_2DTexture.h"
#include "GameProgram/Resource/XC_AnimationManager.h"
#include "GameProgram/Resource/XC_AnimationObject.h"
#include "GameProgram/Resource/XC_AnimationPage.h"
#include "GameProgram/Resource/XC_AnimationPic.h"
#include "GameProgram/Resource/XI_MusicObj.h"
#include "GameProgram/RenderingObject/XC_RenderObjType.h"

namespace {

const XC_RenderObjType<XC_RenderAnimation> g_RenderAnimationType("ani");

// Pictures measured in pixels become world units by this factor.
constexpr float XD_RatioOfPic = 0.008f;
// Each later picture of a page is drawn this much nearer (in depth-bias units).
constexpr float XD_PicDepthBias = -0.0005f;

// Takes one 8-bit channel at nShift, scales it by dwFactor/255 and puts it back in place.
// Multiplying first keeps precision, e.g. 0x80 with factor 0x80 gives 0x40.
DWORD ScaleChannel(DWORD dwColor, int nShift, DWORD dwFactor) {
  return (((dwColor >> nShift) & 0xFF) * dwFactor / 255) << nShift;
}

// One script command after "RenderAni": its name and what it does with its argument.
struct XS_RenderAniCommand {
  const char* szCommand;
  void (*Apply)(XC_RenderAnimation* pObj, XC_Strtok* pStrtok);
};

// Matched by exact, case-sensitive name. Each lambda reads its own argument after
// AnalyzeRenderAniCommand has checked that one exists, so adding a command takes one row.
const XS_RenderAniCommand g_RenderAniCommands[] = {
    {"LoadAni", [](XC_RenderAnimation* p, XC_Strtok* t) { p->LoadAnimation(t->GetToken()); }},
    {"CurrentPage", [](XC_RenderAnimation* p, XC_Strtok* t) { p->SetCurrentPage(t->GetDword()); }},
    {"RePlay", [](XC_RenderAnimation* p, XC_Strtok* t) { p->SetRePlay(t->GetBool()); }},
    {"Play", [](XC_RenderAnimation* p, XC_Strtok* t) { p->SetPlay(t->GetBool()); }},
    {"BeginPage", [](XC_RenderAnimation* p, XC_Strtok* t) { p->SetBeginPage(t->GetDword()); }},
    {"EndPage", [](XC_RenderAnimation* p, XC_Strtok* t) { p->SetEndPage(t->GetDword()); }},
    {"PlaySpeed", [](XC_RenderAnimation* p, XC_Strtok* t) { p->SetPlaySpeed(static_cast<float>(t->GetFloat())); }},
    {"MirrorPic", [](XC_RenderAnimation* p, XC_Strtok* t) { p->SetMirror(t->GetBool()); }},
};

}  // namespace

// Play and replay start on and speed starts at 1. An end page of 0 sets no limit, and
// m_bPageChanged starts set so the first page sounds on the first step.
XC_RenderAnimation::XC_RenderAnimation()
    : XC_Timer(TR_08),
      m_bPixelHitTest(FALSE),
      m_fPageTime(0.0f),
      m_dwCurrentPage(0),
      m_bRePlay(TRUE),
      m_bPlay(TRUE),
      m_dwBeginPage(0),
      m_dwEndPage(0),
      m_fPlaySpeed(1.0f),
      m_bFirstRun(TRUE),
      m_bPageChanged(TRUE),
      m_bLastPageEndinFrameMove(FALSE),
      m_bMirror(FALSE),
      m_bUseRatioOfPic(FALSE),
      m_pAniObj(nullptr) {
  // Clamped addressing keeps filtering at a picture's edge from sampling texels of the opposite
  // edge.
  GetSetDirectStateObj()->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
  GetSetDirectStateObj()->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
}

XC_RenderAnimation::~XC_RenderAnimation() { ReleaseAnimation(); }

void XC_RenderAnimation::ReleaseAnimation() {
  if (m_pAniObj) m_pAniObj->Release();
  m_pAniObj = nullptr;
}

// 0 both for a one-page animation and for none at all, so callers that must tell these apart check
// the page count themselves.
DWORD XC_RenderAnimation::GetLastPage() {
  const DWORD dwPageCount = m_pAniObj ? m_pAniObj->GetPageCount() : 0;
  return dwPageCount > 0 ? dwPageCount - 1 : 0;
}

HRESULT XC_RenderAnimation::LoadAnimation(const char* szAnimationName) {
  if (!XC_ASSERT(szAnimationName) || !XC_ASSERT(g_pAnimationManager)) return S_OK;
  // The manager's object comes with a reference. SetAnimationObject takes its own, so this one is
  // released once the object is handed over.
  XC_AnimationObject* pAniObject = g_pAnimationManager->GetAnimationObject(szAnimationName);
  if (!XC_ASSERT(pAniObject)) return S_OK;
  XC_FAILED_REPORT(SetAnimationObject( pAniObject ));
  pAniObject->Release();
  return S_OK;
}

HRESULT XC_RenderAnimation::SetAnimationObject(XC_AnimationObject* pAniObj, BOOL bResetPlay) {
  // The old animation goes first, so every failure below leaves the object without one.
  ReleaseAnimation();
  if (!pAniObj) {
    SetRenderable(FALSE);
    return S_OK;
  }
  if (pAniObj->GetPageCount() == 0) {
    // Nothing to draw: out of the painter, so neither drawing nor the page clock reports each frame.
    SetRenderable(FALSE);
    return E_FAIL;
  }
  m_pAniObj = pAniObj;
  m_pAniObj->AddRef();
  // A page past the new animation's end is pulled back, e.g. page 9 on a four-page animation
  // becomes 3.
  m_dwCurrentPage = std::min(m_dwCurrentPage, GetLastPage());
  if (bResetPlay) ResetPlay();
  SetRenderable(TRUE);
  return S_OK;
}

HRESULT XC_RenderAnimation::GetAnimationObject(XC_AnimationObject** ppAniObj) {
  if (!XC_ASSERT(ppAniObj) || !m_pAniObj) return E_FAIL;
  m_pAniObj->AddRef();
  *ppAniObj = m_pAniObj;
  return S_OK;
}

HRESULT XC_RenderAnimation::CopyRenderAnimation(XC_RenderAnimation* pSource) {
  XC_AnimationObject* pAniObj = nullptr;
  if (!XC_ASSERT(pSource) || FAILED(pSource->GetAnimationObject(&pAniObj))) return E_FAIL;
  XC_FAILED_REPORT(SetAnimationObject( pAniObj ));
  pAniObj->Release();
  // Copied after SetAnimationObject, whose reset and clamping would otherwise overwrite the
  // source's page and page time.
  m_bRePlay = pSource->m_bRePlay;
  m_dwBeginPage = pSource->m_dwBeginPage;
  m_dwEndPage = pSource->m_dwEndPage;
  m_dwCurrentPage = pSource->m_dwCurrentPage;
  m_fPageTime = pSource->m_fPageTime;
  m_fPlaySpeed = pSource->m_fPlaySpeed;
  m_bMirror = pSource->m_bMirror;
  m_bUseRatioOfPic = pSource->m_bUseRatioOfPic;
  m_bPlay = pSource->m_bPlay;
  return CopyRenderingObject(pSource);
}

XC_RenderingObject* XC_RenderAnimation::Clone() {
  // The caller owns the new object.
  XC_RenderAnimation* pClone = new XC_RenderAnimation;
  pClone->CopyRenderAnimation(this);
  return pClone;
}

HRESULT XC_RenderAnimation::AnalyzeRenderAniCommand(XC_Strtok* pStrtok) {
  if (!XC_ASSERT(pStrtok)) return E_FAIL;
  const char* szToken = pStrtok->GetToken();
  if (!XC_ASSERT(szToken)) return E_FAIL;
  for (const XS_RenderAniCommand& Command : g_RenderAniCommands) {
    if (std::strcmp(Command.szCommand, szToken) != 0) continue;
    // A known command with no argument fails in the same way as an unknown one.
    if (!pStrtok->HasToken()) return E_FAIL;
    Command.Apply(this, pStrtok);
    return S_OK;
  }
  return E_FAIL;
}

HRESULT XC_RenderAnimation::AnalyzeScriptToken(XC_Strtok* pStrtok) {
  if (!XC_ASSERT(pStrtok)) return E_FAIL;
  const char* szToken = pStrtok->GetToken(false);
  // The group name is removed only once it is "RenderAni", so every other group reaches the
  // rendering object whole.
  if (!szToken || std::strcmp(szToken, "RenderAni") != 0) return XC_RenderingObject::AnalyzeScriptToken(pStrtok);
  pStrtok->RemoveToken();
  return AnalyzeRenderAniCommand(pStrtok);
}

HRESULT XC_RenderAnimation::AnalyzeDataFromNode(XC_TextNode* pTNode) {
  if (FAILED(XC_RenderingObject::AnalyzeDataFromNode(pTNode))) return E_FAIL;
  const char* lpctstrGetStr = pTNode->GetLeafStr("AniName", nullptr);
  // The animation is loaded before the playback keys because SetCurrentPage and SetBeginPage clamp
  // only when an animation exists, e.g. dwCurrentPage 20 on five pages becomes 4.
  if (XC_ASSERT(lpctstrGetStr)) LoadAnimation(lpctstrGetStr);
  AnalyzePlaybackFromNode(pTNode);
  return S_OK;
}

void XC_RenderAnimation::AnalyzePlaybackFromNode(XC_TextNode* pTNode) {
  SetCurrentPage(pTNode->GetLeafDword("dwCurrentPage", 0));
  SetRePlay(pTNode->GetLeafBool("bRePlay", true));
  SetBeginPage(pTNode->GetLeafDword("dwBeginPage", 0));
  SetEndPage(pTNode->GetLeafDword("dwEndPage", 0));
  SetPlaySpeed(pTNode->GetLeafFloat("fPlaySpeed", 1.0f));
  SetMirror(pTNode->GetLeafBool("bMirror", false));
  SetUseRatioOfPic(pTNode->GetLeafBool("bUseRatioOfPic", false));
  m_bPlay = pTNode->GetLeafBool("bPlay", true);
  SetTransformDirty();
}

void XC_RenderAnimation::ResetPlay() {
  m_bFirstRun = TRUE;
  m_bPageChanged = TRUE;
  m_bLastPageEndinFrameMove = FALSE;
  m_fPageTime = 0.0f;
}

LONG XC_RenderAnimation::GetPageMessage(DWORD dwPage) {
  XC_AnimationPage* pPageObj = m_pAniObj ? m_pAniObj->GetPage(dwPage) : nullptr;
  // A missing page is reported and gives 0, so 0 also stands for no message.
  if (!pPageObj) {
    XC_REPORT(nullptr);
    return 0;
  }
  return pPageObj->m_nPageValue;
}

LONG XC_RenderAnimation::GetAniPageMessage() {
  if (!m_pAniObj) {
    XC_REPORT(nullptr);
    return 0;
  }
  // Because this is non-zero only in the step a page came up, a caller that polls every frame sees
  // each page's message once.
  return IsPageChanged() ? GetPageMessage(m_dwCurrentPage) : 0;
}

BOOL XC_RenderAnimation::IsLastPageEnd() {
  // The end flag cannot be pending on a first run: AdvancePage, which sets it, is skipped on a
  // first run, and ResetPlay clears both flags.
  XC_ASSERT(!( m_bLastPageEndinFrameMove == TRUE && m_bFirstRun == TRUE ));
  return m_bLastPageEndinFrameMove;
}

void XC_RenderAnimation::SetCurrentPage(DWORD dwPage) {
  m_dwCurrentPage = dwPage;
  if (m_pAniObj) m_dwCurrentPage = std::min(m_dwCurrentPage, GetLastPage());
}

void XC_RenderAnimation::SetBeginPage(DWORD dwPage) {
  m_dwBeginPage = dwPage;
  if (!m_pAniObj) return;
  // E.g. with six pages, a begin page of 10 becomes 5, and a current page of 2 moves forward to 5.
  if (m_dwBeginPage >= m_pAniObj->GetPageCount()) m_dwBeginPage = GetLastPage();
  if (m_dwCurrentPage < m_dwBeginPage) m_dwCurrentPage = m_dwBeginPage;
}

void XC_RenderAnimation::SetEndPage(DWORD dwPage) {
  m_dwEndPage = dwPage;
  // The end page is one past the last page played: end 4 plays through page 3, so current page 7
  // becomes 3. End 0 leaves the page alone, and the value is not checked against the page count.
  if (dwPage > 0 && m_dwCurrentPage >= dwPage - 1) m_dwCurrentPage = dwPage - 1;
}

void XC_RenderAnimation::StopPlay() {
  m_bPlay = FALSE;
  m_dwCurrentPage = m_dwBeginPage;
  // Page time is cleared so the begin page gets its full time when playing resumes.
  m_fPageTime = 0.0f;
}

void XC_RenderAnimation::SetMirror(BOOL bFlag) {
  m_bMirror = bFlag;
  // Marked dirty so the next BuildWorldMatrix adds or drops the mirror matrix.
  SetTransformDirty();
}

void XC_RenderAnimation::SetUseRatioOfPic(BOOL bFlag) {
  m_bUseRatioOfPic = bFlag;
  SetTransformDirty();
}

XC_AnimationPage* XC_RenderAnimation::GetCurrentPageObj() {
  if (!XC_ASSERT(m_pAniObj)) return nullptr;
  if (!XC_ASSERT(m_dwCurrentPage < m_pAniObj->GetPageCount())) return nullptr;
  return m_pAniObj->GetPage(m_dwCurrentPage);
}

void XC_RenderAnimation::PlayPageSound() {
  // Only called from OnTimer after GetCurrentPageObj has found a page, so m_pAniObj is set here.
  XC_AnimationPage* pPageObj = m_pAniObj->GetPage(m_dwCurrentPage);
  if (pPageObj && pPageObj->m_pMusicObj) pPageObj->m_pMusicObj->Play();
}

void XC_RenderAnimation::OnTimer(float fElapsedTime) {
  // A paused object gathers no time at all.
  if (!GetCurrentPageObj()) return;
  if (!m_bPlay) return;
  m_fPageTime += fElapsedTime * m_fPlaySpeed;
  // The first step after a reset only gathers time, so the first page keeps its full time and its
  // sound plays at once.
  if (m_bFirstRun) {
    m_bFirstRun = FALSE;
  } else {
    AdvancePage();
  }
  if (m_bPageChanged) PlayPageSound();
}

void XC_RenderAnimation::AdvancePage() {
  m_bLastPageEndinFrameMove = FALSE;
  m_bPageChanged = FALSE;
  XC_AnimationPage* pPageObj = GetCurrentPageObj();
  // Time equal to the page's time does not advance. E.g. with 0.1 s pages, a step that brings the
  // total to 0.15 moves one page on and keeps 0.05, even if the surplus is enough for the next
  // page as well.
  if (!pPageObj || m_fPageTime <= pPageObj->m_fTime) return;
  // An end page of 0 wraps to the largest number and never limits.
  if (m_dwCurrentPage == GetLastPage() || m_dwCurrentPage == m_dwEndPage - 1) {
    m_bLastPageEndinFrameMove = TRUE;
    // At the end the surplus is dropped. Without replay the object stays on that page, and the
    // flag is set again each time its time runs out again.
    m_fPageTime = 0.0f;
    if (!m_bRePlay) return;
    // A begin page beyond the animation is held to its last page.
    m_dwCurrentPage = std::min(m_dwBeginPage, GetLastPage());
    m_bPageChanged = TRUE;
    return;
  }
  m_fPageTime -= pPageObj->m_fTime;
  ++m_dwCurrentPage;
  m_bPageChanged = TRUE;
}

void XC_RenderAnimation::BuildWorldMatrix(const D3DXVECTOR3* pPosition, const D3DXQUATERNION* pQuaternion,
                                          const D3DXVECTOR3* pScale) {
  XC_RenderingObject::BuildWorldMatrix(pPosition, pQuaternion, pScale);
  // Both factors are premultiplied, so they act in the object's own space before the base
  // transform. With both on, a point gets the mirror matrix first and then the scaling.
  if (m_bUseRatioOfPic) m_matWorld = g_pVar->g_matScaling * m_matWorld;
  if (m_bMirror) m_matWorld = g_pVar->g_matRotation * m_matWorld;
}

void XC_RenderAnimation::OnJoinPainter() {
  Start();
  // The clock starts and the current page counts as new, so its sound plays on the first step.
  m_bPageChanged = TRUE;
}

void XC_RenderAnimation::OnLeavePainter() {
  Stop();
  // Leaving stops the clock and rewinds to the begin page, clamped to the animation. Page time and
  // flags are kept.
  SetCurrentPage(m_dwBeginPage);
}

void XC_RenderAnimation::Draw() {
  XC_AnimationPage* pPageObj = GetCurrentPageObj();
  if (!XC_ASSERT(pPageObj)) return;
  DrawPage(pPageObj, GetWorldMatrix(), GetColor(), m_bMirror);
}

void XC_RenderAnimation::DrawPage(XC_AnimationPage* pPageObj, const D3DXMATRIX* pMatrix, DWORD dwColor,
                                  BOOL bMirror) {
  XC_ASSERT(pPageObj);
  pPageObj = m_pAniObj ? m_pAniObj->GetPage(m_dwCurrentPage) : nullptr;
  IDirect3DDevice9* pDevice = XF_Device();
  if (!pPageObj || !XC_ASSERT(pDevice)) return;
  const DWORD dwDepthBiasCaps = D3DPRASTERCAPS_DEPTHBIAS | D3DPRASTERCAPS_SLOPESCALEDEPTHBIAS;
  // Depth bias needs both caps. Picture i gets a bias of i times -0.0005, e.g. picture 2 gets
  // -0.001, so coplanar pictures stack without fighting. Both states are then put back from the
  // state object.
  if ((g_pVar->g_D3DCaps.RasterCaps & dwDepthBiasCaps) == dwDepthBiasCaps) {
    pDevice->SetRenderState(D3DRS_SLOPESCALEDEPTHBIAS, XF_FloatBits(1.0f));
    for (DWORD i = 0; i < pPageObj->GetPicCount(); ++i) {
      // D3D takes float render states as the float's bits in a DWORD.
      pDevice->SetRenderState(D3DRS_DEPTHBIAS, XF_FloatBits(static_cast<float>(i) * XD_PicDepthBias));
      DrawPic(pPageObj->GetPic(i), pMatrix, dwColor, bMirror);
    }
    GetSetDirectStateObj()->ApplyRenderState(D3DRS_SLOPESCALEDEPTHBIAS);
    GetSetDirectStateObj()->ApplyRenderState(D3DRS_DEPTHBIAS);
    return;
  }
  for (DWORD i = 0; i < pPageObj->GetPicCount(); ++i) {
    D3DXMATRIX matOffset;
    // Without bias support each picture is moved i units along the object's z instead, e.g.
    // picture 3 by -3, or by +3 when mirrored.
    D3DXMatrixTranslation(&matOffset, 0.0f, 0.0f, bMirror ? static_cast<float>(i) : -static_cast<float>(i));
    const D3DXMATRIX matPic = matOffset * *pMatrix;
    DrawPic(pPageObj->GetPic(i), &matPic, dwColor, bMirror);
  }
}

DWORD XC_RenderAnimation::GetPicColor(const XC_AnimationPic* pPicObj, DWORD dwColor) {
  // The object's colour is ARGB, with alpha in the top byte.
  const DWORD dwAlpha = dwColor >> 24;
  if (pPicObj->m_bAlphaBlend) {
    if (dwAlpha == 0xFF) return pPicObj->m_dwColor;
    // A blended picture keeps its colour, and the object's alpha scales only its alpha: 0xFF336699
    // at alpha 0x80 gives 0x80336699.
    return (pPicObj->m_dwColor & 0x00FFFFFF) | ScaleChannel(pPicObj->m_dwColor, 24, dwAlpha);
  }
  DWORD dwTint = 0;
  for (int nShift = 0; nShift < 32; nShift += 8) {
    // Any other picture has every channel scaled by the object's, e.g. white under 0xFF808080
    // gives 0xFF808080.
    dwTint |= ScaleChannel(pPicObj->m_dwColor, nShift, (dwColor >> nShift) & 0xFF);
  }
  return dwTint;
}

void XC_RenderAnimation::DrawPic(XC_AnimationPic* pPicObj, const D3DXMATRIX* pMatrix, DWORD dwColor, BOOL bMirror) {
  IDirect3DDevice9* pDevice = XF_Device();
  if (!XC_ASSERT(pPicObj) || !XC_ASSERT(pDevice)) return;
  XC_FAILED_REPORT(pPicObj->CheckTextureExist( ));
  // The picture's own state block brackets the draw, and End after every change below restores it.
  pPicObj->m_DirectState.Begin();
  const DWORD dwPicColor = GetPicColor(pPicObj, dwColor);
  const BOOL bAdditive = pPicObj->m_bAlphaBlend && pPicObj->m_dwDestBlend == D3DBLEND_ONE;
  // An additive picture writes no depth, so it never hides what is drawn behind it later. The
  // value is restored from the picture's state block.
  if (bAdditive) pDevice->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
  const BOOL bTinted = dwPicColor != 0xFFFFFFFF;
  // Pure white needs no tint. Otherwise the texture factor replaces the diffuse colour as the
  // second argument and is reset afterwards, so later draws are not tinted.
  if (bTinted) {
    pDevice->SetRenderState(D3DRS_TEXTUREFACTOR, dwPicColor);
    pDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
    pDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
  }
  DWORD dwCullMode = D3DCULL_NONE;
  // The cull mode is read from the state object, which is also what restores it afterwards.
  GetSetDirectStateObj()->GetRenderState(D3DRS_CULLMODE, &dwCullMode);
  // A picture flipped in the file and an unmirrored object, or the other way round, face back.
  const BOOL bReverseCull = (bMirror != FALSE) == (pPicObj->m_nCullFlag == 1) && dwCullMode != D3DCULL_NONE;
  if (bReverseCull) pDevice->SetRenderState(D3DRS_CULLMODE, dwCullMode == D3DCULL_CCW ? D3DCULL_CW : D3DCULL_CCW);
  if (XC_ASSERT(pPicObj->m_p2DTextureObj)) pPicObj->m_p2DTextureObj->Render(pPicObj->m_matTransform * *pMatrix);
  if (bAdditive) pPicObj->m_DirectState.ApplyRenderState(D3DRS_ZWRITEENABLE);
  if (bReverseCull) GetSetDirectStateObj()->ApplyRenderState(D3DRS_CULLMODE);
  if (bTinted) {
    pDevice->SetRenderState(D3DRS_TEXTUREFACTOR, 0xFFFFFFFF);
    pDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    pDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  }
  pPicObj->m_DirectState.End();
}

BOOL XC_RenderAnimation::IsAlphaBlend() {
  XC_AnimationPage* pPageObj = m_pAniObj ? m_pAniObj->GetPage(m_dwCurrentPage) : nullptr;
  // One alpha picture on the current page makes the whole object blended.
  if (pPageObj && pPageObj->m_bHasAlphaPic) return TRUE;
  return XC_RenderingObject::IsAlphaBlend();
}

BOOL XC_RenderAnimation::IsInFrustum(XC_Frustum* pFrustum) {
  if (!XC_ASSERT(m_pAniObj) || !XC_ASSERT(pFrustum)) return FALSE;
  // An out-of-range page is reported and reset to 0, so the test can still go ahead.
  if (m_dwCurrentPage >= m_pAniObj->GetPageCount()) {
    XC_REPORT(Com_FormatString("m_dwCurrentPage = %d , m_pAniObj->GetPageCount() = %d", m_dwCurrentPage,
                               m_pAniObj->GetPageCount()));
    XC_ASSERT(m_dwCurrentPage < m_pAniObj->GetPageCount());
    m_dwCurrentPage = 0;
  }
  XS_Sphere Sphere = m_pAniObj->GetPage(m_dwCurrentPage)->m_BoundingSphere;
  // With the ratio on, the sphere is measured in pixels, so its radius is scaled into world units
  // before the world transform moves its centre and applies the world scale.
  if (m_bUseRatioOfPic) Sphere.fRadius *= XD_RatioOfPic;
  Sphere.Transform(*GetWorldMatrix(), GetWorldScale());
  return pFrustum->TestSphere(&Sphere.vCenter, Sphere.fRadius) != 0;
}

BOOL XC_RenderAnimation::Pick(const D3DXVECTOR3* pRayOrigin, const D3DXVECTOR3* pRayDirection, float* pfDistance) {
  XC_AnimationPage* pPageObj = m_pAniObj ? m_pAniObj->GetPage(m_dwCurrentPage) : nullptr;
  if (!pPageObj || !XC_ASSERT(pRayOrigin) || !XC_ASSERT(pRayDirection)) return FALSE;
  for (DWORD i = 0; i < pPageObj->GetPicCount(); ++i) {
    XC_AnimationPic* pPicObj = pPageObj->GetPic(i);
    XC_FAILED_REPORT(pPicObj->CheckTextureExist( ));
    if (!pPicObj->m_p2DTextureObj) continue;
    const D3DXMATRIX matPic = pPicObj->m_matTransform * *GetWorldMatrix();
    // Pictures are tried in order, and the first hit ends the search, not the nearest one.
    // Pictures without a texture are skipped.
    if (pPicObj->m_p2DTextureObj->HitTest(*pRayOrigin, *pRayDirection, matPic, m_bPixelHitTest, pfDistance)) return TRUE;
  }
  return FALSE;
}

BOOL XC_RenderAnimation::PickBounds(const D3DXVECTOR3* pRayOrigin, const D3DXVECTOR3* pRayDirection,
                                    float* pfDistance) {
  XC_AnimationPage* pPageObj = m_pAniObj ? m_pAniObj->GetPage(m_dwCurrentPage) : nullptr;
  if (!pPageObj || !XC_ASSERT(pRayOrigin) || !XC_ASSERT(pRayDirection)) return FALSE;
  // The pictures' corners in the object's own plane.
  float fLeft = FLT_MAX, fRight = -FLT_MAX, fBottom = FLT_MAX, fTop = -FLT_MAX;
  for (DWORD i = 0; i < pPageObj->GetPicCount(); ++i) {
    XC_AnimationPic* pPicObj = pPageObj->GetPic(i);
    XC_FAILED_REPORT(pPicObj->CheckTextureExist( ));
    if (!pPicObj->m_p2DTextureObj) continue;
    const float fHalfWidth = pPicObj->m_p2DTextureObj->GetWidth() / 2.0f;
    const float fHalfHeight = pPicObj->m_p2DTextureObj->GetHeight() / 2.0f;
    for (const float fX : {-fHalfWidth, fHalfWidth}) {
      for (const float fY : {-fHalfHeight, fHalfHeight}) {
        // Each picture's four corners go through its own transform, and only x and y widen the
        // bounds, e.g. a 100 by 40 picture under identity spans -50 to 50 and -20 to 20.
        const D3DXVECTOR3 vCorner = XF_TransformPoint(D3DXVECTOR3(fX, fY, 0.0f), pPicObj->m_matTransform);
        fLeft = std::min(fLeft, vCorner.x);
        fRight = std::max(fRight, vCorner.x);
        fBottom = std::min(fBottom, vCorner.y);
        fTop = std::max(fTop, vCorner.y);
      }
    }
  }
  // Left still exceeds right only when no picture had a texture.
  if (fLeft > fRight) return FALSE;
  const D3DXMATRIX& matWorld = *GetWorldMatrix();
  const D3DXVECTOR3 vTopLeft = XF_TransformPoint(D3DXVECTOR3(fLeft, fTop, 0.0f), matWorld);
  const D3DXVECTOR3 vTopRight = XF_TransformPoint(D3DXVECTOR3(fRight, fTop, 0.0f), matWorld);
  const D3DXVECTOR3 vBottomLeft = XF_TransformPoint(D3DXVECTOR3(fLeft, fBottom, 0.0f), matWorld);
  const D3DXVECTOR3 vBottomRight = XF_TransformPoint(D3DXVECTOR3(fRight, fBottom, 0.0f), matWorld);
  // The rectangle, taken to the world, is split into two triangles that share the top-right to
  // bottom-left diagonal.
  return XF_IntersectTriangle(*pRayOrigin, *pRayDirection, vTopLeft, vTopRight, vBottomLeft, pfDistance, nullptr,
                              nullptr) ||
         XF_IntersectTriangle(*pRayOrigin, *pRayDirection, vBottomRight, vBottomLeft, vTopRight, pfDistance, nullptr,
                              nullptr);
}
