/*
 * Runs the world-map screen. Initiate reads the map grid from the data map's file, loads one scene
 * per part and one model and small-map point per open place, then sets the ship and the camera.
 * From then on, FrameMove drives each frame in a fixed order: the place button, ship input and
 * easing, camera keys, the small map, part streaming and the sky. The world repeats in copies: the
 * ship's position is wrapped back into the first copy, and only its part and the eight around it
 * are shown, each moved to the copy it lies in. The ship's place and heading go back into the data
 * map for saving, and MsgProc turns posted messages into controller calls.
 */
#include "Code/Map/XC_MapProcedure.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "Code/Com_FormatContentText.h"
#include "Code/Data/XC_DataMap.h"
#include "Code/Ui/XC_DialogAskYesNo.h"
#include "Code/XC_Game.h"
#include "Code/XC_GameController.h"
#include "Code/XC_GameParameter.h"
#include "Code/XC_GameText.h"
#include "Code/XC_GameTextTree.h"
#include "Code/XF_GameKeyboard.h"
#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/FileWrapper.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_Timer.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/DirectState/XC_SetDirectState.h"
#include "GameProgram/Input/XC_InputOfKeyboard.h"
#include "GameProgram/Input/XC_Mouse.h"
#include "GameProgram/Input/XC_MouseState.h"
#include "GameProgram/LightMan/XC_LightMan.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "Platform/DirectInput/DirectInput.h"

namespace {

// Fewer parts could not fill the ring of eight around the ship's own.
constexpr LONG XD_MinMapPartCount = 9;
// The small map is this many screen units wide and long.
constexpr float XD_SmallMapSize = 200.0f;
constexpr float XD_HalfPi = 1.5707964f;
constexpr float XD_Pi = 3.1415927f;
// Cursor steering: a dead zone around the middle, full input this far beyond it.
constexpr float XD_SteerDeadZone = 20.0f;
// Beyond the dead zone, 200 more units of offset give full input.
constexpr float XD_SteerRange = 200.0f;
// Below this, positions, rotations and shifts count as unchanged.
constexpr float XD_Epsilon = 0.001f;
// Colours are ARGB: opaque black text, then opaque red, blue and white points.
constexpr DWORD XD_PlaceButtonTextColor = 0xFF000000;
constexpr DWORD XD_RedMissionColor = 0xFFFF0000;
constexpr DWORD XD_BlueMissionColor = 0xFF0000FF;
constexpr DWORD XD_PlainPlaceColor = 0xFFFFFFFF;
// Game text entry used as the format of the enter-place question.
constexpr DWORD XD_EnterPlaceTextID = 80;

// Where the small map's root sits on screen and how much it is scaled.
struct XS_SmallMapPlacement {
  float fX, fY, fScale;
};

// Corner, large across the middle, hidden.
constexpr XS_SmallMapPlacement XD_SmallMapPlacements[] = {
    {-390.0f, 90.0f, 1.0f},
    {-290.0f, -290.0f, 2.9f},
    {99990.0f, 9999.0f, 0.0f},
};

const auto& MapParameter() { return g_GameParameter.Map; }


// The key pair as -1, 0 or +1.
float KeyAxis(DWORD dwMinus, DWORD dwPlus) { return (XF_IsGameKeyDown(dwPlus) ? 1.0f : 0.0f) - (XF_IsGameKeyDown(dwMinus) ? 1.0f : 0.0f); }

// A cursor offset from the screen's middle as steering input: 0 in the dead zone, up to 1.
float SteerInput(float fOffset) {
  const float fSize = std::fabs(fOffset);
  // Offsets of 20 or less, either way, steer nothing.
  if (fSize <= XD_SteerDeadZone) return 0.0f;
  // Example: offset -120 gives -(120 - 20) / 200 = -0.5; offset 300 would give 1.4 and is capped
  // at 1.
  return std::copysign(std::min((fSize - XD_SteerDeadZone) / XD_SteerRange, 1.0f), fOffset);
}

// The part of the way that stays after easing for fElapsedTime: fPar1 ^ (fElapsedTime x fPar2).
float Remaining(float fPar1, float fPar2, float fElapsedTime) { return std::pow(fPar1, fElapsedTime * fPar2); }

// TRUE when any axis differs by more than XD_Epsilon; tells whether the ship is still easing
// toward its target.
BOOL Differs(const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
  return std::fabs(a.x - b.x) > XD_Epsilon || std::fabs(a.y - b.y) > XD_Epsilon || std::fabs(a.z - b.z) > XD_Epsilon;
}

// The whole world copies to add to bring the value into 0 .. fSize, in one step: a far position from a
// record or a save is out of reach of stepping by the width.
float WrapShift(float fValue, float fSize) {
  // Non-finite input or a size that is not positive gives no shift.
  if (!std::isfinite(fValue) || !std::isfinite(fSize) || fSize <= 0.0f) return 0.0f;
  // Worked in double so a far position keeps its precision through the division.
  const double dValue = fValue;
  const double dSize = fSize;
  double dCopies = 0.0;
  // Above the size: copies are taken off so the result lands in (0, fSize]. Example: 250 with size
  // 100 gives -(3 - 1) = -2 copies, shift -200, result 50; exactly 100 stays.
  if (dValue > dSize) dCopies = -(std::ceil(dValue / dSize) - 1.0);
  // Below zero: copies are added. Example: -250 with size 100 gives ceil(2.5) = 3, shift +300,
  // result 50.
  if (dValue < 0.0) dCopies = std::ceil(-dValue / dSize);
  return static_cast<float>(dCopies * dSize);
}

// The world copy a coordinate lies in: truncated toward zero, one less below zero.
LONG Tile(float fValue, float fSize) {
  // Example with size 100: 150 is tile 1 and -50 truncates to 0, so tile -1. Exactly -100 gives
  // -2, placing it at the far edge of that copy, where Cell clamps it to the last cell.
  const LONG nTile = static_cast<LONG>(fValue / fSize);
  return fValue < 0.0f ? nTile - 1 : nTile;
}

// Index of the cell a local coordinate falls in, clamped to 0 .. nCount-1 so the far edge and
// rounding stay in range.
LONG Cell(float fLocal, float fCellSize, LONG nCount) { return std::clamp<LONG>(static_cast<LONG>(fLocal / fCellSize), 0, nCount - 1); }

// Red for the place the red mission names, else blue for the blue one's, else white.
DWORD MissionColor(const XC_DataMap* pDataMap, const XC_DataPlace* pDataPlace) {
  // Red is tested first, so a place named by both flags shows red.
  if (pDataPlace->nID == pDataMap->nRedMissionFlag) return XD_RedMissionColor;
  if (pDataPlace->nID == pDataMap->nBlueMissionFlag) return XD_BlueMissionColor;
  return XD_PlainPlaceColor;
}

}  // namespace

