// A standard MIDI file read into its events: how long it plays (to its last event, through its
// tempo changes), and its messages at their times, for the synthesizer.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Platform/DirectMusic/DirectMusicSynthesizer.h"

class DirectShowMidiFile {
public:
  // True when the file calls itself a MIDI file (plain or inside a RIFF RMID), readable or not.
  static bool IsMidi(const std::string& strHostPath);
  // True for the names MIDI files go by (.mid, .midi, .rmi, .kar, in any case).
  static bool IsNamedMidi(const std::string& strHostPath);
  // False when the header or a track before the file's end does not read, when a track whose
  // length runs past the file's end meets its end marker (a garbled length), or no event reads; a
  // file cut short keeps the events before the cut.
  bool Read(const std::string& strHostPath);

  // The time of the last event.
  double Seconds() const { return m_dSeconds; }
  // The channel messages of every track in the order they play, at their
  // frames at the mixer's rate.
  std::vector<DirectMusicSynthesizer::Message> Messages() const;

private:
  struct Event {
    uint64_t llTick;
    std::vector<uint8_t> bytes;  // with its status byte
  };

  double SecondsAt(uint64_t llTick) const;

  uint32_t m_nDivision = 0;
  std::vector<std::vector<Event>> m_Tracks;
  std::map<uint64_t, uint32_t> m_Tempos;  // microseconds per quarter from each tick on
  uint64_t m_llLastTick = 0;
  double m_dSeconds = 0.0;
};
