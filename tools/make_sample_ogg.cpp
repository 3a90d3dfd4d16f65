// Encodes a 16-bit PCM WAV file as Ogg Vorbis, for the sample's music.
//
//     make_sample_ogg in.wav out.ogg
//
// Only the plain WAV that the sample's Python tools write is read: RIFF, a "fmt " chunk of PCM,
// then the "data" chunk.  The stream serial number is fixed, so the same WAV gives the same file.
#include <vorbis/vorbisenc.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// Reads a 16-bit PCM WAV file into memory and encodes it as an Ogg Vorbis stream written to a
// file. main has ReadWav fill a Wav with the channel count, the rate and the interleaved samples,
// then opens the output. Encode then writes the three Vorbis header packets, feeds the samples to
// the encoder in slices of up to 1024 frames, and writes pages as the stream produces them. Encode
// relies on nChannels and nRate being above zero, which ReadWav checks before returning true.
struct Wav {
  int nChannels = 0;
  long nRate = 0;
  std::vector<int16_t> Samples;
};

// Little-endian reads. p[3] is widened first so that shifting a high byte by 24 stays unsigned,
// and the bytes 44 AC 00 00 give 44100.
uint32_t Read32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t Read16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

bool ReadWav(const char* szPath, Wav* pWav) {
  std::ifstream File(szPath, std::ios::binary);
  const std::vector<unsigned char> Bytes((std::istreambuf_iterator<char>(File)), std::istreambuf_iterator<char>());
  if (Bytes.size() < 12 || std::memcmp(Bytes.data(), "RIFF", 4) != 0 || std::memcmp(Bytes.data() + 8, "WAVE", 4) != 0) return false;
  size_t nAt = 12;
  while (nAt + 8 <= Bytes.size()) {
    const unsigned char* pChunk = Bytes.data() + nAt;
    const size_t nSize = Read32(pChunk + 4);
    // A chunk whose stated size runs past the end of the file makes the whole file unreadable.
    if (nAt + 8 + nSize > Bytes.size()) return false;
    if (std::memcmp(pChunk, "fmt ", 4) == 0 && nSize >= 16) {
      // The offsets count from the chunk's 8-byte header: the format tag sits at 8 and must be 1
      // (PCM), and bits per sample sits at 22 and must be 16.
      if (Read16(pChunk + 8) != 1 || Read16(pChunk + 22) != 16) return false;
      pWav->nChannels = Read16(pChunk + 10);
      pWav->nRate = static_cast<long>(Read32(pChunk + 12));
    } else if (std::memcmp(pChunk, "data", 4) == 0) {
      // Samples stay interleaved by channel, and an odd trailing byte is dropped.
      for (size_t i = 0; i + 1 < nSize; i += 2) pWav->Samples.push_back(static_cast<int16_t>(Read16(pChunk + 8 + i)));
    }
    // Chunks are padded to an even length, so a chunk of size 9 advances the position by 18.
    nAt += 8 + nSize + (nSize & 1);
  }
  return pWav->nChannels > 0 && pWav->nRate > 0;
}

void WritePage(const ogg_page& Page, FILE* pFile) {
  fwrite(Page.header, 1, static_cast<size_t>(Page.header_len), pFile);
  fwrite(Page.body, 1, static_cast<size_t>(Page.body_len), pFile);
}

bool Encode(const Wav& Source, FILE* pFile) {
  vorbis_info Info;
  vorbis_info_init(&Info);
  if (vorbis_encode_init_vbr(&Info, Source.nChannels, Source.nRate, 0.3f) != 0) return false;
  vorbis_comment Comment;
  vorbis_comment_init(&Comment);
  vorbis_dsp_state Dsp;
  vorbis_block Block;
  vorbis_analysis_init(&Dsp, &Info);
  vorbis_block_init(&Dsp, &Block);
  ogg_stream_state Stream;
  ogg_stream_init(&Stream, 1);
  ogg_packet Header, CommentHeader, CodeHeader;
  vorbis_analysis_headerout(&Dsp, &Comment, &Header, &CommentHeader, &CodeHeader);
  ogg_stream_packetin(&Stream, &Header);
  ogg_stream_packetin(&Stream, &CommentHeader);
  ogg_stream_packetin(&Stream, &CodeHeader);
  // Flushing puts the headers on pages of their own, before any audio page.
  ogg_page Page;
  while (ogg_stream_flush(&Stream, &Page) != 0) WritePage(Page, pFile);

  // A trailing partial frame is ignored.
  const size_t nFrames = Source.Samples.size() / static_cast<size_t>(Source.nChannels);
  constexpr size_t kChunk = 1024;
  for (size_t nDone = 0;;) {
    // For 2500 frames the counts are 1024, 1024, 452 and then 0.
    const size_t nCount = nFrames - nDone < kChunk ? nFrames - nDone : kChunk;
    if (nCount > 0) {
      // The buffer holds one array per channel, so each sample is de-interleaved and scaled into
      // [-1, 1).
      float** ppBuffer = vorbis_analysis_buffer(&Dsp, static_cast<int>(nCount));
      for (size_t i = 0; i < nCount; ++i) {
        for (int c = 0; c < Source.nChannels; ++c)
          ppBuffer[c][i] = Source.Samples[(nDone + i) * static_cast<size_t>(Source.nChannels) + static_cast<size_t>(c)] / 32768.0f;
      }
    }
    // A count of 0 marks the end of the stream.
    vorbis_analysis_wrote(&Dsp, static_cast<int>(nCount));
    nDone += nCount;
    // Each finished block is analysed and passed through bitrate management, and each resulting
    // packet is written out as pages fill.
    while (vorbis_analysis_blockout(&Dsp, &Block) == 1) {
      vorbis_analysis(&Block, nullptr);
      vorbis_bitrate_addblock(&Block);
      ogg_packet Packet;
      while (vorbis_bitrate_flushpacket(&Dsp, &Packet) != 0) {
        ogg_stream_packetin(&Stream, &Packet);
        while (ogg_stream_pageout(&Stream, &Page) != 0) WritePage(Page, pFile);
      }
    }
    // The loop ends only after the zero-count pass has drained the final packets.
    if (nCount == 0) break;
  }
  while (ogg_stream_flush(&Stream, &Page) != 0) WritePage(Page, pFile);
  // State is cleared in the reverse of the order it was set up.
  ogg_stream_clear(&Stream);
  vorbis_block_clear(&Block);
  vorbis_dsp_clear(&Dsp);
  vorbis_comment_clear(&Comment);
  vorbis_info_clear(&Info);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_sample_ogg in.wav out.ogg\n");
    return 2;
  }
  Wav Source;
  if (!ReadWav(argv[1], &Source)) {
    std::fprintf(stderr, "%s: not a 16-bit PCM WAV file\n", argv[1]);
    return 1;
  }
  FILE* pFile = std::fopen(argv[2], "wb");
  if (!pFile) {
    std::fprintf(stderr, "%s: cannot be written\n", argv[2]);
    return 1;
  }
  const bool bDone = Encode(Source, pFile);
  std::fclose(pFile);
  return bDone ? 0 : 1;
}
