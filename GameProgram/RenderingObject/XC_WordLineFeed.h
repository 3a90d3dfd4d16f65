// The word that stands for a line break in a rich text string: wider than any line, so it always
// closes the line it is on, and never drawn.  It lives outside any font and counts its own
// references.
#pragma once

#include "GameProgram/Resource/Font/XI_Word.h"

class XC_WordLineFeed : public XI_Word {
public:
  static constexpr float XD_LineFeedWidth = 10000000.0f;

  XC_WordLineFeed();

  HRESULT Render(const D3DXMATRIX*) override { return S_OK; }
  DWORD AddRef() override;
  // Deletes the word at 0.
  void Release() override;
  DWORD GetRef() override;
};
