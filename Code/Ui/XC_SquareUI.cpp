#include "Code/Ui/XC_SquareUI.h"

#include "Code/Data/XC_DataNPC.h"
#include "Code/Data/XC_DataSquare.h"
#include "Code/Data/XC_DataSquareManager.h"
#include "Code/XC_Game.h"
#include "Code/XC_GameController.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Input/XC_MouseState.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"

XC_SquareUI* g_pSquareUI = nullptr;

namespace {

constexpr DWORD XD_BarFont = 1;

}  // namespace

XC_SquareUI::XC_SquareUI() : m_pRA_BaseMap(nullptr), m_pBarList(nullptr), m_pDataSquare(nullptr) {}

XC_SquareUI::~XC_SquareUI() { DeleteObjects(); }

HRESULT XC_SquareUI::Initiate(XC_ModuleManager* pModuleManager) {
  SetModuleManager(pModuleManager);
  return S_OK;
}

HRESULT XC_SquareUI::Finish() {
  DeleteObjects();
  return S_OK;
}

void XC_SquareUI::DeleteObjects() {
  delete m_pRA_BaseMap;
  m_pRA_BaseMap = nullptr;
  delete[] m_pBarList;
  m_pBarList = nullptr;
}

HRESULT XC_SquareUI::SetData(int32_t nSquare) {
  m_pDataSquare = g_pDataSquareManager ? g_pDataSquareManager->GetSquare(nSquare) : nullptr;
  if (!m_pDataSquare) {
    XC_REPORT("m_pDataSquare");
    return E_FAIL;
  }
  // A visit whose pop failed leaves its bars: they go before the new ones.
  DeleteObjects();
  m_pBarList = new XS_Bar[XD_BarCount];
  ChoosePersons(nSquare);
  return PushModule();
}

void XC_SquareUI::ChoosePersons(int32_t nSquare) {
  int32_t j = 0;
  const int32_t nCount = g_pDataSquareManager->GetNPCCount();
  for (int k = 0; k < XD_BarCount; ++k) {
    while (j < nCount && g_pDataSquareManager->GetNPC(j)->nSquareID != nSquare) ++j;
    if (j == nCount) return;
    m_pBarList[k].pDataNPC = g_pDataSquareManager->GetNPC(j++);
  }
}

HRESULT XC_SquareUI::OnPush() {
  // Pushed without SetData: an empty square that a right click leaves.
  if (!XC_ASSERT(m_pDataSquare && m_pBarList)) return S_OK;
  delete m_pRA_BaseMap;
  m_pRA_BaseMap = new XC_RenderAnimation;
  m_pRA_BaseMap->SetEnvironmentOfRender(GetEnvironmentOfRender());
  XC_FAILED_REPORT(m_pRA_BaseMap->LoadAnimation( m_pDataSquare->strBaseMapAni.GetString() ));
  m_pRA_BaseMap->SetCoordinateSystem(CS_Screen);
  m_pRA_BaseMap->SetPosition(-400.0f, 300.0f, 100.0f);
  m_pRA_BaseMap->SetShow(TRUE);
  for (int k = 0; k < XD_BarCount; ++k) {
    if (m_pBarList[k].pDataNPC) ShowBar(k);
  }
  if (XC_ASSERT(g_pBackgroundMusicObj))
    XC_FAILED_REPORT(g_pBackgroundMusicObj->AddAudio( m_pDataSquare->strMusic.GetString() , 500 ));
  return S_OK;
}

void XC_SquareUI::ShowBar(int nIndex) {
  XC_TextButton& Button = m_pBarList[nIndex].Button;
  XC_FAILED_REPORT(Button.Initiate( GetEnvironmentOfRender() , "UI\\SquareBar.ant" , XD_BarFont ));
  Button.SetPosition(150.0f, 250.0f - 40.0f * static_cast<float>(nIndex), -10.0f);
  Button.SetText(m_pBarList[nIndex].pDataNPC->strName.GetString());
  if (Button.GetText()) Button.GetText()->MoveX(-30.0f);
  Button.Visible();
}

HRESULT XC_SquareUI::OnPop() {
  DeleteObjects();
  if (XC_ASSERT(g_pBackgroundMusicObj)) XC_FAILED_REPORT(g_pBackgroundMusicObj->DelAudio( 500 ));
  return S_OK;
}

void XC_SquareUI::Update(float fElapsedTime) {
  for (int k = 0; m_pBarList && k < XD_BarCount; ++k) {
    XS_Bar& Bar = m_pBarList[k];
    if (!Bar.pDataNPC || Bar.Button.UpdateMouse(fElapsedTime) != XD_ButtonClicked) continue;
    if (XC_ASSERT(g_pGameController)) XC_FAILED_REPORT(g_pGameController->AddScriptFileToStack( Bar.pDataNPC->strScriptFile ));
  }
  if (g_pMouseStateObj && g_pMouseStateObj->IsRButtonPressed()) XC_FAILED_REPORT(PopModule());
}
