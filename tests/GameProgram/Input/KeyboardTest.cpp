/*
 * Drives the keyboard wrapper, and the DirectInput keyboard device under it, through a real test
 * window one frame at a time. Key events are queued, the window's messages are pumped, and then
 * XC_InputOfKeyboard::Update reads the device; the tests check the pressed, down, released and
 * changed queries. The fixture resets the shared InputState before and after each test, creates
 * the window, and initializes the input object before the keyboard built on it, undoing these in
 * reverse order. The last test calls the device directly to pin the code returned for each misuse.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "GameProgram/Input/XC_InputObject.h"
#include "GameProgram/Input/XC_InputOfKeyboard.h"
#include "Platform/Win32/InputState.h"
#include "tests/WindowTestSupport.h"
#include "tests/TestSupport.h"

using namespace WindowTestSupport;

namespace {

class Keyboard : public testing::Test {
protected:
  // The input object needs a live window handle, so the window is created and its first messages
  // pumped before Init. The keyboard's Init takes the input object, so it must come after it; each
  // ASSERT stops the test if its step fails.
  void SetUp() override {
    InputState::Reset();
    m_hWnd = WindowTestSupport::CreateTestWindow("Keyboard Window", DefWindowProcA, 800, 600);
    ASSERT_NE(m_hWnd, nullptr);
    PumpMessages();
    ASSERT_EQ(m_InputObject.Init(m_hWnd, nullptr), S_OK);
    ASSERT_EQ(m_Keyboard.Init(&m_InputObject), S_OK);
  }
  // Teardown runs the keyboard first, then the input object it was made from, then the window.
  // Draining messages and resetting InputState keeps leftover focus or key state out of the next
  // test.
  void TearDown() override {
    m_Keyboard.Fini();
    m_InputObject.Fini();
    DestroyWindow(m_hWnd);
    WindowTestSupport::DrainMessages();
    InputState::Reset();
  }
  // One frame: the messages of the events so far, then the keyboard's read.
  BOOL Frame() {
    PumpMessages();
    return m_Keyboard.Update();
  }

  HWND m_hWnd = nullptr;
  XC_InputObject m_InputObject;
  XC_InputOfKeyboard m_Keyboard;
};

}  // namespace

TEST_F(Keyboard, AHeldKeyIsPressedInItsFirstFrameDownWhileHeldAndReleasedAfter) {
  struct FrameCase {
    bool bPushDown, bPushUp;
    BOOL bPressed, bDown, bReleased, bChanged;
  };
  // Each row is one frame: the event injected before it, then the expected IsKeyPressed,
  // IsKeyDown, IsKeyReleased and IsAnyKeyChanged. Frame 0 goes from up to down, so pressed and
  // changed are TRUE. Frames 1 and 2 stay down with no change. Frame 3 flips to up, so released
  // and changed are TRUE, and frame 4 shows nothing.
  const FrameCase Frames[] = {
      {true, false, TRUE, TRUE, FALSE, TRUE},    // goes down
      {false, false, FALSE, TRUE, FALSE, FALSE},  // held
      {false, false, FALSE, TRUE, FALSE, FALSE},  // held
      {false, true, FALSE, FALSE, TRUE, TRUE},    // goes up
      {false, false, FALSE, FALSE, FALSE, FALSE},
  };
  int nFrame = 0;
  for (const FrameCase& Each : Frames) {
    if (Each.bPushDown) {
      ASSERT_TRUE(DirectInputKey(DIK_SPACE, true));
    }
    if (Each.bPushUp) {
      ASSERT_TRUE(DirectInputKey(DIK_SPACE, false));
    }
    // ASSERT stops the loop on a failed read rather than checking stale state; nFrame tags each
    // failure with its row.
    ASSERT_TRUE(Frame());
    EXPECT_EQ(m_Keyboard.IsKeyPressed(DIK_SPACE), Each.bPressed) << "frame " << nFrame;
    EXPECT_EQ(m_Keyboard.IsKeyDown(DIK_SPACE), Each.bDown) << "frame " << nFrame;
    EXPECT_EQ(m_Keyboard.IsKeyReleased(DIK_SPACE), Each.bReleased) << "frame " << nFrame;
    EXPECT_EQ(m_Keyboard.IsAnyKeyChanged(), Each.bChanged) << "frame " << nFrame;
    ++nFrame;
  }
}

TEST_F(Keyboard, EveryKeyReadsUnderItsOwnDirectInputCode) {
  // Codes that are easily confused are listed side by side: left and right modifiers, numpad and
  // main keys, Return and numpad Enter, slash and divide. A mix-up then shows as a wrong code in
  // the down list.
  const DWORD Keys[] = {DIK_LCONTROL, DIK_RCONTROL, DIK_LSHIFT, DIK_RSHIFT, DIK_LMENU,   DIK_RMENU,
                        DIK_F1,       DIK_F10,      DIK_F11,    DIK_F12,    DIK_NUMPAD8, DIK_8,
                        DIK_NUMPADENTER, DIK_RETURN, DIK_DIVIDE, DIK_SLASH, DIK_DECIMAL, DIK_DELETE,
                        DIK_UP,       DIK_DOWN,     DIK_LEFT,   DIK_RIGHT,  DIK_HOME,    DIK_END,
                        DIK_PGUP,     DIK_PGDN,     DIK_INSERT, DIK_ESCAPE, DIK_A,       DIK_Z,
                        DIK_OEM_102,  DIK_PAUSE,    DIK_NUMLOCK};
  for (DWORD dwKey : Keys) {
    ASSERT_TRUE(DirectInputKey(dwKey, true)) << "key " << dwKey;
    ASSERT_TRUE(Frame());
    std::vector<DWORD> Down;
    // Scanning all 256 codes proves the key sets only its own entry; for example, DIK_NUMPADENTER
    // must give exactly {DIK_NUMPADENTER} and not DIK_RETURN as well.
    for (DWORD dwEach = 0; dwEach < 256; ++dwEach) {
      if (m_Keyboard.IsKeyDown(dwEach)) Down.push_back(dwEach);
    }
    EXPECT_EQ(Down, std::vector<DWORD>{dwKey});
    EXPECT_TRUE(m_Keyboard.IsKeyPressed(dwKey));
    // The release is read in its own frame, which leaves every key up before the next iteration so
    // the single-key check stays exact.
    DirectInputKey(dwKey, false);
    ASSERT_TRUE(Frame());
    EXPECT_TRUE(m_Keyboard.IsKeyReleased(dwKey));
  }
}

TEST_F(Keyboard, LosingTheWindowFocusDropsTheDeviceWhichIsAcquiredAgainOnReturn) {
  ASSERT_TRUE(DirectInputKey(DIK_W, true));
  ASSERT_TRUE(Frame());
  // Losing focus makes the foreground device lose its input. Frame returns FALSE, and the keyboard
  // reports W as not down and nothing changed, although W was never released.
  Focus(m_hWnd, false);
  EXPECT_FALSE(Frame());  // input lost; acquiring fails while another window has the keyboard
  EXPECT_FALSE(m_Keyboard.IsKeyDown(DIK_W));
  EXPECT_FALSE(m_Keyboard.IsAnyKeyChanged());
  Focus(m_hWnd, true);
  // With focus back, Update acquires again and reads W, which is still held.
  EXPECT_TRUE(Frame());
  EXPECT_TRUE(m_Keyboard.IsKeyDown(DIK_W));
  EXPECT_TRUE(m_Keyboard.IsKeyPressed(DIK_W));  // compared with the empty state of the lost frame
}

TEST_F(Keyboard, WithoutInputObjectOrDeviceNothingIsRead) {
  XC_InputOfKeyboard Loose;
  // With no input object there is no device: Init gives XD_InputNotReady and Update returns FALSE.
  // A query even with a code above 255 returns FALSE, Fini returns 1, and SetAcquire returns S_OK.
  EXPECT_EQ(Loose.Init(nullptr), XD_InputNotReady);
  EXPECT_FALSE(Loose.Update());
  EXPECT_FALSE(Loose.IsKeyPressed(300));
  EXPECT_EQ(Loose.Fini(), 1);
  EXPECT_EQ(Loose.SetAcquire(TRUE), S_OK);
}

TEST_F(Keyboard, AWindowWithoutTheKeyboardGetsTheDeviceButNotItsInput) {
  // Focus moves away before Init, so the device is created but not acquired: Init gives
  // XD_InputNotReady, yet GetDevice is non-null and Update fails.
  Focus(m_hWnd, false);
  PumpMessages();
  XC_InputOfKeyboard Background;
  EXPECT_EQ(Background.Init(&m_InputObject), XD_InputNotReady);
  EXPECT_NE(Background.GetDevice(), nullptr);
  EXPECT_FALSE(Background.Update());
  Focus(m_hWnd, true);
  PumpMessages();
  // The same object succeeds once focus returns, without another Init, so acquiring is retried
  // from Update.
  EXPECT_TRUE(Background.Update());
}

TEST(DirectInput, DeviceCallsFollowDirectInputsRules) {
  InputState::Reset();
  HWND hWnd = WindowTestSupport::CreateTestWindow("DirectInput Window", DefWindowProcA, 200, 100);
  LPDIRECTINPUT8 pInput = nullptr;
  // 0x0700 is refused as an old version and 0x0900 as a beta one; only DIRECTINPUT_VERSION creates
  // the interface.
  EXPECT_EQ(DirectInput8Create(nullptr, 0x0700, IID_IDirectInput8, reinterpret_cast<LPVOID*>(&pInput), nullptr),
            DIERR_OLDDIRECTINPUTVERSION);
  EXPECT_EQ(DirectInput8Create(nullptr, 0x0900, IID_IDirectInput8, reinterpret_cast<LPVOID*>(&pInput), nullptr),
            DIERR_BETADIRECTINPUTVERSION);
  ASSERT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8, reinterpret_cast<LPVOID*>(&pInput), nullptr),
            DI_OK);
  LPDIRECTINPUTDEVICE8 pDevice = nullptr;
  // Only the system keyboard is registered, so asking for the system mouse gives
  // DIERR_DEVICENOTREG.
  EXPECT_EQ(pInput->CreateDevice(GUID_SysMouse, &pDevice, nullptr), DIERR_DEVICENOTREG);
  ASSERT_EQ(pInput->CreateDevice(GUID_SysKeyboard, &pDevice, nullptr), DI_OK);
  BYTE abyState[256];
  // The device demands the data format before Acquire, and a state read needs an acquired device.
  EXPECT_EQ(pDevice->Acquire(), DIERR_INVALIDPARAM);  // no data format yet
  EXPECT_EQ(pDevice->SetDataFormat(&c_dfDIKeyboard), DI_OK);
  // Exclusive together with nonexclusive is invalid, exclusive background is unsupported, and a
  // null window is an invalid handle.
  EXPECT_EQ(pDevice->SetCooperativeLevel(hWnd, DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE | DISCL_FOREGROUND),
            DIERR_INVALIDPARAM);
  EXPECT_EQ(pDevice->SetCooperativeLevel(hWnd, DISCL_EXCLUSIVE | DISCL_BACKGROUND), DIERR_UNSUPPORTED);
  EXPECT_EQ(pDevice->SetCooperativeLevel(nullptr, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND), DIERR_INVALIDHANDLE);
  EXPECT_EQ(pDevice->SetCooperativeLevel(hWnd, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND | DISCL_NOWINKEY), DI_OK);
  EXPECT_EQ(pDevice->GetDeviceState(sizeof(abyState), abyState), DIERR_NOTACQUIRED);
  EXPECT_EQ(pDevice->Acquire(), DI_OK);
  // A second Acquire has no effect, and the data format cannot change while the device is
  // acquired.
  EXPECT_EQ(pDevice->Acquire(), DI_NOEFFECT);
  EXPECT_EQ(pDevice->SetDataFormat(&c_dfDIKeyboard), DIERR_ACQUIRED);
  // The buffer must match the 256-byte keyboard format; 16 bytes is rejected.
  EXPECT_EQ(pDevice->GetDeviceState(16, abyState), DIERR_INVALIDPARAM);
  EXPECT_EQ(pDevice->GetDeviceState(sizeof(abyState), abyState), DI_OK);
  // Focus away and back between two reads still loses the input once.
  WindowTestSupport::Focus(hWnd, false);
  WindowTestSupport::Focus(hWnd, true);
  WindowTestSupport::PumpMessages();
  // The first read after the focus round trip reports DIERR_INPUTLOST and drops the acquisition,
  // so the next read gets DIERR_NOTACQUIRED until Acquire is called again.
  EXPECT_EQ(pDevice->GetDeviceState(sizeof(abyState), abyState), DIERR_INPUTLOST);
  EXPECT_EQ(pDevice->GetDeviceState(sizeof(abyState), abyState), DIERR_NOTACQUIRED);
  EXPECT_EQ(pDevice->Acquire(), DI_OK);
  EXPECT_EQ(pDevice->Unacquire(), DI_OK);
  // Unacquire mirrors Acquire: the second call reports DI_NOEFFECT.
  EXPECT_EQ(pDevice->Unacquire(), DI_NOEFFECT);
  pDevice->Release();
  pInput->Release();
  DestroyWindow(hWnd);
  WindowTestSupport::DrainMessages();
}
