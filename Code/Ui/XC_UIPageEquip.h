// The equipment slots of a person and the page that changes them.  The slot widgets draw what is
// fitted (icon, name, explanation when pointed at) and report the clicked equip position as a
// selector code, the position + 1: title 1, weapon 2 with its red and blue crystal 3 and 4, armour
// 5 with 6 and 7, red, blue and green emblem 8, 9 and 10.
#pragma once

#include "Code/Ui/XC_Fitting.h"
#include "Code/Ui/XC_IconButton.h"
#include "Code/Ui/XC_UIPage.h"
#include "Code/Ui/XC_ViewWarehouse.h"
#include "GameProgram/Common/XC_String.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/D3DCommon/XC_RenderNode.h"
#include "GameProgram/RenderingObject/XC_RenderObjManager.h"

class XC_ControlPerson;
class XC_DataContainerBase;
class XC_EnvironmentOfRender;

// Selector codes the slot widgets and the position selector report.
enum {
  XD_SelectNone = 0,
  XD_SelectTitle = 1,
  XD_SelectWeapon = 2,
  XD_SelectWeaponRed = 3,
  XD_SelectWeaponBlue = 4,
  XD_SelectArmor = 5,
  XD_SelectArmorRed = 6,
  XD_SelectArmorBlue = 7,
  XD_SelectEmblemRed = 8,
  XD_SelectEmblemBlue = 9,
  XD_SelectEmblemGreen = 10,
};

// The weapon and the armour with their crystals, six buttons shown at once; only the crystals
// answer clicks.
class XC_UIWeaponArmor : public XC_RenderNode {
public:
  enum { Weapon, WeaponRed, WeaponBlue, Armor, ArmorRed, ArmorBlue, ButtonCount };

  XC_UIWeaponArmor();
  ~XC_UIWeaponArmor() override;

  // A second call starts clean.
  virtual HRESULT Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender);
  virtual HRESULT Finish();
  // The crystals' clickable flag; a button that cannot be clicked still explains itself.
  virtual void SetChangeable(BOOL bChangeable);
  virtual HRESULT SetPerson(XC_ControlPerson* pControlPerson);
  virtual void Visible();
  virtual void Hidden();
  virtual void ResetSelection();
  // The selector code of the button clicked in this frame, or 0.
  virtual int Update(float fElapsedTime);
  // The selected look (page 2), disabled until the selection is cleared; null clears it alone.
  virtual void SelectButton(XC_IconButton* pButton);

  XC_IconButton* GetButton(int nIndex) { return &m_Buttons[nIndex]; }
  const char* GetExplain(int nIndex) const { return m_strExplain[nIndex].c_str(); }
  // Kept for the tests that measure the page's layout; the game never calls it.
  XC_RenderAnimation* GetLogo() { return m_pRA_Logo; }

protected:
  // What a click on a button does before its code is reported.
  virtual void OnClick(int nIndex);

  XC_IconButton m_Buttons[ButtonCount];
  XC_RenderAnimation* m_pRA_Logo;
  XC_RenderObjManager m_ObjManager;
  XC_String m_strExplain[ButtonCount];
};

// The weapon and the armour whose crystal sockets slide out from behind them, fading in, when the
// item is clicked; the other item's sockets slide back.  Crystals answer clicks only once their
// slide has all but ended.
class XC_UICrystal : public XC_UIWeaponArmor {
public:
  enum { SocketsClosed = 0, WeaponSockets = 1, ArmorSockets = 2 };

  // Where a button is and is going, and how far the slide has come.
  struct XS_Slide {
    D3DXVECTOR3 vCurrent;
    D3DXVECTOR3 vTarget;
    DWORD dwCurrentColor;
    DWORD dwTargetColor;
    BOOL bEnableOnArrival;
    float fProgress;
    BOOL bMoving;
  };

  XC_UICrystal();

  // Starts with every socket closed.
  HRESULT Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender) override;
  void ResetSelection() override;
  int Update(float fElapsedTime) override;

  int GetOpenSockets() const { return m_nOpenSockets; }
  const XS_Slide& GetSlide(int nIndex) const { return m_Slides[nIndex]; }

protected:
  void OnClick(int nIndex) override;

private:
  void ToggleSockets(int nSockets);
  void SetLayout(int nSockets);
  // One step of every moving button a share s of the way to its target.
  void SlideStep(float s);
  void SlideButton(int nIndex, float s);

  int m_nOpenSockets;
  XS_Slide m_Slides[ButtonCount];
};

// The red, blue and green emblem with their levels; all three answer clicks.
class XC_UIEmblem : public XC_RenderNode {
public:
  enum { Red, Blue, Green, ButtonCount };

  XC_UIEmblem();
  ~XC_UIEmblem() override;

