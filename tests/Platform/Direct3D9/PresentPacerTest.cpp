/*
 * Checks that GLPresentPacer spaces successive WaitForNextPresent calls by the Direct3D present
 * interval. Each test times a run of waits with the test counter and compares it with the
 * refreshes those waits must span. PacedPresents clears GAME_PRESENT_IMMEDIATE for the life of
 * each test, so the caller's environment cannot change the timing, and puts it back afterwards.
 * The last test sets the variable itself to show that it makes every interval immediate.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Platform/Direct3D9/D3D9.h"
#include "Platform/Direct3D9/GLPresentPacer.h"
#include "Platform/Win32/Windows.h"
#include "tests/TestSupport.h"

namespace {

// The environment's GAME_PRESENT_IMMEDIATE taken away while it lives.
class PacedPresents {
public:
  // Saves the caller's value before clearing it, so the destructor can put it back.
  PacedPresents() {
    if (const char* szValue = std::getenv("GAME_PRESENT_IMMEDIATE")) m_strSaved = szValue;
    unsetenv("GAME_PRESENT_IMMEDIATE");
  }
  ~PacedPresents() {
    // Restores only when a non-empty value was saved; if the variable was unset to begin with, it
    // is left as the test leaves it.
    if (!m_strSaved.empty()) setenv("GAME_PRESENT_IMMEDIATE", m_strSaved.c_str(), 1);
  }

private:
  // The caller's GAME_PRESENT_IMMEDIATE, empty when it was unset.
  std::string m_strSaved;
};

// Seconds that the presents took.
double TimeOfPresents(UINT nInterval, int nPresents) {
  // A new pacer for each run, so no earlier run's timing carries into this one.
  GLPresentPacer Pacer;
  Pacer.SetInterval(nInterval);
  const double dStart = TestSupport::CounterSeconds();
  for (int i = 0; i < nPresents; ++i) Pacer.WaitForNextPresent();
  return TestSupport::CounterSeconds() - dStart;
}

}  // namespace

TEST(PresentPacer, PresentsKeepToTheIntervalTheDeviceWasMadeWith) {
  PacedPresents Paced;
  // The first present does not wait; each of the others waits for its refreshes of 60 Hz.
  EXPECT_GE(TimeOfPresents(D3DPRESENT_INTERVAL_DEFAULT, 13), 12 / 60.0 - 0.001);
  // DEFAULT above and ONE here both make 12 waits of one refresh: 12 / 60 = 0.2 s. TWO with 7
  // presents makes 6 waits of two refreshes, the same 0.2 s. The 1 ms slack allows for counter
  // rounding, and only a lower bound is checked so a slow machine cannot fail it.
  EXPECT_GE(TimeOfPresents(D3DPRESENT_INTERVAL_ONE, 13), 12 / 60.0 - 0.001);
  EXPECT_GE(TimeOfPresents(D3DPRESENT_INTERVAL_TWO, 7), 12 / 60.0 - 0.001);
}

TEST(PresentPacer, ImmediatePresentsNeverWait) {
  PacedPresents Paced;
  // At one 60 Hz refresh per wait, 1000 presents would take about 16.7 s, so staying under 0.15 s
  // shows that no present waited.
  EXPECT_LT(TimeOfPresents(D3DPRESENT_INTERVAL_IMMEDIATE, 1000), 0.15);
}

TEST(PresentPacer, TheEnvironmentCanMakeEveryIntervalImmediate) {
  PacedPresents Paced;
  // Set after Paced is built, so the destructor still sees the caller's original value.
  setenv("GAME_PRESENT_IMMEDIATE", "1", 1);
  EXPECT_LT(TimeOfPresents(D3DPRESENT_INTERVAL_ONE, 1000), 0.15);
  // Needed because the destructor does not unset the variable when nothing was saved.
  unsetenv("GAME_PRESENT_IMMEDIATE");
}
