// One game record: its fields are bound to table columns through its class's shared column map.
#pragma once

#include <cstdint>

#include "Code/Data/XC_AccessData.h"
#include "GameProgram/Common/XC_String.h"
#include "Platform/Win32/Windows.h"

class CExcelRow;

class XC_DataBase {
public:
  XC_DataBase() = default;
  XC_DataBase(const XC_DataBase&) = default;
  XC_DataBase& operator=(const XC_DataBase&) = default;
  virtual ~XC_DataBase() = default;

  // 0 unless the record has an ID column.
  virtual int32_t GetID() const { return 0; }
  virtual XC_AccessData* GetAccessData() const { return m_pAccessDataObj; }
  virtual HRESULT SetVariable(const char* szColumn, const char* szValue);
  virtual HRESULT GetVariable(const char* szColumn, XC_String& strVar) const;
  // Cell i goes to column i; a column that fails to read does not stop the others.
  virtual HRESULT LoadDate(CExcelRow* pRow);
  virtual HRESULT SaveDate(CExcelRow* pRow) const;
  // A script command addressed to the record; the base answers "nil".
  virtual XC_String DoCommand(const XC_String& strScript);

protected:
  // The byte position of a field of this record, as the column map's adders take it.
  int32_t FieldOffset(const void* pField) const {
    return static_cast<int32_t>(static_cast<const char*>(pField) - reinterpret_cast<const char*>(this));
  }

  XC_AccessData* m_pAccessDataObj = nullptr;
};
