#include "Platform/DirectShow/DirectShowVideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>

namespace {

constexpr AVRational kReferenceTimeBase = {1, 10000000};
// Pictures larger than this are taken for broken headers.
constexpr int kMaxSide = 8192;
constexpr REFERENCE_TIME kDefaultFrameDuration = 400000;  // 25 per second
constexpr int kRowAlignment = 64;
constexpr REFERENCE_TIME kSeekStepBack = 5000000;  // half a second
// The time of a picture without one of its own that follows no timed picture (after a seek).
constexpr REFERENCE_TIME kUnknownTime = -1;

bool IsUsableVideo(const AVStream* pStream) {
  return pStream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && (pStream->disposition & AV_DISPOSITION_ATTACHED_PIC) == 0;
}

REFERENCE_TIME FrameDurationOf(const AVStream* pStream) {
  AVRational rate = pStream->avg_frame_rate;
  if (rate.num <= 0 || rate.den <= 0) rate = pStream->r_frame_rate;
  if (rate.num <= 0 || rate.den <= 0) return kDefaultFrameDuration;
  const REFERENCE_TIME llDuration = av_rescale_q(1, av_inv_q(rate), kReferenceTimeBase);
  return llDuration > 0 ? llDuration : kDefaultFrameDuration;
}

}  // namespace

DirectShowVideoDecoder::~DirectShowVideoDecoder() { Close(); }

void DirectShowVideoDecoder::Close() {
  sws_freeContext(m_pScale);
  m_pScale = nullptr;
  av_freep(&m_pConverted);
  m_nConvertedSize = 0;
  av_frame_free(&m_pFrame);
  av_packet_free(&m_pPacket);
  avcodec_free_context(&m_pCodec);
  avformat_close_input(&m_pFormat);
  m_nStream = -1;
  m_bDraining = false;
  m_bEnded = false;
  m_bHasPending = false;
  m_llNextTime = 0;
  m_llTimeOffset = 0;
}

HRESULT DirectShowVideoDecoder::Open(const std::string& strHostPath) {
  // Files that fail are reported by the caller; FFmpeg's own guesses only add noise.
  av_log_set_level(AV_LOG_FATAL);
  Close();
  m_strPath = strHostPath;
  if (avformat_open_input(&m_pFormat, strHostPath.c_str(), nullptr, nullptr) < 0) return VFW_E_UNKNOWN_FILE_TYPE;
  if (avformat_find_stream_info(m_pFormat, nullptr) < 0) return VFW_E_UNKNOWN_FILE_TYPE;
  for (unsigned int i = 0; i < m_pFormat->nb_streams && m_nStream < 0; ++i) {
    if (IsUsableVideo(m_pFormat->streams[i])) m_nStream = static_cast<int>(i);
  }
  if (m_nStream < 0) return VFW_E_CANNOT_RENDER;
  const HRESULT hr = OpenStream();
  if (FAILED(hr)) return hr;
  if (ReceiveFrame() <= 0) return VFW_E_INVALID_FILE_FORMAT;
  m_bHasPending = true;
  // AVI keeps decoding times only: a decoder that reorders pictures lets each out some packets
  // after its own, with a time that much late.  The first picture shows at the start.
  if (std::strcmp(m_pFormat->iformat->name, "avi") == 0) m_llTimeOffset = std::max<REFERENCE_TIME>(FrameTime(), 0);
  m_lWidth = m_pFrame->width;
  m_lHeight = m_pFrame->height;
  return S_OK;
}

