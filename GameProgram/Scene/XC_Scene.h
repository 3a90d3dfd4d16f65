// One 3-D place: scene elements, terrain, battle grid and the world lighting, loaded together
// from a scene file (".sce", a text tree read through a file wrapper) and saved back to disk.
#pragma once

#include "GameProgram/Scene/XI_Scene.h"
#include "Platform/Win32/Windows.h"

class IFileWrapper;
class XC_Earth;
class XC_EnvironmentOfRender;
class XC_Floorer;
class XC_SceneElementManager;
class XC_TextNode;

class XC_Scene : public XI_Scene {
public:
  XC_Scene() = default;
  XC_Scene(const XC_Scene&) = delete;
  XC_Scene& operator=(const XC_Scene&) = delete;
  ~XC_Scene() override;

  XC_LightMan* GetWorldLightMan() override;
  XC_CameraMan* GetWorldCameraMan() override;
  XC_LightMan* GetScreenLightMan() override;
  XC_CameraMan* GetScreenCameraMan() override;
  // Builds the empty parts bound to the environment; the grid gets the floor texture.
  virtual HRESULT Init(XC_EnvironmentOfRender* pEnvironmentOfRender, IFileWrapper* pFileWrapper);
  virtual HRESULT Fini();
  virtual BOOL IsInited() { return m_bInited; }
  // Empties the parts and turns the world light bulbs off, keeping the parts.
  virtual void ClearScene();
  // Through the file wrapper; a file that cannot be had is returned and changes nothing.
  virtual HRESULT LoadScene(const char* szSceneFileName);
  // Straight to the path; a failure is returned.
  virtual HRESULT SaveScene(const char* szSceneFileName);
  virtual HRESULT _LoadSceneFromTextTree(XC_TextNode* pTNode);
  virtual HRESULT _SaveSceneToTextTree(XC_TextNode* pTNode);
  virtual void SetShow(BOOL bShow);
  virtual XC_Earth* GetEarth() { return m_pEarth; }
  virtual XC_SceneElementManager* GetSEManager() { return m_pSEManager; }
  virtual XC_Floorer* GetFloorer() { return m_pFloorer; }
  virtual IFileWrapper* GetFileWrapper() { return m_pFileWrapper; }
  virtual XC_EnvironmentOfRender* GetEnvironmentOfRender() { return m_pEnvironmentOfRender; }

private:
  void InitSEManager();
  void InitFloorer();
  // The file's sections, the grid's among them unless it was read while the text was parsed.
  HRESULT LoadSections(XC_TextNode* pTNode, bool bFloorerRead);
  // The grid's sections: the current form, else the old one with its message.
  void LoadFloorer(XC_TextNode* pTNode);

  XC_Floorer* m_pFloorer = nullptr;
  XC_Earth* m_pEarth = nullptr;
  XC_SceneElementManager* m_pSEManager = nullptr;
  XC_EnvironmentOfRender* m_pEnvironmentOfRender = nullptr;
  BOOL m_bInited = FALSE;
  IFileWrapper* m_pFileWrapper = nullptr;
};
