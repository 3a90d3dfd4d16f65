// The light scene of one part of the world map: a terrain and a set of scene elements loaded from
// a scene text file through a file wrapper, both hanging under the scene's own node so that
// placing the node places the whole part.  No floor grid and no lights of its own.
#pragma once

#include "GameProgram/D3DCommon/XC_RenderNode.h"
#include "GameProgram/Scene/XI_Scene.h"
#include "Platform/Win32/Windows.h"

class IFileWrapper;
class XC_Earth;
class XC_EnvironmentOfRender;
class XC_SceneElementManager;
class XC_TextNode;

class XC_MapScene : public XI_Scene, public XC_RenderNode {
public:
  XC_MapScene();
  ~XC_MapScene() override;

  XC_LightMan* GetWorldLightMan() override;
  XC_CameraMan* GetWorldCameraMan() override;
  XC_LightMan* GetScreenLightMan() override;
  XC_CameraMan* GetScreenCameraMan() override;
  // Deletes what an earlier Init made, then builds the empty earth and scene elements.
  virtual HRESULT Init(XC_EnvironmentOfRender* pEnvironmentOfRender, IFileWrapper* pFileWrapper);
  virtual HRESULT Fini();
  virtual BOOL IsInited() { return m_bInited; }
  // Deletes every scene element and earth mesh and turns the world light bulbs off.
  virtual HRESULT Clear();
  // Scene elements accumulate over loads, the earth is replaced.  A text that does not parse is
  // reported and what was read of it is used; only a file that cannot be had fails.
  virtual HRESULT LoadScene(const char* szSceneFileName);
  virtual HRESULT _LoadSceneFromTextTree(XC_TextNode* pTNode);
  virtual void SetShow(BOOL bShow);
  virtual XC_Earth* GetEarth() { return m_pEarth; }
  virtual XC_SceneElementManager* GetSEManager() { return m_pSEManager; }
  virtual IFileWrapper* GetFileWrapper() { return m_pFileWrapper; }
  virtual XC_EnvironmentOfRender* GetEnvironmentOfRender() { return m_pEnvironmentOfRender; }

private:
  XC_Earth* m_pEarth;
  XC_SceneElementManager* m_pSEManager;
  XC_EnvironmentOfRender* m_pEnvironmentOfRender;
  BOOL m_bInited;
  IFileWrapper* m_pFileWrapper;
};
