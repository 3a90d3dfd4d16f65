/*
 * Decodes a sound from a host file or from bytes in memory through FFmpeg into 16-bit interleaved
 * stereo at DirectMusicDecoder::kFrequency. Each public call builds a Decoding and opens the
 * input. Decode then reads the stream info, refuses files that have a real video stream unless a
 * sound track is wanted, picks the best audio stream, opens its decoder and runs DecodeAll.
 * DecodeAll feeds packets to the codec and passes each frame to Convert, which rebuilds the
 * resampler whenever the frame's layout, sample format or rate changes and appends the converted
 * samples. The Decoding destructor frees every FFmpeg object, however far opening got.
 */
#include "Platform/DirectMusic/DirectMusicDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Size of the buffer through which FFmpeg reads an in-memory file. It is handed to the AVIO
// context and freed in ~Decoding.
constexpr int kIoBufferSize = 16384;

// The bytes an in-memory file is read from.
struct MemoryFile {
  const std::vector<BYTE>* pBytes;
  size_t nAt;
};

// Read callback. It copies up to nSize bytes from the current position, treating a negative nSize
// as 0, and returns AVERROR_EOF once nothing is left.
int ReadMemory(void* pOpaque, uint8_t* pBuffer, int nSize) {
  MemoryFile& file = *static_cast<MemoryFile*>(pOpaque);
  const size_t nLeft = file.pBytes->size() - file.nAt;
  const size_t nCount = std::min(nLeft, static_cast<size_t>(std::max(nSize, 0)));
  if (nCount == 0) return AVERROR_EOF;
  std::memcpy(pBuffer, file.pBytes->data() + file.nAt, nCount);
  file.nAt += nCount;
  return static_cast<int>(nCount);
}

// Seek callback. AVSEEK_SIZE asks only for the size. Otherwise the target is measured from the
// start, the current position or the end, and it must land within 0..size, with the end itself
// allowed. For example, with size 100, SEEK_END with -10 gives 90.
int64_t SeekMemory(void* pOpaque, int64_t llOffset, int nWhence) {
  MemoryFile& file = *static_cast<MemoryFile*>(pOpaque);
  const int64_t llSize = static_cast<int64_t>(file.pBytes->size());
  if (nWhence == AVSEEK_SIZE) return llSize;
  const int64_t llBase = nWhence == SEEK_CUR ? static_cast<int64_t>(file.nAt) : nWhence == SEEK_END ? llSize : 0;
  const int64_t llTarget = llBase + llOffset;
  if (llTarget < 0 || llTarget > llSize) return AVERROR(EINVAL);
  file.nAt = static_cast<size_t>(llTarget);
  return llTarget;
}

// The FFmpeg objects of one decoding, freed together.
class Decoding {
public:
  // Each free call takes the pointer's address, so members that were never allocated are skipped.
  // The AVIO buffer is freed through the context, because the context may have replaced the buffer
  // allocated in OpenBytes. The context itself is freed afterwards, since avformat_close_input
  // does not free a custom pb.
  ~Decoding() {
    swr_free(&m_pResample);
    av_channel_layout_uninit(&m_SourceLayout);
    av_frame_free(&m_pFrame);
    av_packet_free(&m_pPacket);
    avcodec_free_context(&m_pCodec);
    avformat_close_input(&m_pFormat);
    if (m_pIo) av_freep(&m_pIo->buffer);
    avio_context_free(&m_pIo);
  }

