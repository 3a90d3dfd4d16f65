/*
 * A module that, when pushed, builds a message box with the current mission's name and order text,
 * or a fixed text when there is no mission. It pops itself on the first game-key change or
 * mouse-button press. After a mission is shown, input is ignored for a short wait. BuildBox
 * creates the box picture and text, and OnPop deletes them. BuildBox calls OnPop first, so pushing
 * the module again replaces the box instead of adding a second one.
 */
#include "Code/Ui/XC_MissionDescribeUI.h"

#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataMissionManager.h"
#include "Code/XD_PlainColors.h"
#include "Code/XF_GameKeyboard.h"
#include "GameProgram/Input/XC_MouseState.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"

XC_MissionDescribeUI* g_pMissionDescribeUI = nullptr;

const char* const XD_NoMissionText = "沒有任務";

namespace {

// Seconds of ignored input after a mission is shown.
constexpr float XD_MissionWaitTime = 0.2f;

constexpr float XD_BoxZ = 0.0f;
constexpr float XD_MissionTextZ = -10.0f;

}  // namespace

// Delegates with no starting wait.
XC_MissionDescribeUI::XC_MissionDescribeUI() : XC_MissionDescribeUI(0.0f) {}

XC_MissionDescribeUI::XC_MissionDescribeUI(float fWaitTime)
    : m_pRA_BaseMap(nullptr), m_pRS_Message(nullptr), m_fWaitTime(fWaitTime) {
  SetSeeThrough(TRUE);
}

HRESULT XC_MissionDescribeUI::Initiate(XC_ModuleManager* pModuleManager) { return SetModuleManager(pModuleManager); }

HRESULT XC_MissionDescribeUI::Finish() { return OnPop(); }

XC_DataMission* XC_MissionDescribeUI::CurrentMission() {
  // A missing global or a mission ID of -1 leads to the no-mission text.
  if (!g_pDataMain || g_pDataMain->nCurMissionID == -1 || !g_pDataMissionManager) return nullptr;
  return g_pDataMissionManager->GetMissionUseID(g_pDataMain->nCurMissionID);
}

HRESULT XC_MissionDescribeUI::OnPush() {
  const XC_DataMission* pMission = CurrentMission();
  // Content texts of any length: joined, never formatted into a bounded buffer.
  std::string strText = XD_NoMissionText;
  // The name comes from the mission record; the order text comes from g_pDataMain.
  if (pMission) {
    strText = std::string("任務名稱：\n  ") + pMission->strName.GetString() + "\n\n" + "任務提示：\n  " +
              g_pDataMain->strMissionOrder.GetString();
  }
  // Built once and reused on every push.
  static const XS_BoxLook s_Look = {"UI\\BaseMessage.ant", -140.0f, 85.0f, 1, FALSE, 252.0f, -125.0f, 50.0f};
  BuildBox(s_Look, strText, pMission != nullptr);
  return S_OK;
}

void XC_MissionDescribeUI::BuildBox(const XS_BoxLook& Look, const std::string& strText, BOOL bMission) {
  OnPop();
  m_pRA_BaseMap = new XC_RenderAnimation;
  m_pRA_BaseMap->SetEnvironmentOfRender(GetEnvironmentOfRender());
  XC_FAILED_REPORT(m_pRA_BaseMap->LoadAnimation( Look.szBaseMapAni ));
  m_pRA_BaseMap->SetCoordinateSystem(CS_Screen);
  m_pRA_BaseMap->SetPosition(Look.fBaseMapX, Look.fBaseMapY, XD_BoxZ);
  m_pRA_BaseMap->SetShow(TRUE);
  m_pRS_Message = new XC_RenderString(Look.dwFontSize);
  m_pRS_Message->SetEnvironmentOfRender(GetEnvironmentOfRender());
  m_pRS_Message->SetRenderFontFrame(Look.bFontFrame);
  m_pRS_Message->SetAutoLineFeed(TRUE);
  m_pRS_Message->SetLineMaxLength(Look.fLineLength);
  m_pRS_Message->SetCoordinateSystem(CS_Screen);
  m_pRS_Message->SetPosition(Look.fTextX, Look.fTextY, XD_MissionTextZ);
  m_pRS_Message->SetShow(TRUE);
  XC_FAILED_REPORT(m_pRS_Message->SetString( strText.c_str() , XD_Black ));
  // Only a real mission sets the wait. The no-mission text can be closed at once, unless a wait
  // was given to the constructor.
  if (bMission) m_fWaitTime = XD_MissionWaitTime;
}

HRESULT XC_MissionDescribeUI::OnPop() {
  delete m_pRA_BaseMap;
  m_pRA_BaseMap = nullptr;
  delete m_pRS_Message;
  m_pRS_Message = nullptr;
  return S_OK;
}

void XC_MissionDescribeUI::Update(float fElapsedTime) {
  // The frame that brings the wait to zero or below still returns, so input is read from the next
  // frame. A wait of 0.2 at 0.016 seconds a frame lasts 13 frames.
  if (m_fWaitTime > 0.0f) {
    m_fWaitTime -= fElapsedTime;
    return;
  }
  const BOOL bKey = XF_IsAnyGameKeyChanged();
  // Either mouse button counts. A missing mouse object counts as no click.
  const BOOL bClick = g_pMouseStateObj && (g_pMouseStateObj->IsRButtonPressed() || g_pMouseStateObj->IsLButtonPressed());
  if (bKey || bClick) XC_FAILED_REPORT(PopModule());
}
