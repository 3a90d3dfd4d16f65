// The keyword table of an enumerated column: keyword to code and back.  The table is shared by
// the accessors that use it and deleted by the last of them.
#pragma once

#include <cstdint>
#include <map>

#include "GameProgram/Common/EasyString.h"
#include "GameProgram/Common/XC_String.h"
#include "Platform/Win32/Windows.h"

class EnumItem {
public:
  EnumItem() = default;
  EnumItem(const EnumItem&) = delete;
  EnumItem& operator=(const EnumItem&) = delete;

  // A keyword added again takes the new code.
  void AddItem(const char* szName, int32_t nID);
  HRESULT GetID(const char* szName, int32_t& nID) const;
  // The first keyword in keyword order whose code is nID; strName is left as it was on failure.
  HRESULT GetName(int32_t nID, XC_String& strName) const;

  void AddUser() { ++m_nUseCount; }
  // The count left after this user has gone.
  int32_t RemoveUser() { return --m_nUseCount; }
  int32_t GetUseCount() const { return m_nUseCount; }

private:
  std::map<EasyString, int32_t> m_ItemMap;
  int32_t m_nUseCount = 0;
};
