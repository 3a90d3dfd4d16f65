// The game's own cursor: the picture of a scene-element file drawn where the mouse points, in the
// screen camera's centre-origin coordinates.  It shows only while both shown and enabled.
#pragma once

#include "GameProgram/Scene/XC_SceneElementManager.h"
#include "Platform/Win32/Windows.h"

class IFileWrapper;
class XC_EnvironmentOfRender;

class XC_Mouse {
public:
  XC_Mouse() = default;
  XC_Mouse(const XC_Mouse&) = delete;
  XC_Mouse& operator=(const XC_Mouse&) = delete;
  virtual ~XC_Mouse();

  virtual void SetShow(BOOL bShow);
  virtual void SetEnable(BOOL bEnable);
  virtual BOOL GetShow() { return m_bShow; }
  virtual BOOL GetEnable() { return m_bEnable; }

  // Loads the cursor picture from the file through the wrapper, bound to the environment.
  HRESULT Init(IFileWrapper* pFileWrapper, XC_EnvironmentOfRender* pEnvironmentOfRender, const char* szFileName);
  HRESULT Fini();
  // A point of the 800 x 600 screen.
  void SetPosition(float fX, float fY);
  XC_SceneElementManager* GetSceneElementManager() { return &m_SceneElementManager; }

private:
  void UpdateShow();

  XC_SceneElementManager m_SceneElementManager;
  BOOL m_bInited = FALSE;
  BOOL m_bShow = FALSE;
  BOOL m_bEnable = TRUE;
};

// The game's cursor picture; null until the game makes one.
extern XC_Mouse* g_pMouseObj;
