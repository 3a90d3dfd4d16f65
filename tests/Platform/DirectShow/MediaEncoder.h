// Makes the media files of the DirectShow tests with FFmpeg's encoders: one tone in any
// container and codec, and grey video clips whose brightness tells the time of each picture.
#pragma once

#include <functional>
#include <string>

class MediaEncoder {
public:
  static bool HasEncoder(const char* szEncoder);
  // A 440 Hz mono tone at half the full amplitude; false when the encoder or muxer refuses.
  static bool WriteTone(const std::string& strPath, const char* szMuxer, const char* szEncoder, double dSeconds,
                        int nRate);
  // A clip of flat grey pictures, nGrey(picture index) giving each picture's luma (16 .. 235), a
  // key picture every nGroup pictures and up to nBFrames pictures predicted from both sides.
  static bool WriteGreyClip(const std::string& strPath, const char* szMuxer, const char* szEncoder, int nWidth,
                            int nHeight, int nPictures, int nRate, const std::function<int(int)>& nGrey,
                            int nGroup = 12, int nBFrames = 2);
};