  virtual HRESULT Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender);
  virtual HRESULT Finish();
  virtual void SetChangeable(BOOL bChangeable);
  virtual HRESULT SetPerson(XC_ControlPerson* pControlPerson);
  virtual void Visible();
  virtual void Hidden();
  virtual void ResetSelection();
  virtual int Update(float fElapsedTime);

  XC_IconButton* GetButton(int nIndex) { return &m_Buttons[nIndex]; }
  const char* GetExplain(int nIndex) const { return m_strExplain[nIndex].c_str(); }
  // Kept for the tests that measure the page's layout; the game never calls it.
  XC_RenderAnimation* GetLogo() { return m_pRA_Logo; }

private:
  XC_IconButton m_Buttons[ButtonCount];
  XC_RenderAnimation* m_pRA_Logo;
  XC_RenderObjManager m_ObjManager;
  XC_String m_strExplain[ButtonCount];
};

// The title button and both slot widgets: the position the player clicks, as a selector code.
class XC_SelEquipPos : public XC_RenderNode {
public:
  XC_SelEquipPos();
  ~XC_SelEquipPos() override;

  virtual HRESULT Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender);
  virtual HRESULT Finish();
  virtual void Visible();
  virtual void Hidden();
  // 0 leaves the title, crystals and emblems pointable but not clickable.
  virtual void SetChangeable(BOOL bChangeable);
  virtual HRESULT SetPerson(XC_ControlPerson* pControlPerson);
  // The selector code clicked in this frame, or 0; writes the explanation line.
  virtual int Update(float fElapsedTime);

  XC_IconButton* GetTitleButton() { return &m_TitleButton; }
  XC_UICrystal* GetWeaponArmor() { return &m_UIWeaponArmor; }
  XC_UIEmblem* GetEmblem() { return &m_UIEmblem; }
  const char* GetTitleExplain() const { return m_strTitleExplain.c_str(); }
  // Kept for the tests that measure the page's layout; the game never calls it.
  XC_RenderAnimation* GetTitleLogo() { return m_pRA_TitleLogo; }

private:
  void ShowTitle(XC_ControlPerson* pControlPerson);

  XC_String m_strTitleExplain;
  XC_RenderAnimation* m_pRA_TitleLogo;
  XC_IconButton m_TitleButton;
  XC_UICrystal m_UIWeaponArmor;
  XC_UIEmblem m_UIEmblem;
  BOOL m_bChangeable;
};

// The chooser: the party's warehouse of what fits one position, with the unequip row, and the
// fitting panel previewing the pointed-at candidate; a click fits it.
class XC_SelEquip : public XC_ViewWarehouse {
public:
  XC_SelEquip();

  HRESULT Finish() override;
  // The warehouse of the position's kind, its rows rebuilt.
  HRESULT Visible() override;
  HRESULT Hidden() override;
  // 1 when a thing was fitted in this frame, else 0.
  int Update(float fElapsedTime) override;
  using XC_ViewWarehouse::Initiate;
  virtual HRESULT Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender);
  virtual void SetEquipPos(int32_t nEquipPos);
  virtual HRESULT SetPerson(XC_ControlPerson* pControlPerson);

  int32_t GetEquipPos() const { return m_nEquipPos; }
  XC_Fitting* GetFitting() { return &m_Fitting; }

private:
  const XC_DataContainerBase* FocusContainer();
  void ChangeEquipment(const XC_DataContainerBase* pContainer);
  void FitCandidate();

  XC_ControlPerson* m_pControlPerson;
  int32_t m_nEquipPos;
  XC_Fitting m_Fitting;
};

// The page of a frame on which the shown person's ten equip positions are looked at and changed:
// choosing a position, then, for all but the weapon and the armour, choosing what to put there.
class XC_UIPageEquip : public XC_UIPage {
public:
  XC_UIPageEquip();

  HRESULT Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender, XC_UIFrame* pUIFrame) override;
  HRESULT Finish() override;
  HRESULT Visible() override;
  HRESULT Hidden() override;
  HRESULT SetPerson(XC_ControlPerson* pControlPerson) override;
  // A right click closes the chooser, or else asks the frame to close.
  HRESULT Update(float fElapsedTime) override;
  virtual void SetChangeable(BOOL bChangeable);

  BOOL IsChoosing() const { return m_bChoosing; }
  XC_SelEquipPos* GetSelEquipPos() { return &m_SelEquipPos; }
  XC_SelEquip* GetSelEquip() { return &m_SelEquip; }
  // Kept for the tests that measure the page's layout; the game never calls it.
  XC_RenderAnimation* GetLogo() { return &m_RA_EquipLogo; }

private:
  void OpenChooser(int nCode);
  void CloseChooser();

  BOOL m_bChoosing;
  XC_SelEquipPos m_SelEquipPos;
  XC_SelEquip m_SelEquip;
  XC_RenderAnimation m_RA_EquipLogo;
};
