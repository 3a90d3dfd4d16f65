// The units of the running battle, keyed by person id.
#pragma once

#include <cstdint>

#include "Platform/Win32/Windows.h"

class XC_DataPerson;
class XC_GamePerson;

class XC_GamePersonManager {
public:
  virtual ~XC_GamePersonManager() = default;

  // Marks the record as in battle and brings its unit onto the field.
  virtual HRESULT AddPersonFromPersonData(XC_DataPerson* pPersonData) = 0;
  // The unit of a person id, or null.
  virtual XC_GamePerson* GetPerson(int32_t nPersonID) = 0;
};

// The registry of the running battle; null while no battle runs.
extern XC_GamePersonManager* g_pPersonManager;
