/*
 * Keeps each Lua value in every form at once: each setter fills the type tag, a text form, a
 * number and a truth value together, and drops any table, so a reader can take whichever field it
 * needs without converting. Copying duplicates a nested table deeply, field by field, so two
 * values never share one.
 */
#include "Code/LuaScript/XS_LuaValue.h"

#include <cstdio>
#include <cstdlib>

#include "Code/LuaScript/XS_LuaTable.h"

namespace {

// Up to twelve significant digits with no trailing zeros: 3 gives "3" and 0.1 gives "0.1", so the
// text of a whole number matches a string key of the same digits in XS_LuaTable.
XC_String NumberText(double fNumber) {
  char szText[32];
  std::snprintf(szText, sizeof(szText), "%.12g", fNumber);
  return szText;
}

}  // namespace

XS_LuaValue::XS_LuaValue() { Clear(); }

XS_LuaValue::XS_LuaValue(double fNumber) { SetNumber(fNumber); }

XS_LuaValue::XS_LuaValue(int nNumber) { SetNumber(nNumber); }

XS_LuaValue::XS_LuaValue(const char* szText) { SetString(szText ? szText : ""); }

XS_LuaValue::XS_LuaValue(const std::string& strText) { SetString(strText); }

// Builds on the assignment, which writes every field, so none is read before it is set.
XS_LuaValue::XS_LuaValue(const XS_LuaValue& other) { *this = other; }

XS_LuaValue& XS_LuaValue::operator=(const XS_LuaValue& other) {
  if (this == &other) return *this;
  m_dwType = other.m_dwType;
  m_strText = other.m_strText;
  m_fNumber = other.m_fNumber;
  m_bBoolean = other.m_bBoolean;
  // Deep copy: the new table is built before reset releases the old one.
  m_pTable.reset(other.m_pTable ? new XS_LuaTable(*other.m_pTable) : nullptr);
  return *this;
}

XS_LuaValue::~XS_LuaValue() = default;

void XS_LuaValue::Clear() {
  m_dwType = TypeNil;
  m_strText = "(null)";
  m_fNumber = 0;
  m_bBoolean = false;
  m_pTable.reset();
}

void XS_LuaValue::SetNumber(double fNumber) {
  m_dwType = TypeNumber;
  m_strText = NumberText(fNumber);
  m_fNumber = fNumber;
  // Numbers count as true, 0 included, as in Lua.
  m_bBoolean = true;
  m_pTable.reset();
}

void XS_LuaValue::SetString(const std::string& strText) {
  m_dwType = TypeString;
  m_strText = strText;
  // Text that does not start with a number reads as 0: "abc" gives 0 and "12x" gives 12.
  m_fNumber = std::strtod(m_strText.c_str(), nullptr);
  m_bBoolean = true;
  m_pTable.reset();
}

void XS_LuaValue::SetBoolean(bool bValue) {
  m_dwType = TypeBoolean;
  m_strText = bValue ? "true" : "false";
  m_fNumber = 0;
  m_bBoolean = bValue;
  m_pTable.reset();
}

void XS_LuaValue::SetTable(const XS_LuaTable& Table) {
  // Copied first: the table may be one held inside this value.
  std::unique_ptr<XS_LuaTable> pCopy(new XS_LuaTable(Table));
  m_dwType = TypeTable;
  m_strText = "(table)";
  m_fNumber = 0;
  m_bBoolean = true;
  m_pTable = std::move(pCopy);
}

const XS_LuaTable& XS_LuaValue::GetTable() const {
  // One shared empty table answers for every value that holds none of its own.
  static const XS_LuaTable EmptyTable;
  return m_pTable ? *m_pTable : EmptyTable;
}
