// What the crystal, emblem, item and cooking shops share: a module that draws the shop's backdrop
// and seller, plays its music, greets the player with three options and opens the shop's frame on
// the buy (or cooking) tab or the sell tab.  A visit ends when the frame closes or the player
// chooses to leave; the greeting box and the frame are made anew for each visit.
#pragma once

#include "GameProgram/Module/XC_RenderModule.h"

class XC_DataShop;
class XC_ModuleManager;
class XC_RenderAnimation;
class XC_UIFrame;
class XC_WelcomeOption;

class XC_ShopModule : public XC_RenderModule {
public:
  XC_ShopModule();
  ~XC_ShopModule() override;

  // Greeting (state 0), the answer (1), leaving once the frame has closed (3).
  void Update(float fElapsedTime) override;
  // Backdrop, seller and the shop's music.
  HRESULT OnPush() override;
  // The visit's objects go and the music below plays again.
  HRESULT OnPop() override;

  // Binds the module to the stack without pushing it.
  virtual HRESULT Initiate(XC_ModuleManager* pModuleManager);
  virtual HRESULT Finish();

  XC_DataShop* GetDataShop() const { return m_pDataShop; }
  DWORD GetState() const { return m_dwState; }
  XC_WelcomeOption* GetWelcomeOption() const { return m_pWelcomeOption; }
  XC_RenderAnimation* GetBaseMap() const { return m_pRA_BaseMap; }
  XC_RenderAnimation* GetSeller() const { return m_pRA_Seller; }

protected:
  enum { SS_Greet = 0, SS_Answer = 1, SS_Leave = 3 };

  // Pushes the shop on a record found; "m_pDataShop" reported and E_FAIL without one.
  HRESULT Open(XC_DataShop* pDataShop);
  // The visit's frame, made and initiated; the shop opens it.
  virtual XC_UIFrame* NewFrame() = 0;
  virtual void DeleteFrame() = 0;
  // The first of the three option lines.
  virtual const char* GetFirstOption() const;
  // The crystal and emblem frames draw the backdrop themselves.
  virtual BOOL KeepBackdropUnderFrame() const { return FALSE; }

  XC_WelcomeOption* m_pWelcomeOption;

private:
  void Greet();
  void ReadAnswer();
  XC_RenderAnimation* NewPicture(const char* szAniName, float fX, float fY, float fZ);
  // The frame and the shop's own objects of the visit.
  void DeleteVisit();
  void DeleteOwnObjects();

  XC_RenderAnimation* m_pRA_BaseMap;
  XC_RenderAnimation* m_pRA_Seller;
  DWORD m_dwState;
  XC_DataShop* m_pDataShop;
};
