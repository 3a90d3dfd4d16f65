// Helpers of the DirectShow tests: the messages the stand-in posts and the picture shown over a
// window (the loudness of what plays is in MixerPeak.h).
#pragma once

#include <cstdlib>
#include <mutex>
#include <vector>

#include "Platform/DirectShow/DirectShowWindowLink.h"
#include "Platform/Win32/Windows.h"
#include "tests/MixerPeak.h"
#include "tests/TestSupport.h"

namespace TestSupport {

constexpr DWORD kRed = 0xFF0000;
constexpr DWORD kGreen = 0x00FF00;
constexpr DWORD kBlue = 0x0000FF;

// Colours as 0xRRGGBB, each channel within 12.
inline bool NearColour(DWORD a, DWORD b) {
  for (int nShift = 0; nShift < 24; nShift += 8) {
    if (std::abs(static_cast<int>((a >> nShift) & 0xFF) - static_cast<int>((b >> nShift) & 0xFF)) > 12) return false;
  }
  return true;
}

// Waits until the picture shown over the window has the colour in its middle.
inline bool WaitForVideoColour(HWND hWnd, DWORD dwColour, DWORD dwMilliseconds = 5000) {
  DirectShowVideoFrame frame;
  return WaitUntil([&] {
    if (!DirectShowWindowLink::CopyVideoFrame(hWnd, frame)) return false;
    const size_t nMiddle = static_cast<size_t>(frame.lHeight / 2) * frame.lWidth + frame.lWidth / 2;
    return NearColour(frame.pixels[nMiddle] & 0xFFFFFF, dwColour);
  }, dwMilliseconds);
}

// Records what is posted, in place of the window's message queue.

struct PostedMessage {
  HWND hWnd;
  UINT uMsg;
  WPARAM wParam;
  LPARAM lParam;
};

// Installs itself as the posting function while it lives.
class PostedMessages {
public:
  PostedMessages() {
    Clear();
    DirectShowWindowLink::SetPostFunction(&Record);
  }
  ~PostedMessages() { DirectShowWindowLink::SetPostFunction(nullptr); }
  PostedMessages(const PostedMessages&) = delete;
  PostedMessages& operator=(const PostedMessages&) = delete;

  static std::vector<PostedMessage> Taken() {
    std::lock_guard<std::mutex> lock(Mutex());
    return Messages();
  }

  static size_t Count() {
    std::lock_guard<std::mutex> lock(Mutex());
    return Messages().size();
  }

  // True when more than nBefore messages came by the deadline.
  static bool WaitForMore(size_t nBefore) {
    return WaitUntil([nBefore] { return Count() > nBefore; });
  }

private:
  static BOOL Record(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    std::lock_guard<std::mutex> lock(Mutex());
    Messages().push_back({hWnd, uMsg, wParam, lParam});
    return TRUE;
  }

  static void Clear() {
    std::lock_guard<std::mutex> lock(Mutex());
    Messages().clear();
  }

  static std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
  }

  static std::vector<PostedMessage>& Messages() {
    static std::vector<PostedMessage> messages;
    return messages;
  }
};

}  // namespace TestSupport
