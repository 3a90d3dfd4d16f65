// Plays timed MIDI messages through FluidSynth with the sound fonts SDL_mixer's own synthesizer
// would use.  It keeps its own place in frames of the mixer's output, so a seek lands on its
// frame at once: the settings made before the place (instruments, controllers) are made again,
// and the notes from the place on play at their frames.  Rendering runs on the audio thread;
// every other call may come from any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

struct _fluid_hashtable_t;
struct _fluid_synth_t;

class DirectMusicSynthesizer {
public:
  struct Message {
    uint64_t nFrame;  // at the mixer's rate
    std::vector<uint8_t> bytes;  // with its status byte; meta events are skipped
  };

  // Messages in the order of their frames; the music ends at nEndFrame.  Null when no sound font
  // loads.
  static std::unique_ptr<DirectMusicSynthesizer> Create(std::vector<Message> messages, uint64_t nEndFrame);
  ~DirectMusicSynthesizer();
  DirectMusicSynthesizer(const DirectMusicSynthesizer&) = delete;
  DirectMusicSynthesizer& operator=(const DirectMusicSynthesizer&) = delete;

  void SeekTo(uint64_t nFrame);
  uint64_t Frame() const;
  bool IsEnded() const;
  // While paused, rendering gives silence and the place stays.
  void SetPaused(bool bPaused);
  // 0 .. 128, as a mixing channel's volume.
  void SetVolume(int nVolume);

  // Writes nFrames of 16-bit stereo; true when the music reached its end in them.
  bool Render(int16_t* pSamples, int nFrames);

private:
  DirectMusicSynthesizer(std::vector<Message> messages, uint64_t nEndFrame);
  bool LoadSoundFonts();
  void Send(const std::vector<uint8_t>& bytes);
  void Scale(int16_t* pSamples, int nFrames) const;

  std::vector<Message> m_messages;
  uint64_t m_nEndFrame;
  _fluid_hashtable_t* m_pSettings = nullptr;
  _fluid_synth_t* m_pSynth = nullptr;

  mutable std::mutex m_Mutex;  // guards what follows and every use of the synthesizer
  size_t m_nNext = 0;  // the first message not sent yet
  uint64_t m_nFrame = 0;
  bool m_bPaused = true;
  int m_nVolume = 128;
};
