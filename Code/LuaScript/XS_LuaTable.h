// The fields of a Lua table built on the game side, ordered by the text of their keys.
#pragma once

#include <map>

#include "Code/LuaScript/XS_LuaValue.h"

class XS_LuaTable {
public:
  struct KeyLess {
    bool operator()(const XS_LuaValue& a, const XS_LuaValue& b) const { return a.m_strText < b.m_strText; }
  };
  typedef std::map<XS_LuaValue, XS_LuaValue, KeyLess> FieldMap;

  // The value under a key of the same text (5 and "5" are one key); a new key starts as nil.
  XS_LuaValue& operator[](const XS_LuaValue& Key) { return m_Fields[Key]; }
  const FieldMap& GetFields() const { return m_Fields; }

private:
  FieldMap m_Fields;
};
