// The one SDL_mixer output that the layer's sound objects share.  It is opened by its first user
// and closed after its last; when no audio device opens, the users play silently.
#pragma once

#include <cstdint>

#include "Platform/Win32/Win32Types.h"

struct Mix_Chunk;

class DirectMusicMixer {
public:
  // True when the output is open (now or already).
  static bool Acquire();
  static void Release();
  static bool IsOpen();

  // The open output's sample rate, SDL sample format and channel count.
  static bool OutputFormat(int& nFrequency, uint16_t& wFormat, int& nChannels);
  // Changes with every opening, so that sounds converted for an earlier output convert again.
  static int Generation();

  // Plays the chunk once on a free mixing channel (more channels are added when all are busy).
  // The channel, or -1 when the output is closed.
  static int Play(Mix_Chunk* pChunk);
  static bool IsPlaying(int nChannel, const Mix_Chunk* pChunk);
  static void Stop(int nChannel, const Mix_Chunk* pChunk);

  // Volume of every mixing channel, 0 .. 128.
  static void SetVolume(int nVolume);
  static int Volume();
  // A gain in hundredths of a decibel as a channel volume: 0 dB and above is full volume (the
  // mixer cannot amplify), -20000 is silence.
  static int VolumeFromMillibels(LONG lMillibels);

  // The largest absolute sample of the mixed output since the last call (16-bit scale).
  static int TakePeak();
  // The frames mixed so far: the output's own clock, however late its thread runs.
  static uint64_t MixedFrames();
};
