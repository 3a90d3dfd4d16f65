/*
 * Gives every procedure its shared helpers. Enable and Disable map to a module push and pop, and
 * one routine sets a fixed 800 x 600 camera pair. Background music is remembered in m_pMusicObj so
 * Stop and the destructor can drop clip 0. Screen animations are built ready to show.
 */
#include "Code/XC_GameProcedure.h"

#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/DirectShow/XC_ShowAudio.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"

XC_GameProcedure::XC_GameProcedure() : m_pMusicObj(nullptr) {}

XC_GameProcedure::~XC_GameProcedure() { StopBackgroundMusic(); }

HRESULT XC_GameProcedure::Enable() { return PushModule(); }

HRESULT XC_GameProcedure::Disable() { return PopModule(); }

void XC_GameProcedure::SetCommonCamera() {
  XC_CameraMan* pWorldCamera = GetWorldCameraMan();
  // A missing world camera is reported, but the screen camera is still set.
  if (XC_ASSERT(pWorldCamera)) pWorldCamera->SetPerspectiveProjection(0.2617994f, 800.0f, 600.0f, 1.0f, 1000.0f);
  XC_CameraMan* pScreenCamera = GetScreenCameraMan();
  if (!XC_ASSERT(pScreenCamera)) return;
  pScreenCamera->SetOrthoProjection(800.0f, 600.0f, 1.0f, 1000.0f);
  pScreenCamera->SetCamera(0.5f, -0.5f, 0.0f, 500.0f, 0.0f, 0.0f);
}

HRESULT XC_GameProcedure::PlayBackgroundMusic(XC_ShowAudio* pMusicObj, const char* szFileName) {
  if (!XC_ASSERT(pMusicObj)) return E_FAIL;
  // Any earlier clip is dropped first, so only one player is ever remembered.
  StopBackgroundMusic();
  XC_FAILED_RETURN(pMusicObj->AddAudio( szFileName , 0 ));
  // The player is remembered only after AddAudio succeeds, so a failed add leaves Stop with
  // nothing to drop.
  m_pMusicObj = pMusicObj;
  pMusicObj->Play();
  return S_OK;
}

HRESULT XC_GameProcedure::StopBackgroundMusic() {
  if (!m_pMusicObj) return S_OK;
  XC_ShowAudio* const pMusicObj = m_pMusicObj;
  // The pointer is cleared before DelAudio, so even a failing drop is never retried, by the
  // destructor or anyone else.
  m_pMusicObj = nullptr;
  XC_FAILED_RETURN(pMusicObj->DelAudio( 0 ));
  return S_OK;
}

XC_RenderAnimation* XC_GameProcedure::NewScreenAnimation(const char* szAni, float fX, float fY, float fZ) {
  XC_RenderAnimation* pRA = new XC_RenderAnimation;
  pRA->SetEnvironmentOfRender(GetEnvironmentOfRender());
  // The load result is only reported. The animation is still configured and returned, and the
  // caller must delete it.
  XC_FAILED_REPORT(pRA->LoadAnimation( szAni ));
  pRA->SetCoordinateSystem(CS_Screen);
  pRA->SetPosition(fX, fY, fZ);
  pRA->SetShow(TRUE);
  return pRA;
}
