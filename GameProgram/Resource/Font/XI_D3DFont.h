// A font: a resource manager whose resources are words, keyed by the exact bytes of one
// character (one byte, or two when the first is above 127).
#pragma once

#include <vector>

#include "GameProgram/Resource/Font/XI_Word.h"
#include "GameProgram/Resource/XC_ResourceManager.h"

class XI_D3DFont : public XC_ResourceManager {
public:
  XI_D3DFont();

  // The word of the character at the start of the text, with one reference for the caller;
  // *pdwBytes gets the character's byte count.
  virtual XI_Word* GetWord(const char* szText, DWORD* pdwBytes = nullptr);
  // Keeps the words of every character of the text loaded until ClearReserveWord.
  virtual HRESULT ReserveWord(const char* szText);
  virtual HRESULT ClearReserveWord();

  // Words are keyed by their bytes as they are.
  void NormalizeResourceName(XC_String& strName) override;

protected:
  // The 80-byte vertex buffer of a word's quad.
  static HRESULT CreateWordQuad(IDirect3DDevice9* pDevice, float fWidth, float fHeight, float fU0, float fV0,
                                float fU1, float fV1, IDirect3DVertexBuffer9** ppVertexBuffer);

private:
  std::vector<XI_Word*> m_ReserveList;
};
