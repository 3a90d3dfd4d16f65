#include "Code/Data/XC_DataItemShop.h"

// Binds the shop's single stock column, Items, into the shared column map.
XC_DataItemShop::XC_DataItemShop() {
  static XC_AccessData s_AccessData;
  BindColumns(s_AccessData, [this](XC_AccessData& Map) {
    Map.AddIdArgList(FieldOffset(&Items), "Items");
  });
}
