// Floor tables of the battle grid: one signed value per cell, negative for a cell not marked.  The
// manager hands out 25 scratch tables in rotation (a table stays valid for 24 further requests;
// NewTable copies one for longer keeping) and builds the tables that movement, targeting and the
// enemy AI reason with: where units stand, zones of control, move power, distances, strength,
// scope shapes and merges of tables.  Builders that cannot work report it and give null.
#pragma once

#include <cstdint>
#include <vector>

#include "Code/Battle/XS_MergeTableInfo.h"
#include "Platform/Win32/Windows.h"

class XC_Floorer;
class XC_GamePerson;

// Life state filters of the unit tables.
enum : DWORD {
  LSF_Live = 0,
  LSF_Die = 1,
  LSF_Ignore = 2,
};

class XC_SceneTableManager {
public:
  static constexpr DWORD XD_TempTableCount = 25;
  // The enemy distance of a cell no hostile unit can be measured from, and the strength base.
  static constexpr LONG XD_FarDistance = 1000;

  XC_SceneTableManager() = default;
  XC_SceneTableManager(const XC_SceneTableManager&) = delete;
  XC_SceneTableManager& operator=(const XC_SceneTableManager&) = delete;
  virtual ~XC_SceneTableManager();

  virtual DWORD GetFloorCount();
  virtual DWORD GetFloorWidth();
  virtual DWORD GetFloorLength();
  virtual DWORD GetMaxDistance();
  virtual LONG GetFloorIndex(LONG lX, LONG lZ);
  virtual DWORD GetFloorX(LONG lFloorIndex);
  virtual DWORD GetFloorZ(LONG lFloorIndex);
  virtual LONG GetDistance(LONG lFloorIndexA, LONG lFloorIndexB);
  // The diamond of Manhattan radius lRange around the cell: each cell its distance, or with
  // bDistance 0 the range less the distance.
  virtual LONG* GetTable_Distance(LONG lFloorIndex, LONG lRange, BOOL bDistance);

  // Takes the grid of the unit registry.
  HRESULT Init();
  HRESULT Fini();
  // The next scratch table, every cell lValue; null before Init.
  LONG* GetTempTable(LONG lValue);
  // A copy the caller frees with delete[].
  LONG* NewTable(const LONG* plSource);
  // The person id of the unit on each occupied cell.
  LONG* GetTable_Person();
  LONG* GetTable_CampPerson(DWORD dwCamp, BOOL bSameCamp, DWORD dwLifeState);
  LONG* GetTable_AlliedPerson(DWORD dwCamp, DWORD dwLifeState);
  LONG* GetTable_HostilePerson(DWORD dwCamp, DWORD dwLifeState);
  // 1 on every cell beside a living hostile unit.
  LONG* GetTable_ZOC(DWORD dwCamp);
  // The move points spent to reach each cell: walking (type 0) or free (types 1 to 3).
  LONG* GetTable_MovePower(LONG lFloorIndex, LONG lMovePower, LONG lJumpUp, LONG lJumpDown, LONG lSize, DWORD dwCamp,
                           DWORD dwMoveType, BOOL bReverse, BOOL bIgnoreUnits, BOOL bNoZOC);
  // A negative move power takes the unit's own.
  LONG* GetTable_PersonMovePower(XC_GamePerson* pPersonObj, LONG lMovePower);
  // The cells where the unit may end a move, each with its cost.
  LONG* GetTable_MoveScope(XC_GamePerson* pPersonObj, LONG lMovePower);
  // A trace of the table to the debugger output, while a debugger listens.
  void DumpTable(const LONG* plTable);

