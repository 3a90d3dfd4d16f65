// A game record as scripts see it: every call goes by column name to the record's own access.
// The wrapper never owns the record.  A record of a table (a person, a place, a shop) can go while
// a script still holds the wrapper (a release, a fusion, a battle's end, a loaded game): such a
// wrapper keeps the look-up by the record's ids instead of the record, runs it at each use, and
// answers as a wrapper without a record, reported, once the record is gone.
#pragma once

#include <functional>

#include "Code/LuaScript/XC_LuaType.h"

class XC_DataBase;

class XC_LuaType_AccessData : public XC_LuaType {
public:
  // The record of the wrapper's ids now, or null when there is none.
  using XF_FindRecord = std::function<XC_DataBase*()>;

  bool SetString(XC_String Name, XC_String Value) override;
  XC_String GetString(XC_String Name) override;
  bool SetLong(XC_String Name, LONG lValue) override;
  LONG GetLong(XC_String Name) override;
  bool SetFloat(XC_String Name, float fValue) override;
  float GetFloat(XC_String Name) override;
  XC_String DoCommand(XC_String Command) override;

  // A record that lives as long as the scripts (the game's own records).
  virtual HRESULT SetDataObj(XC_DataBase* pDataObj);
  // A record of a table, looked up at each use.
  virtual HRESULT SetRecordFinder(XF_FindRecord FindRecord);

private:
  // With a look-up, the record is found again here before each use; false when there is none.
  bool FindDataObj();

  XC_DataBase* m_pDataObj = nullptr;
  XF_FindRecord m_FindRecord;
};
