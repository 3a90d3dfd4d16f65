// What a filter graph plays: the music or the video of the one file it renders.  Called on the
// graph's thread only; the source's own playing thread posts the notification message and leaves
// the event for TakeEvent.
#pragma once

#include "Platform/DirectShow/DirectShow.h"
#include "Platform/DirectShow/DirectShowWindowLink.h"

class DirectShowSource {
public:
  // REFERENCE_TIME counts 100 ns.
  static constexpr double kUnitsPerSecond = 1e7;

  virtual ~DirectShowSource() = default;

  virtual void Run() = 0;
  virtual void Pause() = 0;
  virtual void Seek(REFERENCE_TIME llPosition) = 0;
  virtual REFERENCE_TIME Position() = 0;
  // False when the length is not known.
  virtual bool Duration(REFERENCE_TIME& llDuration) = 0;
  // Hundredths of a decibel, -10000 .. 0.
  virtual void SetVolume(LONG lVolume) = 0;
  // Where the playing thread posts when an event waits (null window: nowhere).
  virtual void SetNotify(HWND hWnd, UINT uMsg, LONG_PTR lInstanceData) = 0;
  // The event that playing has left since the last call (EC_COMPLETE, or EC_ERRORABORT with the
  // failure in lParam1); false when there is none.
  virtual bool TakeEvent(LONG& lEventCode, LONG_PTR& lParam1) = 0;

  // The video's picture, or null for music.
  virtual const DirectShowFrameSource* Frames() const { return nullptr; }
  virtual LONG VideoWidth() const { return 0; }
  virtual LONG VideoHeight() const { return 0; }
};
