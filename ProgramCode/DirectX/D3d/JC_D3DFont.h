// Glyph cells on Direct3D textures, made one character at a time on first request: drawn with GDI
// from a typeface, or read as 8-bit coverage from a .fon file.  Characters are single bytes or
// Big5 pairs; every glyph takes a whole cell of the cell size whatever its width.
#pragma once

#include <memory>
#include <vector>

#include "Platform/Gdi/Gdi.h"
#include "ProgramCode/DirectX/D3d/JC_D3DFontFile.h"
#include "ProgramCode/DirectX/D3d/XS_D3DFont.h"

constexpr HRESULT HR_D3DFont_Initiation_NoDevice = static_cast<HRESULT>(0x82103011u);
constexpr HRESULT HR_D3DFont_Initiation_BadFormat = static_cast<HRESULT>(0x82103012u);
constexpr HRESULT HR_D3DFont_Initiation_BadWidth = static_cast<HRESULT>(0x82103013u);
constexpr HRESULT HR_D3DFont_Initiation_BadHeight = static_cast<HRESULT>(0x82103014u);
constexpr HRESULT HR_D3DFont_Initiation_NoMemoryDC = static_cast<HRESULT>(0x82103015u);
constexpr HRESULT HR_D3DFont_Initiation_NoDIBSection = static_cast<HRESULT>(0x82103016u);
constexpr HRESULT HR_D3DFont_CreateFont_NotInitiated = static_cast<HRESULT>(0x82103041u);
constexpr HRESULT HR_D3DFont_CreateFont_AlreadyCreated = static_cast<HRESULT>(0x82103042u);
constexpr HRESULT HR_D3DFont_CreateFont_NoSource = static_cast<HRESULT>(0x82103043u);
constexpr HRESULT HR_D3DFont_CreateFont_CellTooLarge = static_cast<HRESULT>(0x82103044u);
constexpr HRESULT HR_D3DFont_CreateFont_NoGdiFont = static_cast<HRESULT>(0x82103045u);
constexpr HRESULT HR_D3DFont_CreateFont_NoWorkSurface = static_cast<HRESULT>(0x82103046u);
constexpr HRESULT HR_D3DFont_CreateFont_FileNotOpened = static_cast<HRESULT>(0x82103047u);
constexpr HRESULT HR_D3DFont_CreateFont_FileTooShort = static_cast<HRESULT>(0x82103048u);
constexpr HRESULT HR_D3DFont_GetWord_NotCreated = static_cast<HRESULT>(0x82103111u);
constexpr HRESULT HR_D3DFont_GetWord_BadByteCount = static_cast<HRESULT>(0x82103112u);
constexpr HRESULT HR_D3DFont_GetWord_NoGlyph = static_cast<HRESULT>(0x82103113u);
constexpr HRESULT HR_D3DFont_MakeWord_NullText = static_cast<HRESULT>(0x82103211u);
constexpr HRESULT HR_D3DFont_MakeWord_BadByteCount = static_cast<HRESULT>(0x82103212u);
constexpr HRESULT HR_D3DFont_MakeWord_NoSize = static_cast<HRESULT>(0x82103213u);
constexpr HRESULT HR_D3DFont_FaceGlyph_NotDrawn = static_cast<HRESULT>(0x82103311u);
constexpr HRESULT HR_D3DFont_FaceGlyph_NotLocked = static_cast<HRESULT>(0x82103312u);
constexpr HRESULT HR_D3DFont_FileGlyph_NotLocked = static_cast<HRESULT>(0x82103351u);
constexpr HRESULT HR_D3DFont_NewTexture_LimitReached = static_cast<HRESULT>(0x82103411u);
constexpr HRESULT HR_D3DFont_NewTexture_NotCreated = static_cast<HRESULT>(0x82103412u);

class JC_D3DFont {
public:
  JC_D3DFont();
  virtual ~JC_D3DFont();
  JC_D3DFont(const JC_D3DFont&) = delete;
  JC_D3DFont& operator=(const JC_D3DFont&) = delete;

  // Releases everything of an earlier use first.
  virtual HRESULT Initiation(const XS_D3DFontInitiationInfo& Info);
  // Once per Initiation.  A file's own cell size and typeface win over the requested ones.
  virtual HRESULT CreateFontA(const XS_D3DFontCreateInfo& Info);
  // 1 or 2 bytes; a null text gives 0 and leaves the word as it is.
  HRESULT GetWord(const char* szText, DWORD dwBytes, XS_D3DFontWord* pWord);

  const XS_D3DFontCreateInfo& GetCreateInfo() const { return m_CreateInfo; }
  DWORD GetTextureCount() const { return static_cast<DWORD>(m_TextureList.size()); }

private:
  enum XE_Source { XE_SourceFace, XE_SourceFile };
  // Every code of one or two bytes has a slot, 0xFFFF included.
  static constexpr DWORD XD_WordTableSize = 0x10000;

  void ReleaseAll();
  HRESULT CreateGdiObjects();
  HRESULT CheckCellSize() const;
  HRESULT CreateFaceFont();
  HRESULT OpenFontFile();
  HRESULT MakeWord(DWORD dwCode, const char* szText, DWORD dwBytes);
  HRESULT MeasureWord(DWORD dwCode, const char* szText, DWORD dwBytes, XS_D3DFontWord* pWord);
  HRESULT PlaceCell(XS_D3DFontWord* pWord);
  HRESULT NewTexture();
  HRESULT DrawFileGlyph(DWORD dwCode, const XS_D3DFontWord& Word);
  HRESULT DrawFaceGlyph(const char* szText, DWORD dwBytes, const XS_D3DFontWord& Word);
  void ClearDibRect(const RECT& Rect);
  // The texel of a white glyph pixel with 8-bit coverage.
  DWORD CoverageTexel(BYTE byCoverage) const;
  // The texel of a DIB pixel drawn in the font colour; 0 coverage leaves the texel alone.
  bool FaceTexel(DWORD dwPixel, DWORD* pdwTexel) const;
  void PutTexel(const D3DLOCKED_RECT& Locked, DWORD x, DWORD y, DWORD dwTexel) const;

  BOOL m_bInitiated;
  BOOL m_bCreated;
  XE_Source m_Source;
  XS_D3DFontInitiationInfo m_InitiationInfo;
  XS_D3DFontCreateInfo m_CreateInfo;
  XS_D3DFontCreateInfo m_FileCreateInfo;
  HDC m_hMemDC;
  HBITMAP m_hDIBSection;
  DWORD* m_pDIBBits;
  HFONT m_hFont;
  JC_D3DFontFile m_FontFile;
  std::vector<IDirect3DTexture9*> m_TextureList;
  std::vector<std::unique_ptr<XS_D3DFontWord>> m_WordTable;
  int m_nTextureIndex;
  IDirect3DTexture9* m_pCurrentTexture;
  DWORD m_dwX;
  DWORD m_dwY;
  IDirect3DSurface9* m_pWorkSurface;
};
