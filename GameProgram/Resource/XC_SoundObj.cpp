/*
 * Owns one segment: SetMusicSegment deletes the segment it replaces and the destructor deletes the
 * last, so each segment is freed once.
 */
#include "GameProgram/Resource/XC_SoundObj.h"

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Resource/CMusicSegment.h"

XC_SoundObj::XC_SoundObj() : m_pMusicSegment(nullptr) {}

XC_SoundObj::~XC_SoundObj() { delete m_pMusicSegment; }

void XC_SoundObj::SetMusicSegment(CMusicSegment* pMusicSegment) {
  delete m_pMusicSegment;
  m_pMusicSegment = pMusicSegment;
}

HRESULT XC_SoundObj::Play() {
  if (!XC_ASSERT(m_pMusicSegment)) return E_FAIL;
  // Secondary segments mix over each other and over the primary one.
  const HRESULT hr = m_pMusicSegment->Play(DMUS_SEGF_SECONDARY);
  if (FAILED(hr)) {
    XC_REPORT(Com_FormatString("( %s ) failed , hr = %x ", "m_pMusicSegment->Play()", static_cast<unsigned int>(hr)));
  }
  // The segment's own result is returned after it is reported, failure included.
  return hr;
}

BOOL XC_SoundObj::IsPlaying() {
  // Without a segment the object reports and counts as not playing.
  if (!XC_ASSERT(m_pMusicSegment)) return FALSE;
  return m_pMusicSegment->IsPlaying() ? TRUE : FALSE;
}
