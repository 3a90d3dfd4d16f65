/*
 * Passes each script access on to the wrapped record by column name. When a look-up was set, the
 * record is found again through it before every use. Numbers are formatted to text and parsed
 * back, so the text calls are the only way values reach the record.
 */
#include "Code/LuaScript/XC_LuaType_AccessData.h"

#include <utility>

#include "Code/Data/XC_DataBase.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"

HRESULT XC_LuaType_AccessData::SetDataObj(XC_DataBase* pDataObj) {
  if (!XC_ASSERT(pDataObj)) return E_FAIL;
  m_pDataObj = pDataObj;
  return S_OK;
}

HRESULT XC_LuaType_AccessData::SetRecordFinder(XF_FindRecord FindRecord) {
  if (!XC_ASSERT(FindRecord)) return E_FAIL;
  m_FindRecord = std::move(FindRecord);
  return S_OK;
}

bool XC_LuaType_AccessData::FindDataObj() {
  if (m_FindRecord) {
    // Once a look-up exists it overwrites the stored pointer on every call, so a record given
    // earlier through SetDataObj is replaced by whatever the look-up finds.
    m_pDataObj = m_FindRecord();
    if (m_pDataObj == nullptr) XC_REPORT("XC_LuaType_AccessData , the record of this object is gone");
  }
  return m_pDataObj != nullptr;
}

// The script learns whether the record took the value.
bool XC_LuaType_AccessData::SetString(XC_String Name, XC_String Value) {
  if (!FindDataObj()) return false;
  return SUCCEEDED(m_pDataObj->SetVariable(Name.c_str(), Value.c_str()));
}

XC_String XC_LuaType_AccessData::GetString(XC_String Name) {
  // Without a record the script reads the text "error", and GetLong and GetFloat parse that same
  // text as their number.
  if (!FindDataObj()) return "error";
  XC_String strTemp;
  XC_FAILED_REPORT(m_pDataObj->GetVariable( Name.c_str() , strTemp ));
  return strTemp;
}

// The numbers go through the text access, so a subclass that changes one changes both.
bool XC_LuaType_AccessData::SetLong(XC_String Name, LONG lValue) { return SetString(Name, Com_FormatString("%d", lValue)); }

LONG XC_LuaType_AccessData::GetLong(XC_String Name) { return Com_StringToInt(GetString(Name).c_str()); }

bool XC_LuaType_AccessData::SetFloat(XC_String Name, float fValue) {
  return SetString(Name, Com_FormatString("%f", static_cast<double>(fValue)));
}

float XC_LuaType_AccessData::GetFloat(XC_String Name) { return Com_StringToFloat(GetString(Name).c_str()); }

XC_String XC_LuaType_AccessData::DoCommand(XC_String Command) {
  if (!FindDataObj()) return "error";
  return m_pDataObj->DoCommand(Command);
}
