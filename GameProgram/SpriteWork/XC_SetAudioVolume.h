// Fades one volume factor of the music player from its value at the start to a target percentage.
#pragma once

#include "GameProgram/Sprite/XC_SpriteWorkBase.h"

class XC_ShowAudio;

class XC_SetAudioVolume : public XC_SpriteWorkBase {
public:
  void BeginWork() override;
  void EndWork() override;
  DWORD UpdateWork(float fElapsedTime) override;
  // The player is borrowed; null is refused.
  virtual HRESULT SetShowAudioObj(XC_ShowAudio* pShowAudioObj);

  DWORD m_dwVolume = 0;
  DWORD m_dwVolumeIndex = 0;
  float m_fStartVolume = 0.0f;
  float m_fTargetVolume = 0.0f;
  XC_ShowAudio* m_pShowAudioObj = nullptr;
};
