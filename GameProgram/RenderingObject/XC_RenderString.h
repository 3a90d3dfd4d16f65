// The drawable text of the game: a row of words (one glyph per character, picture words and line
// breaks) laid out along a writing direction, on one line or wrapped at a line length, aligned to
// the start, the centre or the end, and drawn tinted by each word's colour, optionally with a
// one-pixel frame and a drop shadow.  Tagged text changes the colour ("#Color 0xFFA0A0A0#") or
// inserts a picture ("#PicWord name width height colour#").  Only the first words up to the
// shown-word count are drawn, which lets callers typewrite a text.
#pragma once

#include "GameProgram/Common/XC_PtrArrayList.h"
#include "GameProgram/RenderingObject/XC_RenderingObject.h"
#include "Platform/D3DX/D3DX9Math.h"

class XC_Strtok;
class XC_TextNode;
class XI_D3DFont;
class XI_Word;

class XC_RenderString : public XC_RenderingObject {
public:
  // One word of the text with its colour and its place relative to the string's origin.
  class XC_RenderWord {
  public:
    // Takes its own reference on the word.
    XC_RenderWord(XI_Word* pWord, DWORD dwColor);
    XC_RenderWord(const XC_RenderWord& Source);
    XC_RenderWord& operator=(const XC_RenderWord&) = delete;
    virtual ~XC_RenderWord();

    DWORD m_dwColor;
    D3DXVECTOR3 m_vPosition;
    XI_Word* m_pWord;
  };

  // The length of the private copy a loaded text is parsed from, its closing zero included.
  static constexpr DWORD XD_DataTextSize = 264;

  // Font size 0, 1 or 2: the small, medium or large text font.
  explicit XC_RenderString(DWORD dwFontSize = 2);
  ~XC_RenderString() override;

  // Layout settings and words; font, frame, shadow and shown-word count stay this string's own.
  virtual HRESULT CopyString(XC_RenderString* pSourceString);
  virtual HRESULT AnalyzeRenderStringScript(XC_Strtok* pStrtok);
  virtual HRESULT SetFontSize(DWORD dwFontSize);
  virtual HRESULT SetString(const char* szString, DWORD dwColor);
  // Plain text: "\n" bytes and the two characters '\' 'n' break the line.
  virtual HRESULT AddString(const char* szString, DWORD dwColor);
  virtual HRESULT SetStringEx(const char* szData, DWORD dwColor);
  // Text with '#' tags.
  virtual HRESULT AddStringEx(const char* szData, DWORD dwColor);
  virtual HRESULT AddWord(XI_Word* pWord, DWORD dwColor);
  // Sizes not above 0 keep the picture's own.
  virtual HRESULT AddPicWord(const char* szTextureName, int iWidth, int iHeight, DWORD dwPicWordColor);
  virtual HRESULT ClearString();
  // 0 start, 1 centre, 2 end.
  virtual HRESULT SetAligeText(DWORD dwAligeText);
  virtual DWORD GetAligeText();
  virtual HRESULT SetInterval(float fInterval);
  virtual float GetInterval();
  virtual HRESULT SetWriteDir(float fX, float fY, float fZ);
  virtual HRESULT SetWriteDir(const D3DXVECTOR3& vWriteDir);
  virtual D3DXVECTOR3 GetWriteDir();
  virtual HRESULT SetAutoLineFeed(BOOL bAutoLineFeed);
  // 0 is reported and kept; a negative length becomes 0.
  virtual HRESULT SetLineMaxLength(float fLineMaxLength);
  virtual HRESULT SetLineInterval(float fLineInterval);
  virtual HRESULT SetLineFeedDir(float fX, float fY, float fZ);
  virtual HRESULT SetLineFeedDir(const D3DXVECTOR3& vLineFeedDir);
  virtual BOOL GetAutoLineFeed();
  virtual float GetLineMaxLength();
  virtual float GetLineInterval();
  virtual D3DXVECTOR3 GetLineFeedDir();
  virtual HRESULT DrawFontFrame(XC_RenderWord* pRenderWord, const D3DXMATRIX& matWorld);
  virtual HRESULT DrawShadow(XC_RenderWord* pRenderWord, const D3DXMATRIX& matWorld);
  virtual HRESULT UpdateLayout();
  virtual HRESULT LayoutSingleLine();
  virtual HRESULT LayoutMultiLine();
  virtual HRESULT SetShowWordCount(DWORD dwShowWordCount);
  virtual DWORD GetShowWordCount();
  virtual DWORD GetWordCount();

  void SetRenderFontFrame(BOOL bRenderFontFrame) { m_bRenderFontFrame = bRenderFontFrame; }
  void SetFontFrameColor(DWORD dwFontFrameColor) { m_dwFontFrameColor = dwFontFrameColor; }
  void SetRenderShadow(BOOL bRenderShadow) { m_bRenderShadow = bRenderShadow; }
  void SetShadowPositionX(float fShadowPositionX) { m_fShadowPositionX = fShadowPositionX; }
  void SetShadowPositionY(float fShadowPositionY) { m_fShadowPositionY = fShadowPositionY; }
  // Null past the end.
  XC_RenderWord* GetRenderWord(DWORD dwIndex);

  XC_RenderingObject* Clone() override;
  // The keys of a "string" object.
  HRESULT AnalyzeDataFromNode(XC_TextNode* pTNode) override;
  // "RenderString" lines; other group words go to the base.
  HRESULT AnalyzeScriptToken(XC_Strtok* pStrtok) override;
  void Draw() override;
  BOOL IsInFrustum(XC_Frustum* pFrustumObj) override;

private:
  // Appends one word; the layout is left to the caller.
  HRESULT AppendWord(XI_Word* pWord, DWORD dwColor);
  // Reads one '#' tag (its text without the '#'s) and applies it.
  void AnalyzeTag(const char* szTag, DWORD* pdwColor);
  HRESULT AddTaggedPicWord(XC_Strtok* pStrtok, DWORD dwColor);
  HRESULT AnalyzeDataText(XC_TextNode* pTNode);
  // The "SetStringEX"/"AddStringEX" commands: text, then an explicit colour.
  HRESULT AnalyzeColoredTextScript(XC_Strtok* pStrtok, bool bAdd);
  // The commands whose one argument goes to a setter, by its kind.
  HRESULT AnalyzeSetterScript(const char* szCommand, XC_Strtok* pStrtok);
  // The place of the whole row, moved by the alignment.
  void AlignSingleLine(float fLength);
  D3DXVECTOR3 MultiLineOrigin();
  static DWORD ModulateColor(DWORD dwColorA, DWORD dwColorB);
  // The texture factor and its two stage-0 arguments.
  static void SetTextureFactor(IDirect3DDevice9* pDevice, DWORD dwFactor);

  XI_D3DFont* m_pFont;
  DWORD m_dwAligeText;
  D3DXVECTOR3 m_xyzWriteDir;
  float m_fInterval;
  BOOL m_bAutoLineFeed;
  float m_fLineMaxLength;
  float m_fLineInterval;
  D3DXVECTOR3 m_xyzLineFeedDir;
  XC_PtrArrayList<XC_RenderWord> m_PAL_RenderWord;
  D3DXVECTOR3 m_vBoundCenter;
  float m_fBoundRadius;
  BOOL m_bRenderFontFrame;
  DWORD m_dwFontFrameColor;
  BOOL m_bRenderShadow;
  DWORD m_dwShadowColor;
  float m_fShadowPositionX;
  float m_fShadowPositionY;
  DWORD m_dwShowWordCount;
};