// Static, so the Tab mode and alpha step outlive one map procedure and carry into the next entry.
LONG XC_MapProcedure::s_nSmallMapMode = 0;
LONG XC_MapProcedure::s_nSmallMapAlphaStep = 0;

// m_nNearPlace -1 means no place is near. The moving and first-move flags start TRUE so the first
// frame places the ship and looks for places.
XC_MapProcedure::XC_MapProcedure()
    : m_pDataMap(nullptr),
      m_fMapWidth(0.0f),
      m_fMapLength(0.0f),
      m_nMapPartSizeX(0),
      m_nMapPartSizeZ(0),
      m_fMapPartWidth(0.0f),
      m_fMapPartLength(0.0f),
      m_nMapPartCount(0),
      m_pMapPartList(nullptr),
      m_nCurMapPart(0),
      m_vMapPartMax(0.0f, 0.0f, 0.0f),
      m_vMapPartMin(0.0f, 0.0f, 0.0f),
      m_pRA_SmallMap(nullptr),
      m_pRA_ShipOnSmallMap(nullptr),
      m_nNearPlace(-1),
      m_nShownRedMissionFlag(-1),
      m_nShownBlueMissionFlag(-1),
      m_bBlockMouseSteer(FALSE),
      m_bFirstMove(TRUE),
      m_bVehicleMoving(TRUE),
      m_bVehicleTurning(TRUE),
      m_vVehicleTargetPos(0.0f, 0.0f, 0.0f),
      m_vVehiclePos(0.0f, 0.0f, 0.0f),
      m_vVehicleTargetRot(0.0f, 0.0f, 0.0f),
      m_vVehicleRot(0.0f, 0.0f, 0.0f),
      m_fCameraHeight(0.0f),
      m_fVehicleTimeSpeed(0.0f),
      m_fCameraYawOffset(0.0f) {}

XC_MapProcedure::~XC_MapProcedure() { ReleaseMap(); }

void XC_MapProcedure::ReleaseMap() {
  StopBackgroundMusic();
  delete[] m_pMapPartList;
  m_pMapPartList = nullptr;
  // A zero count keeps every per-part loop off the freed array, and the nulls mean that running
  // this after Finish deletes nothing twice.
  m_nMapPartCount = 0;
  delete m_pRA_SmallMap;
  m_pRA_SmallMap = nullptr;
  delete m_pRA_ShipOnSmallMap;
  m_pRA_ShipOnSmallMap = nullptr;
  XC_FAILED_REPORT(m_SystemUI.Finish());
}

// ---- set-up and tear-down ----

HRESULT XC_MapProcedure::Initiate() {
  SetCommonCamera();
  // Each entry starts in the corner; the stored mode only carries the next Tab on.
  PlaceSmallMap(0);
  // Map, ship and points are all children of the small-map root, so the root's scale resizes them
  // together.
  m_pRA_SmallMap = NewSmallMapPicture("WorldMap\\SmallMap.ant", D3DTEXF_ANISOTROPIC);
  m_pRA_SmallMap->SetPosition(0.0f, XD_SmallMapSize, 10.0f);
  m_pRA_ShipOnSmallMap = NewSmallMapPicture("WorldMap\\Ship.ant", D3DTEXF_ANISOTROPIC);
  XC_FAILED_RETURN(m_SystemUI.Initiate( GetEnvironmentOfRender() ));
  XC_FAILED_RETURN(m_UIPlace.Initiate( GetEnvironmentOfRender() , "WorldMap\\TownIcon.ant" ));
  m_UIPlace.GetTextObj()->SetFontFrameColor(0xFFFFFFFF);
  // Parts and places both read from the data map, so it must exist before either loads.
  if (!g_pDataMap) {
    XC_REPORT(Com_FormatString("( %s ) failed", "g_pDataMap"));
    return E_FAIL;
  }
  m_pDataMap = g_pDataMap;
  // Places load after the map so GetMapPart has a grid to file them into.
  XC_FAILED_RETURN(LoadMap( m_pDataMap ));
  XC_FAILED_RETURN(LoadPlace( m_pDataMap ));
  // Camera parameters come before SetVehicle, which uses m_fCameraHeight for the look-at.
  ApplyCameraParameter();
  // The ship and the sky are optional: without them the map goes on.
  if (SUCCEEDED(LoadObjects(&m_Vehicle, m_pDataMap->strVehicleFile.GetString()))) {
    SetVehicle(D3DXVECTOR3(m_pDataMap->fPlayPosX, MapParameter().fVehicleHeight, m_pDataMap->fPlayPosZ),
               D3DXVECTOR3(0.0f, m_pDataMap->fPlayYaw, 0.0f));
  }
  // The sky's load result is ignored; UpdateSky positions it each frame.
  LoadObjects(&m_Sky, "sceneelement\\worldmap\\sky.se");
  XC_LightMan* pLightMan = GetWorldLightMan();
  // Without a light manager the fog end is 0, so the far plane covers only the largest zoom plus
  // 50.
  const float fFogEnd = pLightMan ? pLightMan->GetFogEndValue() : 0.0f;
  if (g_pGame && pLightMan) g_pGame->SetClearColor(pLightMan->GetFogColor());
  if (XC_CameraMan* pCamera = GetWorldCameraMan())
    pCamera->SetPerspectiveProjection(1.0471976f, 800.0f, 600.0f, 0.1f, fFogEnd + MapParameter().fCameraZoomMax + 50.0f);
  if (g_pMouseObj) g_pMouseObj->SetShow(TRUE);
  // The place button stays hidden until UpdateNearPlace finds a place.
  m_UIPlace.Hidden();
  // Posted rather than called, so OnEnterMap runs from MsgProc after set-up has returned.
  PostMessageA(g_pVar->g_hWnd, XM_MAP_ENTER, 0, 0);
  // Without a game object there is no music player, but the map still counts as set up.
  if (!g_pGame) return S_OK;
  XC_FAILED_REPORT(PlayBackgroundMusic( g_pGame->GetBackgroundMusicObj() , m_pDataMap->strMusicFile.GetString() ));
  return S_OK;
}

