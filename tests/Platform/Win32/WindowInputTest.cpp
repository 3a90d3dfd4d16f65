/*
 * Drives the window layer from the desktop side: WindowTestSupport pushes SDL key, button, motion
 * and wheel events, and each test reads back the Win32 messages they become, with their wParam and
 * lParam. It also checks the key state GetKeyState and InputState report and the pointer position.
 * Each test opens an 800x600 window with DefWindowProcA and resets InputState and drains the queue
 * before and after, so no key or button held in one test carries into the next.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "Platform/Win32/InputState.h"
#include "Platform/Win32/Windows.h"
#include "tests/WindowTestSupport.h"

using namespace WindowTestSupport;

namespace {

// Injects SDL events as the desktop would send them and reads the messages they become.
class WindowInputTest : public testing::Test {
protected:
  void SetUp() override {
    m_hWnd = WindowTestSupport::CreateTestWindow("Input Window", DefWindowProcA, 800, 600);
    ASSERT_NE(m_hWnd, nullptr);
    InputState::Reset();
    WindowTestSupport::DrainMessages();
  }
  void TearDown() override {
    DestroyWindow(m_hWnd);
    WindowTestSupport::DrainMessages();
    InputState::Reset();
  }
  // The input messages waiting, with the characters TranslateMessage makes of them; each is
  // dispatched to the default window procedure.
  static std::vector<MSG> InputMessages() {
    std::vector<MSG> Messages;
    MSG Msg;
    while (PeekMessageA(&Msg, nullptr, 0, 0, PM_REMOVE)) {
      // Messages outside the key and mouse range, such as activation, are removed but neither
      // recorded nor dispatched.
      if (Msg.message < WM_KEYFIRST || Msg.message > WM_MOUSELAST) continue;
      Messages.push_back(Msg);
      // The WM_CHAR made from a key-down is read by a later turn of this loop, so each character
      // follows its key message in the list.
      TranslateMessage(&Msg);
      DispatchMessageA(&Msg);
    }
    return Messages;
  }

  HWND m_hWnd = nullptr;
};

struct ExpectedMessage {
  UINT uMsg;
  WPARAM wParam;
  DWORD dwParam;
};

void ExpectMessages(const std::vector<MSG>& Got, const std::vector<ExpectedMessage>& Expected) {
  ASSERT_EQ(Got.size(), Expected.size());
  for (size_t i = 0; i < Got.size(); ++i) {
    EXPECT_EQ(Got[i].message, Expected[i].uMsg) << "message " << i;
    EXPECT_EQ(Got[i].wParam, Expected[i].wParam) << "message " << i;
    // Compared as 32 bits, the width of the expected values.
    EXPECT_EQ(static_cast<DWORD>(Got[i].lParam), Expected[i].dwParam) << "message " << i;
  }
}

}  // namespace

TEST_F(WindowInputTest, KeysBecomeKeyAndCharacterMessages) {
  Key(SDL_SCANCODE_A, true);
  Key(SDL_SCANCODE_A, true, true);
  Key(SDL_SCANCODE_A, false);
  Key(SDL_SCANCODE_LSHIFT, true);
  Key(SDL_SCANCODE_1, true);
  Key(SDL_SCANCODE_LSHIFT, false);
  Key(SDL_SCANCODE_RIGHT, true);
  Key(SDL_SCANCODE_RETURN, true);
  // Key lParam holds repeat count 1 in bits 0-15 and the scan code in bits 16-23; bit 30 marks a
  // repeat (0x401E0001), bits 30 and 31 a release (0xC01E0001), bit 24 an extended key such as
  // Right (0x014D0001). Each WM_CHAR carries the lParam of its key, and Shift+1 gives '!'.
  ExpectMessages(InputMessages(), {
                                      {WM_KEYDOWN, 'A', 0x001E0001},
                                      {WM_CHAR, 'a', 0x001E0001},
                                      {WM_KEYDOWN, 'A', 0x401E0001},
                                      {WM_CHAR, 'a', 0x401E0001},
                                      {WM_KEYUP, 'A', 0xC01E0001},
                                      {WM_KEYDOWN, VK_SHIFT, 0x002A0001},
                                      {WM_KEYDOWN, '1', 0x00020001},
                                      {WM_CHAR, '!', 0x00020001},
                                      {WM_KEYUP, VK_SHIFT, 0xC02A0001},
                                      {WM_KEYDOWN, VK_RIGHT, 0x014D0001},
                                      {WM_KEYDOWN, VK_RETURN, 0x001C0001},
                                      {WM_CHAR, '\r', 0x001C0001},
                                  });
  // Right and Return were pressed and never released, so they still read as down; A was released.
  EXPECT_TRUE(GetKeyState(VK_RIGHT) & 0x8000);
  EXPECT_FALSE(GetKeyState('A') & 0x8000);
  BYTE abyState[256];
  InputState::GetDirectInputState(abyState);
  // Right's scan code 0x4D is extended, and DirectInput marks that with 0x80, giving 0xCD.
  EXPECT_EQ(abyState[0xCD], 0x80);  // DIK_RIGHT
  EXPECT_EQ(abyState[0x1C], 0x80);  // DIK_RETURN
  EXPECT_EQ(abyState[0x1E], 0x00);  // DIK_A
}

TEST_F(WindowInputTest, AltKeysAreSystemKeysAndAltF4Closes) {
  Key(SDL_SCANCODE_LALT, true);
  Key(SDL_SCANCODE_F4, true);
  // Bit 29 (0x20000000) is set while Alt is held, and such keys come as WM_SYSKEYDOWN.
  ExpectMessages(InputMessages(), {
                                      {WM_SYSKEYDOWN, VK_MENU, 0x20380001},
                                      {WM_SYSKEYDOWN, VK_F4, 0x203E0001},
                                  });
  EXPECT_FALSE(IsWindow(m_hWnd)) << "the default window procedure closes on Alt+F4";
}

TEST_F(WindowInputTest, MouseEventsBecomeMouseMessages) {
  Motion(100, 50);
  Button(SDL_BUTTON_LEFT, true, 100, 50);
  Button(SDL_BUTTON_LEFT, false, 100, 50);
  // A second click, with clicks set to 2, still arrives below as a plain WM_LBUTTONDOWN.
  Button(SDL_BUTTON_LEFT, true, 100, 50, 2);
  Button(SDL_BUTTON_RIGHT, true, 101, 52);
  Button(SDL_BUTTON_MIDDLE, true, 101, 52);
  Button(SDL_BUTTON_MIDDLE, false, 101, 52);
  Button(SDL_BUTTON_RIGHT, false, 101, 52);
  Wheel(-1);
  Button(SDL_BUTTON_LEFT, false, 101, 52);
  Wheel(2);
  const DWORD dwAt = MAKELONG(101, 52);
  // wParam holds the buttons down after the event, so a button-down includes its own MK flag and a
  // button-up drops it. The wheel gives 120 per notch, negative downward, in the high word beside
  // the button flags, at the last pointer position.
  ExpectMessages(InputMessages(), {
                                      {WM_MOUSEMOVE, 0, MAKELONG(100, 50)},
                                      {WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(100, 50)},
                                      {WM_LBUTTONUP, 0, MAKELONG(100, 50)},
                                      {WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(100, 50)},
                                      {WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, dwAt},
                                      {WM_MBUTTONDOWN, MK_LBUTTON | MK_RBUTTON | MK_MBUTTON, dwAt},
                                      {WM_MBUTTONUP, MK_LBUTTON | MK_RBUTTON, dwAt},
                                      {WM_RBUTTONUP, MK_LBUTTON, dwAt},
                                      {WM_MOUSEWHEEL, MAKEWPARAM(MK_LBUTTON, -120), dwAt},
                                      {WM_LBUTTONUP, 0, dwAt},
                                      {WM_MOUSEWHEEL, MAKEWPARAM(0, 240), dwAt},
                                  });
  POINT Pointer;
  ASSERT_TRUE(GetCursorPos(&Pointer));
  // The pointer rests where the last button event put it.
  EXPECT_EQ(Pointer.x, 101);
  EXPECT_EQ(Pointer.y, 52);
}

TEST_F(WindowInputTest, SetCursorPosMovesThePointerAndReportsTheMove) {
  POINT Centre{400, 300};
  // The client centre is turned into screen coordinates for SetCursorPos; the WM_MOUSEMOVE it
  // queues carries the client coordinates 400,300 again.
  ClientToScreen(m_hWnd, &Centre);
  ASSERT_TRUE(SetCursorPos(Centre.x, Centre.y));
  POINT Pointer;
  GetCursorPos(&Pointer);
  EXPECT_EQ(Pointer.x, Centre.x);
  EXPECT_EQ(Pointer.y, Centre.y);
  ExpectMessages(InputMessages(), {{WM_MOUSEMOVE, 0, MAKELONG(400, 300)}});
}
