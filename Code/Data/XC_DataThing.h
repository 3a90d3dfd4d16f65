// Everything the party can own shares this head: kind, ID, name, two explanations and price.  The
// derived record classes each bind the whole column list, head included, in a column map of their
// own.  ID -1 is the empty entry of a kind.
#pragma once

#include <cstdint>

#include "Code/Data/XC_DataBase.h"
#include "GameProgram/Common/EasyString.h"

class XC_DataThing : public XC_DataBase {
 public:
  explicit XC_DataThing(int32_t nThingKind) : m_nThingKind(nThingKind) {}

  int32_t GetID() const override { return nID; }
  // The kind of the table that made the record.
  int32_t GetThingKind() const { return m_nThingKind; }

  int32_t nID = 0;
  EasyString strName;
  EasyString strExplain;
  EasyString strExplainEx;
  // Shops sell at this price and buy back at half of it.
  int32_t nCost = 0;

 protected:
  // Points the record at its class's column map; the first record of the class fills it with the
  // head columns (titles have no price column) and then its own.
  template <class Register>
  void BindColumns(XC_AccessData& AccessData, bool bWithCost, Register RegisterOwnColumns) {
    m_pAccessDataObj = &AccessData;
    if (AccessData.GetColumnCount() > 0) return;
    RegisterHead(bWithCost);
    RegisterOwnColumns(AccessData);
  }

 private:
  void RegisterHead(bool bWithCost);

  int32_t m_nThingKind;
};
