/*
 * Writes media files for tests with FFmpeg's libraries. Output owns the muxer context, one codec
 * context per track, and a single reusable frame and packet, and frees them all in its destructor,
 * so each early return cleans up. Calls go Begin (which also adds track 0), any further AddTrack,
 * codec settings through Codec(), Open, Send for each frame, then End. WriteTone fills one audio
 * track with a sine through SendTone. WriteGreyClip encodes YUV 4:2:0 pictures of flat grey with
 * noise bands on track 0 and, when asked, interleaves that tone on track 1 picture by picture.
 */
#include "tests/Platform/DirectShow/MediaEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kToneHz = 440;
// Samples per frame for encoders whose codec context reports a frame_size of 0.
constexpr int kDefaultFrameSize = 1152;

// The objects of one encoding, freed together: a file of one or more tracks.
class Output {
public:
  // Frees the frame, the packet and each codec, closes the output file only for muxers that open
  // one, and then frees the format context.
  ~Output() {
    av_frame_free(&m_pFrame);
    av_packet_free(&m_pPacket);
    for (Track& track : m_Tracks) avcodec_free_context(&track.pCodec);
    if (m_pFormat && !(m_pFormat->oformat->flags & AVFMT_NOFILE)) avio_closep(&m_pFormat->pb);
    avformat_free_context(m_pFormat);
  }

  bool Begin(const std::string& strPath, const char* szMuxer, const char* szEncoder) {
    // A null szMuxer lets FFmpeg choose the muxer from the path.
    if (avformat_alloc_output_context2(&m_pFormat, nullptr, szMuxer, strPath.c_str()) < 0) return false;
    m_pFrame = av_frame_alloc();
    m_pPacket = av_packet_alloc();
    m_strPath = strPath;
    return m_pFrame && m_pPacket && AddTrack(szEncoder);
  }

  // One more track, encoded with szEncoder; its index is the number of tracks before it.
  bool AddTrack(const char* szEncoder) {
    const AVCodec* pEncoder = avcodec_find_encoder_by_name(szEncoder);
    if (!pEncoder) return false;
    Track track = {avformat_new_stream(m_pFormat, nullptr), avcodec_alloc_context3(pEncoder)};
    // The track is stored before the checks, so the destructor frees a codec context even when the
    // stream could not be made.
    m_Tracks.push_back(track);
    if (!track.pStream || !track.pCodec) return false;
    // Muxers that keep codec headers in the container need the encoder to put them in extradata
    // rather than in the stream.
    if (m_pFormat->oformat->flags & AVFMT_GLOBALHEADER) track.pCodec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    return true;
  }

  bool Open() {
    for (Track& track : m_Tracks) {
      // Codec settings must be made through Codec() before this point; every track is opened here,
      // then the header is written, so no track can be added afterwards.
      if (avcodec_open2(track.pCodec, track.pCodec->codec, nullptr) < 0) return false;
      if (avcodec_parameters_from_context(track.pStream->codecpar, track.pCodec) < 0) return false;
      // The muxer may change the stream's time base when it writes the header, which is why Send
      // rescales each packet.
      track.pStream->time_base = track.pCodec->time_base;
    }
    if (!(m_pFormat->oformat->flags & AVFMT_NOFILE) && avio_open(&m_pFormat->pb, m_strPath.c_str(), AVIO_FLAG_WRITE) < 0) {
      return false;
    }
    return avformat_write_header(m_pFormat, nullptr) >= 0;
  }

  // Encodes the frame (null: the end) on the track and writes what comes out.
  bool Send(AVFrame* pFrame, size_t nTrack = 0) {
    const Track& track = m_Tracks[nTrack];
    if (avcodec_send_frame(track.pCodec, pFrame) < 0) return false;
    for (;;) {
      const int nResult = avcodec_receive_packet(track.pCodec, m_pPacket);
      if (nResult == AVERROR(EAGAIN) || nResult == AVERROR_EOF) return true;
      if (nResult < 0) return false;
      av_packet_rescale_ts(m_pPacket, track.pCodec->time_base, track.pStream->time_base);
      m_pPacket->stream_index = track.pStream->index;
      if (av_interleaved_write_frame(m_pFormat, m_pPacket) < 0) return false;
    }
  }

  // Flushes each track in turn and then writes the trailer; it has to run before Output is
  // destroyed for the file to be complete.
  bool End() {
    for (size_t i = 0; i < m_Tracks.size(); ++i) {
      if (!Send(nullptr, i)) return false;
    }
    return av_write_trailer(m_pFormat) >= 0;
  }

  AVCodecContext* Codec(size_t nTrack = 0) { return m_Tracks[nTrack].pCodec; }
  AVFrame* Frame() { return m_pFrame; }

private:
  struct Track {
    AVStream* pStream;
    AVCodecContext* pCodec;
  };

