// A value handed from the game to Lua: nil, a string, a number, a boolean or a table of values.
#pragma once

#include <memory>
#include <string>

#include "GameProgram/Common/XC_String.h"
#include "Platform/Win32/Windows.h"

class XS_LuaTable;

struct XS_LuaValue {
  enum : DWORD { TypeNil = 0, TypeString = 1, TypeNumber = 2, TypeBoolean = 3, TypeTable = 100 };

  XS_LuaValue();
  XS_LuaValue(double fNumber);
  XS_LuaValue(int nNumber);
  XS_LuaValue(const char* szText);
  XS_LuaValue(const std::string& strText);
  XS_LuaValue(const XS_LuaValue& other);
  XS_LuaValue& operator=(const XS_LuaValue& other);
  ~XS_LuaValue();

  void Clear();
  void SetNumber(double fNumber);
  void SetString(const std::string& strText);
  void SetBoolean(bool bValue);
  void SetTable(const XS_LuaTable& Table);
  // The fields of a table value; an empty table for every other value.
  const XS_LuaTable& GetTable() const;

  DWORD m_dwType;
  XC_String m_strText;
  double m_fNumber;
  bool m_bBoolean;

private:
  // Held apart because a table holds values; null stands for an empty table.
  std::unique_ptr<XS_LuaTable> m_pTable;
};
