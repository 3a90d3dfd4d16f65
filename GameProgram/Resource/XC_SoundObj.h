// A sound effect: one DirectMusic segment played as a secondary segment.
#pragma once

#include "GameProgram/Resource/XI_MusicObj.h"

class CMusicSegment;

class XC_SoundObj : public XI_MusicObj {
public:
  XC_SoundObj();
  ~XC_SoundObj() override;

  HRESULT Play() override;
  BOOL IsPlaying() override;

  // Takes over the segment.
  void SetMusicSegment(CMusicSegment* pMusicSegment);
  CMusicSegment* GetMusicSegment() { return m_pMusicSegment; }

private:
  CMusicSegment* m_pMusicSegment;
};