void XC_MapProcedure::PlaceSmallMap(LONG nMode) {
  // nMode must be 0, 1 or 2, the three entries of the placement table.
  const XS_SmallMapPlacement& Placement = XD_SmallMapPlacements[nMode];
  m_SmallMapRoot.SetPosition(Placement.fX, Placement.fY, 0.0f);
  m_SmallMapRoot.SetScale(Placement.fScale, Placement.fScale, 1.0f);
}

XC_RenderAnimation* XC_MapProcedure::NewSmallMapPicture(const char* szAniName, DWORD dwFilter) {
  // The caller holds the new picture; ReleaseMap deletes the map and ship pictures.
  XC_RenderAnimation* pRA = new XC_RenderAnimation;
  pRA->SetEnvironmentOfRender(GetEnvironmentOfRender());
  // A failed load is only reported; the picture is still set up and returned.
  if (FAILED(pRA->LoadAnimation(szAniName)))
    XC_REPORT(Com_FormatString("( %s ) failed", Com_FormatString("SetAnimationObject( \"%s\" )", szAniName)));
  pRA->ResetPlay();
  pRA->SetCoordinateSystem(CS_Screen);
  pRA->SetShow(TRUE);
  // Parented to the small-map root so PlaceSmallMap moves and scales every picture at once.
  pRA->SetParent(&m_SmallMapRoot);
  pRA->SetInheritScale(TRUE);
  XC_SetDirectState* pState = pRA->GetSetDirectStateObj();
  // Alpha blending lets the alpha of SetSmallMapColor fade the map and its marks.
  pState->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  pState->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  pState->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  pState->SetSamplerState(0, D3DSAMP_MINFILTER, dwFilter);
  pState->SetSamplerState(0, D3DSAMP_MAGFILTER, dwFilter);
  return pRA;
}

// Fails only when the text tree does not load. A failing object load is reported but still gives
// S_OK.
HRESULT XC_MapProcedure::LoadObjects(XC_RenderObjManager* pObjManager, const char* szFileName) {
  XC_GameTextTree TTree;
  const HRESULT hr = TTree.LoadGameData(szFileName);
  if (FAILED(hr)) return hr;
  pObjManager->SetEnvironmentOfRender(GetEnvironmentOfRender());
  XC_FAILED_REPORT(pObjManager->LoadRenderingObjects( &TTree ));
  pObjManager->SetShow(TRUE);
  return S_OK;
}

HRESULT XC_MapProcedure::LoadMap(XC_DataMap* pDataMap) {
  if (!XC_ASSERT(pDataMap)) return E_FAIL;
  const char* szMapName = pDataMap->strMapFile.GetString();
  XC_GameTextTree TTree;
  XC_FAILED_RETURN(TTree.LoadGameData( szMapName ));
  m_fMapWidth = TTree.GetLeafFloat("fMapWidth", 0.0f);
  m_fMapLength = TTree.GetLeafFloat("fMapLength", 0.0f);
  m_nMapPartSizeX = static_cast<LONG>(TTree.GetLeafDword("nMapPartSizeX", 0));
  m_nMapPartSizeZ = static_cast<LONG>(TTree.GetLeafDword("nMapPartSizeZ", 0));
  // A count that does not fit the part index is as unusable as none.
  const int64_t nCount = static_cast<int64_t>(m_nMapPartSizeX) * m_nMapPartSizeZ;
  // Zero, negative or NaN sizes all fail these tests, since any comparison with NaN is false.
  if (!(m_fMapWidth > 0.0f && m_fMapLength > 0.0f && m_nMapPartSizeX > 0 && m_nMapPartSizeZ > 0) ||
      nCount > INT32_MAX) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  // Example: a width of 3000 over 3 parts gives parts 1000 wide.
  m_fMapPartWidth = m_fMapWidth / static_cast<float>(m_nMapPartSizeX);
  m_fMapPartLength = m_fMapLength / static_cast<float>(m_nMapPartSizeZ);
  m_nMapPartCount = static_cast<LONG>(nCount);
  delete[] m_pMapPartList;
  // The previous array is freed just above, so a reload replaces the grid.
  m_pMapPartList = new XS_MapPart[m_nMapPartCount];
  // Example: a 3 by 3 grid gives 9 parts, the least allowed.
  if (m_nMapPartCount < XD_MinMapPartCount) {
    XC_REPORT("m_nMapPartCount need greater than 9");
    return E_FAIL;
  }
  const char* szPartName = TTree.GetLeafStr("strMapPartName", "");
  // Part i loads the scene named by the content-text format filled with i+1, so scene numbers
  // start at 1.
  for (LONG i = 0; i < m_nMapPartCount; ++i) {
    XS_MapPart& Part = m_pMapPartList[i];
    Part.nIndex = i;
    XC_FAILED_REPORT(Part.SceneObj.Init( GetEnvironmentOfRender() , g_pGameDataFileWrapper ));
    const std::string strSceneFileName = Com_FormatContentText(szPartName, static_cast<int>(i + 1));
    const char* szSceneFileName = strSceneFileName.c_str();
    XC_FAILED_RETURN(m_pMapPartList[i].SceneObj.LoadScene( szSceneFileName ));
    // The scene hangs under the part's node; SetMapPartPosition later moves the node into the
    // right world copy.
    Part.Node.AddChild(&Part.SceneObj);
  }
  // The first part's scene carries the lighting of the whole world.
  const std::string strFirstPart = Com_FormatContentText(szPartName, 1);
  XC_GameTextTree LightTree;
  // The first scene is read again as a text tree only for its [LightMan] block. A failed read, a
  // missing block or no light manager leaves the lighting as it was.
  XC_TextNode* pLightNode = SUCCEEDED(LightTree.LoadGameData(strFirstPart.c_str())) ? LightTree.FindChildNode("[LightMan]") : nullptr;
  if (pLightNode && GetWorldLightMan()) GetWorldLightMan()->LoadFromTextTree(pLightNode);
  return S_OK;
}

