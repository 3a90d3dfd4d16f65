// Reads the pictures of a video file with FFmpeg, converted to 32-bit BGRA.  Used by one thread
// at a time.
#pragma once

#include <cstdint>
#include <string>

#include "Platform/DirectShow/DirectShow.h"
#include "Platform/DirectShow/DirectShowWindowLink.h"

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

class DirectShowVideoDecoder {
public:
  DirectShowVideoDecoder() = default;
  ~DirectShowVideoDecoder();
  DirectShowVideoDecoder(const DirectShowVideoDecoder&) = delete;
  DirectShowVideoDecoder& operator=(const DirectShowVideoDecoder&) = delete;

  // S_OK when the file has a video whose first picture decodes (it is the first one handed
  // out); VFW_E_UNKNOWN_FILE_TYPE when FFmpeg cannot read the file, VFW_E_CANNOT_RENDER when it
  // has no video (it may still be music), VFW_E_INVALID_FILE_FORMAT when the video is broken.
  HRESULT Open(const std::string& strHostPath);

  // 1 with the next picture and its time, 0 at the end (again on every later call), negative
  // when the file is broken.
  int DecodeNext(DirectShowVideoFrame& picture, REFERENCE_TIME& llTime);
  // Goes to the picture showing at llPosition and hands it out, as DecodeNext.
  int SeekTo(REFERENCE_TIME llPosition, DirectShowVideoFrame& picture, REFERENCE_TIME& llTime);

  LONG Width() const { return m_lWidth; }
  LONG Height() const { return m_lHeight; }
  REFERENCE_TIME FrameDuration() const { return m_llFrameDuration; }
  // 0 when the file does not tell.
  REFERENCE_TIME Duration() const { return m_llDuration; }

private:
  void Close();
  // Moves the reading to a key picture near llPosition; false when the file cannot be read again.
  bool SeekNear(REFERENCE_TIME llPosition);
  HRESULT OpenStream();
  // 1 a decoded frame in m_pFrame, 0 the end, negative a failure.
  int ReceiveFrame();
  int Convert(DirectShowVideoFrame& picture, REFERENCE_TIME& llTime);
  // The time of the decoded picture from the stream's start; -1 when it has none.
  REFERENCE_TIME FrameTime() const;
  // The time the decoded picture shows at: its own, or the one after the last picture's.
  REFERENCE_TIME PictureTime() const;

  std::string m_strPath;
  AVFormatContext* m_pFormat = nullptr;
  AVCodecContext* m_pCodec = nullptr;
  AVFrame* m_pFrame = nullptr;
  AVPacket* m_pPacket = nullptr;
  SwsContext* m_pScale = nullptr;
  uint8_t* m_pConverted = nullptr;  // swscale's aligned output
  size_t m_nConvertedSize = 0;
  int m_nStream = -1;
  bool m_bDraining = false;
  bool m_bEnded = false;
  bool m_bHasPending = false;  // a picture is decoded (in m_pFrame) and not handed out yet
  LONG m_lWidth = 0;
  LONG m_lHeight = 0;
  REFERENCE_TIME m_llFrameDuration = 0;
  REFERENCE_TIME m_llDuration = 0;
  REFERENCE_TIME m_llNextTime = 0;  // for pictures without a time stamp
  REFERENCE_TIME m_llTimeOffset = 0;  // taken from every picture's own time
};