HRESULT DirectShowVideoDecoder::OpenStream() {
  const AVStream* pStream = m_pFormat->streams[m_nStream];
  const AVCodec* pDecoder = avcodec_find_decoder(pStream->codecpar->codec_id);
  if (!pDecoder) return VFW_E_CANNOT_RENDER;
  m_pCodec = avcodec_alloc_context3(pDecoder);
  m_pFrame = av_frame_alloc();
  m_pPacket = av_packet_alloc();
  if (!m_pCodec || !m_pFrame || !m_pPacket) return E_OUTOFMEMORY;
  if (avcodec_parameters_to_context(m_pCodec, pStream->codecpar) < 0) return VFW_E_INVALID_FILE_FORMAT;
  if (avcodec_open2(m_pCodec, pDecoder, nullptr) < 0) return VFW_E_CANNOT_RENDER;
  m_llFrameDuration = FrameDurationOf(pStream);
  if (m_pFormat->duration != AV_NOPTS_VALUE && m_pFormat->duration > 0) {
    m_llDuration = av_rescale_q(m_pFormat->duration, AV_TIME_BASE_Q, kReferenceTimeBase);
  } else if (pStream->duration != AV_NOPTS_VALUE && pStream->duration > 0) {
    m_llDuration = av_rescale_q(pStream->duration, pStream->time_base, kReferenceTimeBase);
  }
  return S_OK;
}

int DirectShowVideoDecoder::ReceiveFrame() {
  if (m_bEnded) return 0;
  for (;;) {
    const int nReceived = avcodec_receive_frame(m_pCodec, m_pFrame);
    if (nReceived == 0) return 1;
    if (nReceived == AVERROR_EOF) {
      m_bEnded = true;
      return 0;
    }
    if (nReceived != AVERROR(EAGAIN)) return -1;
    if (m_bDraining) return -1;
    const int nRead = av_read_frame(m_pFormat, m_pPacket);
    if (nRead == AVERROR_EOF) {
      m_bDraining = true;
      if (avcodec_send_packet(m_pCodec, nullptr) < 0) return -1;
      continue;
    }
    if (nRead < 0) return -1;
    const bool bOurs = m_pPacket->stream_index == m_nStream;
    const int nSent = bOurs ? avcodec_send_packet(m_pCodec, m_pPacket) : 0;
    av_packet_unref(m_pPacket);
    if (nSent < 0) return -1;
  }
}

int DirectShowVideoDecoder::Convert(DirectShowVideoFrame& picture, REFERENCE_TIME& llTime) {
  const int nWidth = m_pFrame->width;
  const int nHeight = m_pFrame->height;
  if (nWidth <= 0 || nHeight <= 0 || nWidth > kMaxSide || nHeight > kMaxSide) return -1;
  m_pScale = sws_getCachedContext(m_pScale, nWidth, nHeight, static_cast<AVPixelFormat>(m_pFrame->format), nWidth,
                                  nHeight, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!m_pScale) return -1;
  // swscale writes whole vectors: it converts into an aligned buffer with room past each row.
  const int nRowBytes = nWidth * 4;
  const int nPitch = FFALIGN(nRowBytes, kRowAlignment) + kRowAlignment;
  const size_t nNeeded = static_cast<size_t>(nPitch) * static_cast<size_t>(nHeight + 1);
  if (nNeeded > m_nConvertedSize) {
    av_free(m_pConverted);
    m_pConverted = static_cast<uint8_t*>(av_malloc(nNeeded));
    m_nConvertedSize = m_pConverted ? nNeeded : 0;
    if (!m_pConverted) return -1;
  }
  uint8_t* pTarget[4] = {m_pConverted, nullptr, nullptr, nullptr};
  const int nTargetPitch[4] = {nPitch, 0, 0, 0};
  if (sws_scale(m_pScale, m_pFrame->data, m_pFrame->linesize, 0, nHeight, pTarget, nTargetPitch) != nHeight) return -1;
  picture.pixels.resize(static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight));
  for (int y = 0; y < nHeight; ++y) {
    std::memcpy(picture.pixels.data() + static_cast<size_t>(y) * nWidth, m_pConverted + static_cast<size_t>(y) * nPitch,
                static_cast<size_t>(nRowBytes));
  }
  picture.lWidth = nWidth;
  picture.lHeight = nHeight;

  llTime = PictureTime();
  m_llNextTime = llTime == kUnknownTime ? kUnknownTime : llTime + m_llFrameDuration;
  av_frame_unref(m_pFrame);
  return 1;
}

