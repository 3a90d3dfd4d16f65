// A game record as scripts see it: every call goes by column name to the record's own access.
// The wrapper never owns the record.
#pragma once

#include "Code/LuaScript/XC_LuaType.h"

class XC_DataBase;

class XC_LuaType_AccessData : public XC_LuaType {
public:
  bool SetString(XC_String Name, XC_String Value) override;
  XC_String GetString(XC_String Name) override;
  bool SetLong(XC_String Name, LONG lValue) override;
  LONG GetLong(XC_String Name) override;
  bool SetFloat(XC_String Name, float fValue) override;
  float GetFloat(XC_String Name) override;
  XC_String DoCommand(XC_String Command) override;

  virtual HRESULT SetDataObj(XC_DataBase* pDataObj);

private:
  XC_DataBase* m_pDataObj = nullptr;
};
