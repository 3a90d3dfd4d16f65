// A unit of the running battle: the figure of one person record on the floor grid, with the
// statistics of that record.
#pragma once

#include "Code/ControlData/XC_ControlPerson.h"
#include "Platform/Win32/Windows.h"

class XC_GamePerson {
public:
  virtual ~XC_GamePerson() = default;

  // Shows the first battle state of the unit's record on the figure.
  virtual HRESULT UpdatePersonStateFromData() = 0;
  // 0 alive, 1 dead.
  virtual DWORD GetLifeState() = 0;
  XC_ControlPerson* GetControlPerson() { return &m_ControlPerson; }

protected:
  XC_ControlPerson m_ControlPerson;
};
