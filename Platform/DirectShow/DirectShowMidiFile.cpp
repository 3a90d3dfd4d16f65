#include "Platform/DirectShow/DirectShowMidiFile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <utility>

#include "Platform/DirectMusic/DirectMusicDecoder.h"

namespace {

constexpr double kDefaultMicrosecondsPerQuarter = 500000.0;
constexpr size_t kMaxBytes = 64u << 20;
constexpr uint8_t kMeta = 0xFF;
constexpr uint8_t kEndOfTrack = 0x2F;
constexpr uint8_t kTempo = 0x51;

class Reader {
public:
  Reader(const std::vector<uint8_t>& bytes, size_t nAt, size_t nEnd) : m_Bytes(bytes), m_nAt(nAt), m_nEnd(nEnd) {}

  bool AtEnd() const { return m_nAt >= m_nEnd; }
  size_t At() const { return m_nAt; }
  bool Skip(uint32_t nCount) {
    if (nCount > m_nEnd - m_nAt) return false;
    m_nAt += nCount;
    return true;
  }
  bool Byte(uint8_t& nValue) {
    if (AtEnd()) return false;
    nValue = m_Bytes[m_nAt++];
    return true;
  }
  bool BigEndian(int nBytes, uint32_t& nValue) {
    nValue = 0;
    for (int i = 0; i < nBytes; ++i) {
      uint8_t nByte = 0;
      if (!Byte(nByte)) return false;
      nValue = (nValue << 8) | nByte;
    }
    return true;
  }
  bool Variable(uint32_t& nValue) {
    nValue = 0;
    for (int i = 0; i < 4; ++i) {
      uint8_t nByte = 0;
      if (!Byte(nByte)) return false;
      nValue = (nValue << 7) | (nByte & 0x7F);
      if ((nByte & 0x80) == 0) return true;
    }
    return false;
  }
  bool Tag(const char* szTag) {
    for (int i = 0; i < 4; ++i) {
      uint8_t nByte = 0;
      if (!Byte(nByte) || nByte != static_cast<uint8_t>(szTag[i])) return false;
    }
    return true;
  }
  // Copies the bytes from nFrom to here.
  void CopySince(size_t nFrom, std::vector<uint8_t>& bytes) const {
    bytes.insert(bytes.end(), m_Bytes.begin() + static_cast<std::ptrdiff_t>(nFrom),
                 m_Bytes.begin() + static_cast<std::ptrdiff_t>(m_nAt));
  }

private:
  const std::vector<uint8_t>& m_Bytes;
  size_t m_nAt;
  size_t m_nEnd;
};

// The data bytes of a channel message by its status.
uint32_t DataBytesOf(uint8_t nStatus) {
  const uint8_t nKind = nStatus & 0xF0;
  return nKind == 0xC0 || nKind == 0xD0 ? 1 : 2;
}

// One event, its status written out even where the file runs on the previous one.
bool ReadEvent(Reader& reader, uint8_t& nRunning, std::vector<uint8_t>& event, bool& bEnd) {
  const size_t nStart = reader.At();
  uint8_t nStatus = 0;
  if (!reader.Byte(nStatus)) return false;
  if (nStatus < 0x80) {
    if (nRunning == 0) return false;
    event.push_back(nRunning);
    if (!reader.Skip(DataBytesOf(nRunning) - 1)) return false;
    reader.CopySince(nStart, event);
    return true;
  }
  bool bRead = false;
  if (nStatus == kMeta) {
    uint8_t nType = 0;
    uint32_t nLength = 0;
    bRead = reader.Byte(nType) && reader.Variable(nLength) && reader.Skip(nLength);
    // Only an end marker read whole ends the track: one cut inside is where a cut file stops.
    bEnd = bRead && nType == kEndOfTrack;
  } else if (nStatus == 0xF0 || nStatus == 0xF7) {
    uint32_t nLength = 0;
    bRead = reader.Variable(nLength) && reader.Skip(nLength);
  } else if (nStatus < 0xF0) {
    nRunning = nStatus;
    bRead = reader.Skip(DataBytesOf(nStatus));
  }
  if (bRead) reader.CopySince(nStart, event);
  return bRead;
}

bool ReadBytes(const std::string& strHostPath, std::vector<uint8_t>& bytes) {
  std::ifstream file(strHostPath, std::ios::binary);
  if (!file) return false;
  bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return !file.bad() && bytes.size() <= kMaxBytes;
}

// Where the standard MIDI data starts: 0, or inside a RIFF RMID's "data" chunk.
size_t StartOf(const std::vector<uint8_t>& bytes) {
  const bool bRiff = bytes.size() >= 20 && std::equal(bytes.begin(), bytes.begin() + 4, "RIFF") &&
                     std::equal(bytes.begin() + 8, bytes.begin() + 12, "RMID");
  return bRiff ? 20 : 0;
}

}  // namespace

bool DirectShowMidiFile::IsMidi(const std::string& strHostPath) {
  std::vector<uint8_t> bytes;
  if (!ReadBytes(strHostPath, bytes)) return false;
  const size_t nStart = StartOf(bytes);
  return bytes.size() >= nStart + 4 && std::equal(bytes.begin() + nStart, bytes.begin() + nStart + 4, "MThd");
}

