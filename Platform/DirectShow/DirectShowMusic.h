// Music of a filter graph over SDL_mixer's one music stream.  The graph that runs last holds the
// stream; the others keep their state silently.  When no audio device opens, music plays
// silently and never ends.
#pragma once

#include <memory>
#include <string>

#include "Platform/DirectShow/DirectShowNotifyTarget.h"
#include "Platform/DirectShow/DirectShowSource.h"

typedef struct _Mix_Music Mix_Music;

class DirectShowMusic final : public DirectShowSource {
public:
  // VFW_E_UNKNOWN_FILE_TYPE when the file is no music SDL_mixer reads.  Without an audio device
  // SDL_mixer cannot be asked: bKnownMedia (the file is media FFmpeg reads) decides then.
  static HRESULT Open(const std::string& strHostPath, bool bKnownMedia, std::unique_ptr<DirectShowSource>& pSource);
  ~DirectShowMusic() override;

  void Run() override;
  void Pause() override;
  void Seek(REFERENCE_TIME llPosition) override;
  REFERENCE_TIME Position() override;
  bool Duration(REFERENCE_TIME& llDuration) override;
  void SetVolume(LONG lVolume) override;
  void SetNotify(HWND hWnd, UINT uMsg, LONG_PTR lInstanceData) override;
  bool TakeEvent(LONG& lEventCode, LONG_PTR& lParam1) override;

private:
  explicit DirectShowMusic(Mix_Music* pMusic);
  // True while this music holds the stream and it has not ended (paused counts).
  bool IsActive() const;
  // Takes the stream and plays from the kept position.
  void Start();
  void ApplyVolume() const;

  Mix_Music* m_pMusic;  // null when silent
  bool m_bRunning = false;
  bool m_bStarted = false;  // the stream was taken since the last reported end
  bool m_bFailed = false;  // the stream could not start
  REFERENCE_TIME m_llPosition = 0;  // while not active
  LONG m_lVolume = 0;
  // Copied to the stream's notify target while this music holds the stream.
  HWND m_hNotifyWindow = nullptr;
  UINT m_uNotifyMessage = 0;
  LONG_PTR m_lNotifyData = 0;
};