  std::string m_strPath;
  AVFormatContext* m_pFormat = nullptr;
  std::vector<Track> m_Tracks;
  AVFrame* m_pFrame = nullptr;
  AVPacket* m_pPacket = nullptr;
};

// The value in every channel of the sample, planar or interleaved.
void PutSample(AVFrame* pFrame, int nIndex, double dValue) {
  const auto eFormat = static_cast<AVSampleFormat>(pFrame->format);
  const int nChannels = pFrame->ch_layout.nb_channels;
  const bool bPlanar = av_sample_fmt_is_planar(eFormat) != 0;
  for (int nChannel = 0; nChannel < nChannels; ++nChannel) {
    uint8_t* pData = pFrame->extended_data[bPlanar ? nChannel : 0];
    const int nAt = bPlanar ? nIndex : nIndex * nChannels + nChannel;
    switch (av_get_packed_sample_fmt(eFormat)) {
      case AV_SAMPLE_FMT_S16:
        reinterpret_cast<int16_t*>(pData)[nAt] = static_cast<int16_t>(std::lround(dValue * 32767.0));
        break;
      case AV_SAMPLE_FMT_S32:
        reinterpret_cast<int32_t*>(pData)[nAt] = static_cast<int32_t>(std::lround(dValue * 2147483647.0));
        break;
      case AV_SAMPLE_FMT_FLT:
        reinterpret_cast<float*>(pData)[nAt] = static_cast<float>(dValue);
        break;
      default:
        break;
    }
  }
}

void SetUpTone(AVCodecContext* pCodec, const char* szEncoder, int nRate, int nChannels = 1) {
  // The encoder's first listed sample format is used, or S16 when it lists none.
  pCodec->sample_fmt = pCodec->codec->sample_fmts ? pCodec->codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
  pCodec->sample_rate = nRate;
  av_channel_layout_default(&pCodec->ch_layout, nChannels);
  // GSM has the one rate it was made for.
  pCodec->bit_rate = std::strstr(szEncoder, "gsm") ? 13000 : 64000;
  // A time base of 1/nRate makes each pts a count of samples.
  pCodec->time_base = {1, nRate};
}

// Sends the tone of nTotal samples from nAt up to nEnd on the track, in the encoder's frames.
bool SendTone(Output& output, size_t nTrack, int nEnd, int nTotal, int& nAt) {
  AVCodecContext* pCodec = output.Codec(nTrack);
  const int nRate = pCodec->sample_rate;
  const int nFrameSize = pCodec->frame_size > 0 ? pCodec->frame_size : kDefaultFrameSize;
  const bool bVariable = (pCodec->codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE) != 0;
  AVFrame* pFrame = output.Frame();
  for (; nAt < nEnd; nAt += nFrameSize) {
    // Frames are full until nTotal is reached; the last one is cut short only if the encoder takes
    // variable frame sizes, otherwise it stays full and is padded with silence. Example: nTotal
    // 3000 with 1152-sample frames gives frames at 0, 1152 and 2304, the last holding 696 samples,
    // or 1152 of which 456 are zero.
    const int nCount = nAt + nFrameSize <= nTotal || bVariable ? std::min(nFrameSize, nTotal - nAt) : nFrameSize;
    // av_frame_get_buffer needs a frame without buffers, so the previous frame's are released
    // first.
    av_frame_unref(pFrame);
    pFrame->format = pCodec->sample_fmt;
    pFrame->sample_rate = nRate;
    pFrame->nb_samples = nCount;
    if (av_channel_layout_copy(&pFrame->ch_layout, &pCodec->ch_layout) < 0 || av_frame_get_buffer(pFrame, 0) < 0) {
      return false;
    }
    for (int i = 0; i < nCount; ++i) {
      // The phase comes from the absolute sample index, so the sine continues without a jump from
      // one frame to the next.
      const double dValue = nAt + i < nTotal ? 0.5 * std::sin(2.0 * kPi * kToneHz * (nAt + i) / nRate) : 0.0;
      PutSample(pFrame, i, dValue);
    }
    pFrame->pts = nAt;
    if (!output.Send(pFrame, nTrack)) return false;
  }
  return true;
}

// Noise in bands of whole macroblocks above and below the middle, new in every picture: it gives
// the pictures the size of a real clip's, whose packets spread over many packs.
void PutNoise(AVFrame* pFrame, int nPicture) {
  constexpr int kBlock = 16;
  const int nBand = pFrame->height / 4 / kBlock * kBlock;
  uint32_t nState = 2654435761u * static_cast<uint32_t>(nPicture + 1);
  for (int y = 0; y < pFrame->height; ++y) {
    if (y >= nBand && y < pFrame->height - nBand) continue;
    uint8_t* pRow = pFrame->data[0] + y * pFrame->linesize[0];
    for (int x = 0; x < pFrame->width; ++x) {
      nState = nState * 1664525u + 1013904223u;
      pRow[x] = static_cast<uint8_t>(16 + (nState >> 24) % 220);
    }
  }
}

}  // namespace

