// Helpers of the DirectShow tests: the messages the stand-in posts, the picture shown over a
// window and the loudness of what plays.
#pragma once

#include <cstdlib>
#include <mutex>
#include <vector>

#include "Platform/DirectMusic/DirectMusicMixer.h"
#include "Platform/DirectShow/DirectShowWindowLink.h"
#include "Platform/Win32/Windows.h"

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
  for (DWORD dwWaited = 0;; dwWaited += 5) {
    if (DirectShowWindowLink::CopyVideoFrame(hWnd, frame)) {
      const size_t nMiddle = static_cast<size_t>(frame.lHeight / 2) * frame.lWidth + frame.lWidth / 2;
      if (NearColour(frame.pixels[nMiddle] & 0xFFFFFF, dwColour)) return true;
    }
    if (dwWaited >= dwMilliseconds) return false;
    Sleep(5);
  }
}

// The loudest mixed sample over a while of playing.
inline int PeakOver(DWORD dwMilliseconds) {
  DirectMusicMixer::TakePeak();
  Sleep(dwMilliseconds);
  return DirectMusicMixer::TakePeak();
}

// As PeakOver, for the next stretch in which anything was mixed (a busy machine may leave the
// audio thread waiting); 0 after a second of nothing.
inline int HeardPeak(DWORD dwMilliseconds) {
  int nPeak = 0;
  for (DWORD dwWaited = 0; nPeak == 0 && dwWaited < 1000; dwWaited += dwMilliseconds) nPeak = PeakOver(dwMilliseconds);
  return nPeak;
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

  // True when more than nBefore messages came within the time.
  static bool WaitForMore(size_t nBefore, DWORD dwMilliseconds = 5000) {
    for (DWORD dwWaited = 0; Count() <= nBefore; dwWaited += 5) {
      if (dwWaited >= dwMilliseconds) return false;
      Sleep(5);
    }
    return true;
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
