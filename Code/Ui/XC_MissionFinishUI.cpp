/*
 * Builds the result box's text and hands it, with a fixed look, to the shared BuildBox. With a
 * current mission, the text is the success line, the mission's name and the reward from the main
 * data; otherwise it is the shared no-mission text.
 */
#include "Code/Ui/XC_MissionFinishUI.h"

#include <string>

#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataMission.h"

XC_MissionFinishUI* g_pMissionFinishUI = nullptr;

namespace {

// The result box waits from its first opening on, mission or not.
constexpr float XD_FirstWaitTime = 0.2f;

}  // namespace

XC_MissionFinishUI::XC_MissionFinishUI() : XC_MissionDescribeUI(XD_FirstWaitTime) {}

HRESULT XC_MissionFinishUI::OnPush() {
  const XC_DataMission* pMission = CurrentMission();
  std::string strText = XD_NoMissionText;
  if (pMission) {
    strText = std::string("任務成功\n\n") + "任務名稱：\n  " + pMission->strName.GetString() + "\n\n" + "任務報酬：\n  " +
              g_pDataMain->strMissionReward.GetString();
  }
  static const XS_BoxLook s_Look = {"WorldMap\\MissionBG.ant", 0.0f, 0.0f, 2, TRUE, 335.0f, -174.0f, 100.0f};
  // The mission flag is true only when the mission record was found.
  BuildBox(s_Look, strText, pMission != nullptr);
  return S_OK;
}
