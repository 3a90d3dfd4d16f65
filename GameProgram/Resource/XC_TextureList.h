// A texture that flips through page textures by time: a ".tl" text tree naming its pages under
// [Sys] ([List] leaves, or a TextureBatch series) and the seconds each page is shown.  Built anew
// for each request and never shared: the caller owns its one reference.
#pragma once

#include "GameProgram/Common/XC_PtrArrayList.h"
#include "GameProgram/Common/XC_TextNode.h"
#include "GameProgram/Common/XC_Timer.h"
#include "GameProgram/Resource/XC_Texture.h"

class XC_TextureList : public XC_Texture, public XC_Timer {
public:
  static constexpr float XD_DefaultFrameTime = 0.04f;

  XC_TextureList();
  // Releases every page.
  ~XC_TextureList() override;

  // The last release deletes the list.
  void Release() override;
  // The current page's texture; null without pages.
  LPDIRECT3DTEXTURE9 GetTexture() override;
  void Render(const D3DXMATRIX& matWorld) override;

  virtual HRESULT LoadFromMemory(const void* pData, DWORD dwSize);
  virtual HRESULT LoadFromNode(XC_TextNode* pTNode);
  virtual HRESULT ClearTexture();
  // Takes over the caller's reference.
  virtual HRESULT AddTexture(XC_Texture* pTextureObj);
  virtual void SetFrameTime(float fTime) { fFrameTime = fTime; }
  virtual float GetFrameTime() { return fFrameTime; }
  virtual DWORD GetPageCount() { return m_PAL_Texture.Count(); }
  virtual LPDIRECT3DTEXTURE9 GetTextureAtTime(float fTime);
  virtual LPDIRECT3DTEXTURE9 GetTextureOfPage(DWORD dwPage);
  virtual HRESULT LoadList(XC_TextNode* pTNode);
  virtual HRESULT LoadTextureBatch(XC_TextNode* pTNode);

  DWORD GetCurrentPage() const { return m_dwCurrentPage; }

  // The timer's per-frame hook.
  void OnTimer(float fElapsedTime) override { AdvancePage(fElapsedTime); }

private:
  // One page a frame at most once the page's time is over; the time beyond it is dropped.
  void AdvancePage(float fElapsedTime);
  HRESULT AddPageByName(const char* szName);

  XC_PtrArrayList<XC_Texture> m_PAL_Texture;
  float fFrameTime;
  DWORD m_dwCurrentPage;
};
