/*
 * Renders a list of timed MIDI messages to 16-bit stereo through FluidSynth at the decoder's rate,
 * for the mixer to pull. Create builds the object and gives null unless a sound font loads.
 * Render, SeekTo and the accessors share the playing frame, the next message index, pause and
 * volume under one mutex. The audio thread can therefore render while another thread seeks or
 * changes volume. Render and SeekTo both walk the messages forward through m_nNext.
 */
#include "Platform/DirectMusic/DirectMusicSynthesizer.h"

#include <SDL_mixer.h>
#include <fluidsynth.h>

#include <algorithm>
#include <cstring>

#include "Platform/DirectMusic/DirectMusicDecoder.h"

namespace {

constexpr int kFullVolume = 128;

int SDLCALL LoadSoundFont(const char* szPath, void* pSynth) {
  // True when FluidSynth accepts the font; the 1 asks it to reset presets after loading.
  return fluid_synth_sfload(static_cast<fluid_synth_t*>(pSynth), szPath, 1) != FLUID_FAILED;
}

// FluidSynth reports through its own logger: the caller reports a failure in its words.
void QuietLog(int, const char*, void*) {}

}  // namespace

std::unique_ptr<DirectMusicSynthesizer> DirectMusicSynthesizer::Create(std::vector<Message> messages,
                                                                       uint64_t nEndFrame) {
  std::unique_ptr<DirectMusicSynthesizer> pSynth(new DirectMusicSynthesizer(std::move(messages), nEndFrame));
  if (!pSynth->LoadSoundFonts()) return nullptr;
  return pSynth;
}

DirectMusicSynthesizer::DirectMusicSynthesizer(std::vector<Message> messages, uint64_t nEndFrame)
    : m_messages(std::move(messages)), m_nEndFrame(nEndFrame) {}

DirectMusicSynthesizer::~DirectMusicSynthesizer() {
  if (m_pSynth) delete_fluid_synth(m_pSynth);
  if (m_pSettings) delete_fluid_settings(m_pSettings);
}

bool DirectMusicSynthesizer::LoadSoundFonts() {
  // Every log level is silenced, process-wide, before any FluidSynth object is made.
  for (int nLevel : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
    fluid_set_log_function(nLevel, &QuietLog, nullptr);
  }
  m_pSettings = new_fluid_settings();
  if (!m_pSettings) return false;
  fluid_settings_setnum(m_pSettings, "synth.sample-rate", DirectMusicDecoder::kFrequency);
  // The synthesizer plays when the mixer asks for sound; it needs no threads of its own.
  fluid_settings_setint(m_pSettings, "synth.cpu-cores", 1);
  // Full scale at full volume, as SDL_mixer's synthesizer plays (FluidSynth's own is a fifth).
  fluid_settings_setnum(m_pSettings, "synth.gain", 1.0);
  m_pSynth = new_fluid_synth(m_pSettings);
  if (!m_pSynth) return false;
  // The sound fonts SDL_mixer's synthesizer takes (SDL_SOUNDFONTS first), else FluidSynth's own.
  if (Mix_EachSoundFont(&LoadSoundFont, m_pSynth) && fluid_synth_sfcount(m_pSynth) > 0) return true;
  char* szDefault = nullptr;
  const bool bLoaded = fluid_settings_dupstr(m_pSettings, "synth.default-soundfont", &szDefault) == FLUID_OK &&
                       szDefault && LoadSoundFont(szDefault, m_pSynth);
  fluid_free(szDefault);
  return bLoaded;
}

