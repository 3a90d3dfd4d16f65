// The debug overlay's font: the printable ASCII characters of a system face drawn once with GDI
// into one texture, and text drawn as screen-space quads from it, fifty glyphs per draw call.
#pragma once

#include "Platform/Direct3D9/D3D9.h"
#include "Platform/Win32/Windows.h"

// Creation flags.
#define D3DFONT_BOLD 0x0001
#define D3DFONT_ITALIC 0x0002
#define D3DFONT_ZENABLE 0x0004

// DrawText flags.
#define D3DFONT_CENTERED_X 0x0001
#define D3DFONT_CENTERED_Y 0x0002
#define D3DFONT_FILTERED 0x0008

class XC_SystemFont {
public:
  // Face names are cut to 79 characters.
  XC_SystemFont(const char* szFaceName, DWORD dwHeight, DWORD dwFlags = 0);
  ~XC_SystemFont();
  XC_SystemFont(const XC_SystemFont&) = delete;
  XC_SystemFont& operator=(const XC_SystemFont&) = delete;

  // Draws the glyph texture.
  HRESULT InitDeviceObjects(IDirect3DDevice9* pDevice);
  // The vertex buffer and the two state blocks.
  HRESULT RestoreDeviceObjects();
  HRESULT InvalidateDeviceObjects();
  HRESULT DeleteDeviceObjects();
  // The text's top-left corner at screen pixel (fX, fY); bytes outside blank to 0x7F draw nothing.
  HRESULT DrawText(float fX, float fY, DWORD dwColor, const char* szText, DWORD dwFlags = 0);

  const char* GetFaceName() const { return m_szFaceName; }
  DWORD GetTextureWidth() const { return m_dwTexWidth; }
  float GetTextScale() const { return m_fTextScale; }
  DWORD GetSpacing() const { return m_dwSpacing; }
  // Left, top, right and bottom texture coordinates of a character from blank to '~'.
  const float* GetTexCoords(char c) const { return m_fTexCoords[static_cast<BYTE>(c) - ' ']; }
  IDirect3DTexture9* GetTexture() const { return m_pTexture; }

private:
  static constexpr DWORD XD_FirstChar = 0x20;
  static constexpr DWORD XD_CharCount = 96;

  // Draws the glyphs into the DIB's pixels and fills the glyph table.
  HRESULT PaintAlphabet(HDC hDC);
  HRESULT CopyAlphabet(const DWORD* pdwBits);
  void RecordStateBlock(IDirect3DStateBlock9** ppStateBlock);
  float GlyphWidth(BYTE c) const;
  float LineHeight() const;
  // Queued glyphs of a batch; the vertex buffer is locked again afterwards.
  HRESULT FlushBatch(DWORD* pdwTriangles, void** ppVertices);

  char m_szFaceName[80];
  DWORD m_dwFontHeight;
  DWORD m_dwFontFlags;
  IDirect3DDevice9* m_pd3dDevice;
  IDirect3DTexture9* m_pTexture;
  DWORD m_dwTexWidth;
  DWORD m_dwTexHeight;
  float m_fTextScale;
  float m_fTexCoords[XD_CharCount][4];
  DWORD m_dwSpacing;
  IDirect3DVertexBuffer9* m_pVB;
  IDirect3DStateBlock9* m_pStateBlockSaved;
  IDirect3DStateBlock9* m_pStateBlockDrawText;
};