bool MediaEncoder::HasEncoder(const char* szEncoder) { return avcodec_find_encoder_by_name(szEncoder) != nullptr; }

bool MediaEncoder::WriteTone(const std::string& strPath, const char* szMuxer, const char* szEncoder, double dSeconds,
                             int nRate, int nChannels) {
  Output output;
  if (!output.Begin(strPath, szMuxer, szEncoder)) return false;
  SetUpTone(output.Codec(), szEncoder, nRate, nChannels);
  if (!output.Open()) return false;
  // For example, 0.5 s at 44100 Hz gives 22050 samples, all sent in one call because nEnd equals
  // nTotal.
  const int nTotal = static_cast<int>(std::lround(dSeconds * nRate));
  int nAt = 0;
  return SendTone(output, 0, nTotal, nTotal, nAt) && output.End();
}

bool MediaEncoder::WriteGreyClip(const std::string& strPath, const char* szMuxer, const char* szEncoder, int nWidth,
                                 int nHeight, int nPictures, int nRate, const std::function<int(int)>& nGrey,
                                 const GreyClipSettings& settings) {
  constexpr int kSoundRate = 44100;
  Output output;
  if (!output.Begin(strPath, szMuxer, szEncoder)) return false;
  const char* szSoundEncoder = settings.szSoundEncoder;
  if (szSoundEncoder) {
    // The sound becomes track 1 and is set up before Open, since Open opens every track and writes
    // the header.
    if (!output.AddTrack(szSoundEncoder)) return false;
    SetUpTone(output.Codec(1), szSoundEncoder, kSoundRate, settings.nSoundChannels);
  }
  AVCodecContext* pCodec = output.Codec();
  pCodec->pix_fmt = AV_PIX_FMT_YUV420P;
  pCodec->width = nWidth;
  pCodec->height = nHeight;
  pCodec->time_base = {1, nRate};
  pCodec->framerate = {nRate, 1};
  pCodec->gop_size = settings.nGroup;
  pCodec->max_b_frames = settings.nBFrames;
  // A fixed fine quantiser: the noise takes no bits from the grey that tells the time.
  pCodec->flags |= AV_CODEC_FLAG_QSCALE;
  pCodec->global_quality = FF_QP2LAMBDA * 2;
  if (!output.Open()) return false;
  AVFrame* pFrame = output.Frame();
  // Without an explicit length the sound lasts as long as the pictures: 25 pictures at 25 per
  // second give 44100 samples. The product is taken in 64 bits so large picture counts do not
  // overflow.
  const int nSamples = settings.dSoundSeconds > 0.0
                           ? static_cast<int>(std::lround(settings.dSoundSeconds * kSoundRate))
                           : static_cast<int>(static_cast<int64_t>(nPictures) * kSoundRate / nRate);
  int nSampleAt = 0;
  for (int n = 0; n < nPictures; ++n) {
    av_frame_unref(pFrame);
    pFrame->format = AV_PIX_FMT_YUV420P;
    pFrame->width = nWidth;
    pFrame->height = nHeight;
    if (av_frame_get_buffer(pFrame, 0) < 0) return false;
    for (int nPlane = 0; nPlane < 3; ++nPlane) {
      // The chroma planes have half the rows, rounded up for odd heights, and 128 is their neutral
      // value, so only the luma varies. Each memset covers the whole line size, padding included.
      const int nRows = nPlane == 0 ? nHeight : (nHeight + 1) / 2;
      const int nValue = nPlane == 0 ? nGrey(n) : 128;
      for (int y = 0; y < nRows; ++y) std::memset(pFrame->data[nPlane] + y * pFrame->linesize[nPlane], nValue, pFrame->linesize[nPlane]);
    }
    PutNoise(pFrame, n);
    // pts counts 1/nRate steps, so nTimeOf can space the pictures unevenly.
    pFrame->pts = settings.nTimeOf ? settings.nTimeOf(n) : n;
    if (!output.Send(pFrame)) return false;
    // The sound of the picture's time follows it.
    const int nSoundEnd = std::min(static_cast<int>(static_cast<int64_t>(n + 1) * kSoundRate / nRate), nSamples);
    if (szSoundEncoder && !SendTone(output, 1, nSoundEnd, nSamples, nSampleAt)) return false;
  }
  // Sound that outlasts the pictures.
  if (szSoundEncoder && !SendTone(output, 1, nSamples, nSamples, nSampleAt)) return false;
  return output.End();
}
