// One picture of an animation page: an image of the 2D texture manager with its transform, its
// device states and its tint.  The image is loaded lazily: a new picture waits in one global queue
// until it is first needed or one of the loading calls reaches it.
#pragma once

#include <cstdint>
#include <map>

#include "GameProgram/DirectState/XC_SetDirectState.h"
#include "Platform/D3DX/D3DX9Math.h"
#include "Platform/Win32/Windows.h"

class XC_2DTexture;
class XC_2DTextureManager;
class XC_IOTextFile;

class XC_AnimationPic {
public:
  XC_AnimationPic();
  virtual ~XC_AnimationPic();
  XC_AnimationPic(const XC_AnimationPic&) = delete;
  XC_AnimationPic& operator=(const XC_AnimationPic&) = delete;

  // Reads the picture's line; the picture then waits for its image.
  HRESULT LoadPic(XC_IOTextFile* pIOTextFileObj, XC_2DTextureManager* p2DTextureManager);
  // Loads the image when it is not loaded yet ("error.bmp" in place of a missing one).  A picture
  // that gets no image at all stops waiting, so the loading calls end.
  HRESULT CheckTextureExist();
  void Clear();

  // Up to dwCount waiting pictures get their images.
  static HRESULT LoadAnimationPic(DWORD dwCount);
  static HRESULT LoadAnimationPicAll();
  static DWORD GetWaitingPicCount();

  DWORD m_dwColorOp;
  DWORD m_dwAlphaOp;
  DWORD m_bAlphaBlend;
  DWORD m_dwSrcBlend;
  DWORD m_dwDestBlend;
  DWORD m_dwColor;
  LONG m_nCullFlag;
  D3DXMATRIX m_matTransform;
  XC_2DTexture* m_p2DTextureObj;
  XC_SetDirectState m_DirectState;
  BOOL m_bLoadedTexture;
  char m_szTextureName[MAX_PATH];
  XC_2DTextureManager* m_p2DTextureManager;

private:
  void SetDeviceStates();

  // The waiting pictures in the order they were read, as the loading calls take them: never by
  // address, which would make how long a battle's move waits for its pictures follow where the
  // heap placed them, and a replayed game part from the first run.
  static std::map<uint64_t, XC_AnimationPic*> s_WaitingPics;
  static uint64_t s_nReadCount;
  // This picture's place in the queue.
  uint64_t m_nWaitingPlace;
};