HRESULT XC_MapProcedure::LoadPlace(XC_DataMap* pDataMap) {
  if (!XC_ASSERT(pDataMap)) return E_FAIL;
  // Every place is tried; AddPlace skips closed or unplaceable ones.
  for (LONG i = 0; i < pDataMap->GetPlaceCount(); ++i) AddPlace(pDataMap, i);
  // Records which mission flags the points were coloured for, so UpdateSmallMap can spot a change.
  m_nShownRedMissionFlag = pDataMap->nRedMissionFlag;
  m_nShownBlueMissionFlag = pDataMap->nBlueMissionFlag;
  return S_OK;
}

void XC_MapProcedure::AddPlace(XC_DataMap* pDataMap, LONG nIndex) {
  const XC_DataPlace* pDataPlace = pDataMap->GetPlace(nIndex);
  if (!pDataPlace) {
    XC_REPORT(Com_FormatString("XC_MapProcedure::LoadPlace() Error, nIndex = %d", nIndex));
    return;
  }
  // Closed places get no model, no small-map point and no slot in a part.
  if (!pDataPlace->bOpen) return;
  XS_MapPlace* pPlace = new XS_MapPlace;
  pPlace->nIndex = nIndex;
  // The shape index picks the scene element, written as two digits with a leading zero.
  const char* szShapeName = Com_FormatString("SceneElement\\WorldMap\\PlaceShape%02d.se", pDataPlace->nShapeIndex);
  XC_FAILED_REPORT(LoadObjects( &pPlace->ObjManager , szShapeName ));
  const D3DXVECTOR3 vPos(pDataPlace->fPositionX, MapParameter().fPlaceHeight, pDataPlace->fPositionZ);
  pPlace->ObjManager.SetPositionFromVector(vPos);
  XS_MapPart* pPart = nullptr;
  // A place whose position finds no part is dropped along with its objects.
  if (FAILED(GetMapPart(vPos, &pPart))) {
    delete pPlace;
    return;
  }
  // The part lists the place and carries its model under the node, so the model follows the part
  // into whatever world copy it is shown in.
  pPart->PlaceList.push_back(pPlace);
  pPart->Node.AddChild(&pPlace->ObjManager);

  pPlace->m_pRA_PointOnSmallMap = NewSmallMapPicture("WorldMap\\Point.ant", D3DTEXF_LINEAR);
  // The point sits at the place's position scaled onto the small map.
  pPlace->m_pRA_PointOnSmallMap->SetPositionFromVector(WorldToSmallMap(vPos));
  pPlace->m_pRA_PointOnSmallMap->SetColor(MissionColor(pDataMap, pDataPlace));
}

void XC_MapProcedure::ColorPlacePoints() {
  // Stored before the loop, so a place without a point does not make the colouring repeat each
  // frame.
  m_nShownRedMissionFlag = m_pDataMap->nRedMissionFlag;
  m_nShownBlueMissionFlag = m_pDataMap->nBlueMissionFlag;
  for (LONG i = 0; i < m_nMapPartCount; ++i) {
    for (XS_MapPlace* pPlace : m_pMapPartList[i].PlaceList) {
      const XC_DataPlace* pDataPlace = m_pDataMap->GetPlace(pPlace->nIndex);
      if (pDataPlace && pPlace->m_pRA_PointOnSmallMap) pPlace->m_pRA_PointOnSmallMap->SetColor(MissionColor(m_pDataMap, pDataPlace));
    }
  }
}

HRESULT XC_MapProcedure::Finish() {
  ReleaseMap();
  return S_OK;
}

HRESULT XC_MapProcedure::OnBecomeTop() {
  // The stack has dropped the frame's events; a move makes the place button look at the pointer again.
  if (g_pMouseStateObj) g_pMouseStateObj->SetMoved(TRUE);
  XC_FAILED_RETURN(m_SystemUI.Visible());
  m_UIPlace.ResetState();
  return S_OK;
}

// ---- parts ----

HRESULT XC_MapProcedure::GetMapPart(const D3DXVECTOR3& vPos, XS_MapPart** ppMapPart, D3DXVECTOR3* pvOrigin,
                                    D3DXVECTOR3* pvMax, D3DXVECTOR3* pvMin) {
  // The tile is the world copy and the origin its corner. Example: width 1000 in 4 parts of 250
  // and x = -300 give tile -1, origin -1000, local x 700 and column 2.
  const LONG nTileX = Tile(vPos.x, m_fMapWidth);
  const LONG nTileZ = Tile(vPos.z, m_fMapLength);
  const float fOriginX = static_cast<float>(nTileX) * m_fMapWidth;
  const float fOriginZ = static_cast<float>(nTileZ) * m_fMapLength;
  const LONG nColumn = Cell(vPos.x - fOriginX, m_fMapPartWidth, m_nMapPartSizeX);
  const LONG nRow = Cell(vPos.z - fOriginZ, m_fMapPartLength, m_nMapPartSizeZ);
  // Row-major index, with rows running along z.
  const LONG nMapPartIndex = nRow * m_nMapPartSizeX + nColumn;
  if (!XC_ASSERT(nMapPartIndex < m_nMapPartCount)) return E_FAIL;
  *ppMapPart = &m_pMapPartList[nMapPartIndex];
  // The outputs are optional: the origin is written if asked for, the bounds only when both
  // pointers are given.
  if (!pvOrigin) return S_OK;
  *pvOrigin = D3DXVECTOR3(fOriginX, 0.0f, fOriginZ);
  if (!pvMax || !pvMin) return S_OK;
  *pvMax = D3DXVECTOR3(static_cast<float>(nColumn + 1) * m_fMapPartWidth + fOriginX, 0.0f,
                       static_cast<float>(nRow + 1) * m_fMapPartLength + fOriginZ);
  *pvMin = D3DXVECTOR3(static_cast<float>(nColumn) * m_fMapPartWidth + fOriginX, 0.0f,
                       static_cast<float>(nRow) * m_fMapPartLength + fOriginZ);
  return S_OK;
}

HRESULT XC_MapProcedure::SetMapPartShow(XS_MapPart* pMapPart, BOOL bShow) {
  // Only the scene and the place models change; small-map points stay as they are.
  pMapPart->SceneObj.SetShow(bShow);
  for (XS_MapPlace* pPlace : pMapPart->PlaceList) pPlace->ObjManager.SetShow(bShow);
  return S_OK;
}

HRESULT XC_MapProcedure::SetMapPartPosition(XS_MapPart* pMapPart, const D3DXVECTOR3& vOrigin) {
  // Moving the node carries the scene and the place models under it into that world copy.
  pMapPart->Node.SetPositionFromVector(vOrigin);
  return S_OK;
}

