#include "Code/Data/XC_DataItem.h"

// Binds the item's one skill column into the column map shared by all items, baits and key items.
XC_DataItem::XC_DataItem(int32_t nThingKind) : XC_DataThing(nThingKind) {
  static XC_AccessData s_AccessData;
  BindColumns(s_AccessData, true, [this](XC_AccessData& Map) { Map.AddLONG(FieldOffset(&nSkillID), "nSkillID"); });
}
