// Plays a sound and lasts as long as it plays; the sound is not stopped when the work ends.
#pragma once

#include "GameProgram/Sprite/XC_SpriteWorkBase.h"

class XI_MusicObj;

class XC_PlaySoundWork : public XC_SpriteWorkBase {
public:
  ~XC_PlaySoundWork() override;

  void BeginWork() override;
  // 0 while the sound plays, whatever the work time.
  DWORD UpdateWork(float fElapsedTime) override;
  // Takes the sound of the name from the sound manager ("error.WAV" in place of a missing one).
  virtual HRESULT SetSound(const char* szSoundName);

  XI_MusicObj* m_pSoundObj = nullptr;
};
