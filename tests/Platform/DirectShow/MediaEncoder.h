// Makes the media files of the DirectShow tests with FFmpeg's encoders: one tone in any
// container and codec, and grey video clips whose middle's brightness tells the time of each picture.
#pragma once

#include <functional>
#include <string>

// How a grey clip is made beyond its pictures' size, number and rate.
struct GreyClipSettings {
  int nGroup = 12;  // a key picture every nGroup pictures
  int nBFrames = 2;  // up to this many pictures predicted from both sides
  const char* szSoundEncoder = nullptr;  // the tone as the clip's sound, with this encoder
  double dSoundSeconds = 0.0;  // the sound's length; 0: as long as the pictures
  int nSoundChannels = 1;
  std::function<int(int)> nTimeOf = nullptr;  // picture n shows at nTimeOf(n) / nRate s (by default n / nRate)
};

class MediaEncoder {
public:
  static bool HasEncoder(const char* szEncoder);
  // A 440 Hz tone at half the full amplitude, the same in every channel; false when the encoder or
  // muxer refuses.
  static bool WriteTone(const std::string& strPath, const char* szMuxer, const char* szEncoder, double dSeconds,
                        int nRate, int nChannels = 1);
  // A clip of grey pictures, nGrey(picture index) giving the luma (16 .. 235) of each picture's
  // middle and noise its top and bottom quarters.
  static bool WriteGreyClip(const std::string& strPath, const char* szMuxer, const char* szEncoder, int nWidth,
                            int nHeight, int nPictures, int nRate, const std::function<int(int)>& nGrey,
                            const GreyClipSettings& settings = {});
};
