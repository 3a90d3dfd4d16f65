/*
 * Runs the consulate as a render module whose visit is built in OnPush and torn down in OnPop.
 * SetData looks up the consulate record and pushes the module; each Update then steps through
 * m_nMenuState: Greet fills the welcome menu, Choose reads its selection and opens the mission
 * frame, the base menu frame or the save screen, and any other state pops the module. Screens and
 * pictures are owned here and deleted by ReleaseScreens, which OnPush, OnPop, Finish and the
 * destructor all call.
 */
#include "Code/Ui/Shop/XC_ConsulateUI.h"

#include <string>

#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataShopManager.h"
#include "Code/RecordModule/XC_RecordModule.h"
#include "Code/Ui/Shop/XC_ConsulateFrame.h"
#include "Code/Ui/Shop/XC_MissionFrame.h"
#include "Code/Ui/XC_WelcomeOption.h"
#include "Code/XC_Game.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"

XC_ConsulateUI* g_pConsulateUI = nullptr;

XC_ConsulateUI::XC_ConsulateUI()
    : m_pWelcomeOption(nullptr),
      m_pConsulateFrame(nullptr),
      m_pMissionFrame(nullptr),
      m_pRA_BaseMap(nullptr),
      m_pRA_Seller(nullptr),
      m_nMenuState(MS_Greet),
      m_pDataConsulate(nullptr),
      m_pModuleManager(nullptr),
      m_bOfferMissions(FALSE) {}

XC_ConsulateUI::~XC_ConsulateUI() { ReleaseScreens(); }

// The manager is kept because the welcome menu and both frames are initiated with it later.
HRESULT XC_ConsulateUI::Initiate(XC_ModuleManager* pModuleManager) {
  m_pModuleManager = pModuleManager;
  return SetModuleManager(pModuleManager);
}

HRESULT XC_ConsulateUI::Finish() {
  ReleaseScreens();
  return S_OK;
}

// Without a shop manager or a record, m_pDataConsulate stays null, the assert reports, and E_FAIL
// returns with nothing pushed.
HRESULT XC_ConsulateUI::SetData(LONG nConsulateID) {
  m_pDataConsulate = g_pDataShopManager ? g_pDataShopManager->GetConsulateUseID(nConsulateID) : nullptr;
  if (!XC_ASSERT(m_pDataConsulate)) return E_FAIL;
  return PushModule();
}

// These pictures are not in an object manager: the raw pointers are owned here and deleted in
// ReleaseScreens. A failed load is only reported.
XC_RenderAnimation* XC_ConsulateUI::NewPicture(const char* szAniName, float fX, float fY, float fZ) {
  XC_RenderAnimation* pPicture = new XC_RenderAnimation;
  pPicture->SetEnvironmentOfRender(GetEnvironmentOfRender());
  XC_FAILED_REPORT(pPicture->LoadAnimation( szAniName ));
  pPicture->SetCoordinateSystem(CS_Screen);
  pPicture->SetPosition(fX, fY, fZ);
  pPicture->SetShow(TRUE);
  return pPicture;
}

// Anything left from an earlier visit is released first and the greeting starts over, so a
// repeated push builds everything anew.
HRESULT XC_ConsulateUI::OnPush() {
  ReleaseScreens();
  m_nMenuState = MS_Greet;
  if (!XC_ASSERT(m_pDataConsulate)) return E_FAIL;
  m_pRA_BaseMap = NewPicture(m_pDataConsulate->strBaseMapAni.GetString(), -400.0f, 300.0f, 100.0f);
  m_pRA_Seller = NewPicture(m_pDataConsulate->strSellerAni.GetString(), 200.0f, -300.0f, 90.0f);
  m_pWelcomeOption = new XC_WelcomeOption;
  XC_FAILED_REPORT(m_pWelcomeOption->Initiate( m_pModuleManager ));
  // Without a music player the game runs silent.
  if (g_pBackgroundMusicObj)
    XC_FAILED_REPORT(g_pBackgroundMusicObj->AddAudio( m_pDataConsulate->strMusic.GetString() , XC_DataShop::MusicPriority ));
  return S_OK;
}

HRESULT XC_ConsulateUI::OnPop() {
  ReleaseScreens();
  if (g_pBackgroundMusicObj) XC_FAILED_REPORT(g_pBackgroundMusicObj->DelAudio( XC_DataShop::MusicPriority ));
  return S_OK;
}

