/*
 * Plays a video on a thread of its own, kept in step with a clock the graph's thread drives. Run,
 * Pause and Seek change the shared state under m_pMutex and signal m_pWake; PlayLoop waits in
 * WaitForWork, decodes, waits in WaitUntil for each picture's time, and hands it to Show, which
 * publishes it in m_Frame under m_FrameMutex for CopyFrame. Each seek raises m_nSeeks, and each
 * piece of work carries the count it began under, so Show, Finish and ReleaseClock drop work begun
 * before a later seek.
 */
#include "Platform/DirectShow/DirectShowVideo.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <utility>

#include "Platform/DirectShow/DirectShowVideoDecoder.h"
#include "Platform/DirectShow/DirectShowVideoSound.h"
#include "Platform/Win32/Win32Time.h"

namespace {

// The monotonic clock in 100-nanosecond units.
LONGLONG Now() {
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return counter.QuadPart / 100;
}

// Serials of pictures, unique among all videos.
DWORD NextSerial() {
  static std::atomic<DWORD> s_dwLast{0};
  // A serial of zero means no picture yet in CopyFrame, so a wrapped counter skips it.
  DWORD dwSerial = ++s_dwLast;
  while (dwSerial == 0) dwSerial = ++s_dwLast;
  return dwSerial;
}

class MutexLock {
public:
  explicit MutexLock(SDL_mutex* pMutex) : m_pMutex(pMutex) { SDL_LockMutex(m_pMutex); }
  ~MutexLock() { SDL_UnlockMutex(m_pMutex); }
  MutexLock(const MutexLock&) = delete;
  MutexLock& operator=(const MutexLock&) = delete;

private:
  SDL_mutex* m_pMutex;
};

}  // namespace

HRESULT DirectShowVideo::Open(const std::string& strHostPath, std::unique_ptr<DirectShowSource>& pSource) {
  auto pDecoder = std::make_unique<DirectShowVideoDecoder>();
  const HRESULT hr = pDecoder->Open(strHostPath);
  if (FAILED(hr)) return hr;
  std::unique_ptr<DirectShowVideo> pVideo(new DirectShowVideo(std::move(pDecoder), DirectShowVideoSound::Open(strHostPath)));
  // A failed mutex, condition or thread frees the video here; the destructor copes with any of
  // them being null.
  if (!pVideo->StartThread()) return E_OUTOFMEMORY;
  pSource = std::move(pVideo);
  return S_OK;
}

// The decoder's sizes can be read in the initializers because m_pDecoder is declared, and so
// initialized, before the fields taken from it.
DirectShowVideo::DirectShowVideo(std::unique_ptr<DirectShowVideoDecoder> pDecoder,
                                 std::unique_ptr<DirectShowVideoSound> pSound)
    : m_pDecoder(std::move(pDecoder)),
      m_pSound(std::move(pSound)),
      m_lWidth(m_pDecoder->Width()),
      m_lHeight(m_pDecoder->Height()),
      m_llDuration(m_pDecoder->Duration()),
      m_llFrameDuration(m_pDecoder->FrameDuration()),
      m_llSoundLength(m_pSound ? m_pSound->Length() : 0) {}

bool DirectShowVideo::StartThread() {
  m_pMutex = SDL_CreateMutex();
  m_pWake = SDL_CreateCond();
  if (!m_pMutex || !m_pWake) return false;
  m_pThread = SDL_CreateThread(&DirectShowVideo::ThreadMain, "DirectShowVideo", this);
  return m_pThread != nullptr;
}

// The thread must have ended before the mutex and condition it waits on are destroyed.
DirectShowVideo::~DirectShowVideo() {
  if (m_pThread) {
    {
      MutexLock lock(m_pMutex);
      m_bQuit = true;
      SDL_CondSignal(m_pWake);
    }
    SDL_WaitThread(m_pThread, nullptr);
  }
  if (m_pWake) SDL_DestroyCond(m_pWake);
  if (m_pMutex) SDL_DestroyMutex(m_pMutex);
}

int DirectShowVideo::ThreadMain(void* pVideo) {
  static_cast<DirectShowVideo*>(pVideo)->PlayLoop();
  return 0;
}

