#include "tests/Platform/DirectShow/MediaEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kToneHz = 440;
constexpr int kDefaultFrameSize = 1152;

// The objects of one encoding, freed together.
class Output {
public:
  ~Output() {
    av_frame_free(&m_pFrame);
    av_packet_free(&m_pPacket);
    avcodec_free_context(&m_pCodec);
    if (m_pFormat && !(m_pFormat->oformat->flags & AVFMT_NOFILE)) avio_closep(&m_pFormat->pb);
    avformat_free_context(m_pFormat);
  }

  bool Begin(const std::string& strPath, const char* szMuxer, const char* szEncoder) {
    const AVCodec* pEncoder = avcodec_find_encoder_by_name(szEncoder);
    if (!pEncoder || avformat_alloc_output_context2(&m_pFormat, nullptr, szMuxer, strPath.c_str()) < 0) return false;
    m_pStream = avformat_new_stream(m_pFormat, nullptr);
    m_pCodec = avcodec_alloc_context3(pEncoder);
    m_pFrame = av_frame_alloc();
    m_pPacket = av_packet_alloc();
    m_strPath = strPath;
    if (m_pFormat->oformat->flags & AVFMT_GLOBALHEADER) m_pCodec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    return m_pStream && m_pCodec && m_pFrame && m_pPacket;
  }

  bool Open() {
    if (avcodec_open2(m_pCodec, m_pCodec->codec, nullptr) < 0) return false;
    if (avcodec_parameters_from_context(m_pStream->codecpar, m_pCodec) < 0) return false;
    m_pStream->time_base = m_pCodec->time_base;
    if (!(m_pFormat->oformat->flags & AVFMT_NOFILE) && avio_open(&m_pFormat->pb, m_strPath.c_str(), AVIO_FLAG_WRITE) < 0) {
      return false;
    }
    return avformat_write_header(m_pFormat, nullptr) >= 0;
  }

  // Encodes the frame (null: the end) and writes what comes out.
  bool Send(AVFrame* pFrame) {
    if (avcodec_send_frame(m_pCodec, pFrame) < 0) return false;
    for (;;) {
      const int nResult = avcodec_receive_packet(m_pCodec, m_pPacket);
      if (nResult == AVERROR(EAGAIN) || nResult == AVERROR_EOF) return true;
      if (nResult < 0) return false;
      av_packet_rescale_ts(m_pPacket, m_pCodec->time_base, m_pStream->time_base);
      m_pPacket->stream_index = m_pStream->index;
      if (av_interleaved_write_frame(m_pFormat, m_pPacket) < 0) return false;
    }
  }

  bool End() { return Send(nullptr) && av_write_trailer(m_pFormat) >= 0; }

  AVCodecContext* Codec() { return m_pCodec; }
  AVFrame* Frame() { return m_pFrame; }

private:
  std::string m_strPath;
  AVFormatContext* m_pFormat = nullptr;
  AVStream* m_pStream = nullptr;
  AVCodecContext* m_pCodec = nullptr;
  AVFrame* m_pFrame = nullptr;
  AVPacket* m_pPacket = nullptr;
};

void PutSample(AVFrame* pFrame, int nIndex, double dValue) {
  uint8_t* pData = pFrame->data[0];
  switch (static_cast<AVSampleFormat>(pFrame->format)) {
    case AV_SAMPLE_FMT_S16:
    case AV_SAMPLE_FMT_S16P:
      reinterpret_cast<int16_t*>(pData)[nIndex] = static_cast<int16_t>(std::lround(dValue * 32767.0));
      break;
    case AV_SAMPLE_FMT_S32:
    case AV_SAMPLE_FMT_S32P:
      reinterpret_cast<int32_t*>(pData)[nIndex] = static_cast<int32_t>(std::lround(dValue * 2147483647.0));
      break;
    case AV_SAMPLE_FMT_FLT:
    case AV_SAMPLE_FMT_FLTP:
      reinterpret_cast<float*>(pData)[nIndex] = static_cast<float>(dValue);
      break;
    default:
      break;
  }
}

}  // namespace