// Used for the ring: a point in another copy shows the same part moved there.
HRESULT XC_MapProcedure::ShowMapPartAt(const D3DXVECTOR3& vPos) {
  XS_MapPart* pPart = nullptr;
  D3DXVECTOR3 vOrigin;
  XC_FAILED_RETURN(GetMapPart( vPos , &pPart , &vOrigin ));
  SetMapPartShow(pPart, TRUE);
  SetMapPartPosition(pPart, vOrigin);
  return S_OK;
}

HRESULT XC_MapProcedure::WrapVehiclePosition() {
  // Shift back into the first copy of the world, along x and z only.
  const D3DXVECTOR3 vShift(WrapShift(m_vVehiclePos.x, m_fMapWidth), 0.0f, WrapShift(m_vVehiclePos.z, m_fMapLength));
  // Already inside the first copy: nothing moves.
  if (std::fabs(vShift.x) <= XD_Epsilon && std::fabs(vShift.z) <= XD_Epsilon) return S_OK;
  // The target moves with the ship, or the easing would pull it back across the world.
  m_vVehicleTargetPos += vShift;
  m_vVehiclePos += vShift;
  m_Vehicle.SetPositionFromVector(m_vVehiclePos);
  XC_CameraMan* pCamera = GetWorldCameraMan();
  if (!pCamera) return S_OK;
  // Eye and look-at move together, so the picture does not jump.
  const D3DXVECTOR3 vTargetLookAt = pCamera->GetTargetCameraData()->vLookAt + vShift;
  const D3DXVECTOR3 vCurrentLookAt = pCamera->GetCurrentCameraData()->vLookAt + vShift;
  pCamera->SetTargetLookAt(&vTargetLookAt);
  pCamera->SetCurrentLookAt(&vCurrentLookAt);
  pCamera->Update(0.0f);
  return S_OK;
}

HRESULT XC_MapProcedure::UpdateMapPart() {
  // While the ship stays strictly inside the current part nothing changes. The bounds start at
  // zero, so the first frame always rebuilds.
  if (m_vMapPartMin.x < m_vVehiclePos.x && m_vVehiclePos.x < m_vMapPartMax.x && m_vMapPartMin.z < m_vVehiclePos.z &&
      m_vVehiclePos.z < m_vMapPartMax.z)
    return S_OK;
  // Every part is hidden first; the ship's part and its ring are shown again below.
  for (LONG i = 0; i < m_nMapPartCount; ++i) SetMapPartShow(&m_pMapPartList[i], FALSE);
  // Wrapping comes before the lookup, so the bounds and origin are those of the copy the ship now
  // sits in.
  WrapVehiclePosition();
  XS_MapPart* pPart = nullptr;
  D3DXVECTOR3 vOrigin;
  XC_FAILED_RETURN(GetMapPart( m_vVehiclePos , &pPart , &vOrigin , &m_vMapPartMax , &m_vMapPartMin ));
  m_nCurMapPart = pPart->nIndex;
  SetMapPartShow(pPart, TRUE);
  SetMapPartPosition(pPart, vOrigin);
  // Centre of the ship's part; each neighbour below lies one part width or length away, in the
  // middle of its cell.
  const float x = (m_vMapPartMax.x + m_vMapPartMin.x) / 2.0f;
  const float z = (m_vMapPartMax.z + m_vMapPartMin.z) / 2.0f;
  // Debug output with the new part's index and centre.
  OutputDebugStringA(Com_FormatString("執行地圖轉換 目前地圖ID = %d , Pos = %.2f , %.2f\r\n", m_nCurMapPart, x, z));
  const float w = m_fMapPartWidth;
  const float l = m_fMapPartLength;
  // Rows above, level with and below the centre. A neighbour past the grid's edge falls in the
  // next world copy, and GetMapPart gives its part and that copy's origin.
  const D3DXVECTOR3 aNeighbour[] = {
      {x - w, 0.0f, z + l}, {x, 0.0f, z + l}, {x + w, 0.0f, z + l}, {x - w, 0.0f, z},
      {x + w, 0.0f, z},     {x - w, 0.0f, z - l}, {x, 0.0f, z - l}, {x + w, 0.0f, z - l},
  };
  for (const D3DXVECTOR3& vNeighbour : aNeighbour) ShowMapPartAt(vNeighbour);
  return S_OK;
}

// ---- places ----

LONG XC_MapProcedure::FindNearestPlace(const D3DXVECTOR3& vPos) {
  // Starting at the enter distance means only places nearer than it count; -1 when there are none.
  float fBest = MapParameter().fPlaceEnterDistance;
  LONG nNearest = -1;
  for (LONG i = 0; i < m_nMapPartCount; ++i) {
    for (XS_MapPlace* pPlace : m_pMapPartList[i].PlaceList) {
      const D3DXVECTOR3* pPlacePos = pPlace->ObjManager.GetWorldPositionPtr();
      // Distance on the ground plane only; height is ignored.
      const float fDistance = std::hypot(pPlacePos->x - vPos.x, pPlacePos->z - vPos.z);
      // Strict comparison: on a tie the first place found wins.
      if (fDistance < fBest) {
        fBest = fDistance;
        nNearest = pPlace->nIndex;
      }
    }
  }
  return nNearest;
}

void XC_MapProcedure::UpdateNearPlace() {
  const LONG nNearPlace = FindNearestPlace(m_vVehiclePos);
  // Only a change refreshes the button, so the icon is not reloaded every frame.
  if (nNearPlace == m_nNearPlace) return;
  m_nNearPlace = nNearPlace;
  const XC_DataPlace* pDataPlace = nNearPlace < 0 ? nullptr : m_pDataMap->GetPlace(nNearPlace);
  if (!pDataPlace) {
    m_UIPlace.Hidden();
    return;
  }
  // The icon file is named by the place's ID in three digits.
  XC_FAILED_REPORT(m_UIPlace.SetIcon( Com_FormatString( "WorldMapPlace\\wmp_%03d.bmp" , pDataPlace->nID ) ));
  XC_FAILED_REPORT(m_UIPlace.SetText( pDataPlace->strName.GetString() , XD_PlaceButtonTextColor ));
  m_UIPlace.Visible();
}