REFERENCE_TIME DirectShowVideo::ClockLocked() const {
  // With base 5 s, started at T and running unheld, the clock reads 7 s at T + 2 s; paused or
  // held, it reads 5 s.
  return m_bRunning && !m_bClockHeld ? m_llClockBase + (Now() - m_llClockStart) : m_llClockBase;
}

void DirectShowVideo::ReleaseClockLocked() {
  if (!m_bClockHeld) return;
  m_bClockHeld = false;
  // Restarting the count here leaves out the time spent holding, so the clock goes on from the
  // seek's target.
  m_llClockStart = Now();
  if (m_bRunning && m_pSound) m_pSound->Run();
}

void DirectShowVideo::ReleaseClock(uint64_t nSeeks) {
  MutexLock lock(m_pMutex);
  if (nSeeks == m_nSeeks) ReleaseClockLocked();
}

void DirectShowVideo::Run() {
  MutexLock lock(m_pMutex);
  // A clock that is held is started by ReleaseClockLocked instead, and a running one is not
  // restarted.
  if (!m_bRunning && !m_bClockHeld) {
    m_llClockStart = Now();
    if (m_pSound) {
      m_pSound->Seek(m_llClockBase);
      m_pSound->Run();
    }
  }
  m_bRunning = true;
  SDL_CondSignal(m_pWake);
}

void DirectShowVideo::Pause() {
  MutexLock lock(m_pMutex);
  // Folding the time run so far into the base freezes the clock where it stands.
  m_llClockBase = ClockLocked();
  m_bRunning = false;
  if (m_pSound) m_pSound->Pause();
  SDL_CondSignal(m_pWake);
}

void DirectShowVideo::SetVolume(LONG lVolume) {
  if (m_pSound) m_pSound->SetVolume(lVolume);
}

void DirectShowVideo::Seek(REFERENCE_TIME llPosition) {
  llPosition = std::max<REFERENCE_TIME>(llPosition, 0);
  // A duration of zero is unknown, so there is no upper bound then.
  if (m_llDuration > 0) llPosition = std::min(llPosition, m_llDuration);
  MutexLock lock(m_pMutex);
  m_llClockBase = llPosition;
  // The sound is paused and moved here and only runs again once the seek's picture is shown.
  m_bClockHeld = true;
  ++m_nSeeks;
  m_llSeekTo = llPosition;
  m_bSeek = true;
  if (m_pSound) {
    m_pSound->Pause();
    m_pSound->Seek(llPosition);
  }
  SDL_CondSignal(m_pWake);
}

REFERENCE_TIME DirectShowVideo::Position() {
  MutexLock lock(m_pMutex);
  const REFERENCE_TIME llPosition = ClockLocked();
  return m_llDuration > 0 ? std::min(llPosition, m_llDuration) : llPosition;
}

bool DirectShowVideo::Duration(REFERENCE_TIME& llDuration) {
  llDuration = m_llDuration;
  return m_llDuration > 0;
}

void DirectShowVideo::SetNotify(HWND hWnd, UINT uMsg, LONG_PTR lInstanceData) { m_Notify.Set(hWnd, uMsg, lInstanceData); }

bool DirectShowVideo::TakeEvent(LONG& lEventCode, LONG_PTR& lParam1) {
  MutexLock lock(m_pMutex);
  // Zero means no event; taking one clears it, so each is told once.
  if (m_lEventCode == 0) return false;
  lEventCode = m_lEventCode;
  lParam1 = m_hrEvent;
  m_lEventCode = 0;
  return true;
}

bool DirectShowVideo::CopyFrame(DirectShowVideoFrame& frame) const {
  std::lock_guard<std::mutex> lock(m_FrameMutex);
  if (m_Frame.dwSerial == 0) return false;
  // The pixels are copied only when the caller's picture is older than the latest one.
  if (frame.dwSerial != m_Frame.dwSerial) frame = m_Frame;
  return true;
}

void DirectShowVideo::Show(DirectShowVideoFrame& picture, REFERENCE_TIME llTime, uint64_t nSeeks) {
  // Checked and shown under one lock: a seek made meanwhile waits, and finds this picture its
  // last before it.
  MutexLock lock(m_pMutex);
  if (nSeeks != m_nSeeks) return;
  {
    std::lock_guard<std::mutex> frameLock(m_FrameMutex);
    // The caller gets the previous buffer back in exchange, so no pixels are copied.
    std::swap(m_Frame.pixels, picture.pixels);
    m_Frame.lWidth = picture.lWidth;
    m_Frame.lHeight = picture.lHeight;
    m_Frame.dwSerial = NextSerial();
    m_Frame.llTime = llTime;
  }
  ReleaseClockLocked();
}

