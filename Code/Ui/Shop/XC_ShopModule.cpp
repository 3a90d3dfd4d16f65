/*
 * Runs a shop visit as a module. OnPush loads the backdrop and seller pictures and adds the shop's
 * music. Update then steps from the greeting, to reading the answer, to leaving, and ReadAnswer
 * opens the derived class's frame on the buy or the sell page. The greeting box, the pictures and
 * the frame belong to one visit and are released through DeleteVisit, which OnPush, OnPop and
 * Finish all call, so a new visit starts without the previous visit's objects. Open must be given
 * the record before the push, since OnPush reads it.
 */
#include "Code/Ui/Shop/XC_ShopModule.h"

#include <string>

#include "Code/Data/XC_DataShop.h"
#include "Code/Ui/XC_UIFrame.h"
#include "Code/Ui/XC_WelcomeOption.h"
#include "Code/XC_Game.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"

namespace {

constexpr int XD_OptionCount = 3;
constexpr int XD_ChoiceBuy = 0;
constexpr int XD_ChoiceSell = 1;
// The frame opens on the party's first member.
constexpr int32_t XD_PlayerTeam = 0x10000;
constexpr int32_t XD_FirstMember = 0;

}  // namespace

XC_ShopModule::XC_ShopModule()
    : m_pWelcomeOption(nullptr), m_pRA_BaseMap(nullptr), m_pRA_Seller(nullptr), m_dwState(SS_Greet), m_pDataShop(nullptr) {}

// DeleteFrame is pure virtual, and the derived part is already gone when this destructor runs, so
// only the shop's own objects are released here.
XC_ShopModule::~XC_ShopModule() { DeleteOwnObjects(); }

HRESULT XC_ShopModule::Initiate(XC_ModuleManager* pModuleManager) {
  SetModuleManager(pModuleManager);
  return S_OK;
}

HRESULT XC_ShopModule::Finish() {
  DeleteVisit();
  return S_OK;
}

void XC_ShopModule::DeleteVisit() {
  DeleteFrame();
  DeleteOwnObjects();
}

void XC_ShopModule::DeleteOwnObjects() {
  if (m_pWelcomeOption) {
    XC_FAILED_REPORT(m_pWelcomeOption->Finish());
    delete m_pWelcomeOption;
    m_pWelcomeOption = nullptr;
  }
  // The pointers are nulled so that the next DeleteVisit, whether from OnPop, Finish or the next
  // OnPush, does not delete them again.
  delete m_pRA_BaseMap;
  m_pRA_BaseMap = nullptr;
  delete m_pRA_Seller;
  m_pRA_Seller = nullptr;
}

HRESULT XC_ShopModule::Open(XC_DataShop* pDataShop) {
  m_pDataShop = pDataShop;
  if (!m_pDataShop) {
    XC_REPORT("m_pDataShop");
    return E_FAIL;
  }
  return PushModule();
}

const char* XC_ShopModule::GetFirstOption() const { return "\\n1.物品購買"; }

XC_RenderAnimation* XC_ShopModule::NewPicture(const char* szAniName, float fX, float fY, float fZ) {
  XC_RenderAnimation* pPicture = new XC_RenderAnimation;
  pPicture->SetEnvironmentOfRender(GetEnvironmentOfRender());
  // A failed load is reported, but the picture is still returned and shown; the caller owns it.
  XC_FAILED_REPORT(pPicture->LoadAnimation( szAniName ));
  pPicture->SetCoordinateSystem(CS_Screen);
  pPicture->SetPosition(fX, fY, fZ);
  pPicture->SetShow(TRUE);
  return pPicture;
}

HRESULT XC_ShopModule::OnPush() {
  m_dwState = SS_Greet;
  // A visit left open by a failed pop is closed before the next one begins.
  DeleteVisit();
  // Pushed without SetData: nothing to sell, the shop leaves at its first update.
  if (!XC_ASSERT(m_pDataShop)) {
    m_dwState = SS_Leave;
    return S_OK;
  }
  m_pRA_BaseMap = NewPicture(m_pDataShop->strBaseMapAni.GetString(), -400.0f, 300.0f, 100.0f);
  m_pRA_Seller = NewPicture(m_pDataShop->strSellerAni.GetString(), 180.0f, -300.0f, 90.0f);
  if (XC_ASSERT(g_pBackgroundMusicObj))
    XC_FAILED_REPORT(g_pBackgroundMusicObj->AddAudio( m_pDataShop->strMusic.GetString() , XC_DataShop::MusicPriority ));
  return S_OK;
}

HRESULT XC_ShopModule::OnPop() {
  DeleteVisit();
  // Removes the audio that OnPush added, by the same priority.
  if (XC_ASSERT(g_pBackgroundMusicObj)) XC_FAILED_REPORT(g_pBackgroundMusicObj->DelAudio( XC_DataShop::MusicPriority ));
  return S_OK;
}

void XC_ShopModule::Update(float) {
  switch (m_dwState) {
    case SS_Greet:
      Greet();
      break;
    case SS_Answer:
      ReadAnswer();
      break;
    case SS_Leave:
      XC_FAILED_REPORT(PopModule());
      break;
    default:
      XC_REPORT(nullptr);
      break;
  }
}

void XC_ShopModule::Greet() {
  m_pWelcomeOption = new XC_WelcomeOption;
  XC_FAILED_REPORT(m_pWelcomeOption->Initiate( GetModuleManager() ));
  const std::string strMessage =
      std::string(m_pDataShop->strWelcome.GetString()) + GetFirstOption() + "\\n2.物品販賣" + "\\n3.離開商店";
  // XD_OptionCount matches the three option lines appended above.
  XC_FAILED_REPORT(m_pWelcomeOption->SetData( m_pDataShop->strSellerName.GetString() , strMessage.c_str() , XD_OptionCount ));
  m_dwState = SS_Answer;
}

void XC_ShopModule::ReadAnswer() {
  const int nChoice = m_pWelcomeOption->GetSelectOption();
  // Set before any frame opens, so the shop pops itself at the next Update it receives, whatever
  // was chosen; the answer is read only once.
  m_dwState = SS_Leave;
  // Choice 2, leaving, or any other value opens no frame.
  if (nChoice != XD_ChoiceBuy && nChoice != XD_ChoiceSell) return;
  XC_UIFrame* pFrame = NewFrame();
  pFrame->Enable(XD_PlayerTeam, XD_FirstMember);
  // The choice indexes the tab directly: AddShopPages puts the buy (or first) page at 0 and the
  // sell page at 1.
  if (!KeepBackdropUnderFrame()) {
    m_pRA_BaseMap->SetShow(FALSE);
    m_pRA_Seller->SetShow(FALSE);
  }
  // Called after Enable, because the shop frames' Enable resets the page index to 0.
  pFrame->SetCurPage(nChoice);
}
