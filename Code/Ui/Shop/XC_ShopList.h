// What the buy lists and the sale list of the shops share: the priced row text, the buy rows of a
// shop's stock, the count a purchase may offer, and the purchase itself.
#pragma once

#include <cstdint>
#include <string>

class XC_DataContainerBase;
class XC_DataWarehouseBase;
class XC_DataWarehouseThing;
class XC_ListControl;

// Begins the text of a row that cannot be bought.
constexpr char XD_GreyTag[] = "#Color 0xFFA0A0A0#";

// A list row's text: the label (a thing's name, or an emblem's name and "LV%2d") filled with blanks
// (or cut on a character boundary) to 18 bytes, then "%3d       %6d" of the count and the price.
std::string ShopList_RowText(const char* szLabel, int32_t nCount, int32_t nPrice);
// What a thing of that cost sells for.
inline int32_t ShopList_SalePrice(int32_t nCost) { return nCost / 2; }
// The largest count a purchase may offer: what the gold buys, what the stock holds and what keeps
// the party at 99.  A price of 0 is limited by the stock and the 99 alone.
int32_t ShopList_BuyLimit(int32_t nGold, int32_t nPrice, int32_t nStock, int32_t nOwned);
// The stock's rows: a row is clickable while the party holds fewer than 99 and the gold reaches
// its price; the others begin with szGreyTag.  A container of ID -1 is reported and left out.
void ShopList_FillBuyRows(XC_ListControl* pList, XC_DataWarehouseThing* pStock, XC_DataWarehouseBase* pPlayer,
                          const char* szGreyTag);
// The purchase of nCount of the stock container: the gold paid, the things (new emblems of level
// 1) into the party's warehouse, the stock reduced.  Reads the container before the stock loses it.
void ShopList_Buy(const XC_DataContainerBase* pContainer, int32_t nCount, XC_DataWarehouseThing* pStock,
                  XC_DataWarehouseBase* pPlayer);
// The count dialog for a purchase of the container: "購買 %s ?", the price, the limit.
void ShopList_AskBuyCount(const XC_DataContainerBase* pContainer, XC_DataWarehouseBase* pPlayer);
