// The loudness of what the mixer plays, measured over stretches of playing.  The audio thread
// may wait on a busy machine, so a level that a change brings is waited for up to a deadline.
#pragma once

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

}  // namespace TestSupport