int XC_MapProcedure::UpdatePlaceUI(float fElapsedTime) {
  // Places are searched only while the ship moves.
  if (m_bVehicleMoving) UpdateNearPlace();
  // Mouse steering is allowed unless a UI below claims the pointer this frame.
  m_bBlockMouseSteer = FALSE;
  const int nSystemUI = m_SystemUI.Update(fElapsedTime);
  const int nPlace = m_UIPlace.UpdateMouse(fElapsedTime);
  // System UI in use: the frame stops here, with no ship or camera update.
  if (nSystemUI == XD_SystemUIUsed) {
    m_bBlockMouseSteer = TRUE;
    return 0;
  }
  // A click opens the yes/no question; its answer comes back as XM_MAP_ENTER_PLACE.
  if (nPlace == XD_ButtonClicked) {
    const XC_DataPlace* pDataPlace = m_nNearPlace < 0 ? nullptr : m_pDataMap->GetPlace(m_nNearPlace);
    if (XC_ASSERT(pDataPlace) && XC_ASSERT(g_pGameText) && XC_ASSERT(g_pDialogAskYesNo)) {
      // Content text as a format: only the one "%s" is filled.
      const std::string strAsk = Com_FormatContentText(g_pGameText->GetText(XD_EnterPlaceTextID), pDataPlace->strName.GetString());
      g_pDialogAskYesNo->Enable(strAsk.c_str(), XM_MAP_ENTER_PLACE);
    }
    m_bBlockMouseSteer = TRUE;
    return 0;
  }
  // Hovering over a UI blocks steering, but the frame goes on.
  if (nSystemUI == XD_SystemUIPointed || nPlace == XD_ButtonPointed) m_bBlockMouseSteer = TRUE;
  return 1;
}

// ---- frame and messages ----

void XC_MapProcedure::FrameMove(float fElapsedTime) {
  // Debug mode: Ctrl+F8 applies the camera parameters again.
  if (g_bDebugMode && XF_IsAnyGameKeyChanged() && XF_IsGameKeyPressed(DIK_F8) &&
      (XF_IsGameKeyDown(DIK_LCONTROL) || XF_IsGameKeyDown(DIK_RCONTROL)))
    ApplyCameraParameter();
  // A 0 from the UI skips travel, camera, small map, parts and sky for this frame.
  if (UpdatePlaceUI(fElapsedTime) == 0) return;
  // Input sets this frame's targets before the move eases toward them; the small map and the parts
  // follow the moved ship, and the sky follows the camera last.
  UpdateVehicleInput(fElapsedTime);
  UpdateVehicleMove(fElapsedTime);
  UpdateCameraInput(fElapsedTime);
  UpdateSmallMap();
  UpdateMapPart();
  UpdateSky();
}

LRESULT XC_MapProcedure::MsgProc(HWND, UINT uMsg, WPARAM wParam, LPARAM) {
  switch (uMsg) {
    // Posted by Initiate once set-up is done.
    case XM_MAP_ENTER:
      if (XC_ASSERT(g_pGameController)) XC_FAILED_REPORT(g_pGameController->OnEnterMap());
      return 0;
    case 0xA02:
    case 0xA03:
    case 0xA04:
      return 0;
    case XM_MAP_ENTER_PLACE: {
      // Any wParam other than 1 is ignored.
      if (wParam != 1) return 0;
      // Takes the place near the ship at the time of the answer.
      const XC_DataPlace* pDataPlaceObj = m_nNearPlace < 0 ? nullptr : m_pDataMap->GetPlace(m_nNearPlace);
      if (XC_ASSERT(pDataPlaceObj) && XC_ASSERT(g_pGameController))
        XC_FAILED_REPORT(g_pGameController->OnEnterPlace( pDataPlaceObj->nID ));
      return 0;
    }
    default:
      // 1 for messages not handled here.
      return 1;
  }
}

// ---- travel ----

HRESULT XC_MapProcedure::SetVehicle(const D3DXVECTOR3& vPos, const D3DXVECTOR3& vRot) {
  // The first-move flag makes UpdateVehicleMove run once even with the target equal to the
  // position, so the data map and the camera get set.
  m_bFirstMove = m_bVehicleMoving = m_bVehicleTurning = TRUE;
  m_vVehicleTargetPos = m_vVehiclePos = vPos;
  m_vVehicleTargetRot = m_vVehicleRot = vRot;
  // The animation speed starts at the stop speed.
  m_fVehicleTimeSpeed = MapParameter().fVehicleTimeSpeed_Stop;
  m_Vehicle.SetPositionFromVector(vPos);
  m_Vehicle.SetRotationFromVector(vRot);
  // A talk opened on entering the map holds its frames back: the mark is placed now.
  PlaceShipOnSmallMap();
  XC_CameraMan* pCamera = GetWorldCameraMan();
  if (!pCamera) return S_OK;
  const D3DXVECTOR3 vLookAt = vPos + D3DXVECTOR3(0.0f, m_fCameraHeight, 0.0f);
  pCamera->SetTargetLookAt(&vLookAt);
  pCamera->SetTargetYaw(vRot.y);
  pCamera->SetTargetRoll(-vRot.z);
  // The camera jumps straight to its target instead of easing there.
  pCamera->JumpToTarget();
  pCamera->SetChanged();
  return S_OK;
}

HRESULT XC_MapProcedure::ApplyCameraParameter() {
  const auto& Map = MapParameter();
  XC_CameraMan* pCamera = GetWorldCameraMan();
  if (!XC_ASSERT(pCamera)) return E_FAIL;
  pCamera->SetSmoothMoveEnable(Map.bCameraSmoothMoveEnable);
  pCamera->SetSmoothMovePar1(Map.fCameraSmoothMovePar1);
  pCamera->SetSmoothMovePar2(Map.fCameraSmoothMovePar2);
  pCamera->SetSmoothRotateEnable(Map.bCameraSmoothRotateEnable);
  pCamera->SetSmoothRotatePar1(Map.fCameraSmoothRotatePar1);
  pCamera->SetSmoothRotatePar2(Map.fCameraSmoothRotatePar2);
  pCamera->SetTargetPitch(Map.fCameraPitch);
  pCamera->SetTargetDistance(Map.fCameraZoom);
  // This resets the look-at height that the numpad keys may have changed.
  m_fCameraHeight = Map.fCameraHeight;
  return S_OK;
}

