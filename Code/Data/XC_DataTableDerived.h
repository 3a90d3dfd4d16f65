// The table of records of one class T.
#pragma once

#include "Code/Data/XC_DataTable.h"

// The typed getters use static_cast and rely on every record being a T, as CreateData makes them;
// a null from the base getters comes back as null.
template <class T>
class XC_DataTableDerived : public XC_DataTable {
public:
  XC_DataBase* CreateData() override { return new T; }

  T* GetDataT(int32_t nIndex) const { return static_cast<T*>(GetData(nIndex)); }
  T* GetDataUseIDT(int32_t nDataID) { return static_cast<T*>(GetDataUseID(nDataID)); }
  T* FindDataUseIDT(int32_t nDataID) { return static_cast<T*>(FindDataUseID(nDataID)); }
};
