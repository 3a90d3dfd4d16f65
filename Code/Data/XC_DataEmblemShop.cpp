/*
 * Binds the red, green and blue stock columns into a column map shared by all emblem shops.
 */
#include "Code/Data/XC_DataEmblemShop.h"

XC_DataEmblemShop::XC_DataEmblemShop() {
  static XC_AccessData s_AccessData;
  BindColumns(s_AccessData, [this](XC_AccessData& Map) {
    Map.AddIdArgList(FieldOffset(&EmblemReds), "EmblemReds");
    Map.AddIdArgList(FieldOffset(&EmblemGreens), "EmblemGreens");
    Map.AddIdArgList(FieldOffset(&EmblemBlues), "EmblemBlues");
  });
}
