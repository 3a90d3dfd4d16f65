/*
 * Holds a sound object taken from the global music manager and releases it when replaced or
 * destroyed. The work starts the sound when it begins and ends once the sound no longer plays.
 */
#include "GameProgram/SpriteWork/XC_PlaySoundWork.h"

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Resource/XI_MusicManager.h"

XC_PlaySoundWork::~XC_PlaySoundWork() {
  if (m_pSoundObj) m_pSoundObj->Release();
}

HRESULT XC_PlaySoundWork::SetSound(const char* szSoundName) {
  if (!XC_ASSERT(g_pMusicManager) || !XC_ASSERT(szSoundName)) return E_FAIL;
  XI_MusicObj* pSoundObj = g_pMusicManager->GetMusicObj(szSoundName);
  // The old sound is released before the new one is checked, so a failed lookup leaves no sound
  // held.
  if (m_pSoundObj) m_pSoundObj->Release();
  m_pSoundObj = pSoundObj;
  if (!XC_ASSERT(m_pSoundObj)) return E_FAIL;
  return S_OK;
}

void XC_PlaySoundWork::BeginWork() {
  if (XC_ASSERT(m_pSoundObj)) m_pSoundObj->Play();
}

DWORD XC_PlaySoundWork::UpdateWork(float) {
  // Without a sound, the work ends at once instead of waiting.
  if (!XC_ASSERT(m_pSoundObj)) return 1;
  return m_pSoundObj->IsPlaying() ? 0 : 1;
}