REFERENCE_TIME DirectShowVideoDecoder::PictureTime() const {
  const REFERENCE_TIME llTime = FrameTime();
  return llTime == kUnknownTime ? m_llNextTime : std::max<REFERENCE_TIME>(0, llTime - m_llTimeOffset);
}

REFERENCE_TIME DirectShowVideoDecoder::FrameTime() const {
  if (m_pFrame->best_effort_timestamp == AV_NOPTS_VALUE) return kUnknownTime;
  const AVStream* pStream = m_pFormat->streams[m_nStream];
  const int64_t llStart = pStream->start_time == AV_NOPTS_VALUE ? 0 : pStream->start_time;
  return av_rescale_q(m_pFrame->best_effort_timestamp - llStart, pStream->time_base, kReferenceTimeBase);
}

int DirectShowVideoDecoder::DecodeNext(DirectShowVideoFrame& picture, REFERENCE_TIME& llTime) {
  if (!m_pFormat || m_nStream < 0) return -1;
  if (m_bHasPending) {
    m_bHasPending = false;
    return Convert(picture, llTime);
  }
  const int nReceived = ReceiveFrame();
  return nReceived <= 0 ? nReceived : Convert(picture, llTime);
}

bool DirectShowVideoDecoder::SeekNear(REFERENCE_TIME llPosition) {
  const AVStream* pStream = m_pFormat->streams[m_nStream];
  const int64_t llStart = pStream->start_time == AV_NOPTS_VALUE ? 0 : pStream->start_time;
  const int64_t llTarget = llStart + av_rescale_q(llPosition, kReferenceTimeBase, pStream->time_base);
  if (av_seek_frame(m_pFormat, m_nStream, llTarget, AVSEEK_FLAG_BACKWARD) >= 0) {
    avcodec_flush_buffers(m_pCodec);
    m_bDraining = false;
    m_bEnded = false;
    m_bHasPending = false;
    m_llNextTime = kUnknownTime;
    return true;
  }
  // Files that cannot seek are read again from their start.
  return SUCCEEDED(Open(m_strPath));
}

int DirectShowVideoDecoder::SeekTo(REFERENCE_TIME llPosition, DirectShowVideoFrame& picture, REFERENCE_TIME& llTime) {
  if (!m_pFormat || m_nStream < 0) return -1;
  // Where a file keeps no index (MPEG program streams) the seek may land past the key picture
  // before the target, or after the last one, where nothing decodes: it goes back further until
  // the first picture is not late, and reads the file again from its start when even a seek to
  // the start does not land there.
  REFERENCE_TIME llBack = 0;
  for (;;) {
    const REFERENCE_TIME llTry = std::max<REFERENCE_TIME>(llPosition - llBack, 0);
    if (!SeekNear(llTry)) return -1;
    int nResult = DecodeNext(picture, llTime);
    if (nResult < 0) return nResult;
    if (nResult > 0 && llTime != kUnknownTime && llTime <= llPosition) break;
    if (llTry == 0) {
      if (FAILED(Open(m_strPath))) return -1;
      nResult = DecodeNext(picture, llTime);
      if (nResult <= 0) return nResult;
      break;
    }
    llBack = llBack == 0 ? kSeekStepBack : llBack * 2;
  }
  // The picture showing at the target is the one before the first picture past it: pictures may
  // come unevenly (a clip that leaves out still pictures), so no length of a picture is assumed.
  for (;;) {
    const int nReceived = ReceiveFrame();
    if (nReceived < 0) return nReceived;
    // The last picture's time may fall short of the file's end: it shows until then.
    if (nReceived == 0) return 1;
    const REFERENCE_TIME llNext = PictureTime();
    if (llNext != kUnknownTime && llNext > llPosition) {
      m_bHasPending = true;
      return 1;
    }
    const int nConverted = Convert(picture, llTime);
    if (nConverted < 0) return nConverted;
  }
}