void DirectMusicSynthesizer::Send(const std::vector<uint8_t>& bytes) {
  // bytes must hold at least the status byte: its low nibble is the channel, its high nibble the
  // kind, and missing data bytes read as 0.
  const int nChannel = bytes[0] & 0x0F;
  const int nFirst = bytes.size() > 1 ? bytes[1] : 0;
  const int nSecond = bytes.size() > 2 ? bytes[2] : 0;
  switch (bytes[0] & 0xF0) {
    case 0x80:
      fluid_synth_noteoff(m_pSynth, nChannel, nFirst);
      break;
    case 0x90:
      fluid_synth_noteon(m_pSynth, nChannel, nFirst, nSecond);
      break;
    case 0xA0:
      fluid_synth_key_pressure(m_pSynth, nChannel, nFirst, nSecond);
      break;
    case 0xB0:
      fluid_synth_cc(m_pSynth, nChannel, nFirst, nSecond);
      break;
    case 0xC0:
      fluid_synth_program_change(m_pSynth, nChannel, nFirst);
      break;
    case 0xD0:
      fluid_synth_channel_pressure(m_pSynth, nChannel, nFirst);
      break;
    case 0xE0:
      // Pitch bend joins two 7-bit bytes, low first: 0x00 and 0x40 give 8192, the centre.
      fluid_synth_pitch_bend(m_pSynth, nChannel, nFirst | (nSecond << 7));
      break;
    default:
      break;
  }
}

void DirectMusicSynthesizer::SeekTo(uint64_t nFrame) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  fluid_synth_system_reset(m_pSynth);
  m_nFrame = std::min(nFrame, m_nEndFrame);
  // What was set before the place is set again; the notes before it are over.
  for (m_nNext = 0; m_nNext < m_messages.size() && m_messages[m_nNext].nFrame < m_nFrame; ++m_nNext) {
    const uint8_t nKind = m_messages[m_nNext].bytes[0] & 0xF0;
    // Program, controller, channel pressure and pitch bend messages before the target are
    // replayed, so instruments set earlier are restored; note on, note off and key pressure are
    // skipped.
    if (nKind != 0x80 && nKind != 0x90 && nKind != 0xA0) Send(m_messages[m_nNext].bytes);
  }
}

uint64_t DirectMusicSynthesizer::Frame() const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_nFrame;
}

bool DirectMusicSynthesizer::IsEnded() const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_nFrame >= m_nEndFrame;
}

void DirectMusicSynthesizer::SetPaused(bool bPaused) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_bPaused = bPaused;
}

void DirectMusicSynthesizer::SetVolume(int nVolume) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_nVolume = std::clamp(nVolume, 0, kFullVolume);
}

bool DirectMusicSynthesizer::Render(int16_t* pSamples, int nFrames) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  // Taken before rendering, so the return is true only on the call that reaches the end.
  const bool bWasEnded = m_nFrame >= m_nEndFrame;
  int nDone = 0;
  while (!m_bPaused && nDone < nFrames && m_nFrame < m_nEndFrame) {
    while (m_nNext < m_messages.size() && m_messages[m_nNext].nFrame <= m_nFrame) Send(m_messages[m_nNext++].bytes);
    // Up to the next message, so that each sounds at its own frame.
    uint64_t nUntil = std::min(m_nFrame + static_cast<uint64_t>(nFrames - nDone), m_nEndFrame);
    // Rendering stops at the next message's frame: with 512 frames asked for and a message 100
    // frames ahead, 100 are written, the message is sent, then up to 412 more.
    if (m_nNext < m_messages.size()) nUntil = std::min(nUntil, m_messages[m_nNext].nFrame);
    const int nCount = static_cast<int>(nUntil - m_nFrame);
    // Left samples go to even indices and right samples to odd ones, interleaved from frame nDone
    // on.
    fluid_synth_write_s16(m_pSynth, nCount, pSamples, 2 * nDone, 2, pSamples, 2 * nDone + 1, 2);
    m_nFrame = nUntil;
    nDone += nCount;
  }
  // When paused or ended, the rest of the buffer is zeroed so the mixer gets silence.
  std::memset(pSamples + 2 * nDone, 0, static_cast<size_t>(nFrames - nDone) * 2 * sizeof(int16_t));
  Scale(pSamples, nDone);
  return !bWasEnded && m_nFrame >= m_nEndFrame;
}

// The synthesizer dithers: only scaling its samples makes the lowest volume silent.
void DirectMusicSynthesizer::Scale(int16_t* pSamples, int nFrames) const {
  // Volume 64 halves each sample, so 1000 becomes 500; at 0 every sample becomes 0.
  if (m_nVolume == kFullVolume) return;
  for (int i = 0; i < 2 * nFrames; ++i) pSamples[i] = static_cast<int16_t>(pSamples[i] * m_nVolume / kFullVolume);
}
