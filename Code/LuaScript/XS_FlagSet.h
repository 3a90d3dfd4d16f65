// One set of script flags: values under flag numbers, kept in ascending order of the numbers.
#pragma once

#include <map>

#include "Platform/Win32/Windows.h"

class XS_FlagSet {
public:
  typedef std::map<LONG, LONG> FlagMap;

  // A flag never set is created with the value 0 on its first reading.
  LONG GetIndex(LONG lFlag);
  void SetIndex(LONG lFlag, LONG lValue);
  void Clear();
  const FlagMap& GetFlags() const { return m_Flags; }

private:
  FlagMap m_Flags;
};