  bool OpenBytes(const std::vector<BYTE>& bytes) {
    // MemoryFile points at the caller's vector, so those bytes must outlive this Decoding. The
    // AVIO context reads and seeks through it and has no write callback.
    m_File = {&bytes, 0};
    auto* pBuffer = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
    if (!pBuffer) return false;
    m_pIo = avio_alloc_context(pBuffer, kIoBufferSize, 0, &m_File, &ReadMemory, nullptr, &SeekMemory);
    if (!m_pIo) {
      // Freed here because the context never took ownership of the buffer.
      av_free(pBuffer);
      return false;
    }
    m_pFormat = avformat_alloc_context();
    if (!m_pFormat) return false;
    // The custom pb must be set before avformat_open_input, which then reads through it instead of
    // opening a path. If that call fails, it frees m_pFormat and sets it to null.
    m_pFormat->pb = m_pIo;
    return avformat_open_input(&m_pFormat, nullptr, nullptr, nullptr) >= 0;
  }

  bool OpenFile(const std::string& strHostPath) {
    return avformat_open_input(&m_pFormat, strHostPath.c_str(), nullptr, nullptr) >= 0;
  }

  // bSoundTrack: the sound of a video, whose pictures are then no reason to refuse it.
  DirectMusicDecoder::Result Decode(std::vector<int16_t>& samples, bool bSoundTrack) {
    if (avformat_find_stream_info(m_pFormat, nullptr) < 0) return DirectMusicDecoder::Result::kUnknown;
    for (unsigned int i = 0; i < m_pFormat->nb_streams && !bSoundTrack; ++i) {
      const AVStream* pStream = m_pFormat->streams[i];
      // Cover art arrives as an attached-picture video stream and does not count as a picture; any
      // other video stream marks the file as a video.
      if (pStream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && (pStream->disposition & AV_DISPOSITION_ATTACHED_PIC) == 0) {
        return DirectMusicDecoder::Result::kHasPicture;
      }
    }
    // A negative result means there is no usable audio stream.
    m_nStream = av_find_best_stream(m_pFormat, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (m_nStream < 0 || !OpenCodec()) return DirectMusicDecoder::Result::kUnknown;
    // The vector is cleared only at this point, so the earlier refusals leave the caller's vector
    // untouched.
    samples.clear();
    const int nResult = DecodeAll(samples);
    if (nResult < 0 && samples.empty()) return DirectMusicDecoder::Result::kBroken;
    // A stream damaged further on plays as far as it decodes.
    return DirectMusicDecoder::Result::kDecoded;
  }

private:
  bool OpenCodec() {
    const AVCodecParameters* pParameters = m_pFormat->streams[m_nStream]->codecpar;
    // The decoder is chosen from the stream's codec id, and the stream's parameters are copied
    // into the context before the decoder opens.
    const AVCodec* pDecoder = avcodec_find_decoder(pParameters->codec_id);
    if (!pDecoder) return false;
    m_pCodec = avcodec_alloc_context3(pDecoder);
    m_pFrame = av_frame_alloc();
    m_pPacket = av_packet_alloc();
    if (!m_pCodec || !m_pFrame || !m_pPacket) return false;
    if (avcodec_parameters_to_context(m_pCodec, pParameters) < 0) return false;
    return avcodec_open2(m_pCodec, pDecoder, nullptr) >= 0;
  }

  // 0 at the end, negative on a failure.
  int DecodeAll(std::vector<int16_t>& samples) {
    // Set once the demuxer has run out of packets and the codec has been sent the null flush
    // packet.
    bool bDraining = false;
    for (;;) {
      // Frames are drained before each new packet is sent. EAGAIN means the codec wants more
      // input; AVERROR_EOF means draining has finished.
      const int nReceived = avcodec_receive_frame(m_pCodec, m_pFrame);
      if (nReceived == 0) {
        const bool bConverted = Convert(samples);
        av_frame_unref(m_pFrame);
        if (!bConverted) return -1;
        continue;
      }
      // At the codec's end, the samples still held by the resampler are appended; Flush always
      // returns 0.
      if (nReceived == AVERROR_EOF) return Flush(samples);
      // EAGAIN after draining has begun, or any other error, ends decoding as a failure.
      if (nReceived != AVERROR(EAGAIN) || bDraining) return -1;
      const int nRead = av_read_frame(m_pFormat, m_pPacket);
      // When there are no more packets, or the read fails, a null packet is sent so the codec
      // gives out the frames it still holds.
      if (nRead < 0) {
        bDraining = true;
        if (avcodec_send_packet(m_pCodec, nullptr) < 0) return -1;
        continue;
      }
      // Packets from other streams are dropped without being sent to the codec.
      const int nSent = m_pPacket->stream_index == m_nStream ? avcodec_send_packet(m_pCodec, m_pPacket) : 0;
      av_packet_unref(m_pPacket);
      // A damaged packet is skipped, as a player would.
      if (nSent < 0 && nSent != AVERROR_INVALIDDATA) return -1;
    }
  }

  bool Convert(std::vector<int16_t>& samples) {
    // A stream may change its channels, sample format or rate at any frame (two MP3s joined end to
    // end): the resampler is made again for the frames that follow, after it gives out what it holds.
    if (m_pResample && !HasResampleSource()) {
      Flush(samples);
      swr_free(&m_pResample);
    }
    if (!m_pResample && !OpenResample()) return false;
    // An upper bound on the output for this frame, including what the resampler already buffers.
    // The vector grows by nOut times kChannels values and then shrinks to what swr_convert
    // actually made.
    const int nOut = swr_get_out_samples(m_pResample, m_pFrame->nb_samples);
    if (nOut < 0) return false;
    const size_t nAt = samples.size();
    samples.resize(nAt + static_cast<size_t>(nOut) * DirectMusicDecoder::kChannels);
    // The output is interleaved S16, so its single plane pointer is the end of the existing
    // samples.
    auto* pTarget = reinterpret_cast<uint8_t*>(samples.data() + nAt);
    const int nMade = swr_convert(m_pResample, &pTarget, nOut, const_cast<const uint8_t**>(m_pFrame->extended_data),
                                  m_pFrame->nb_samples);
    // A negative count adds nothing, and the vector is trimmed back to nAt.
    samples.resize(nAt + static_cast<size_t>(std::max(nMade, 0)) * DirectMusicDecoder::kChannels);
    return nMade >= 0;
  }

  int Flush(std::vector<int16_t>& samples) {
    // With no resampler yet, nothing is buffered.
    if (!m_pResample) return 0;
    const int nOut = swr_get_out_samples(m_pResample, 0);
    if (nOut <= 0) return 0;
    const size_t nAt = samples.size();
    samples.resize(nAt + static_cast<size_t>(nOut) * DirectMusicDecoder::kChannels);
    auto* pTarget = reinterpret_cast<uint8_t*>(samples.data() + nAt);
    // A null input asks the resampler only for the samples it still holds.
    const int nMade = swr_convert(m_pResample, &pTarget, nOut, nullptr, 0);
    samples.resize(nAt + static_cast<size_t>(std::max(nMade, 0)) * DirectMusicDecoder::kChannels);
    return 0;
  }

  // The decoded frame's channel layout; false when it cannot be had.
  bool FrameLayout(AVChannelLayout& layout) const {
    // A frame without a channel layout falls back to the default layout for the codec's channel
    // count, using at least one channel.
    if (m_pFrame->ch_layout.nb_channels > 0) {
      if (av_channel_layout_copy(&layout, &m_pFrame->ch_layout) < 0) return false;
    } else {
      av_channel_layout_default(&layout, std::max(m_pCodec->ch_layout.nb_channels, 1));
    }
    // An unspecified channel order is replaced by the default order for that channel count.
    if (layout.order == AV_CHANNEL_ORDER_UNSPEC) av_channel_layout_default(&layout, layout.nb_channels);
    return true;
  }

  // Whether the resampler was made for frames such as the decoded one.
  bool HasResampleSource() const {
    AVChannelLayout layout;
    // A layout that cannot be read counts as a change, so Convert flushes and then tries to
    // rebuild the resampler.
    if (!FrameLayout(layout)) return false;
    const bool bSame = av_channel_layout_compare(&layout, &m_SourceLayout) == 0 && m_pFrame->format == m_nSourceFormat &&
                       m_pFrame->sample_rate == m_nSourceRate;
    av_channel_layout_uninit(&layout);
    return bSame;
  }

  bool OpenResample() {
    // The previous source layout is released before the new one is recorded.
    av_channel_layout_uninit(&m_SourceLayout);
    if (!FrameLayout(m_SourceLayout)) return false;
    m_nSourceFormat = m_pFrame->format;
    m_nSourceRate = m_pFrame->sample_rate;
    AVChannelLayout target = AV_CHANNEL_LAYOUT_STEREO;
    const int nResult = swr_alloc_set_opts2(&m_pResample, &target, AV_SAMPLE_FMT_S16, DirectMusicDecoder::kFrequency,
                                            &m_SourceLayout, static_cast<AVSampleFormat>(m_nSourceFormat),
                                            m_nSourceRate, 0, nullptr);
    // One channel plays at full level on both sides, as SDL plays a mono wave.
    static const double kMonoToBoth[DirectMusicDecoder::kChannels] = {1.0, 1.0};
    // The matrix is set before swr_init below, which is when the resampler takes it.
    if (nResult >= 0 && m_SourceLayout.nb_channels == 1) swr_set_matrix(m_pResample, kMonoToBoth, 1);
    // If the rate is outside IsPlayableRate, the resampler stays allocated but uninitialized, and
    // Convert fails.
    return nResult >= 0 && IsPlayableRate(m_nSourceRate) && swr_init(m_pResample) >= 0;
  }

  // A damaged header can claim any rate; converting from an absurd one builds a filter for seconds.
  static bool IsPlayableRate(int nRate) { return nRate >= 1000 && nRate <= 768000; }

  MemoryFile m_File = {nullptr, 0};
  AVIOContext* m_pIo = nullptr;
  AVFormatContext* m_pFormat = nullptr;
  AVCodecContext* m_pCodec = nullptr;
  AVFrame* m_pFrame = nullptr;
  AVPacket* m_pPacket = nullptr;
  SwrContext* m_pResample = nullptr;
  // What the resampler converts from.
  AVChannelLayout m_SourceLayout = {};
  // Together with m_SourceLayout, these are compared by HasResampleSource for every frame.
  int m_nSourceFormat = AV_SAMPLE_FMT_NONE;
  int m_nSourceRate = 0;
  int m_nStream = -1;
};

}  // namespace