// Each screen is finished before it is deleted, and every pointer is reset, so a second call finds
// nothing and does nothing.
void XC_ConsulateUI::ReleaseScreens() {
  if (m_pWelcomeOption) XC_FAILED_REPORT(m_pWelcomeOption->Finish());
  delete m_pWelcomeOption;
  m_pWelcomeOption = nullptr;
  if (m_pConsulateFrame) XC_FAILED_REPORT(m_pConsulateFrame->Finish());
  delete m_pConsulateFrame;
  m_pConsulateFrame = nullptr;
  if (m_pMissionFrame) XC_FAILED_REPORT(m_pMissionFrame->Finish());
  delete m_pMissionFrame;
  m_pMissionFrame = nullptr;
  delete m_pRA_BaseMap;
  m_pRA_BaseMap = nullptr;
  delete m_pRA_Seller;
  m_pRA_Seller = nullptr;
}

BOOL XC_ConsulateUI::IsOnlySave() const { return m_pDataConsulate && m_pDataConsulate->strType == "OnlySave"; }

// MS_Leave and any state without a case pop the module; a missing welcome menu gives choice -1,
// which Choose turns into leaving.
void XC_ConsulateUI::Update(float) {
  switch (m_nMenuState) {
    case MS_Greet:
      Greet();
      break;
    case MS_Choose:
      Choose(m_pWelcomeOption ? m_pWelcomeOption->GetSelectOption() : -1);
      break;
    default:
      XC_FAILED_REPORT(PopModule());
      break;
  }
}

void XC_ConsulateUI::Greet() {
  if (!XC_ASSERT(m_pDataConsulate) || !XC_ASSERT(m_pWelcomeOption)) {
    m_nMenuState = MS_Leave;
    return;
  }
  // The option lines follow the greeting after a backslash and n, which the menu reads as a line feed.
  std::string strText = m_pDataConsulate->strWelcome.GetString();
  // Save-only and in-mission greetings have two options, the greeting with missions three.
  int nOptionCount = 2;
  m_bOfferMissions = FALSE;
  if (IsOnlySave()) {
    strText += "\\n1.紀錄存檔\\n2.繼續劇情";
  } else if (g_pDataMain && g_pDataMain->nCurMissionID == -1) {
    m_bOfferMissions = TRUE;
    strText += "\\n1.接洽任務\\n2.進入據點\\n3.離開據點";
    nOptionCount = 3;
  } else {
    strText += "\\n1.進入據點\\n2.離開據點";
  }
  XC_FAILED_REPORT(m_pWelcomeOption->SetData( m_pDataConsulate->strSellerName.GetString() , strText.c_str() , nOptionCount ));
  m_nMenuState = MS_Choose;
}

// The state becomes MS_Leave first, so any choice not handled below closes the consulate on the
// next Update.
void XC_ConsulateUI::Choose(int nChoice) {
  m_nMenuState = MS_Leave;
  if (IsOnlySave()) {
    if (nChoice != 0) return;
    // The greeting comes back when the save/load screen closes.
    m_nMenuState = MS_Greet;
    if (XC_ASSERT(g_pRecordModule)) XC_FAILED_REPORT(g_pRecordModule->SetData( XD_RecordSave ));
    return;
  }
  // The base menu's option follows the missions' when they are offered.
  const int nBaseMenuChoice = m_bOfferMissions ? 1 : 0;
  if (m_bOfferMissions && nChoice == 0) {
    OpenMissionFrame();
  } else if (nChoice == nBaseMenuChoice) {
    OpenConsulateFrame();
  } else {
    return;
  }
  // The state stays MS_Leave: when the opened frame pops and this module updates again, the
  // consulate closes too.
  if (m_pRA_BaseMap) m_pRA_BaseMap->SetShow(TRUE);
  if (m_pRA_Seller) m_pRA_Seller->SetShow(TRUE);
}

// A failed Initiate keeps the frame for ReleaseScreens but does not push it, so the consulate
// leaves on its next Update.
void XC_ConsulateUI::OpenMissionFrame() {
  m_pMissionFrame = new XC_MissionFrame;
  if (FAILED(XC_FAILED_REPORT(m_pMissionFrame->Initiate( m_pModuleManager )))) return;
  XC_FAILED_REPORT(m_pMissionFrame->Enable());
}

void XC_ConsulateUI::OpenConsulateFrame() {
  m_pConsulateFrame = new XC_ConsulateFrame;
  if (FAILED(XC_FAILED_REPORT(m_pConsulateFrame->Initiate( m_pModuleManager )))) return;
  XC_FAILED_REPORT(m_pConsulateFrame->Enable());
}