  // Allocated tables the caller frees with delete[].
  LONG* GetTable_EnemyDistance(DWORD dwCamp);
  LONG* GetTable_ForcesStrength(DWORD dwCamp, BOOL bSameCamp);
  LONG* GetTable_ScopeDirection(LONG lFloorIndex, DWORD dwScopeShape, DWORD dwDirection, LONG lDistanceNear,
                                LONG lDistanceFar, float fHeightHigh, float fHeightLow, LONG lSize);
  // The cells a scope covers around the unit's block, each its distance from the block.
  LONG* GetTable_Scope(LONG lFloorIndex, BOOL bAllAround, BOOL bNorth, BOOL bEast, BOOL bSouth, BOOL bWest,
                       LONG lDistanceNear, LONG lDistanceFar, float fHeightHigh, float fHeightLow, LONG lSize);
  HRESULT MergeTable(XS_MergeTableInfo* psMergeTableInfo);

private:
  using ValueOp = LONG (XC_SceneTableManager::*)(DWORD dwFloor);
  using CompareOp = bool (*)(LONG lFirst, LONG lSecond);
  using MergeOp = void (*)(LONG& lTarget, LONG lFirst, LONG lSecond);

  LONG* MovePower_Walk(LONG lFloorIndex, LONG lMovePower, LONG lJumpUp, LONG lJumpDown, LONG lSize, DWORD dwCamp,
                       BOOL bReverse, BOOL bIgnoreUnits, BOOL bNoZOC);
  LONG* MovePower_Free(LONG lFloorIndex, LONG lMovePower);
  // One step of the walking wave from a cell of the front; false when the cell is to wait.
  bool SpreadFrom(LONG lSource, LONG lStep, LONG* plTable, const LONG* plTableZOC, const LONG* plTableHostile,
                  LONG lJumpUp, LONG lJumpDown, LONG lSize, BOOL bReverse);
  // Whether the size x size block at the cell lies on the grid, clear of the table's marks.
  bool IsBlockClear(LONG lFloorIndex, LONG lSize, const LONG* plTableBlocked);
  // Marks each cell of the units that pass the filter with their person id.
  template <class Filter>
  LONG* UnitTable(Filter PassFilter);
  // Sums or minimums of per-unit distance tables, as an allocated table.
  LONG* UnitDistanceMerge(LONG* plTableUnits, BOOL bDistance, DWORD dwCompareType, DWORD dwSuccessMergeType);
  bool IsReady();

  ValueOp SelectValue(DWORD dwCode);
  static CompareOp SelectCompare(DWORD dwCode);
  static MergeOp SelectMerge(DWORD dwCode);
  LONG ValueZero(DWORD) { return 0; }
  LONG ValueTable1(DWORD dwFloor);
  LONG ValueTable2(DWORD dwFloor);
  LONG ValueTable3(DWORD dwFloor);
  LONG ValueTable4(DWORD dwFloor);
  LONG ValueConstant1(DWORD) { return m_psMergeTableInfo->lValue1; }
  LONG ValueConstant2(DWORD) { return m_psMergeTableInfo->lValue2; }
  LONG ValueConstant3(DWORD) { return m_psMergeTableInfo->lValue3; }
  LONG ValueConstant4(DWORD) { return m_psMergeTableInfo->lValue4; }
  static LONG TableValue(const LONG* plTable, DWORD dwFloor);

  XC_Floorer* m_pFloorer = nullptr;
  DWORD m_dwFloorCount = 0;
  DWORD m_dwFloorWidth = 0;
  DWORD m_dwFloorLength = 0;
  DWORD m_dwMaxDistance = 0;
  ValueOp fpMergeTableCompareValue1 = nullptr;
  ValueOp fpMergeTableCompareValue2 = nullptr;
  CompareOp fpMergeTableCompareType = nullptr;
  ValueOp fpMergeTableSuccessValue1 = nullptr;
  ValueOp fpMergeTableSuccessValue2 = nullptr;
  MergeOp fpMergeTableSuccessMergeType = nullptr;
  ValueOp fpMergeTableFailValue1 = nullptr;
  ValueOp fpMergeTableFailValue2 = nullptr;
  MergeOp fpMergeTableFailMergeType = nullptr;
  XS_MergeTableInfo* m_psMergeTableInfo = nullptr;
  DWORD m_dwTempTableIndex = 0;
  LONG** m_pplTableList = nullptr;
  LONG* m_plTableMinusOne = nullptr;
  // The walking wave's front and next cells, kept between requests.
  std::vector<LONG> m_FrontFloors;
  std::vector<LONG> m_NextFloors;
};

// The battle's table manager while a battle runs.
extern XC_SceneTableManager* g_pSceneTableManager;
