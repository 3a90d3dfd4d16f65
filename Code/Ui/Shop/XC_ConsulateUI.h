// The consulate, one of the game's lasting modules: the party's base in a town.  Its keeper greets
// the party with a small menu; a save-only consulate offers saving and going on, a full one the
// offered missions (while none is current), the base menu and leaving.  Closing the mission list or
// the base menu closes the consulate.  Each visit plays the consulate's music and releases
// everything when it ends.
#pragma once

#include "GameProgram/Module/XC_RenderModule.h"

class XC_ConsulateFrame;
class XC_DataConsulate;
class XC_MissionFrame;
class XC_ModuleManager;
class XC_RenderAnimation;
class XC_WelcomeOption;

class XC_ConsulateUI : public XC_RenderModule {
public:
  // The greeting's steps; each runs while the consulate is the top module again.
  enum {
    MS_Greet = 0,
    MS_Choose = 1,
    MS_Leave = 3,
  };

  XC_ConsulateUI();
  ~XC_ConsulateUI() override;

  // Pictures, greeting menu and music of the visit.
  HRESULT OnPush() override;
  // Everything of the visit released, its music removed.
  HRESULT OnPop() override;
  void Update(float fElapsedTime) override;

  // Only stores the module manager.
  virtual HRESULT Initiate(XC_ModuleManager* pModuleManager);
  virtual HRESULT Finish();
  // Opens the consulate of that ID (the table's first when the ID is not there); a table without
  // consulates is reported and the screen stays closed (0x80004005).
  virtual HRESULT SetData(LONG nConsulateID);

  // The same as SetData, under the name some openers use.
  HRESULT Enable(LONG nConsulateID) { return SetData(nConsulateID); }

  XC_DataConsulate* GetDataConsulate() const { return m_pDataConsulate; }
  XC_WelcomeOption* GetWelcomeOption() const { return m_pWelcomeOption; }
  XC_ConsulateFrame* GetConsulateFrame() const { return m_pConsulateFrame; }
  XC_MissionFrame* GetMissionFrame() const { return m_pMissionFrame; }
  XC_RenderAnimation* GetBaseMapObj() const { return m_pRA_BaseMap; }
  XC_RenderAnimation* GetSellerObj() const { return m_pRA_Seller; }
  LONG GetMenuState() const { return m_nMenuState; }

private:
  // The greeting with the options of this consulate; the menu pushes itself.
  void Greet();
  // Acts on the option chosen.
  void Choose(int nChoice);
  void OpenMissionFrame();
  void OpenConsulateFrame();
  // The greeting menu, the frames and the pictures deleted.
  void ReleaseScreens();
  XC_RenderAnimation* NewPicture(const char* szAniName, float fX, float fY, float fZ);
  BOOL IsOnlySave() const;

  XC_WelcomeOption* m_pWelcomeOption;
  XC_ConsulateFrame* m_pConsulateFrame;
  XC_MissionFrame* m_pMissionFrame;
  XC_RenderAnimation* m_pRA_BaseMap;
  XC_RenderAnimation* m_pRA_Seller;
  LONG m_nMenuState;
  XC_DataConsulate* m_pDataConsulate;
  XC_ModuleManager* m_pModuleManager;
  // Whether the greeting shown offered the missions: its options follow from it.
  BOOL m_bOfferMissions;
};

// Set while the module set holds it.
extern XC_ConsulateUI* g_pConsulateUI;
