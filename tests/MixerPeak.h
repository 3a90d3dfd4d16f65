// The loudness of what the mixer plays, measured over stretches of playing.  The audio thread
// may wait on a busy machine, so a level that a change brings is waited for up to a deadline.
#pragma once

#include <algorithm>
#include <cstdlib>

#include "Platform/DirectMusic/DirectMusicMixer.h"
#include "Platform/Win32/Windows.h"
#include "tests/TestSupport.h"

namespace TestSupport {

// The loudest mixed sample over a stretch of playing.
inline int PeakOver(DWORD dwMilliseconds) {
  DirectMusicMixer::TakePeak();
  Sleep(dwMilliseconds);
  return DirectMusicMixer::TakePeak();
}

// The peak of the first stretch within nTolerance of nExpected, or of the last one when none is
// before the deadline.
inline int SettledPeak(int nExpected, int nTolerance, DWORD dwMilliseconds = 60) {
  int nPeak = 0;
  WaitUntil([&] {
    nPeak = PeakOver(dwMilliseconds);
    return std::abs(nPeak - nExpected) <= nTolerance;
  });
  return nPeak;
}

// As PeakOver, for the first stretch in which anything was mixed; 0 when nothing was by the
// deadline.
inline int HeardPeak(DWORD dwMilliseconds) {
  int nPeak = 0;
  WaitUntil([&] { return (nPeak = PeakOver(dwMilliseconds)) != 0; });
  return nPeak;
}

// The peak of the first stretch louder than nFloor, or the loudest one when none is by the
// deadline.  A decoded start can be quiet (an encoder's priming samples, a synthesizer's notes
// swelling in), and a late audio thread may mix no more than that start within one stretch.
inline int LoudPeak(int nFloor, DWORD dwMilliseconds = 50) {
  int nLoudest = 0;
  WaitUntil([&] {
    nLoudest = std::max(nLoudest, PeakOver(dwMilliseconds));
    return nLoudest > nFloor;
  });
  return nLoudest;
}

}  // namespace TestSupport
