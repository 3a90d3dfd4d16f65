// Video of a filter graph: a thread decodes the pictures and shows each at its time on the
// graph's clock; the latest shown picture is what the window draws.  At the end or on a broken
// picture the thread posts the notification message and rests until the graph seeks.  The file's
// sound track plays along, started, paused and moved with the clock.  A seek holds the clock (and
// the sound) at its target until its picture is shown, so that however long the decoding takes,
// the pictures after it keep their times; nothing decoded before a seek is shown or told after it.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "Platform/DirectShow/DirectShowNotifyTarget.h"
#include "Platform/DirectShow/DirectShowSource.h"

struct SDL_Thread;
struct SDL_mutex;
struct SDL_cond;
class DirectShowVideoDecoder;
class DirectShowVideoSound;

class DirectShowVideo final : public DirectShowSource, public DirectShowFrameSource {
public:
  // As DirectShowVideoDecoder::Open; VFW_E_CANNOT_RENDER when the file has no video.
  static HRESULT Open(const std::string& strHostPath, std::unique_ptr<DirectShowSource>& pSource);
  ~DirectShowVideo() override;

  void Run() override;
  void Pause() override;
  void Seek(REFERENCE_TIME llPosition) override;
  REFERENCE_TIME Position() override;
  bool Duration(REFERENCE_TIME& llDuration) override;
  void SetVolume(LONG lVolume) override;
  void SetNotify(HWND hWnd, UINT uMsg, LONG_PTR lInstanceData) override;
  bool TakeEvent(LONG& lEventCode, LONG_PTR& lParam1) override;
  const DirectShowFrameSource* Frames() const override { return this; }
  LONG VideoWidth() const override { return m_lWidth; }
  LONG VideoHeight() const override { return m_lHeight; }

  bool CopyFrame(DirectShowVideoFrame& frame) const override;

private:
  DirectShowVideo(std::unique_ptr<DirectShowVideoDecoder> pDecoder, std::unique_ptr<DirectShowVideoSound> pSound);
  bool StartThread();
  static int ThreadMain(void* pVideo);

  // The playing thread.
  void PlayLoop();
  // Waits for running or a seek; false when the thread is to end.  nSeeks is the count of seeks
  // made by then, which whatever comes of the work carries.
  bool WaitForWork(bool& bSeek, REFERENCE_TIME& llSeekTo, uint64_t& nSeeks);
  // Waits until the clock reaches llTime; false when paused, seeking or ending first.
  bool WaitUntil(REFERENCE_TIME llTime);
  // Both do nothing when a seek came after the work began.
  void Show(DirectShowVideoFrame& picture, REFERENCE_TIME llTime, uint64_t nSeeks);
  void Finish(LONG lEventCode, HRESULT hr, uint64_t nSeeks);
  // Lets the clock run on from a seek's target: its picture is shown, or it has none.
  void ReleaseClock(uint64_t nSeeks);

  // Under m_pMutex.
  REFERENCE_TIME ClockLocked() const;
  void ReleaseClockLocked();

  std::unique_ptr<DirectShowVideoDecoder> m_pDecoder;  // the thread's alone once it runs
  std::unique_ptr<DirectShowVideoSound> m_pSound;  // null when the file has no sound
  LONG m_lWidth;
  LONG m_lHeight;
  REFERENCE_TIME m_llDuration;
  REFERENCE_TIME m_llFrameDuration;
  REFERENCE_TIME m_llSoundLength;  // 0 without sound
  SDL_Thread* m_pThread = nullptr;
  SDL_mutex* m_pMutex = nullptr;
  SDL_cond* m_pWake = nullptr;

  // Guarded by m_pMutex: the clock, the orders to the thread and the event it leaves.
  bool m_bRunning = false;
  bool m_bQuit = false;
  bool m_bSeek = false;
  bool m_bFinished = false;  // nothing more to show until a seek
  bool m_bClockHeld = false;  // a seek's picture is not shown yet
  uint64_t m_nSeeks = 0;
  REFERENCE_TIME m_llSeekTo = 0;
  REFERENCE_TIME m_llClockBase = 0;
  LONGLONG m_llClockStart = 0;  // when the clock last started running
  LONG m_lEventCode = 0;
  HRESULT m_hrEvent = S_OK;

  mutable std::mutex m_FrameMutex;
  DirectShowVideoFrame m_Frame;
  DirectShowNotifyTarget m_Notify;
};
