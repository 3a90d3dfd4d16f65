// One battle state of "state.csv" (poison, sleep, a power-up ...): its type bit, its exclusion
// group and rank, its icon, texts, script and the ability lines it applies.
#pragma once

#include <cstdint>

#include "Code/Data/XC_AccessEZStringList.h"
#include "Code/Data/XC_DataBase.h"
#include "GameProgram/Common/EasyString.h"

class XC_DataState : public XC_DataBase {
 public:
  XC_DataState();

  int32_t GetID() const override { return nID; }

  int32_t nID = 0;
  // One single state bit, written as its keyword.
  DWORD StateType = 0;
  // A person carries at most one state of a group; a new one replaces it only with a greater rank.
  int32_t nGroupID = 0;
  int32_t nPreference = 0;
  int32_t nIconID = 0;
  // Bound as a whole number; nothing reads it.
  int32_t strName = 0;
  EasyString strExplain;
  EasyString strScript;
  XC_EZStringList strAbilityList;

 private:
  void RegisterColumns();
};