void XC_MapProcedure::SetVehicleAnimationSpeed(float fSpeed) {
  // Only the first rendering object's speed is set, and only when it is a timer.
  if (m_Vehicle.GetRenderingObjectCount() == 0) return;
  if (XC_Timer* pTimer = dynamic_cast<XC_Timer*>(m_Vehicle.GetRenderingObject(0))) pTimer->SetSpeed(fSpeed);
}

HRESULT XC_MapProcedure::UpdateVehicleInput(float fElapsedTime) {
  const auto& Map = MapParameter();
  float f = 0.0f;
  float t = 0.0f;
  // With the button held, the cursor's offset from (400, 300) steers: above the middle drives
  // forward, right of it turns right.
  if (!m_bBlockMouseSteer && g_pMouseStateObj && g_pMouseStateObj->IsLButtonDown()) {
    f += SteerInput(300.0f - g_pMouseStateObj->GetY());
    t += SteerInput(g_pMouseStateObj->GetX() - 400.0f);
  }
  // Keys add on top of the mouse: W and S drive, D and A turn, so mouse and key together can reach
  // 2.
  f += KeyAxis(DIK_S, DIK_W);
  t += KeyAxis(DIK_A, DIK_D);
  // Forward uses speed 2, backward the other speed.
  const float fMove = f * (f >= 0.0f ? Map.fVehicleMoveSpeed2 : Map.fVehicleMoveSpeed) * fElapsedTime;
  const float fTurn = t * Map.fVehicleRotateSpeed * fElapsedTime;

  float s = 0.0f;
  // The animation speed follows the throttle: forward uses Move2, backward uses Move.
  if (std::fabs(f) > XD_Epsilon) s = std::fabs(f) * (f > 0.0f ? Map.fVehicleTimeSpeed_Move2 : Map.fVehicleTimeSpeed_Move);
  float fVehicleRoll = 0.0f;
  float fCameraRoll = 0.0f;
  if (std::fabs(t) > XD_Epsilon) {
    // A turn to the right leans the ship to the right, the camera the other way.
    const float k = t <= 0.0f ? 1.0f : -1.0f;
    // The lean grows with turn and throttle: t 1 and f 1 give (1 + 1) x 1 = 2; t 0.5 and f 0 give
    // 0.25.
    const float fLean = (std::fabs(t) + std::fabs(f)) * std::fabs(t) * k;
    fVehicleRoll = fLean * Map.fVehicleRoll1;
    fCameraRoll = fLean * Map.fCameraRoll1;
    // A turn keeps the animation at least at its own rate.
    s = std::max(s, std::fabs(t) * Map.fVehicleTimeSpeed_Rotate);
  }
  // R and F each move and clamp in turn, so both held at a limit still leave it by one step.
  for (const auto& [dwKey, fSign] : {std::pair{DIK_R, 1.0f}, std::pair{DIK_F, -1.0f}}) {
    if (!XF_IsGameKeyDown(dwKey)) continue;
    // Height changes at the Move time speed, kept between the minimum and maximum heights.
    m_vVehicleTargetPos.y = std::clamp(m_vVehicleTargetPos.y + fSign * Map.fVehicleTimeSpeed_Move * fElapsedTime,
                                       Map.fVehicleHeightMin, Map.fVehicleHeightMax);
    // Climbing alone runs the animation at the move speed.
    if (s == 0.0f) s = Map.fVehicleTimeSpeed_Move;
  }
  // The roll is set, not added, so the lean ends when the turn does.
  m_vVehicleTargetRot.z = fVehicleRoll;
  if (XC_CameraMan* pCamera = GetWorldCameraMan()) pCamera->SetTargetRoll(-fCameraRoll);
  if (s == 0.0f) s = Map.fVehicleTimeSpeed_Stop;
  // Eases toward s. With par1 0.5, par2 1 and one second elapsed, half the gap remains: 0 toward 2
  // becomes 1.
  m_fVehicleTimeSpeed = s + (m_fVehicleTimeSpeed - s) * Remaining(Map.fVehicleSmoothMovePar1, Map.fVehicleSmoothMovePar2, fElapsedTime);
  SetVehicleAnimationSpeed(m_fVehicleTimeSpeed);
  D3DXVECTOR3 vWorldRot;
  // The heading comes from the ship's drawn rotation, not its target, so it moves the way it
  // faces; sin on x and cos on z make yaw 0 point along +z.
  const float h = m_Vehicle.GetWorldRotation(&vWorldRot)->y;
  m_vVehicleTargetPos.x += std::sin(h) * fMove;
  m_vVehicleTargetPos.z += std::cos(h) * fMove;
  m_vVehicleTargetRot.y += fTurn;
  return S_OK;
}

HRESULT XC_MapProcedure::UpdateVehicleMove(float fElapsedTime) {
  const auto& Map = MapParameter();
  m_bVehicleMoving = Differs(m_vVehicleTargetPos, m_vVehiclePos);
  m_bVehicleTurning = Differs(m_vVehicleTargetRot, m_vVehicleRot);
  if (m_bFirstMove) {
    m_bVehicleMoving = TRUE;
    m_bFirstMove = FALSE;
  }
  // A ship at rest leaves the data map and the camera as they are.
  if (!m_bVehicleMoving && !m_bVehicleTurning) return S_OK;
  const float pm = Remaining(Map.fVehicleSmoothMovePar1, Map.fVehicleSmoothMovePar2, fElapsedTime);
  const float pr = Remaining(Map.fVehicleSmoothRotatePar1, Map.fVehicleSmoothRotatePar2, fElapsedTime);
  // Each frame closes (1 - remaining) of the gap: with 0.25 remaining, a gap of 100 becomes 25.
  m_vVehiclePos += (m_vVehicleTargetPos - m_vVehiclePos) * (1.0f - pm);
  m_vVehicleRot += (m_vVehicleTargetRot - m_vVehicleRot) * (1.0f - pr);
  m_Vehicle.SetPositionFromVector(m_vVehiclePos);
  m_Vehicle.SetRotationFromVector(m_vVehicleRot);
  if (XC_CameraMan* pCamera = GetWorldCameraMan()) {
    const D3DXVECTOR3 vLookAt = m_vVehiclePos + D3DXVECTOR3(0.0f, m_fCameraHeight, 0.0f);
    pCamera->SetTargetLookAt(&vLookAt);
    // The yaw offset turns the camera a quarter round while a yaw key is held.
    pCamera->SetTargetYaw(m_vVehicleRot.y + m_fCameraYawOffset);
  }
  // A save keeps where the ship is and where it heads.
  m_pDataMap->fPlayPosX = m_vVehiclePos.x;
  m_pDataMap->fPlayPosZ = m_vVehiclePos.z;
  m_pDataMap->fPlayYaw = m_vVehicleRot.y;
  return S_OK;
}

