// Makes the media files of the DirectShow tests with FFmpeg's encoders: one tone in any
// container and codec, and grey video clips whose middle's brightness tells the time of each picture.
#pragma once

#include <functional>
#include <string>

class MediaEncoder {
public:
  static bool HasEncoder(const char* szEncoder);
  // A 440 Hz tone at half the full amplitude, the same in every channel; false when the encoder or
  // muxer refuses.
  static bool WriteTone(const std::string& strPath, const char* szMuxer, const char* szEncoder, double dSeconds,
                        int nRate, int nChannels = 1);
  // A clip of grey pictures, nGrey(picture index) giving the luma (16 .. 235) of each picture's
  // middle and noise its top and bottom quarters, a key picture every nGroup pictures, up to
  // nBFrames pictures predicted from both sides and, with szSoundEncoder, the tone as its sound in
  // nSoundChannels channels.  Picture n shows at nTimeOf(n) / nRate seconds (by default n / nRate),
  // so that a clip may leave pictures out.
  static bool WriteGreyClip(const std::string& strPath, const char* szMuxer, const char* szEncoder, int nWidth,
                            int nHeight, int nPictures, int nRate, const std::function<int(int)>& nGrey,
                            int nGroup = 12, int nBFrames = 2, const char* szSoundEncoder = nullptr,
                            int nSoundChannels = 1, const std::function<int(int)>& nTimeOf = {});
};
