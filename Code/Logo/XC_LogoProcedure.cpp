/*
 * Shows the opening logo once and then moves to the title. Initiate hides the cursor, loads the
 * logo animation by its file ID into a fixed render group, and sets a black clear colour. It also
 * preloads every animation picture. FrameMove shows the hidden logo on its first frame and asks
 * for GP_Begin once it rests on its last page. Finish deletes the logo and the destructor calls
 * Finish again, which the nulled pointer keeps harmless.
 */
#include "Code/Logo/XC_LogoProcedure.h"

#include "Code/XC_Game.h"
#include "Code/XC_GameFileName.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Input/XC_Mouse.h"
#include "GameProgram/Painter/XC_Painter.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/Resource/XC_AnimationPic.h"

namespace {

constexpr LONG XD_LogoFileID = 151;
constexpr DWORD XD_LogoRenderQueueGroup = 70;

}  // namespace

XC_LogoProcedure::XC_LogoProcedure() : m_pRenderAni_Logo(nullptr) {}

XC_LogoProcedure::~XC_LogoProcedure() { Finish(); }

HRESULT XC_LogoProcedure::Initiate() {
  if (XC_ASSERT(g_pMouseObj)) g_pMouseObj->SetShow(FALSE);
  // The cursor is hidden first, even when the file names are missing and Initiate fails.
  if (!XC_ASSERT(g_pGameFileName)) return E_FAIL;
  m_pRenderAni_Logo = new XC_RenderAnimation;
  const char* szFileName = g_pGameFileName->GetFileName(XD_LogoFileID);
  if (XC_ASSERT(szFileName)) XC_FAILED_REPORT(m_pRenderAni_Logo->LoadAnimation( szFileName ));
  m_pRenderAni_Logo->SetCoordinateSystem(CS_Screen);
  m_pRenderAni_Logo->SetRenderQueueGroup(XD_LogoRenderQueueGroup);
  m_pRenderAni_Logo->SetEnvironmentOfRender(GetEnvironmentOfRender());
  // Kept hidden until the first FrameMove, after the preload below has finished.
  m_pRenderAni_Logo->SetShow(FALSE);
  // Played once, it rests on its last page.
  m_pRenderAni_Logo->SetRePlay(FALSE);
  if (g_pGame) g_pGame->SetClearColor(0xFF000000);
  // The logo's pictures now, so that it does not stutter when it starts.
  XC_FAILED_REPORT(XC_AnimationPic::LoadAnimationPicAll());
  return S_OK;
}

HRESULT XC_LogoProcedure::Finish() {
  delete m_pRenderAni_Logo;
  m_pRenderAni_Logo = nullptr;
  return S_OK;
}

void XC_LogoProcedure::FrameMove(float) {
  // After Finish the pointer is null and nothing happens.
  if (!m_pRenderAni_Logo) return;
  if (!m_pRenderAni_Logo->IsShow()) {
    m_pRenderAni_Logo->SetShow(TRUE);
    return;
  }
  if (m_pRenderAni_Logo->IsLastPageEnd()) XC_FAILED_REPORT(g_pGame->ChangeProcedure( GP_Begin ));
}
