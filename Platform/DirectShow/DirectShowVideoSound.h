// The sound track of a video.  It is mixed into the output after the mixing channels, so that it
// plays beside the music and the sound effects, at the video graph's own volume as music plays at
// its graph's volume.  Its place advances with the frames mixed while it runs; the video sets
// the place whenever its own clock starts or jumps.  Without an audio device it stays silent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/DirectShow/DirectShow.h"

class DirectShowVideoSound {
public:
  // Null when the file has no sound that decodes.
  static std::unique_ptr<DirectShowVideoSound> Open(const std::string& strHostPath);
  ~DirectShowVideoSound();
  DirectShowVideoSound(const DirectShowVideoSound&) = delete;
  DirectShowVideoSound& operator=(const DirectShowVideoSound&) = delete;

  void Run();
  void Pause();
  void Seek(REFERENCE_TIME llPosition);
  // Hundredths of a decibel, -10000 .. 0.
  void SetVolume(LONG lVolume);
  // How long the sound plays from its start.
  REFERENCE_TIME Length() const;

private:
  explicit DirectShowVideoSound(std::vector<int16_t> samples);
  // The audio thread's share: adds the running tracks to the mixed output.
  static void MixTracks(int nChannel, void* pStream, int nBytes, void* pData);
  void MixInto(int16_t* pOutput, size_t nSamples);

  std::vector<int16_t> m_samples;  // interleaved stereo at the mixer's rate
  bool m_bAudible;
  // Guarded by the tracks' lock: the audio thread reads them while mixing.
  size_t m_nNext = 0;  // the next sample to mix
  bool m_bRunning = false;
  int m_nVolume;
};