void DirectShowVideo::Finish(LONG lEventCode, HRESULT hr, uint64_t nSeeks) {
  {
    MutexLock lock(m_pMutex);
    if (nSeeks != m_nSeeks) return;
    // m_bFinished keeps WaitForWork asleep while running, until a seek clears it.
    m_bFinished = true;
    m_lEventCode = lEventCode;
    m_hrEvent = hr;
  }
  m_Notify.Post();
}

bool DirectShowVideo::WaitForWork(bool& bSeek, REFERENCE_TIME& llSeekTo, uint64_t& nSeeks) {
  MutexLock lock(m_pMutex);
  while (!m_bQuit && !m_bSeek && !(m_bRunning && !m_bFinished)) SDL_CondWait(m_pWake, m_pMutex);
  bSeek = m_bSeek;
  llSeekTo = m_llSeekTo;
  nSeeks = m_nSeeks;
  if (m_bSeek) {
    m_bSeek = false;
    m_bFinished = false;
  }
  return !m_bQuit;
}

bool DirectShowVideo::WaitUntil(REFERENCE_TIME llTime) {
  MutexLock lock(m_pMutex);
  for (;;) {
    if (m_bQuit || m_bSeek || !m_bRunning) return false;
    const REFERENCE_TIME llNow = ClockLocked();
    if (llNow >= llTime) return true;
    // Waits in milliseconds, rounded up and at most one second. For example, 25 ms ahead gives
    // 250000 / 10000 + 1 = 26 ms. The clock moves without a signal, so the wait is timed.
    const Uint32 dwWait = static_cast<Uint32>(std::min<REFERENCE_TIME>((llTime - llNow) / 10000 + 1, 1000));
    SDL_CondWaitTimeout(m_pWake, m_pMutex, dwWait);
  }
}

void DirectShowVideo::PlayLoop() {
  DirectShowVideoFrame picture;
  REFERENCE_TIME llTime = 0;
  // The first picture shows at once, so that a paused video has its picture.
  if (m_pDecoder->DecodeNext(picture, llTime) > 0) Show(picture, llTime, 0);
  // When the last picture's time on the screen ends.
  REFERENCE_TIME llEnd = llTime + m_llFrameDuration;
  // A decoded picture waiting for its time, kept through pauses so that it is not decoded again.
  bool bPending = false;
  bool bSeek = false;
  REFERENCE_TIME llSeekTo = 0;
  uint64_t nSeeks = 0;
  while (WaitForWork(bSeek, llSeekTo, nSeeks)) {
    int nResult = 1;
    if (bSeek) {
      bPending = false;
      // The seek's picture shows at once, since the clock is held at the target until it is shown.
      nResult = m_pDecoder->SeekTo(llSeekTo, picture, llTime);
      if (nResult > 0) {
        Show(picture, llTime, nSeeks);
        llEnd = llTime + m_llFrameDuration;
        continue;
      }
      // No picture at the target (the end or a broken file), so the clock runs on without one.
      ReleaseClock(nSeeks);
    } else if (!bPending) {
      nResult = m_pDecoder->DecodeNext(picture, llTime);
      bPending = nResult > 0;
    }
    if (nResult < 0) {
      Finish(EC_ERRORABORT, VFW_E_INVALID_FILE_FORMAT, nSeeks);
    } else if (nResult == 0) {
      // The last picture keeps its time on the screen, and stays while the sound plays on: the
      // end is told when both have ended.
      if (WaitUntil(std::max(llEnd, m_llSoundLength))) Finish(EC_COMPLETE, S_OK, nSeeks);
    } else if (WaitUntil(llTime)) {
      // Only reached once WaitUntil confirms the clock has come to the picture's time; otherwise
      // the picture stays pending.
      Show(picture, llTime, nSeeks);
      llEnd = llTime + m_llFrameDuration;
      bPending = false;
    }
  }
}
