// One icon of the unit command menu: a frame that shows whether the command can be used and is
// pointed at, the command's picture on it, and for a sub-item the glide between its closed place
// under its row's first icon and its open place beside it, fading in as it opens.
#pragma once

#include "Platform/D3DX/D3DX9Math.h"
#include "Platform/Win32/Windows.h"

class XC_AnimationObject;
class XC_RenderAnimation;
class XC_RenderObjManager;

class XC_PersonCommandItem {
public:
  XC_PersonCommandItem();
  virtual ~XC_PersonCommandItem() {}
  XC_PersonCommandItem(const XC_PersonCommandItem&) = delete;
  XC_PersonCommandItem& operator=(const XC_PersonCommandItem&) = delete;

  // Frame and icon join the owner's objects; the three frame animations stay the owner's.
  void Init(XC_RenderObjManager* pOwner, DWORD dwColumn, DWORD dwRow, const char* szIconFile,
            XC_AnimationObject* pEnableAniObj, XC_AnimationObject* pDisableAniObj, XC_AnimationObject* pActionAniObj);
  // Closed, not pointed at; a sub-item back at its closed place, transparent.
  void Reset();
  void Tick(float fElapsedTime);
  BOOL IsTopLevel() const { return m_vClosed == m_vOpen; }

  XC_PersonCommandItem* m_pNext;
  BOOL m_bEnable;
  BOOL m_bOpen;
  BOOL m_bHover;
  D3DXVECTOR3 m_vCurrent;
  D3DXVECTOR3 m_vClosed;
  D3DXVECTOR3 m_vOpen;
  XC_AnimationObject* m_pEnableAniObj;
  XC_AnimationObject* m_pDisableAniObj;
  XC_AnimationObject* m_pActionAniObj;
  XC_RenderAnimation* m_pRA_Frame;
  XC_RenderAnimation* m_pRA_Icon;

private:
  void ShowState();
  void Glide(float fElapsedTime);
  void SetAlpha(DWORD dwAlpha);
};
