// Decodes a whole sound file with FFmpeg into 16-bit stereo samples at the mixer's rate: the
// formats SDL_mixer cannot read (ADPCM, GSM and MP3 inside WAV, WMA, AAC, MPEG layer 2) play
// through it, and so do WAV and AIFF, whose samples it seeks exactly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Win32/Win32Types.h"

class DirectMusicDecoder {
public:
  static constexpr int kFrequency = 44100;
  static constexpr int kChannels = 2;

  enum class Result {
    kDecoded,
    kUnknown,  // FFmpeg does not read the file, or it has no sound it decodes
    kHasPicture,  // the file has a picture stream: it is a video, not a sound
    kBroken,  // the sound stream fails before anything decodes
  };

  // The file's samples, interleaved left and right.
  static Result DecodeFile(const std::string& strHostPath, std::vector<int16_t>& samples);
  static Result DecodeBytes(const std::vector<BYTE>& bytes, std::vector<int16_t>& samples);
  // The sound track of a video file (never kHasPicture).
  static Result DecodeSoundTrack(const std::string& strHostPath, std::vector<int16_t>& samples);
};
