// The base of every game object that scripts see as a "My.LuaType" userdata.  Every call from a
// script is a virtual call; the base answers as an object that knows nothing.
#pragma once

#include "GameProgram/Common/XC_String.h"
#include "Platform/Win32/Windows.h"

class XC_LuaType {
public:
  virtual ~XC_LuaType() = default;

  virtual bool SetString(XC_String Name, XC_String Value);
  virtual XC_String GetString(XC_String Name);
  virtual bool SetLong(XC_String Name, LONG lValue);
  virtual LONG GetLong(XC_String Name);
  virtual bool SetFloat(XC_String Name, float fValue);
  virtual float GetFloat(XC_String Name);
  virtual bool GetMemberObj(XC_String Name, XC_String SecondName);
  virtual XC_String DoCommand(XC_String Command);
};
