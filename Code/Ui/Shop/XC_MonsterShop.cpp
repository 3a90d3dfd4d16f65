/*
 * Runs one visit to the monster shop. SetData finds the shop record and pushes the module; OnPush
 * builds the backdrop and seller, counts the player's monsters and adds the shop music. Update
 * then steps a small state machine: the greeting state opens the greeting with one or two options,
 * the choice state acts on the answer, and any other state pops the module. OnPop finishes
 * everything the visit created and removes the music, so each visit starts from nothing.
 */
#include "Code/Ui/Shop/XC_MonsterShop.h"

#include <string>

#include "Code/Data/XC_DataPersonManager.h"
#include "Code/Data/XC_DataShop.h"
#include "Code/Data/XC_DataShopManager.h"
#include "Code/Ui/Shop/XC_MonsterCompose.h"
#include "Code/Ui/XC_WelcomeOption.h"
#include "Code/XC_Game.h"
#include "Code/XC_GameText.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/DirectShow/XC_ShowAudio.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"

XC_MonsterShop* g_pMonsterShop = nullptr;

namespace {

// Index of the fusion option in the two-option greeting; leaving is the other.
constexpr DWORD XD_FusionOption = 0;

// Update treats every value other than ST_Greet and ST_Choice as leaving.
enum : DWORD { ST_Greet = 0, ST_Choice = 1, ST_Leave = 3 };

}  // namespace

XC_MonsterShop::XC_MonsterShop()
    : m_nMonsterCount(0),
      m_pWelcomeOption(nullptr),
      m_pMonsterCompose(nullptr),
      m_pRA_BaseMap(nullptr),
      m_pRA_Seller(nullptr),
      m_dwState(ST_Greet),
      m_pDataShop(nullptr) {}

XC_MonsterShop::~XC_MonsterShop() { Finish(); }

HRESULT XC_MonsterShop::Initiate(XC_ModuleManager* pModuleManager) {
  SetModuleManager(pModuleManager);
  return S_OK;
}

HRESULT XC_MonsterShop::Finish() {
  // Each object is finished, deleted and nulled, so a second Finish, such as the destructor's
  // after OnPop, does nothing.
  if (m_pWelcomeOption) {
    XC_FAILED_REPORT(m_pWelcomeOption->Finish());
    delete m_pWelcomeOption;
    m_pWelcomeOption = nullptr;
  }
  if (m_pMonsterCompose) {
    XC_FAILED_REPORT(m_pMonsterCompose->Finish());
    delete m_pMonsterCompose;
    m_pMonsterCompose = nullptr;
  }
  delete m_pRA_BaseMap;
  m_pRA_BaseMap = nullptr;
  delete m_pRA_Seller;
  m_pRA_Seller = nullptr;
  return S_OK;
}

HRESULT XC_MonsterShop::SetData(LONG nShopID) {
  // A missing shop manager counts as a missing record.
  m_pDataShop = g_pDataShopManager ? g_pDataShopManager->GetMonsterShopUseID(nShopID) : nullptr;
  if (!XC_ASSERT(m_pDataShop)) return E_FAIL;
  return PushModule();
}

XC_RenderAnimation* XC_MonsterShop::NewScreenAnimation(const char* szAniName, float fX, float fY, float fZ) {
  // A failed load is only reported; the animation is still shown and returned.
  XC_RenderAnimation* pAnimation = new XC_RenderAnimation;
  pAnimation->SetEnvironmentOfRender(GetEnvironmentOfRender());
  XC_FAILED_REPORT(pAnimation->LoadAnimation( szAniName ));
  pAnimation->SetCoordinateSystem(CS_Screen);
  pAnimation->SetPosition(fX, fY, fZ);
  pAnimation->SetShow(TRUE);
  return pAnimation;
}

DWORD XC_MonsterShop::CountMonsters() {
  // No team gives 0. Example: a party of four members below kFirstNewNumber and three at or above
  // it counts 3.
  XC_DataPersonTeam* pTeam = g_pDataPersonManager ? g_pDataPersonManager->GetTeam(Team_Player) : nullptr;
  DWORD nCount = 0;
  for (int32_t i = 0; pTeam && i < pTeam->GetPersonCount(); ++i)
    if (pTeam->GetPerson(i)->nTeamNumber >= XC_DataPersonTeam::kFirstNewNumber) ++nCount;
  return nCount;
}

HRESULT XC_MonsterShop::OnPush() {
  m_dwState = ST_Greet;
  // m_pDataShop must have been set by SetData; these animations are deleted again by Finish in
  // OnPop.
  m_pRA_BaseMap = NewScreenAnimation(m_pDataShop->strBaseMapAni.GetString(), -400.0f, 300.0f, 100.0f);
  m_pRA_Seller = NewScreenAnimation(m_pDataShop->strSellerAni.GetString(), 180.0f, -300.0f, 90.0f);
  // The count is taken once per visit and decides the greeting and the choice.
  m_nMonsterCount = CountMonsters();
  if (g_pBackgroundMusicObj)
    XC_FAILED_REPORT(g_pBackgroundMusicObj->AddAudio( m_pDataShop->strMusic.GetString() , XC_DataShop::MusicPriority ));
  return S_OK;
}

HRESULT XC_MonsterShop::OnPop() {
  Finish();
  // The music is removed by the same priority it was added with in OnPush.
  if (g_pBackgroundMusicObj) XC_FAILED_REPORT(g_pBackgroundMusicObj->DelAudio( XC_DataShop::MusicPriority ));
  return S_OK;
}

void XC_MonsterShop::Update(float) {
  switch (m_dwState) {
    case ST_Greet: Greet(); break;
    case ST_Choice: OpenChoice(); break;
    default: PopModule(); break;
  }
}

void XC_MonsterShop::Greet() {
  std::string strText;
  int nOptionCount = 1;
  // Fewer than two monsters: the too-few text and a single leave option; otherwise the welcome
  // with fusion and leave. Example: a count of 1 gives one option, a count of 2 gives two.
  if (m_nMonsterCount < 2) {
    strText = std::string(XF_GameText(XD_TooFewText)) + "\\n1.離開商店";
  } else {
    strText = std::string(m_pDataShop->strWelcome.GetString()) + "\\n1.魔獸合成" + "\\n2.離開商店";
    nOptionCount = 2;
  }
  m_pWelcomeOption = new XC_WelcomeOption;
  XC_FAILED_REPORT(m_pWelcomeOption->Initiate( GetModuleManager() ));
  XC_FAILED_REPORT(m_pWelcomeOption->SetData( m_pDataShop->strSellerName.GetString() , strText.c_str() , nOptionCount ));
  // Moving to ST_Choice keeps Greet, and its allocation, to once per visit.
  m_dwState = ST_Choice;
}

void XC_MonsterShop::OpenChoice() {
  // With one option the answer is not read: the visit ends.
  if (m_nMonsterCount < 2) {
    PopModule();
    return;
  }
  if (m_pWelcomeOption->GetSelectOption() == XD_FusionOption) {
    m_pMonsterCompose = new XC_MonsterCompose;
    // A screen that could not be built (its house or shows missing) is not opened: the visit ends.
    if (SUCCEEDED(XC_FAILED_REPORT(m_pMonsterCompose->Initiate( GetModuleManager() ))))
      XC_FAILED_REPORT(m_pMonsterCompose->Enable());
    m_pRA_BaseMap->SetShow(TRUE);
    m_pRA_Seller->SetShow(TRUE);
  }
  // Whatever was chosen, the next Update in this state pops the shop.
  m_dwState = ST_Leave;
}