bool MediaEncoder::HasEncoder(const char* szEncoder) { return avcodec_find_encoder_by_name(szEncoder) != nullptr; }

bool MediaEncoder::WriteTone(const std::string& strPath, const char* szMuxer, const char* szEncoder, double dSeconds,
                             int nRate) {
  Output output;
  if (!output.Begin(strPath, szMuxer, szEncoder)) return false;
  AVCodecContext* pCodec = output.Codec();
  pCodec->sample_fmt = pCodec->codec->sample_fmts ? pCodec->codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
  pCodec->sample_rate = nRate;
  pCodec->ch_layout = AV_CHANNEL_LAYOUT_MONO;
  // GSM has the one rate it was made for.
  pCodec->bit_rate = std::strstr(szEncoder, "gsm") ? 13000 : 64000;
  pCodec->time_base = {1, nRate};
  if (!output.Open()) return false;
  const int nFrameSize = pCodec->frame_size > 0 ? pCodec->frame_size : kDefaultFrameSize;
  const int nTotal = static_cast<int>(std::lround(dSeconds * nRate));
  AVFrame* pFrame = output.Frame();
  for (int nAt = 0; nAt < nTotal; nAt += nFrameSize) {
    const bool bVariable = (pCodec->codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE) != 0;
    const int nCount = nAt + nFrameSize <= nTotal || bVariable ? std::min(nFrameSize, nTotal - nAt) : nFrameSize;
    av_frame_unref(pFrame);
    pFrame->format = pCodec->sample_fmt;
    pFrame->sample_rate = nRate;
    pFrame->nb_samples = nCount;
    if (av_channel_layout_copy(&pFrame->ch_layout, &pCodec->ch_layout) < 0 || av_frame_get_buffer(pFrame, 0) < 0) {
      return false;
    }
    for (int i = 0; i < nCount; ++i) {
      const double dValue = nAt + i < nTotal ? 0.5 * std::sin(2.0 * kPi * kToneHz * (nAt + i) / nRate) : 0.0;
      PutSample(pFrame, i, dValue);
    }
    pFrame->pts = nAt;
    if (!output.Send(pFrame)) return false;
  }
  return output.End();
}

bool MediaEncoder::WriteGreyClip(const std::string& strPath, const char* szMuxer, const char* szEncoder, int nWidth,
                                 int nHeight, int nPictures, int nRate, const std::function<int(int)>& nGrey,
                                 int nGroup, int nBFrames) {
  Output output;
  if (!output.Begin(strPath, szMuxer, szEncoder)) return false;
  AVCodecContext* pCodec = output.Codec();
  pCodec->pix_fmt = AV_PIX_FMT_YUV420P;
  pCodec->width = nWidth;
  pCodec->height = nHeight;
  pCodec->time_base = {1, nRate};
  pCodec->framerate = {nRate, 1};
  pCodec->gop_size = nGroup;
  pCodec->max_b_frames = nBFrames;
  pCodec->bit_rate = 4000000;
  if (!output.Open()) return false;
  AVFrame* pFrame = output.Frame();
  for (int n = 0; n < nPictures; ++n) {
    av_frame_unref(pFrame);
    pFrame->format = AV_PIX_FMT_YUV420P;
    pFrame->width = nWidth;
    pFrame->height = nHeight;
    if (av_frame_get_buffer(pFrame, 0) < 0) return false;
    for (int nPlane = 0; nPlane < 3; ++nPlane) {
      const int nRows = nPlane == 0 ? nHeight : (nHeight + 1) / 2;
      const int nValue = nPlane == 0 ? nGrey(n) : 128;
      for (int y = 0; y < nRows; ++y) std::memset(pFrame->data[nPlane] + y * pFrame->linesize[nPlane], nValue, pFrame->linesize[nPlane]);
    }
    pFrame->pts = n;
    if (!output.Send(pFrame)) return false;
  }
  return output.End();
}
