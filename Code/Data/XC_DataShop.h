// A town site that sells things or offers a service: its seller, animations, welcome text and
// music.  The plain record serves cook shops and monster shops; the selling shops and the
// consulates derive from it and bind the same six columns before their own.
#pragma once

#include <cstdint>

#include "Code/Data/XC_DataBase.h"
#include "GameProgram/Common/EasyString.h"

class XC_DataShop : public XC_DataBase {
public:
  // Every shop and consulate screen plays its music at this priority.
  static constexpr int32_t MusicPriority = 500;

  XC_DataShop();

  int32_t GetID() const override { return nID; }

  int32_t nID = 0;
  EasyString strSellerName;
  EasyString strSellerAni;
  EasyString strBaseMapAni;
  EasyString strWelcome;
  EasyString strMusic;

protected:
  // Points the record at a derived class's column map; the first record of that class fills it
  // with the shop columns, then its own.
  template <class Register>
  void BindColumns(XC_AccessData& AccessData, Register RegisterOwnColumns) {
    m_pAccessDataObj = &AccessData;
    if (AccessData.GetColumnCount() > 0) return;
    RegisterShopColumns();
    RegisterOwnColumns(AccessData);
  }

private:
  void RegisterShopColumns();
};
