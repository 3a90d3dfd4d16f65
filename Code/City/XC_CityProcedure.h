// The town: its 3-D scene under a town window with one button per site, four icons (mission,
// party, save, exit), the picture of the pointed site and a help line.  A click on a site glides
// the camera there and asks whether to enter; a yes hands the site to the game controller, whose
// scripts open the site's screen or procedure.
#pragma once

#include "Code/City/XS_CitySiteItem.h"
#include "Code/Ui/XC_TextButton.h"
#include "Code/XC_GameProcedure.h"
#include "GameProgram/Scene/XC_Scene.h"
#include "GameProgram/Sprite/XC_Sprite.h"

class XC_RenderAnimation;
class XC_RenderPic;
class XC_RenderString;

// Announces the town to the scripts, posted after the set-up and whenever a screen over it closes.
#define XM_CITY_ENTER ((0x0400 + 0x0650) + 1)
// The answer to the enter-site question, wParam 1 for yes.
#define XM_CITY_ENTER_SITE ((0x0400 + 0x0650) + 2)

class XC_CityProcedure : public XC_GameProcedure {
public:
  XC_CityProcedure();
  // Also undoes a partial Initiate.
  ~XC_CityProcedure() override;

  HRESULT Initiate() override;
  HRESULT Finish() override;
  HRESULT OnBecomeTop() override;
  void FrameMove(float fElapsedTime) override;
  LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;

  // One text button per site, laid out on the window's six-column grid.
  virtual HRESULT InitSiteButton();
  // The site's picture and explanation; -1 the town's.
  virtual void ShowSiteInfo(int nIndex);

  XC_Scene* GetScene() { return &m_SceneCity; }
  XC_RenderAnimation* GetTownWindow() { return m_pRA_TownWindow; }
  XC_TextButton* GetMissionButton() { return &m_ButtonMission; }
  XC_TextButton* GetStateButton() { return &m_ButtonState; }
  XC_TextButton* GetSaveButton() { return &m_ButtonSave; }
  XC_TextButton* GetExitButton() { return &m_ButtonExit; }
  XS_CitySiteItem* GetSiteItem(DWORD dwIndex) { return dwIndex < m_nSiteCount ? &m_pSiteItem[dwIndex] : nullptr; }
  DWORD GetSiteCount() const { return m_nSiteCount; }
  XC_RenderPic* GetSitePicture() { return m_pRP_Site; }
  XC_RenderString* GetHelpText() { return m_pRS_Help; }
  DWORD GetCurSiteIndex() const { return m_nCurSiteIndex; }
  BOOL IsMovingToSite() const { return m_bMoveToSite; }
  XC_Sprite* GetSprite() { return &m_Sprite; }

  // Where site slot nSlot of the grid stands in the town window.
  static D3DXVECTOR3 SlotPosition(DWORD dwSlot);

private:
  HRESULT InitWindow();
  HRESULT InitIcon(XC_TextButton* pButton, const char* szAni, float fX, float fY);
  void InitCamera();
  void DeleteObjects();
  // Asks whether to enter the site the camera glided to.
  void AskEnterSite();
  // The camera glides to the site at nIndex.
  void MoveToSite(DWORD dwIndex);
  // The icons' clicks and help texts.
  void UpdateIcons(float fElapsedTime);
  void ShowHelp(const char* szText);

  XC_Scene m_SceneCity;
  XC_RenderAnimation* m_pRA_TownWindow;
  XC_TextButton m_ButtonMission;
  XC_TextButton m_ButtonState;
  XC_TextButton m_ButtonSave;
  XC_TextButton m_ButtonExit;
  XS_CitySiteItem* m_pSiteItem;
  DWORD m_nSiteCount;
  XC_RenderPic* m_pRP_Site;
  XC_RenderAnimation* m_pRA_Help;
  XC_RenderString* m_pRS_Help;
  DWORD m_nCurSiteIndex;
  BOOL m_bMoveToSite;
  XC_Sprite m_Sprite;
};
