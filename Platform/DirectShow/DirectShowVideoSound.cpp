/*
 * Keeps a video's whole decoded sound track in memory and adds it to the SDL_mixer output from one
 * post-mix effect. Open decodes the file; the constructor takes a mixer reference and, when
 * audible, joins the shared track list, registering MixTracks if the list was empty, while the
 * destructor leaves it and unregisters on the last track. Run, Pause, Seek and SetVolume change
 * the fields the audio thread reads, under the same lock that guards the list.
 */
#include "Platform/DirectShow/DirectShowVideoSound.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <mutex>
#include <utility>

#include "Platform/DirectMusic/DirectMusicDecoder.h"
#include "Platform/DirectMusic/DirectMusicMixer.h"

namespace {

// The tracks alive on the open output; the one mixing effect serves them all, registered while
// there is any, since SDL_mixer unregisters effects by their function alone.
std::mutex g_TracksLock;
std::vector<DirectShowVideoSound*> g_Tracks;

}  // namespace

// Null when decoding fails or gives no samples, so every track built has at least one sample.
std::unique_ptr<DirectShowVideoSound> DirectShowVideoSound::Open(const std::string& strHostPath) {
  std::vector<int16_t> samples;
  if (DirectMusicDecoder::DecodeSoundTrack(strHostPath, samples) != DirectMusicDecoder::Result::kDecoded ||
      samples.empty())
    return nullptr;
  return std::unique_ptr<DirectShowVideoSound>(new DirectShowVideoSound(std::move(samples)));
}

// The volume starts at the level for 0 millibels, the top of the -10000 .. 0 range.
DirectShowVideoSound::DirectShowVideoSound(std::vector<int16_t> samples)
    : m_samples(std::move(samples)),
      m_bAudible(DirectMusicMixer::Acquire()),
      m_nVolume(DirectMusicMixer::VolumeFromMillibels(0)) {
  // A silent track never joins the list, so MixTracks never touches it.
  if (!m_bAudible) return;
  bool bFirst = false;
  {
    std::lock_guard<std::mutex> lock(g_TracksLock);
    bFirst = g_Tracks.empty();
    g_Tracks.push_back(this);
  }
  // Registered after the lock is released: the audio thread takes the same lock inside MixTracks.
  if (bFirst) Mix_RegisterEffect(MIX_CHANNEL_POST, &DirectShowVideoSound::MixTracks, nullptr, nullptr);
}

DirectShowVideoSound::~DirectShowVideoSound() {
  if (m_bAudible) {
    bool bLast = false;
    {
      std::lock_guard<std::mutex> lock(g_TracksLock);
      g_Tracks.erase(std::find(g_Tracks.begin(), g_Tracks.end(), this));
      bLast = g_Tracks.empty();
    }
    if (bLast) Mix_UnregisterEffect(MIX_CHANNEL_POST, &DirectShowVideoSound::MixTracks);
  }
  DirectMusicMixer::Release();
}

void DirectShowVideoSound::Run() {
  std::lock_guard<std::mutex> lock(g_TracksLock);
  m_bRunning = true;
}

void DirectShowVideoSound::Pause() {
  std::lock_guard<std::mutex> lock(g_TracksLock);
  m_bRunning = false;
}

// The 100-nanosecond position times frames per second over 10,000,000 gives the frame, times the
// channels its interleaved sample; negative positions become 0, and positions past the end clamp
// to the size, leaving the track silent.
void DirectShowVideoSound::Seek(REFERENCE_TIME llPosition) {
  const uint64_t nFrame = static_cast<uint64_t>(std::max<REFERENCE_TIME>(llPosition, 0)) *
                          DirectMusicDecoder::kFrequency / 10000000;
  std::lock_guard<std::mutex> lock(g_TracksLock);
  m_nNext = static_cast<size_t>(std::min<uint64_t>(nFrame * DirectMusicDecoder::kChannels, m_samples.size()));
}

void DirectShowVideoSound::SetVolume(LONG lVolume) {
  std::lock_guard<std::mutex> lock(g_TracksLock);
  m_nVolume = DirectMusicMixer::VolumeFromMillibels(lVolume);
}

REFERENCE_TIME DirectShowVideoSound::Length() const {
  const uint64_t nFrames = m_samples.size() / DirectMusicDecoder::kChannels;
  // Whole frames only: the division truncates toward zero.
  return static_cast<REFERENCE_TIME>(nFrames * 10000000 / DirectMusicDecoder::kFrequency);
}

void DirectShowVideoSound::MixTracks(int, void* pStream, int nBytes, void*) {
  // The output is opened as 16-bit stereo at the decoder's rate: the samples add as they are.
  std::lock_guard<std::mutex> lock(g_TracksLock);
  for (DirectShowVideoSound* pTrack : g_Tracks) {
    // nBytes counts bytes; halved it is the count of 16-bit samples over both channels.
    pTrack->MixInto(static_cast<int16_t*>(pStream), static_cast<size_t>(nBytes) / sizeof(int16_t));
  }
}

void DirectShowVideoSound::MixInto(int16_t* pOutput, size_t nSamples) {
  if (!m_bRunning) return;
  // m_nNext never exceeds the size (Seek clamps it), so an ended track mixes 0 samples; with 1000
  // left and 4096 asked, 1000 are mixed.
  const size_t nCount = std::min(nSamples, m_samples.size() - m_nNext);
  const int16_t* pSource = m_samples.data() + m_nNext;
  for (size_t i = 0; i < nCount; ++i) {
    // At MIX_MAX_VOLUME a sample adds unchanged; a sum past the 16-bit range is clamped, so 30000
    // plus 10000 gives 32767.
    const int nSum = pOutput[i] + pSource[i] * m_nVolume / MIX_MAX_VOLUME;
    pOutput[i] = static_cast<int16_t>(std::clamp(nSum, -32768, 32767));
  }
  m_nNext += nCount;
}
