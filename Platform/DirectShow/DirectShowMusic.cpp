#include "Platform/DirectShow/DirectShowMusic.h"

#include <SDL_mixer.h>

#include <algorithm>

#include "Platform/DirectMusic/DirectMusicMixer.h"

namespace {

constexpr double kUnitsPerSecond = 1e7;

// The music holding the stream, and where its end is posted from the audio thread.
DirectShowMusic* g_pOwner = nullptr;
DirectShowNotifyTarget g_OwnerNotify;

void SDLCALL OnMusicFinished() { g_OwnerNotify.Post(); }

}  // namespace

HRESULT DirectShowMusic::Open(const std::string& strHostPath, bool bKnownMedia,
                              std::unique_ptr<DirectShowSource>& pSource) {
  if (!DirectMusicMixer::Acquire()) {
    DirectMusicMixer::Release();
    if (!bKnownMedia) return VFW_E_UNKNOWN_FILE_TYPE;
    pSource.reset(new DirectShowMusic(nullptr));
    return S_OK;
  }
  Mix_Music* pMusic = Mix_LoadMUS(strHostPath.c_str());
  if (!pMusic) {
    DirectMusicMixer::Release();
    return VFW_E_UNKNOWN_FILE_TYPE;
  }
  Mix_HookMusicFinished(OnMusicFinished);
  pSource.reset(new DirectShowMusic(pMusic));
  return S_OK;
}

DirectShowMusic::DirectShowMusic(Mix_Music* pMusic) : m_pMusic(pMusic) {}

DirectShowMusic::~DirectShowMusic() {
  if (!m_pMusic) return;
  if (g_pOwner == this) {
    g_OwnerNotify.Set(nullptr, 0, 0);
    Mix_HaltMusic();
    g_pOwner = nullptr;
  }
  Mix_FreeMusic(m_pMusic);
  DirectMusicMixer::Release();
}

bool DirectShowMusic::IsActive() const { return m_pMusic && g_pOwner == this && Mix_PlayingMusic(); }

void DirectShowMusic::Start() {
  if (!m_pMusic) return;
  g_pOwner = this;
  g_OwnerNotify.Set(m_hNotifyWindow, m_uNotifyMessage, m_lNotifyData);
  if (Mix_PlayMusic(m_pMusic, 0) != 0) {
    // Reported once instead of an end, so that a loop does not start it again and again.
    m_bFailed = true;
    return;
  }
  m_bStarted = true;
  // A halted stream stays marked paused.
  Mix_ResumeMusic();
  if (m_llPosition > 0) Mix_SetMusicPosition(static_cast<double>(m_llPosition) / kUnitsPerSecond);
  ApplyVolume();
}

void DirectShowMusic::ApplyVolume() const {
  if (g_pOwner == this) Mix_VolumeMusic(DirectMusicMixer::VolumeFromMillibels(m_lVolume));
}

void DirectShowMusic::Run() {
  m_bRunning = true;
  if (IsActive()) {
    Mix_ResumeMusic();
  } else {
    Start();
  }
}

void DirectShowMusic::Pause() {
  if (IsActive()) {
    m_llPosition = Position();
    Mix_PauseMusic();
  }
  m_bRunning = false;
}

void DirectShowMusic::Seek(REFERENCE_TIME llPosition) {
  REFERENCE_TIME llDuration = 0;
  if (Duration(llDuration)) llPosition = std::min(llPosition, llDuration);
  m_llPosition = std::max<REFERENCE_TIME>(llPosition, 0);
  if (IsActive()) {
    Mix_SetMusicPosition(static_cast<double>(m_llPosition) / kUnitsPerSecond);
  } else if (m_bRunning) {
    // Seeking a music that has ended plays it again, as a loop does.
    Start();
  }
}

REFERENCE_TIME DirectShowMusic::Position() {
  if (!IsActive()) return m_llPosition;
  const double dSeconds = Mix_GetMusicPosition(m_pMusic);
  return dSeconds < 0 ? m_llPosition : static_cast<REFERENCE_TIME>(dSeconds * kUnitsPerSecond);
}

bool DirectShowMusic::Duration(REFERENCE_TIME& llDuration) {
  const double dSeconds = m_pMusic ? Mix_MusicDuration(m_pMusic) : -1.0;
  if (dSeconds < 0) return false;
  llDuration = static_cast<REFERENCE_TIME>(dSeconds * kUnitsPerSecond);
  return true;
}

void DirectShowMusic::SetVolume(LONG lVolume) {
  m_lVolume = lVolume;
  ApplyVolume();
}

void DirectShowMusic::SetNotify(HWND hWnd, UINT uMsg, LONG_PTR lInstanceData) {
  m_hNotifyWindow = hWnd;
  m_uNotifyMessage = uMsg;
  m_lNotifyData = lInstanceData;
  if (g_pOwner == this) g_OwnerNotify.Set(hWnd, uMsg, lInstanceData);
}

bool DirectShowMusic::TakeEvent(LONG& lEventCode, LONG_PTR& lParam1) {
  if (m_bFailed) {
    m_bFailed = false;
    lEventCode = EC_ERRORABORT;
    lParam1 = VFW_E_CANNOT_RENDER;
    return true;
  }
  if (!m_bStarted || g_pOwner != this || Mix_PlayingMusic()) return false;
  m_bStarted = false;
  REFERENCE_TIME llDuration = 0;
  if (Duration(llDuration)) m_llPosition = llDuration;
  lEventCode = EC_COMPLETE;
  lParam1 = S_OK;
  return true;
}
