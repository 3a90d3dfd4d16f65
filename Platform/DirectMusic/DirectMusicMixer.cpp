/*
 * Shares one SDL_mixer output among all callers through a use count in a single MixerState. The
 * first Acquire opens the device and advances the generation, and the last Release closes it. When
 * no device opens, Acquire still counts the user and callers carry on without sound. A post-mix
 * callback on the audio thread records the loudest sample and the frames mixed, which TakePeak and
 * MixedFrames read through atomics. The channel volume lives in the state, so it outlasts
 * reopening and channel growth.
 */
#include "Platform/DirectMusic/DirectMusicMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kFirstMixingChannels = 32;

struct MixerState {
  int nUsers = 0;
  bool bOpen = false;
  int nGeneration = 0;
  int nVolume = MIX_MAX_VOLUME;
};

MixerState& State() {
  static MixerState state;
  return state;
}

std::atomic<int> g_nPeak{0};
std::atomic<uint64_t> g_nMixedFrames{0};

// Runs on the audio thread: only notes the loudest sample and counts the frames.
void SDLCALL NotePeak(void*, Uint8* pStream, int nBytes) {
  // Bytes to frames: 4096 bytes of 16-bit stereo are 1024 frames.
  g_nMixedFrames += static_cast<uint64_t>(nBytes) / (kChannels * sizeof(Sint16));
  const Sint16* pSamples = reinterpret_cast<const Sint16*>(pStream);
  int nPeak = 0;
  for (int i = 0; i < nBytes / 2; ++i) nPeak = std::max(nPeak, std::abs(static_cast<int>(pSamples[i])));
  int nOld = g_nPeak.load();
  // Only ever raises the stored peak: if another value was stored meanwhile, the failed exchange
  // refreshes nOld, and the loop ends once the stored peak is at least nPeak.
  while (nPeak > nOld && !g_nPeak.compare_exchange_weak(nOld, nPeak)) {
  }
}

// While it lives, what the sound libraries print goes nowhere: on a machine without a sound card
// every driver SDL tries reports its failure at length, while the game simply runs silent.
class QuietStandardError {
public:
  QuietStandardError() : m_nSaved(dup(STDERR_FILENO)) {
    const int nNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
    // stderr is redirected only when both descriptors are valid, and the destructor restores it
    // only when it was saved.
    if (m_nSaved >= 0 && nNull >= 0) dup2(nNull, STDERR_FILENO);
    if (nNull >= 0) close(nNull);
  }
  ~QuietStandardError() {
    if (m_nSaved < 0) return;
    dup2(m_nSaved, STDERR_FILENO);
    close(m_nSaved);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
  int m_nSaved;
};

bool OpenDevice() {
  QuietStandardError Quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // The output is always 16-bit stereo: SDL converts for the device when it differs.
  if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, kChannels, 1024, nullptr, 0) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

bool Open() {
  if (!OpenDevice()) {
    // The message is printed once per process, however often opening fails.
    static bool s_bTold = false;
    if (!s_bTold) std::fputs("No sound device could be opened: the game runs without sound.\n", stderr);
    s_bTold = true;
    return false;
  }
  Mix_AllocateChannels(kFirstMixingChannels);
  // The kept volume is applied to every channel on each opening, so a reopened output plays at the
  // last set volume.
  Mix_Volume(-1, State().nVolume);
  Mix_SetPostMix(NotePeak, nullptr);
  return true;
}

void Close() {
  Mix_SetPostMix(nullptr, nullptr);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace

bool DirectMusicMixer::Acquire() {
  MixerState& state = State();
  if (state.nUsers++ == 0) {
    state.bOpen = Open();
    // The generation advances even when opening fails, so chunks converted for an earlier output
    // are never reused.
    ++state.nGeneration;
  }
  return state.bOpen;
}

void DirectMusicMixer::Release() {
  MixerState& state = State();
  if (state.nUsers == 0) return;
  if (--state.nUsers == 0 && state.bOpen) {
    Close();
    state.bOpen = false;
  }
}

bool DirectMusicMixer::IsOpen() { return State().bOpen; }

bool DirectMusicMixer::OutputFormat(int& nFrequency, uint16_t& wFormat, int& nChannels) {
  if (!IsOpen()) return false;
  return Mix_QuerySpec(&nFrequency, &wFormat, &nChannels) != 0;
}

int DirectMusicMixer::Generation() { return State().nGeneration; }

int DirectMusicMixer::Play(Mix_Chunk* pChunk) {
  if (!IsOpen() || !pChunk) return -1;
  int nChannel = Mix_PlayChannel(-1, pChunk, 0);
  if (nChannel < 0) {
    const int nCount = Mix_AllocateChannels(-1);
    // Doubling: 32 busy channels become 64 and the chunk is tried once more; -1 comes back only if
    // that fails too.
    Mix_AllocateChannels(nCount * 2);
    Mix_Volume(-1, State().nVolume);
    nChannel = Mix_PlayChannel(-1, pChunk, 0);
  }
  return nChannel;
}

bool DirectMusicMixer::IsPlaying(int nChannel, const Mix_Chunk* pChunk) {
  if (!IsOpen() || nChannel < 0 || nChannel >= Mix_AllocateChannels(-1)) return false;
  return Mix_Playing(nChannel) != 0 && Mix_GetChunk(nChannel) == pChunk;
}

void DirectMusicMixer::Stop(int nChannel, const Mix_Chunk* pChunk) {
  if (IsPlaying(nChannel, pChunk)) Mix_HaltChannel(nChannel);
}

void DirectMusicMixer::SetVolume(int nVolume) {
  State().nVolume = std::clamp(nVolume, 0, MIX_MAX_VOLUME);
  if (IsOpen()) Mix_Volume(-1, State().nVolume);
}

int DirectMusicMixer::Volume() { return State().nVolume; }

int DirectMusicMixer::VolumeFromMillibels(LONG lMillibels) {
  if (lMillibels >= 0) return MIX_MAX_VOLUME;
  // -2000 millibels is a gain of 0.1, so 0.1 × 128 rounds to 13; -20000 gives 1e-10, which rounds
  // to 0.
  const double dGain = std::pow(10.0, static_cast<double>(lMillibels) / 2000.0);
  return static_cast<int>(std::lround(dGain * MIX_MAX_VOLUME));
}

int DirectMusicMixer::TakePeak() { return g_nPeak.exchange(0); }

uint64_t DirectMusicMixer::MixedFrames() { return g_nMixedFrames.load(); }
