/*
 * Builds the world map's menu picture, hangs four buttons under it, and each frame steps the
 * buttons. It opens the screen of a clicked button and reports whether the pointer rests on the
 * menu. m_apButton fixes one index order that both XD_ButtonPlaces and OpenScreen follow, so index
 * 0 opens the party screen and index 3 the mission. Initiate must run before Visible. Finish
 * detaches the buttons before it deletes the picture.
 */
#include "Code/Ui/XC_SystemUI.h"

#include "Code/Data/XC_DataCommon.h"
#include "Code/RecordModule/XC_RecordModule.h"
#include "Code/SystemModule/XC_SystemModule.h"
#include "Code/Ui/XC_MissionDescribeUI.h"
#include "Code/Ui/XC_PersonStateUI.h"
#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Input/XC_MouseState.h"
#include "GameProgram/Painter/XC_EnvironmentOfRender.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"

namespace {

// A button's animation file and its place. The place is measured from the menu picture, because
// each button becomes a child of it.
struct XS_MenuButtonPlace {
  const char* szAni;
  float fX, fY, fZ;
};

// In member order, relative to the menu picture.
constexpr XS_MenuButtonPlace XD_ButtonPlaces[] = {
    {"WorldMap\\WorldMapIcon01.ant", 4.0f, -45.0f, -10.0f},
    {"WorldMap\\WorldMapIcon02.ant", 61.0f, -84.0f, -10.0f},
    {"WorldMap\\WorldMapIcon03.ant", 5.0f, -9.0f, -10.0f},
    {"WorldMap\\WorldMapIcon04.ant", 74.0f, -2.0f, -10.0f},
};

// The party screen opens on the player's team in its town mode.
constexpr LONG XD_PersonStateTownMode = 0;

}  // namespace

// The pointer array fixes the button order (state, system, record, mission), which matches the
// rows of XD_ButtonPlaces and the cases of OpenScreen.
XC_SystemUI::XC_SystemUI()
    : m_pRA_UIBaseMap(nullptr), m_apButton{&m_ButtonState, &m_ButtonSystem, &m_ButtonRecord, &m_ButtonMission} {}

XC_SystemUI::~XC_SystemUI() { Finish(); }

HRESULT XC_SystemUI::Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender) {
  // Runs Finish first, so a second Initiate deletes the earlier picture before it makes a new one.
  Finish();
  m_pRA_UIBaseMap = new XC_RenderAnimation;
  m_pRA_UIBaseMap->SetEnvironmentOfRender(pEnvironmentOfRender);
  XC_FAILED_REPORT(m_pRA_UIBaseMap->LoadAnimation( "WorldMap\\WorldMapMenu.ant" ));
  m_pRA_UIBaseMap->ResetPlay();
  m_pRA_UIBaseMap->SetCoordinateSystem(CS_Screen);
  m_pRA_UIBaseMap->SetPosition(247.0f, 300.0f, 0.0f);
  // Everything starts hidden; Visible shows the picture and the buttons together.
  m_pRA_UIBaseMap->SetShow(FALSE);
  for (int i = 0; i < XD_ButtonCount; ++i) {
    const XS_MenuButtonPlace& Place = XD_ButtonPlaces[i];
    XC_Button* pButton = m_apButton[i];
    XC_FAILED_REPORT(pButton->Initiate( pEnvironmentOfRender , Place.szAni ));
    pButton->SetPosition(Place.fX, Place.fY, Place.fZ);
    pButton->Hidden();
    // As a child of the picture, the button is placed relative to it and moves with it.
    pButton->SetParent(m_pRA_UIBaseMap);
  }
  return S_OK;
}

HRESULT XC_SystemUI::Finish() {
  // The buttons hang under the picture: they leave it before it goes.
  for (XC_Button* pButton : m_apButton) pButton->SetParent(nullptr);
  delete m_pRA_UIBaseMap;
  m_pRA_UIBaseMap = nullptr;
  return S_OK;
}

HRESULT XC_SystemUI::Visible() {
  if (!XC_ASSERT(m_pRA_UIBaseMap)) return E_FAIL;
  m_pRA_UIBaseMap->SetShow(TRUE);
  for (XC_Button* pButton : m_apButton) pButton->Visible();
  return S_OK;
}

int XC_SystemUI::Update(float fElapsedTime) {
  // Every button gets its mouse update before any is acted on, so a click on the first one does
  // not leave the others unstepped this frame.
  int anAnswer[XD_ButtonCount];
  for (int i = 0; i < XD_ButtonCount; ++i) anAnswer[i] = m_apButton[i]->UpdateMouse(fElapsedTime);
  BOOL bPointed = FALSE;
  for (int i = 0; i < XD_ButtonCount; ++i) {
    // The lowest clicked index wins and makes the answer "used". Pointing only counts from buttons
    // checked before any click.
    if (anAnswer[i] == XD_ButtonClicked) {
      OpenScreen(i);
      return XD_SystemUIUsed;
    }
    bPointed = bPointed || anAnswer[i] == XD_ButtonPointed;
  }
  // Pointed when any button is under the pointer or the pick ray hits the picture itself.
  return bPointed || IsPointerOverBaseMap() ? XD_SystemUIPointed : XD_SystemUINone;
}

void XC_SystemUI::OpenScreen(int nIndex) {
  switch (nIndex) {
    case 0:
      if (XC_ASSERT(g_pPersonStateUI)) XC_FAILED_REPORT(g_pPersonStateUI->Enable( Team_Player , 0 , XD_PersonStateTownMode ));
      break;
    case 1:
      if (XC_ASSERT(g_pSystemModule)) XC_FAILED_REPORT(g_pSystemModule->Enable());
      break;
    case 2:
      if (XC_ASSERT(g_pRecordModule)) XC_FAILED_REPORT(g_pRecordModule->SetData( XD_RecordSave ));
      break;
    // Index 3, and any index past it, opens the mission description.
    default:
      if (XC_ASSERT(g_pMissionDescribeUI)) XC_FAILED_REPORT(g_pMissionDescribeUI->Enable());
      break;
  }
}

BOOL XC_SystemUI::IsPointerOverBaseMap() {
  // A hidden picture, or a missing mouse state, never counts as pointed at.
  if (!m_pRA_UIBaseMap || !m_pRA_UIBaseMap->IsShow() || !g_pMouseStateObj) return FALSE;
  XC_EnvironmentOfRender* pEnvironmentOfRender = m_pRA_UIBaseMap->GetEnvironmentOfRender();
  XC_CameraMan* pScreenCamera = pEnvironmentOfRender ? pEnvironmentOfRender->GetScreenCameraMan() : nullptr;
  if (!pScreenCamera) return FALSE;
  D3DXVECTOR3 vOrigin, vDirection;
  // Turns the pointer's screen position into a ray through the screen camera and tests the picture
  // against it; the hit distance goes unused.
  pScreenCamera->GetPickRay(g_pMouseStateObj->GetX(), g_pMouseStateObj->GetY(), &vOrigin, &vDirection);
  float fDistance = 0.0f;
  return m_pRA_UIBaseMap->Pick(&vOrigin, &vDirection, &fDistance);
}
