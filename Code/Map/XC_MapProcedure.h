// The world map between missions (procedure 20).  The player steers a ship across a sea that wraps
// around in both directions; the world is cut into parts, and the nine around the ship are shown
// in the world copies where they stand next to it.  Near a place a button offers to enter it; a
// small map in the top-left corner shows the world, its places and the ship.
#pragma once

#include "Code/Map/XC_UIPlace.h"
#include "Code/Map/XS_MapPart.h"
#include "Code/Ui/XC_SystemUI.h"
#include "Code/XC_GameProcedure.h"
#include "GameProgram/D3DCommon/XC_RenderNode.h"
#include "GameProgram/RenderingObject/XC_RenderObjManager.h"
#include "Platform/D3DX/D3DX9Math.h"

class XC_DataMap;
class XC_RenderAnimation;

// Posted at the end of the set-up: the map-entry event runs between frames.
#define XM_MAP_ENTER 0xA01
// The answer of the question asked by the place button (wParam 1 yes).
#define XM_MAP_ENTER_PLACE ( 0x0400 + 0x0600 + 6 )

class XC_MapProcedure : public XC_GameProcedure {
public:
  XC_MapProcedure();
  // Also undoes a partial Initiate: parts, places, small-map pictures, the menu and the music.
  ~XC_MapProcedure() override;

  HRESULT Initiate() override;
  HRESULT Finish() override;
  HRESULT OnBecomeTop() override;
  void FrameMove(float fElapsedTime) override;
  LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;

  HRESULT LoadMap(XC_DataMap* pDataMap);
  HRESULT LoadPlace(XC_DataMap* pDataMap);
  // The part holding the position, the origin of the world copy it lies in and, when the origin
  // is asked too, the part's rectangle in that copy.  Every output but the part may be null.
  HRESULT GetMapPart(const D3DXVECTOR3& vPos, XS_MapPart** ppMapPart, D3DXVECTOR3* pvOrigin = nullptr,
                     D3DXVECTOR3* pvMax = nullptr, D3DXVECTOR3* pvMin = nullptr);
  HRESULT SetMapPartShow(XS_MapPart* pMapPart, BOOL bShow);
  HRESULT SetMapPartPosition(XS_MapPart* pMapPart, const D3DXVECTOR3& vOrigin);
  HRESULT ShowMapPartAt(const D3DXVECTOR3& vPos);
  // Once the ship leaves the current part: the ship back into the world, the part it is in and
  // its eight neighbours shown around it.
  HRESULT UpdateMapPart();
  HRESULT WrapVehiclePosition();
  // The row of the nearest place strictly within reach, -1 when none.
  LONG FindNearestPlace(const D3DXVECTOR3& vPos);
  // The place button and the menu; 1 when the ship may be steered this frame.
  int UpdatePlaceUI(float fElapsedTime);

  HRESULT SetVehicle(const D3DXVECTOR3& vPos, const D3DXVECTOR3& vRot);
  HRESULT ApplyCameraParameter();
  HRESULT UpdateVehicleInput(float fElapsedTime);
  HRESULT UpdateVehicleMove(float fElapsedTime);
  HRESULT UpdateCameraInput(float fElapsedTime);
  HRESULT UpdateSmallMap();
  HRESULT UpdateSky();
  // The same colour on the small map, the ship marker and every place point.
  HRESULT SetSmallMapColor(DWORD dwColor);
  D3DXVECTOR3 WorldToSmallMap(const D3DXVECTOR3& vPos) const;

