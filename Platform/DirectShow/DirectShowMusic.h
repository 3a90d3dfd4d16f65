// Music of a filter graph over SDL_mixer's one music stream.  The graph that runs last holds the
// stream; the others keep their state silently.  When no audio device opens, music plays
// silently and never ends.  What FFmpeg decodes plays from its decoded samples, so that every
// seek lands on its sample; MIDI, which FFmpeg does not read, plays through a synthesizer of its
// own on the stream, which seeks to its frame and ends at the last event.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/DirectShow/DirectShowNotifyTarget.h"
#include "Platform/DirectShow/DirectShowSource.h"

typedef struct _Mix_Music Mix_Music;

class DirectMusicSynthesizer;
class DirectShowMidiFile;

class DirectShowMusic final : public DirectShowSource {
public:
  // VFW_E_UNKNOWN_FILE_TYPE when the file is no music FFmpeg or SDL_mixer reads,
  // VFW_E_CANNOT_RENDER when it is a video (its pictures did not decode), VFW_E_INVALID_FILE_FORMAT
  // when its sound or its MIDI data is broken; the reason goes to standard error.  Without an
  // audio device SDL_mixer cannot be asked: bKnownMedia (the file is media FFmpeg reads) decides then.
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
  DirectShowMusic(bool bAudible, Mix_Music* pMusic, std::vector<int16_t> samples,
                  std::unique_ptr<DirectShowMidiFile> pMidi, std::unique_ptr<DirectMusicSynthesizer> pSynth);
  bool IsDecoded() const { return !m_samples.empty(); }
  bool IsMidi() const { return m_pMidi != nullptr; }
  // Music that starts again at the place instead of seeking SDL_mixer's music.
  bool IsCopied() const { return IsDecoded() || IsMidi(); }
  // True while this music holds the stream and it has not ended (paused counts).
  bool IsActive() const;
  // Takes the stream and plays from the kept position.
  void Start();
  // Plays SDL_mixer's music (or the decoded copy) from the kept position; false when it cannot.
  bool StartMusic();
  // The decoded music from llPosition on, as the stream's music.
  bool LoadCopyFrom(REFERENCE_TIME llPosition);
  void Resume(bool bRunning);
  void ApplyVolume() const;

  bool m_bAudible;
  Mix_Music* m_pMusic;  // SDL_mixer's music or one of the copies; null for MIDI, when silent or not started
  std::vector<int16_t> m_samples;  // decoded stereo samples at the mixer's rate
  std::unique_ptr<DirectShowMidiFile> m_pMidi;
  std::unique_ptr<DirectMusicSynthesizer> m_pSynth;  // MIDI's, when audible
  // The copy from the start is kept, so that a loop need not make it again; a copy from a later
  // place is made for each seek.
  std::vector<uint8_t> m_fromStart;
  Mix_Music* m_pFromStart = nullptr;
  std::vector<uint8_t> m_fromLater;
  Mix_Music* m_pFromLater = nullptr;
  REFERENCE_TIME m_llCopyStart = 0;  // where in the music the playing copy starts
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
