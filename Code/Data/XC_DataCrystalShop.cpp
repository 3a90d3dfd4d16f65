/*
 * Binds the red and blue stock columns into a column map shared by all crystal shops.
 */
#include "Code/Data/XC_DataCrystalShop.h"

XC_DataCrystalShop::XC_DataCrystalShop() {
  static XC_AccessData s_AccessData;
  BindColumns(s_AccessData, [this](XC_AccessData& Map) {
    Map.AddIdArgList(FieldOffset(&CrystalReds), "CrystalReds");
    Map.AddIdArgList(FieldOffset(&CrystalBlues), "CrystalBlues");
  });
}
