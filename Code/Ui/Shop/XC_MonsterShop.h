// The monster shop, one of the game's lasting modules: created once at device set-up and opened by
// the town site "monstershop".  It shows the shop's backdrop and seller, plays its music and greets
// the player with two choices, monster fusion and leaving; a visit ends when the fusion screen or
// the greeting closes.
#pragma once

#include "GameProgram/Module/XC_RenderModule.h"

class XC_DataShop;
class XC_ModuleManager;
class XC_MonsterCompose;
class XC_RenderAnimation;
class XC_WelcomeOption;

class XC_MonsterShop : public XC_RenderModule {
public:
  XC_MonsterShop();
  ~XC_MonsterShop() override;

  HRESULT OnPush() override;
  HRESULT OnPop() override;
  void Update(float fElapsedTime) override;

  // Binds the module to the stack without pushing it.
  virtual HRESULT Initiate(XC_ModuleManager* pModuleManager);
  virtual HRESULT Finish();
  // Opens the monster shop of that ID; a missing record is reported and nothing opens (E_FAIL).
  virtual HRESULT SetData(LONG nShopID);

  DWORD GetMonsterCount() const { return m_nMonsterCount; }
  DWORD GetState() const { return m_dwState; }
  XC_WelcomeOption* GetWelcomeOption() { return m_pWelcomeOption; }
  XC_MonsterCompose* GetMonsterCompose() { return m_pMonsterCompose; }
  XC_RenderAnimation* GetBaseMapObj() { return m_pRA_BaseMap; }
  XC_RenderAnimation* GetSellerObj() { return m_pRA_Seller; }
  XC_DataShop* GetDataShop() { return m_pDataShop; }

private:
  XC_RenderAnimation* NewScreenAnimation(const char* szAniName, float fX, float fY, float fZ);
  // The party members numbered 1000 and up.
  static DWORD CountMonsters();
  void Greet();
  void OpenChoice();

  DWORD m_nMonsterCount;
  XC_WelcomeOption* m_pWelcomeOption;
  XC_MonsterCompose* m_pMonsterCompose;
  XC_RenderAnimation* m_pRA_BaseMap;
  XC_RenderAnimation* m_pRA_Seller;
  DWORD m_dwState;
  XC_DataShop* m_pDataShop;
};

// Set while the module set holds it.
extern XC_MonsterShop* g_pMonsterShop;
