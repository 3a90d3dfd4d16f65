/*
 * Fades one volume of a borrowed player: BeginWork records where it starts, each update blends
 * start and target by progress, and EndWork lands exactly on the target.
 */
#include "GameProgram/SpriteWork/XC_SetAudioVolume.h"

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/DirectShow/XC_ShowAudio.h"

HRESULT XC_SetAudioVolume::SetShowAudioObj(XC_ShowAudio* pShowAudioObj) {
  if (!XC_ASSERT(pShowAudioObj)) return E_FAIL;
  m_pShowAudioObj = pShowAudioObj;
  return S_OK;
}

void XC_SetAudioVolume::BeginWork() {
  // A percentage becomes a fraction, 80 giving 0.8; it is set before the player check.
  m_fTargetVolume = static_cast<float>(m_dwVolume) / 100.0f;
  if (!XC_ASSERT(m_pShowAudioObj)) return;
  m_fStartVolume = m_pShowAudioObj->GetVolume(m_dwVolumeIndex);
}

DWORD XC_SetAudioVolume::UpdateWork(float fElapsedTime) {
  if (XC_SpriteWorkBase::UpdateWork(fElapsedTime)) return 1;
  if (!XC_ASSERT(m_pShowAudioObj)) return 0;
  const float fProgress = GetProgress();
  // Progress 0.25 from 1.0 toward 0.5 gives 0.875.
  m_pShowAudioObj->SetVolume(m_fTargetVolume * fProgress + (1.0f - fProgress) * m_fStartVolume, m_dwVolumeIndex);
  return 0;
}

void XC_SetAudioVolume::EndWork() {
  if (!XC_ASSERT(m_pShowAudioObj)) return;
  m_pShowAudioObj->SetVolume(m_fTargetVolume, m_dwVolumeIndex);
}
