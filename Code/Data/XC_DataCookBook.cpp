/*
 * Binds the cook book's product ID and ingredient-list columns into the static column map shared
 * by all cook books.
 */
#include "Code/Data/XC_DataCookBook.h"

XC_DataCookBook::XC_DataCookBook(int32_t nThingKind) : XC_DataThing(nThingKind) {
  static XC_AccessData s_AccessData;
  BindColumns(s_AccessData, true, [this](XC_AccessData& Map) {
    Map.AddLONG(FieldOffset(&nProductID), "nProductID");
    Map.AddIdArgList(FieldOffset(&RequireFoods), "RequireFoods");
  });
}
