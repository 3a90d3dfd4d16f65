// Records the messages the DirectShow stand-in posts, in place of the window's message queue.
#pragma once

#include <mutex>
#include <vector>

#include "Platform/DirectShowWindowLink.h"
#include "Platform/Windows.h"

namespace TestSupport {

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