bool DirectShowMidiFile::IsNamedMidi(const std::string& strHostPath) {
  const size_t nDot = strHostPath.find_last_of("./");
  if (nDot == std::string::npos || strHostPath[nDot] != '.') return false;
  std::string strExtension = strHostPath.substr(nDot + 1);
  std::transform(strExtension.begin(), strExtension.end(), strExtension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return strExtension == "mid" || strExtension == "midi" || strExtension == "rmi" || strExtension == "kar";
}

bool DirectShowMidiFile::Read(const std::string& strHostPath) {
  std::vector<uint8_t> bytes;
  if (!ReadBytes(strHostPath, bytes)) return false;
  Reader reader(bytes, StartOf(bytes), bytes.size());
  uint32_t nHeaderLength = 0;
  uint32_t nFormat = 0;
  uint32_t nTracks = 0;
  if (!reader.Tag("MThd") || !reader.BigEndian(4, nHeaderLength) || nHeaderLength < 6) return false;
  if (!reader.BigEndian(2, nFormat) || !reader.BigEndian(2, nTracks) || !reader.BigEndian(2, m_nDivision)) return false;
  const bool bFrames = (m_nDivision & 0x8000) != 0;
  // Format 2's tracks play one after another, which the synthesizer does not do either.
  if (nFormat > 1 || nTracks == 0 || (bFrames ? (m_nDivision & 0xFF) : m_nDivision) == 0) return false;
  if (!reader.Skip(nHeaderLength - 6)) return false;
  // A file cut short (often only its last end of track missing) plays the tracks and whole events
  // before the cut; what is damaged before it is refused.  A cut runs to the file's last bytes: a
  // track that claims more than is left yet meets its end marker has a garbled length.
  for (uint32_t i = 0; i < nTracks && !reader.AtEnd(); ++i) {
    constexpr size_t kTrackHeaderBytes = 8;
    const size_t nLeft = bytes.size() - reader.At();
    uint32_t nLength = 0;
    if (!reader.Tag("MTrk") || !reader.BigEndian(4, nLength)) {
      if (nLeft < kTrackHeaderBytes) break;
      return false;
    }
    const bool bCut = nLength > bytes.size() - reader.At();
    const size_t nEnd = bCut ? bytes.size() : reader.At() + nLength;
    Reader track(bytes, reader.At(), nEnd);
    m_Tracks.emplace_back();
    uint64_t llTick = 0;
    uint8_t nRunning = 0;
    bool bEnd = false;
    // A track without its end marker ends with its bytes.
    while (!bEnd && !track.AtEnd()) {
      uint32_t nDelta = 0;
      Event event = {0, {}};
      if (!track.Variable(nDelta) || !ReadEvent(track, nRunning, event.bytes, bEnd)) {
        if (bCut) break;
        return false;
      }
      llTick += nDelta;
      event.llTick = llTick;
      m_llLastTick = std::max(m_llLastTick, llTick);
      if (event.bytes[0] == kMeta && event.bytes[1] == kTempo && event.bytes.size() == 6) {
        const uint32_t nTempo = (event.bytes[3] << 16) | (event.bytes[4] << 8) | event.bytes[5];
        if (nTempo > 0) m_Tempos[llTick] = nTempo;
      }
      if (!bEnd) m_Tracks.back().push_back(std::move(event));
    }
    if (bCut && bEnd) return false;
    reader.Skip(static_cast<uint32_t>(nEnd - reader.At()));
  }
  m_dSeconds = SecondsAt(m_llLastTick);
  return m_dSeconds > 0.0;
}

double DirectShowMidiFile::SecondsAt(uint64_t llTick) const {
  if (m_nDivision & 0x8000) {
    // Frames per second and ticks per frame.
    const int nFrames = 256 - static_cast<int>((m_nDivision >> 8) & 0xFF);
    const double dFrameRate = nFrames == 29 ? 29.97 : nFrames;
    return static_cast<double>(llTick) / (dFrameRate * static_cast<double>(m_nDivision & 0xFF));
  }
  double dSeconds = 0.0;
  uint64_t llAt = 0;
  double dTempo = kDefaultMicrosecondsPerQuarter;
  for (const auto& change : m_Tempos) {
    if (change.first >= llTick) break;
    dSeconds += static_cast<double>(change.first - llAt) * dTempo / 1e6 / m_nDivision;
    llAt = change.first;
    dTempo = change.second;
  }
  return dSeconds + static_cast<double>(llTick - llAt) * dTempo / 1e6 / m_nDivision;
}

std::vector<DirectMusicSynthesizer::Message> DirectShowMidiFile::Messages() const {
  std::vector<std::pair<uint64_t, const Event*>> order;
  for (const auto& events : m_Tracks) {
    for (const Event& event : events) {
      if (event.bytes[0] < 0xF0) order.emplace_back(event.llTick, &event);
    }
  }
  // Tracks in their order where their events fall on one tick.
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<DirectMusicSynthesizer::Message> messages;
  messages.reserve(order.size());
  for (const auto& entry : order) {
    const double dFrame = std::round(SecondsAt(entry.first) * DirectMusicDecoder::kFrequency);
    messages.push_back({static_cast<uint64_t>(dFrame), entry.second->bytes});
  }
  return messages;
}
