/*
 * Binds the battle record's fields to named columns once and resets them when the "Restore"
 * command arrives.
 */
#include "Code/Data/XC_DataBattleProcedure.h"

XC_DataBattleProcedure* g_pDataBattleProcedure = nullptr;

XC_DataBattleProcedure::XC_DataBattleProcedure() {
  // One column map is shared by every instance: the first construction adds the columns, and later
  // ones find columns already there and stop.
  static XC_AccessData s_AccessData;
  m_pAccessDataObj = &s_AccessData;
  if (s_AccessData.GetColumnCount() > 0) return;
  s_AccessData.AddEZString(FieldOffset(&strFightScript), "strFightScript");
  s_AccessData.AddEZString(FieldOffset(&strSceneFile), "strSceneFile");
  s_AccessData.AddEZString(FieldOffset(&strMusicFile), "strMusicFile");
  s_AccessData.AddEZString(FieldOffset(&strWinCondition), "strWinCondition");
  s_AccessData.AddEZString(FieldOffset(&strLoseCondition), "strLoseCondition");
  s_AccessData.AddEZString(FieldOffset(&strPart), "strPart");
  s_AccessData.AddLONG(FieldOffset(&nRound), "nRound");
  // StartingPoint is a list column, so its cell may hold "1;2;" or a range.
  s_AccessData.AddLongList(FieldOffset(&StartingPoint), "StartingPoint");
  s_AccessData.AddLONG(FieldOffset(&nCurPersonID), "nCurPersonID");
}

HRESULT XC_DataBattleProcedure::Restore() {
  // All six texts are emptied through one loop over their addresses.
  for (EasyString* pText : {&strFightScript, &strSceneFile, &strMusicFile, &strWinCondition, &strLoseCondition, &strPart})
    *pText = "";
  nRound = 0;
  StartingPoint.clear();
  nCurPersonID = -1;
  return S_OK;
}

XC_String XC_DataBattleProcedure::DoCommand(const XC_String& strScript) {
  if (strScript == "Restore") Restore();
  return "";
}
