// Every unit of the battle, keyed by person id and always walked in ascending id (the party
// first, then allies, then the three enemy teams).  It creates units from the persons of the
// battle teams, deletes them together with their person records, picks them with a ray and runs
// the two loops of the action gauge.  The units are also its rendering objects: it owns and draws them.
#pragma once

#include <cstdint>
#include <map>

#include "GameProgram/RenderingObject/XC_RenderObjManager.h"
#include "Platform/D3DX/D3DX9Math.h"
#include "Platform/Win32/Windows.h"

class XC_DataPerson;
class XC_Floorer;
class XC_GamePerson;
class XC_RenderAnimation;
class XC_Scene;

// Posted to the game window when a unit leaves the registry (wParam: its person id).
constexpr UINT WM_BATTLE_PERSON_DELETED = 0x914;

class XC_GamePersonManager : public XC_RenderObjManager {
public:
  // A unit acts once its gauge is above this.
  static constexpr int32_t XD_ActionThreshold = 99999;

  XC_GamePersonManager() = default;
  XC_GamePersonManager(const XC_GamePersonManager&) = delete;
  XC_GamePersonManager& operator=(const XC_GamePersonManager&) = delete;
  ~XC_GamePersonManager() override;

  // Takes the scene's grid and environment and adds the in-battle persons of the battle teams.
  virtual HRESULT Init(XC_Scene* pSceneObj);
  // Deletes the units, leaving their records alone.
  virtual HRESULT Fini();
  virtual XC_Scene* GetSceneObj();
  virtual XC_Floorer* GetFloorer();
  virtual HRESULT AddPersonFromTeam(int32_t nPersonID);
  virtual HRESULT AddPersonFromTeam(int32_t nTeamID, int32_t nTeamNumber);
  // Marks the person in battle; after Init it also becomes a unit.
  virtual HRESULT AddPersonFromPersonData(XC_DataPerson* pPersonData);
  virtual HRESULT DelPersonUsePersonID(int32_t nPersonID);
  virtual HRESULT DelPersonFromTeam(int32_t nTeamID, int32_t nTeamNumber);
  // Settles every unit's record and deletes the units; no message is posted.
  virtual HRESULT DelAllPerson();
  virtual XC_GamePerson* GetPerson(int32_t nPersonID);
  virtual XC_GamePerson* GetPerson(int32_t nTeamID, int32_t nTeamNumber);
  // Null gives the lowest id; FALSE past the highest.
  virtual BOOL GetNextPerson(XC_GamePerson* pPersonObj, XC_GamePerson** ppNextPersonObj);
  // Null gives the highest id; FALSE past the lowest or for a unit not held.
  virtual BOOL GetPrevPerson(XC_GamePerson* pPersonObj, XC_GamePerson** ppPrevPersonObj);
  virtual BOOL GetNeighbourPerson(XC_GamePerson* pPersonObj, XC_GamePerson** ppNeighbourObj, BOOL bForward);
  virtual DWORD GetPersonCount();
  // The unit the ray meets first, directly or standing on the cell it meets; a unit at the
  // cell's distance wins.
  virtual BOOL PickPerson(const D3DXVECTOR3* pvRayOrigin, const D3DXVECTOR3* pvRayDir, XC_GamePerson** ppPersonObj,
                          float* pfDistance);
  // The cell the ray meets, or the floor of the unit it meets first.
  virtual BOOL PickFloor(const D3DXVECTOR3* pvRayOrigin, const D3DXVECTOR3* pvRayDir, DWORD* pdwFloorIdx,
                         float* pfDistance, BOOL bOnlyShown);
  virtual BOOL PickPersonByRay(const D3DXVECTOR3* pvRayOrigin, const D3DXVECTOR3* pvRayDir,
                               XC_GamePerson** ppPersonObj, float* pfDistance);
  // The same by the bounds of each figure's pictures, their clear texels counted in.
  BOOL PickPersonByBounds(const D3DXVECTOR3* pvRayOrigin, const D3DXVECTOR3* pvRayDir, XC_GamePerson** ppPersonObj,
                          float* pfDistance);

  // A party member's record goes back to its out-of-battle state; any other is deleted.
  HRESULT DeleteDataPerson(XC_GamePerson* pPersonObj);
  // The unit of the largest gauge above the threshold, the lowest id on a tie; null when none.
  HRESULT FindActionPerson(XC_GamePerson** ppActionPersonObj);
  // Advances every gauge by the time, then finds the acting unit as above.
  HRESULT AdvanceActionGauge(XC_GamePerson** ppActionPersonObj, int32_t nTime);
  // With outlines on, units are drawn without blending so that the outline keeps its shape.
  HRESULT SetPersonStrokeEnable(BOOL bEnable);
  HRESULT SetAllPersonHighlight(BOOL bHighlight);
  HRESULT ShowPersonActionOrder(BOOL bShow);

private:
  // The unit whose figure the pick meets nearest.
  BOOL PickNearest(BOOL (XC_RenderAnimation::*pPick)(const D3DXVECTOR3*, const D3DXVECTOR3*, float*),
                   const D3DXVECTOR3* pvRayOrigin, const D3DXVECTOR3* pvRayDir, XC_GamePerson** ppPersonObj,
                   float* pfDistance);

  // What a ray meets first: a unit (at the cell's distance or nearer), else a cell, else nothing.
  struct XS_PickResult {
    XC_GamePerson* pPersonObj = nullptr;
    BOOL bFloor = FALSE;
    DWORD dwFloorIdx = 0;
    float fDistance = 1000.0f;
  };
  XS_PickResult PickUnitOrFloor(const D3DXVECTOR3* pvRayOrigin, const D3DXVECTOR3* pvRayDir, BOOL bOnlyShown);
  // The last unit in id order whose cells include the index; null when none.
  XC_GamePerson* FindPersonOnFloor(DWORD dwFloorIdx);
  void AddTeam(int32_t nTeamID);
  HRESULT ApplyStrokeSetting(XC_GamePerson* pRenderObj);
  // Every unit leaves through here: what still plays on it lets go of it before it is deleted.
  static void ReleasePerson(const XC_GamePerson* pPersonObj);

  XC_Scene* m_pSceneObj = nullptr;
  XC_Floorer* m_pFloorer = nullptr;
  BOOL m_bPersonStrokeEnable = 0;
  std::map<int32_t, XC_GamePerson*> m_mapGamePerson;
};

// The registry of the battle running now; null outside a battle.
extern XC_GamePersonManager* g_pPersonManager;