HRESULT XC_MapProcedure::UpdateCameraInput(float fElapsedTime) {
  const auto& Map = MapParameter();
  XC_CameraMan* pCamera = GetWorldCameraMan();
  if (!pCamera) return S_OK;
  const float fRotate = Map.fCameraRotationSpeed * fElapsedTime;
  const float fMove = Map.fCameraMoveSpeed * fElapsedTime;
  // Numpad . and 0 yaw, 7 and 1 pitch, 9 and 3 height, + and - zoom.
  const float fYaw = KeyAxis(DIK_NUMPAD0, DIK_DECIMAL) * fRotate;
  const float fPitch = KeyAxis(DIK_NUMPAD1, DIK_NUMPAD7) * fRotate;
  const float fHeight = KeyAxis(DIK_NUMPAD3, DIK_NUMPAD9) * fMove;
  const float fDistance = KeyAxis(DIK_SUBTRACT, DIK_ADD) * fMove;
  // Cleared each frame, so the side view lasts only while a yaw key is held.
  m_fCameraYawOffset = 0.0f;
  if (fYaw != 0.0f) {
    pCamera->AddTargetYaw(fYaw);
    // While the ship moves the camera looks from the side as long as the key is held.
    m_fCameraYawOffset = fYaw < 0.0f ? -XD_HalfPi : XD_HalfPi;
  }
  XS_CameraData* pTarget = pCamera->GetTargetCameraData();
  // Pitch and zoom are clamped to their parameter ranges.
  if (fPitch != 0.0f) pCamera->SetTargetPitch(std::clamp(pTarget->fPitch + fPitch, Map.fCameraPitchMin, Map.fCameraPitchMax));
  if (fDistance != 0.0f)
    pCamera->SetTargetDistance(std::clamp(pTarget->fDistance + fDistance, Map.fCameraZoomMin, Map.fCameraZoomMax));
  if (fHeight != 0.0f) {
    // The height is kept here because the ship move and ApplyCameraParameter also use it for the
    // look-at.
    m_fCameraHeight = std::clamp(m_fCameraHeight + fHeight, Map.fCameraHeightMin, Map.fCameraHeightMax);
    const D3DXVECTOR3 vLookAt = m_vVehiclePos + D3DXVECTOR3(0.0f, m_fCameraHeight, 0.0f);
    pCamera->SetTargetLookAt(&vLookAt);
  }
  return S_OK;
}

HRESULT XC_MapProcedure::UpdateSmallMap() {
  if (XF_IsGameKeyPressed(DIK_TAB)) {
    // Tab cycles corner, large, hidden.
    s_nSmallMapMode = (s_nSmallMapMode + 1) % 3;
    PlaceSmallMap(s_nSmallMapMode);
  }
  if (XF_IsGameKeyPressed(DIK_GRAVE)) {
    s_nSmallMapAlphaStep = (s_nSmallMapAlphaStep + 1) % 4;
    // Alpha by step: 0 gives 255, 1 gives 191, 2 gives 127, 3 gives 63; red, green and blue stay
    // full.
    const DWORD dwAlpha = static_cast<DWORD>((4 - s_nSmallMapAlphaStep) * 255 / 4);
    SetSmallMapColor((dwAlpha << 24) | 0x00FFFFFF);
  }
  // A mission's script may name or clear its place while the map is up (a reward run on entering
  // the map): the points follow at once, as a new set-up would colour them.
  if (m_pDataMap->nRedMissionFlag != m_nShownRedMissionFlag || m_pDataMap->nBlueMissionFlag != m_nShownBlueMissionFlag)
    ColorPlacePoints();
  // Only moves or turns shift the mark; SetVehicle places it at the start.
  if (m_bVehicleMoving || m_bVehicleTurning) PlaceShipOnSmallMap();
  return S_OK;
}

void XC_MapProcedure::PlaceShipOnSmallMap() {
  if (!m_pRA_ShipOnSmallMap) return;
  m_pRA_ShipOnSmallMap->SetPositionFromVector(WorldToSmallMap(m_vVehiclePos));
  m_pRA_ShipOnSmallMap->SetRotationZ(-m_vVehicleRot.y);
}

HRESULT XC_MapProcedure::SetSmallMapColor(DWORD dwColor) {
  if (m_pRA_SmallMap) m_pRA_SmallMap->SetColor(dwColor);
  if (m_pRA_ShipOnSmallMap) m_pRA_ShipOnSmallMap->SetColor(dwColor);
  for (LONG i = 0; i < m_nMapPartCount; ++i) {
    for (XS_MapPlace* pPlace : m_pMapPartList[i].PlaceList) {
      if (pPlace->m_pRA_PointOnSmallMap) pPlace->m_pRA_PointOnSmallMap->SetColor(dwColor);
    }
  }
  return S_OK;
}

D3DXVECTOR3 XC_MapProcedure::WorldToSmallMap(const D3DXVECTOR3& vPos) const {
  // World x and z scale to 0 .. 200 across one map copy: with width 1000, x 500 gives 100.
  return D3DXVECTOR3(vPos.x * XD_SmallMapSize / m_fMapWidth, vPos.z * XD_SmallMapSize / m_fMapLength, 0.0f);
}

HRESULT XC_MapProcedure::UpdateSky() {
  XC_CameraMan* pCamera = GetWorldCameraMan();
  XC_LightMan* pLightMan = GetWorldLightMan();
  if (!pCamera || !pLightMan) return S_OK;
  // The sky stays this far ahead of the eye along the current yaw, turned half round.
  const float d = pLightMan->GetFogEndValue() + MapParameter().fCameraZoomMax;
  const XS_CameraData* pCurrent = pCamera->GetCurrentCameraData();
  const float w = pCurrent->fYaw;
  m_Sky.SetRotationY(w + XD_Pi);
  m_Sky.SetPosition(pCurrent->vEye.x + d * std::sin(w), 0.0f, pCurrent->vEye.z + d * std::cos(w));
  return S_OK;
}
