#include "GameProgram/RenderingObject/XC_WordLineFeed.h"

XC_WordLineFeed::XC_WordLineFeed() {
  // Set directly: a word of no height is this word's nature, not a fault.
  m_fWidth = XD_LineFeedWidth;
  m_fHeight = 0.0f;
}

DWORD XC_WordLineFeed::AddRef() { return AddOwnReference(); }

void XC_WordLineFeed::Release() { ReleaseOwnReference(); }

DWORD XC_WordLineFeed::GetRef() { return m_dwWordReferenceCount; }
