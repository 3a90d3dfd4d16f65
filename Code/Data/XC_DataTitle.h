// A title (thing kind 8): coefficients, action-gauge costs and ability lines.  Titles are neither
// bought nor sold, so the file has no price column, and they are loaded only: the costs are held
// multiplied by 1000.
#pragma once

#include <cstdint>

#include "Code/Data/XC_AccessEZStringList.h"
#include "Code/Data/XC_DataThing.h"

class XC_DataTitle : public XC_DataThing {
 public:
  explicit XC_DataTitle(int32_t nThingKind);

  // Reads the columns, then scales the gauge costs from thousandths to the gauge's own scale.
  HRESULT LoadDate(CExcelRow* pRow) override;

  double fHPCoefficient = 0.0;
  double fSPCoefficient = 0.0;
  int32_t nRAPConsumeMove = 0;
  int32_t nRAPConsumeAttack = 0;
  int32_t nRAPConsumeMagic = 0;
  int32_t nRAPConsumeEmblem = 0;
  int32_t nRAPConsumeItem = 0;
  XC_EZStringList strAbilityList;
};