DirectMusicDecoder::Result DirectMusicDecoder::DecodeFile(const std::string& strHostPath, std::vector<int16_t>& samples) {
  // FFmpeg's global log level is set so that only fatal messages appear; the setting stays in
  // force for every later call too.
  av_log_set_level(AV_LOG_FATAL);
  Decoding decoding;
  // A file that cannot be opened or recognized gives kUnknown.
  if (!decoding.OpenFile(strHostPath)) return Result::kUnknown;
  return decoding.Decode(samples, false);
}

DirectMusicDecoder::Result DirectMusicDecoder::DecodeSoundTrack(const std::string& strHostPath,
                                                                std::vector<int16_t>& samples) {
  av_log_set_level(AV_LOG_FATAL);
  Decoding decoding;
  if (!decoding.OpenFile(strHostPath)) return Result::kUnknown;
  // True lets the audio of a video file be decoded.
  return decoding.Decode(samples, true);
}

DirectMusicDecoder::Result DirectMusicDecoder::DecodeBytes(const std::vector<BYTE>& bytes, std::vector<int16_t>& samples) {
  av_log_set_level(AV_LOG_FATAL);
  Decoding decoding;
  // Empty input is refused before FFmpeg ever probes it.
  if (bytes.empty() || !decoding.OpenBytes(bytes)) return Result::kUnknown;
  return decoding.Decode(samples, false);
}
