/*
 * Runs a scripted game frame by frame, pressing and releasing DirectInput keys to check the
 * developer keys. Under Ctrl, D G Return turns developer mode on, after which the arrows change
 * the time scale, Page Up widens the painter's draw window, W cycles the fill mode, F11, F and 0
 * drive the overlay and its colour, F10 pages it and End restores the range. The OnFrame callback
 * records values into locals on chosen frames, and the checks run after Run returns. g_bDebugMode
 * is global, so it is reset before the checks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <map>
#include <vector>

#include "Code/XC_Game.h"
#include "GameProgram/Painter/XC_Painter.h"
#include "Platform/Direct3D9/D3D9TestHooks.h"
#include "Platform/DirectInput/DirectInput.h"
#include "tests/Code/GameFixture.h"
#include "tests/WindowTestSupport.h"

using GameFixture::GameFolder;
using GameFixture::GameTest;
using GameFixture::ScriptedGame;

namespace {

// Keys pressed on one frame and let go on the next.
struct XS_Tap {
  int nFrame;
  std::initializer_list<DWORD> Keys;
};

// Each injected key must succeed; a failure prints the key code.
void SetKeys(std::initializer_list<DWORD> Keys, bool bDown) {
  for (const DWORD dwKey : Keys) EXPECT_TRUE(WindowTestSupport::DirectInputKey(dwKey, bDown)) << dwKey;
}

// Whether any pixel of the overlay's bottom line is the colour, within a little.
bool OverlayLineHas(IDirect3DDevice9* pDevice, DWORD dwColour) {
  // Scans x 2 to 299 and y 584 to 597. Only the low three bytes are compared, each within 15: for
  // example 0x00F0FF matches 0x00FFFF because its middle byte differs by 15.
  for (int x = 2; x < 300; ++x) {
    for (int y = 584; y < 598; ++y) {
      const DWORD dwPixel = D3D9TestHooks::ReadBackBufferPixel(pDevice, x, y);
      bool bNear = true;
      for (int nShift = 0; nShift < 24; nShift += 8)
        bNear = bNear && std::abs(static_cast<int>((dwPixel >> nShift) & 0xFF) -
                                  static_cast<int>((dwColour >> nShift) & 0xFF)) < 16;
      if (bNear) return true;
    }
  }
  return false;
}

}  // namespace

TEST_F(GameTest, DeveloperKeysActOnlyInDeveloperModeWithCtrlAndOnlyOnTheFrameAKeyGoesDown) {
  GameFolder Folder;
  // Ctrl is held from frame 2 on; every other key is tapped.
  const XS_Tap Taps[] = {
      {3, {DIK_LEFT}},                      // no developer mode yet: nothing
      {6, {DIK_D, DIK_G, DIK_RETURN}},      // developer mode on
      {9, {DIK_LEFT}},                      // pause
      {12, {DIK_UP}},                       // 0.1
      {18, {DIK_W}}, {20, {DIK_W}}, {22, {DIK_W}},
      {25, {DIK_F11}},                      // overlay on
      {27, {DIK_F}}, {29, {DIK_F}}, {31, {DIK_0}}, {33, {DIK_0}},
      {35, {DIK_F}}, {37, {DIK_F}}, {39, {DIK_0}}, {41, {DIK_0}},
      {45, {DIK_F10}}, {47, {DIK_F10}}, {49, {DIK_F10}}, {51, {DIK_F10}}, {53, {DIK_F10}},
      {56, {DIK_END}},
  };
  std::map<int, float> TimeScales;
  std::vector<DWORD> FillModes;
  // Starts true so that a frame-5 sample that never happened fails the check.
  bool bModeBeforeCombination = true, bCyanText = false, bGreenText = false, bGreenAfterPages = false;
  int32_t nMaxWhileHeld = 0, nMaxAfterRelease = 0, nMaxBefore = 0;
  {
    ScriptedGame Game;
    // Each tap goes down on its frame and up on the next one.
    Game.OnFrame = [&](int nFrame) {
      for (const XS_Tap& Tap : Taps) {
        if (nFrame == Tap.nFrame) SetKeys(Tap.Keys, true);
        if (nFrame == Tap.nFrame + 1) SetKeys(Tap.Keys, false);
      }
      // Ctrl goes down on frame 2 and stays down until after the game has closed.
      if (nFrame == 2) SetKeys({DIK_LCONTROL}, true);
      if (nFrame == 5) bModeBeforeCombination = g_bDebugMode;
      if (nFrame == 5 || nFrame == 11 || nFrame == 14) TimeScales[nFrame] = Game.GetTimeScale();
      // Page Up held for four frames raises the count once.
      if (nFrame == 14) nMaxBefore = XC_Painter::GetDrawWindowLength();
      // Page Up is held from frame 14 to 17, and the length read on frames 17 and 18 is one more
      // than on frame 14: only the frame it went down counts.
      if (nFrame == 14) SetKeys({DIK_PRIOR}, true);
      if (nFrame == 17) nMaxWhileHeld = XC_Painter::GetDrawWindowLength();
      if (nFrame == 17) SetKeys({DIK_PRIOR}, false);
      if (nFrame == 18) nMaxAfterRelease = XC_Painter::GetDrawWindowLength();
      // Fill mode is sampled two frames after each W tap, giving point, wireframe, then solid.
      if (nFrame == 20 || nFrame == 22 || nFrame == 24) {
        DWORD dwFill = 0;
        Game.Device()->GetRenderState(D3DRS_FILLMODE, &dwFill);
        FillModes.push_back(dwFill);
      }
      // Frame 27 comes after F11 on frame 25, so the overlay must show cyan and no green yet.
      if (nFrame == 27) bCyanText = OverlayLineHas(Game.Device(), 0x00FFFF) && !OverlayLineHas(Game.Device(), 0x00FF00);
      // By frame 44 the F F 0 0 F F 0 0 taps of frames 27 to 41 are done.
      if (nFrame == 44) bGreenText = OverlayLineHas(Game.Device(), 0x00FF00);
      // After five F10 taps on frames 45 to 53, green text is seen again on frame 55.
      if (nFrame == 55) bGreenAfterPages = OverlayLineHas(Game.Device(), 0x00FF00);
      if (nFrame == 60) Game.Close();
    };
    ASSERT_EQ(Game.Create(nullptr), S_OK);
    EXPECT_EQ(Game.Run(), 0);
  }
  SetKeys({DIK_LCONTROL}, false);
  // Read before the reset below, since the global would otherwise carry developer mode into later
  // tests.
  const bool bDeveloperMode = g_bDebugMode;
  // Developer mode lasts for the run; the next test starts without it.
  g_bDebugMode = FALSE;

  EXPECT_FALSE(bModeBeforeCombination);
  EXPECT_EQ(TimeScales[5], 1.0f) << "Ctrl without developer mode does nothing";
  EXPECT_TRUE(bDeveloperMode);
  EXPECT_EQ(TimeScales[11], 0.0f) << "Left pauses";
  EXPECT_NEAR(TimeScales[14], 0.1f, 1e-6f) << "Up adds a tenth";
  EXPECT_EQ(nMaxWhileHeld, nMaxBefore + 1);
  EXPECT_EQ(nMaxAfterRelease, nMaxBefore + 1);
  // The three W taps give point, wireframe and solid in that order.
  EXPECT_EQ(FillModes, (std::vector<DWORD>{D3DFILL_POINT, D3DFILL_WIREFRAME, D3DFILL_SOLID}));
  EXPECT_TRUE(bCyanText) << "the overlay starts in cyan";
  EXPECT_TRUE(bGreenText) << "F F 0 0 F F 0 0 makes the overlay opaque green";
  EXPECT_TRUE(bGreenAfterPages) << "five pages on, the overlay is on its first page again";
  EXPECT_EQ(XC_Painter::GetDrawWindowFirst(), 0);
  EXPECT_EQ(XC_Painter::GetDrawWindowLength(), 1000) << "End restores the whole range";
}
