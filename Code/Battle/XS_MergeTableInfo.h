// A request to combine floor tables cell by cell (XC_SceneTableManager::MergeTable): a compare of
// two selected values decides whether the success or the failure merge is applied to the target.
// The fields keep this order; the five tables are pointers, the rest 32-bit selector codes.
#pragma once

#include "Platform/Win32/Windows.h"

struct XS_MergeTableInfo {
  LONG* plTableTarget = nullptr;
  LONG* plTable1 = nullptr;
  LONG* plTable2 = nullptr;
  LONG* plTable3 = nullptr;
  LONG* plTable4 = nullptr;
  LONG lValue1 = 0;
  LONG lValue2 = 0;
  LONG lValue3 = 0;
  LONG lValue4 = 0;
  // Values: 0 zero, 1-4 plTable1-4 at the cell, 5-8 lValue1-4.
  DWORD dwCompareValue1 = 0;
  DWORD dwCompareValue2 = 0;
  // 1 never, 2 <, 3 ==, 4 <=, 5 >, 6 !=, 7 >=, 8 always.
  DWORD dwCompareType = 1;
  DWORD dwSuccessValue1 = 0;
  DWORD dwSuccessValue2 = 0;
  // 0 keep, 1 zero, 2 add one, 3 take one, 4 first value, 5 second value, 6 their sum.
  DWORD dwSuccessMergeType = 0;
  DWORD dwFailValue1 = 0;
  DWORD dwFailValue2 = 0;
  DWORD dwFailMergeType = 0;
};
