#include "Platform/Win32/Win32Message.h"

#include <SDL.h>

#include "Platform/Win32/HandleObject.h"
#include "Platform/Win32/InputState.h"
#include "Platform/Win32/MessageQueue.h"
#include "Platform/Win32/MessageWait.h"
#include "Platform/Win32/SdlEventTranslator.h"
#include "Platform/Win32/SdlVideo.h"
#include "Platform/Win32/Win32Error.h"
#include "Platform/Win32/Win32Keyboard.h"
#include "Platform/Win32/Win32Window.h"
#include "Platform/Win32/WindowObject.h"

namespace {

class AcceleratorTable : public HandleObject {};

MessageWait::IdleFunction s_pIdle = nullptr;

// While a video shows, the wait is short enough for each of its pictures.
constexpr Uint32 XD_VideoWaitMilliseconds = 5;

// Waits for a post or an event without using the processor.  A real display can block on its
// connection (a post pushes a wake-up event into SDL); the offscreen drivers get events only
// from calls made by the program, so the queue's own signal serves, with a short timeout for
// events pushed from other threads.
void WaitForInput(uint64_t nSeenPosts, bool bVideo) {
  if (SdlVideo::DriverWaits()) {
    SDL_WaitEventTimeout(nullptr, bVideo ? XD_VideoWaitMilliseconds : 1000);
  } else {
    MessageQueue::Instance().WaitForPost(nSeenPosts, bVideo ? XD_VideoWaitMilliseconds : 50);
  }
}

// The first message that passes the filter; with none waiting, SDL events are turned into
// messages one by one until one passes.  WM_QUIT comes once nothing else is left.
bool TakeMessage(MSG* pMsg, HWND hWnd, UINT uMin, UINT uMax, bool bRemove) {
  MessageQueue& Queue = MessageQueue::Instance();
  const bool bVideo = SdlVideo::Start();
  for (;;) {
    if (Queue.Find(pMsg, hWnd, uMin, uMax, bRemove)) return true;
    if (!bVideo || !SdlEventTranslator::TranslateNext()) break;
  }
  return Queue.FindQuit(pMsg, bRemove);
}

}  // namespace

void MessageWait::SetIdleFunction(IdleFunction pIdle) { s_pIdle = pIdle; }

bool MessageWait::RunIdle() { return s_pIdle && s_pIdle(); }

BOOL PeekMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg) {
  if (!lpMsg) return FALSE;
  return TakeMessage(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, (wRemoveMsg & PM_REMOVE) != 0);
}

BOOL GetMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax) {
  if (!lpMsg) return -1;
  MessageQueue& Queue = MessageQueue::Instance();
  for (;;) {
    const uint64_t nSeenPosts = Queue.PostCount();
    const bool bTaken = TakeMessage(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, true);
    // After the message is taken and before it is handled: a picture a video showed before it
    // posted the message (its end) is on the window by then, and a stream of messages holds no
    // picture back.
    const bool bShowing = MessageWait::RunIdle();
    if (bTaken) return lpMsg->message != WM_QUIT;
    WaitForInput(nSeenPosts, bShowing);
  }
}

BOOL TranslateMessage(const MSG* lpMsg) {
  if (!lpMsg || (lpMsg->message != WM_KEYDOWN && lpMsg->message != WM_SYSKEYDOWN)) return FALSE;
  const char cCharacter =
      KeyTable::CharacterOf(static_cast<BYTE>(lpMsg->wParam), InputState::IsVirtualKeyDown(VK_SHIFT),
                            InputState::IsCapsLockOn(), InputState::IsVirtualKeyDown(VK_CONTROL));
  if (cCharacter == 0) return FALSE;
  const UINT uMsg = lpMsg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
  MessageQueue::Instance().PostFront(
      MessageQueue::MakeMessage(lpMsg->hwnd, uMsg, static_cast<BYTE>(cCharacter), lpMsg->lParam));
  return TRUE;
}

LRESULT DispatchMessageA(const MSG* lpMsg) {
  if (!lpMsg) return 0;
  WindowObject* pWindow = WindowObject::FromHandle(lpMsg->hwnd);
  return pWindow ? pWindow->CallProc(lpMsg->message, lpMsg->wParam, lpMsg->lParam) : 0;
}

BOOL PostMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  if (hWnd && !WindowObject::FromHandle(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  MessageQueue::Instance().Post(MessageQueue::MakeMessage(hWnd, Msg, wParam, lParam));
  if (SdlVideo::DriverWaits()) {
    SDL_Event Wake{};
    Wake.type = SdlVideo::WakeEventType();
    SDL_PushEvent(&Wake);
  }
  return TRUE;
}

LRESULT SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  WindowObject* pWindow = WindowObject::FromHandle(hWnd);
  if (!pWindow) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  return pWindow->CallProc(Msg, wParam, lParam);
}

void PostQuitMessage(int nExitCode) { MessageQueue::Instance().PostQuit(nExitCode); }

HACCEL LoadAcceleratorsA(HINSTANCE, LPCSTR lpTableName) {
  if (!lpTableName) return nullptr;
  return HandleObject::ToHandle(new AcceleratorTable);
}

int TranslateAcceleratorA(HWND, HACCEL, LPMSG) { return 0; }

BOOL DestroyAcceleratorTable(HACCEL hAccel) {
  AcceleratorTable* pTable = HandleObject::FromHandle<AcceleratorTable>(hAccel);
  if (!pTable) return FALSE;
  delete pTable;
  return TRUE;
}
