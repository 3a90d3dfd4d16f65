/*
 * Reads a title's row through a column map shared by every title, then multiplies its five
 * action-gauge costs by 1000 so they are held in the gauge's own units.
 */
#include "Code/Data/XC_DataTitle.h"

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"

namespace {

// A cost whose product leaves 32 bits is reported and held at the nearest bound.
int32_t ScaleCost(int32_t nCost) {
  // The product is formed in 64 bits so it cannot wrap: 3 becomes 3000, while 2,200,000 gives
  // 2,200,000,000, which is above INT32_MAX and falls to the report below.
  const int64_t nScaled = static_cast<int64_t>(nCost) * 1000;
  if (nScaled >= INT32_MIN && nScaled <= INT32_MAX) return static_cast<int32_t>(nScaled);
  XC_REPORT(Com_FormatString("XC_DataTitle::LoadDate , RAP cost out of range , nCost = %d", nCost));
  return nScaled < 0 ? INT32_MIN : INT32_MAX;
}

}  // namespace

XC_DataTitle::XC_DataTitle(int32_t nThingKind) : XC_DataThing(nThingKind) {
  static XC_AccessData s_AccessData;
  BindColumns(s_AccessData, false, [this](XC_AccessData& Map) {
    Map.AddDouble(FieldOffset(&fHPCoefficient), "fHPCoefficient");
    Map.AddDouble(FieldOffset(&fSPCoefficient), "fSPCoefficient");
    Map.AddLONG(FieldOffset(&nRAPConsumeMove), "nRAPConsumeMove");
    Map.AddLONG(FieldOffset(&nRAPConsumeAttack), "nRAPConsumeAttack");
    Map.AddLONG(FieldOffset(&nRAPConsumeMagic), "nRAPConsumeMagic");
    Map.AddLONG(FieldOffset(&nRAPConsumeEmblem), "nRAPConsumeEmblem");
    Map.AddLONG(FieldOffset(&nRAPConsumeItem), "nRAPConsumeItem");
    Map.AddEZStringList(FieldOffset(&strAbilityList), "strAbilityList");
  });
}

HRESULT XC_DataTitle::LoadDate(CExcelRow* pRow) {
  // The base read fills the columns first, and scaling runs only after it succeeds, so a failed
  // row is returned unscaled.
  XC_FAILED_RETURN(XC_DataThing::LoadDate(pRow));
  for (int32_t* pCost : {&nRAPConsumeMove, &nRAPConsumeAttack, &nRAPConsumeMagic, &nRAPConsumeEmblem, &nRAPConsumeItem})
    *pCost = ScaleCost(*pCost);
  return S_OK;
}
