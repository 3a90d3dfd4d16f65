// The demonstration's looping animation: the pages of an .ant file, each one picture, shown in
// turn for the page's time; a page with a sound rings it when it comes up.
#pragma once

#include <vector>

#include "GameProgram/RenderingObject/XC_RenderingObject.h"
#include "GameProgram/Resource/XC_AnimationLineReader.h"
#include "Platform/D3D9.h"

class XI_PackFile;

class XC_DemoFlipBook : public XC_RenderingObject {
public:
  XC_DemoFlipBook();
  ~XC_DemoFlipBook() override;

  // The animation from one pack, its pictures from another; E_FAIL when a line or picture is bad.
  HRESULT Load(IDirect3DDevice9* pDevice, XI_PackFile* pAnimationPack, XI_PackFile* pPicturePack,
               const char* szFileName);
  void Advance(float fElapsedTime);
  void Draw() override;
  BOOL IsAlphaBlend() override { return TRUE; }
  DWORD GetCurrentPage() const { return m_dwCurrentPage; }

private:
  struct XS_Page {
    XS_AnimationPageLine Line;
    XS_AnimationPicLine Pic;
    IDirect3DTexture9* pTexture;
  };

  HRESULT LoadPicture(XI_PackFile* pPicturePack, XS_Page* pPage);
  void PlayPageSound();
  void Clear();

  IDirect3DDevice9* m_pDevice;
  std::vector<XS_Page> m_Pages;
  DWORD m_dwCurrentPage;
  float m_fPageTime;
};
