/*
 * Defines the global main record and registers its eleven columns once, in a map shared by every
 * instance. It also splits the accumulated play time into hours, minutes and seconds.
 */
#include "Code/Data/XC_DataMain.h"

#include <algorithm>
#include <cmath>

XC_DataMain* g_pDataMain = nullptr;

XC_DataMain::XC_DataMain() {
  static XC_AccessData s_AccessData;
  m_pAccessDataObj = &s_AccessData;
  // Later instances reuse the filled map, so each column is added only once.
  if (s_AccessData.GetColumnCount() > 0) return;
  s_AccessData.AddLONG(FieldOffset(&nGameLevel), "nGameLevel");
  s_AccessData.AddELONG(FieldOffset(&nCompleteCount), "nCompleteCount");
  s_AccessData.AddLONG(FieldOffset(&nCurProcedureID), "nCurProcedureID");
  s_AccessData.AddEZString(FieldOffset(&strChapter), "strChapter");
  s_AccessData.AddELONG(FieldOffset(&nMoney), "nMoney");
  s_AccessData.AddDouble(FieldOffset(&Playtime), "Playtime");
  s_AccessData.AddLONG(FieldOffset(&nMissionPoints), "nMissionPoints");
  s_AccessData.AddLONG(FieldOffset(&nCurMissionID), "nCurMissionID");
  s_AccessData.AddEZString(FieldOffset(&strMissionReward), "strMissionReward");
  s_AccessData.AddEZString(FieldOffset(&strMissionOrder), "strMissionOrder");
  s_AccessData.AddLongList(FieldOffset(&BranchMissionList), "BranchMissionList");
}

// A time that is no number or below zero shows as 0, one beyond the 32-bit range as its largest
// value: the cut to whole seconds must stay defined.
void XC_DataMain::GetPlaytime(uint32_t* pdwHour, uint32_t* pdwMinute, uint32_t* pdwSecond) const {
  // This is the largest uint32_t, so the cast below never goes out of range.
  constexpr double fLargest = 4294967295.0;
  const double fSeconds = std::isnan(Playtime) || Playtime < 0.0 ? 0.0 : std::min(Playtime, fLargest);
  const uint32_t dwTime = static_cast<uint32_t>(fSeconds);
  if (pdwHour) *pdwHour = dwTime / 3600;
  // The play time 3725.9 gives 3725 whole seconds, that is 1 hour, 2 minutes and 5 seconds; a null
  // out-pointer skips its part.
  if (pdwMinute) *pdwMinute = dwTime / 60 % 60;
  if (pdwSecond) *pdwSecond = dwTime % 60;
}