  LONG GetMapPartCount() const { return m_nMapPartCount; }
  XS_MapPart* GetMapPartList() { return m_pMapPartList; }
  LONG GetCurMapPart() const { return m_nCurMapPart; }
  LONG GetNearPlace() const { return m_nNearPlace; }
  const D3DXVECTOR3& GetVehiclePos() const { return m_vVehiclePos; }
  const D3DXVECTOR3& GetVehicleTargetPos() const { return m_vVehicleTargetPos; }
  const D3DXVECTOR3& GetVehicleRot() const { return m_vVehicleRot; }
  const D3DXVECTOR3& GetVehicleTargetRot() const { return m_vVehicleTargetRot; }
  BOOL IsVehicleMoving() const { return m_bVehicleMoving; }
  float GetVehicleTimeSpeed() const { return m_fVehicleTimeSpeed; }
  float GetCameraHeight() const { return m_fCameraHeight; }
  float GetCameraYawOffset() const { return m_fCameraYawOffset; }
  XC_RenderNode* GetSmallMapRoot() { return &m_SmallMapRoot; }
  XC_RenderAnimation* GetSmallMap() { return m_pRA_SmallMap; }
  XC_RenderAnimation* GetShipOnSmallMap() { return m_pRA_ShipOnSmallMap; }
  XC_SystemUI* GetSystemUI() { return &m_SystemUI; }
  XC_UIPlace* GetUIPlace() { return &m_UIPlace; }
  XC_RenderObjManager* GetVehicle() { return &m_Vehicle; }
  XC_RenderObjManager* GetSky() { return &m_Sky; }
  // The small map's mode (0 corner, 1 large, 2 hidden) and transparency step (0 to 3), kept for
  // the whole run of the game.
  static LONG GetSmallMapMode() { return s_nSmallMapMode; }
  static LONG GetSmallMapAlphaStep() { return s_nSmallMapAlphaStep; }
  // A new run of the game starts with the small map in the corner and opaque.
  static void ResetSmallMap() { s_nSmallMapMode = s_nSmallMapAlphaStep = 0; }

private:
  // The ship's mark on the small map where the ship lies, turned as it heads.
  void PlaceShipOnSmallMap();
  // What Finish and the destructor both free.
  void ReleaseMap();
  // Screen-space picture under the small map's root, blended by its alpha.
  XC_RenderAnimation* NewSmallMapPicture(const char* szAniName, DWORD dwFilter);
  // The place's shape, point and part; a place whose record is missing or closed gets none.
  void AddPlace(XC_DataMap* pDataMap, LONG nIndex);
  HRESULT LoadObjects(XC_RenderObjManager* pObjManager, const char* szFileName);
  void PlaceSmallMap(LONG nMode);
  // The ship animation's clock.
  void SetVehicleAnimationSpeed(float fSpeed);
  // Looks the near place up again and fills the place button.
  void UpdateNearPlace();
  // Every place point in the colour of the mission that names its place, as the record says now.
  void ColorPlacePoints();

  static LONG s_nSmallMapMode;
  static LONG s_nSmallMapAlphaStep;

  XC_DataMap* m_pDataMap;
  float m_fMapWidth, m_fMapLength;
  LONG m_nMapPartSizeX, m_nMapPartSizeZ;
  float m_fMapPartWidth, m_fMapPartLength;
  LONG m_nMapPartCount;
  XS_MapPart* m_pMapPartList;
  LONG m_nCurMapPart;
  D3DXVECTOR3 m_vMapPartMax, m_vMapPartMin;
  XC_RenderNode m_SmallMapRoot;
  XC_RenderAnimation* m_pRA_SmallMap;
  XC_RenderAnimation* m_pRA_ShipOnSmallMap;
  XC_SystemUI m_SystemUI;
  XC_UIPlace m_UIPlace;
  LONG m_nNearPlace;
  // The record's mission places the points were last coloured for.
  LONG m_nShownRedMissionFlag, m_nShownBlueMissionFlag;
  BOOL m_bBlockMouseSteer;
  BOOL m_bFirstMove, m_bVehicleMoving, m_bVehicleTurning;
  D3DXVECTOR3 m_vVehicleTargetPos, m_vVehiclePos, m_vVehicleTargetRot, m_vVehicleRot;
  XC_RenderObjManager m_Vehicle;
  XC_RenderObjManager m_Sky;
  float m_fCameraHeight, m_fVehicleTimeSpeed, m_fCameraYawOffset;
};
