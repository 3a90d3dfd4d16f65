// The stage manager of a battle: it turns what happens to units (round upkeep, attacks, waiting)
// into what the player sees (deaths, revivals, bodies carried off, person scripts), owns the
// sprites every timed battle action plays on, steers the battle camera from keys, wheel, mouse and
// screen edges, keeps the focus floor with its marks, picks units and cells under the cursor, and
// colours floor tables on the grid.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Code/ControlData/XC_ControlPerson.h"
#include "Code/ControlData/XS_PersonEvent.h"
#include "GameProgram/D3DCommon/XC_RenderNode.h"
#include "GameProgram/Scene/XC_SceneElementManager.h"
#include "GameProgram/Script/XC_ScriptSet.h"
#include "GameProgram/Sprite/XC_Sprite.h"
#include "Platform/D3DX/D3DX9Math.h"
#include "Platform/Win32/Windows.h"

class XC_CameraMan;
class XC_Floorer;
class XC_GamePerson;
class XC_Scene;
class XC_ScriptWork;
class XC_SpriteWorkBase;

// How a battle work is queued: strictly one after another, or side by side.
enum XE_SpriteWorkMode : int32_t {
  SW_Multiplex = 0,
  SW_Simplex = 1,
};

// Posted to the game window when a unit died (wParam: its person id).
constexpr UINT WM_BATTLE_PERSON_DIE = 0x906;

class XC_BattleSceneController {
public:
  // Game files of the person scripts and of the focus mark.
  static constexpr LONG XD_FocusMarkFileID = 181;
  static constexpr LONG XD_DieHaveBodyScriptID = 200;
  static constexpr LONG XD_DieNoBodyScriptID = 201;
  static constexpr LONG XD_BodyGoneScriptID = 202;
  static constexpr LONG XD_LevelUpScriptID = 205;
  static constexpr LONG XD_ReviveScriptID = 211;
  // Camera works on the control sprite, found again by name.
  static constexpr const char* XD_MoveCameraWorkName = "MoveWorldCameraWork";
  static constexpr const char* XD_RotateCameraWorkName = "RotationWorldCameraWork";
  // The slowest camera move, in world units a second.
  static constexpr float XD_MinCameraMoveSpeed = 0.005f;

  XC_BattleSceneController();
  XC_BattleSceneController(const XC_BattleSceneController&) = delete;
  XC_BattleSceneController& operator=(const XC_BattleSceneController&) = delete;
  virtual ~XC_BattleSceneController();

  virtual HRESULT Init();
  virtual HRESULT Fini();

  // Unit events and battle works.
  HRESULT Event_Rount();
  HRESULT Event_PersonAttack(XC_GamePerson* pPersonObj);
  HRESULT Event_PersonDefense(XC_GamePerson* pPersonObj);
  HRESULT Event_PersonWait(XC_GamePerson* pPersonObj);
  HRESULT HandlePersonEvent(XC_GamePerson* pPersonObj, const XS_PersonEvent* pPersonEvent);
  // The controller owns the work from here on, even when the sprite refuses it.
  HRESULT AddBattleWork(XC_SpriteWorkBase* pBattleWorkObj, int32_t eMode);
  BOOL IsBattleWorking();
  // The unit is leaving the field: every work and show that names it lets go of it.
  void ForgetPerson(const XC_GamePerson* pPersonObj);

  HRESULT ExecutePersonDieHaveBodyScript(XC_GamePerson* pPersonObj);
  HRESULT ExecutePersonDieNoBodyScript(XC_GamePerson* pPersonObj);
  HRESULT ExecutePersonBodyGoneScript(XC_GamePerson* pPersonObj);
  HRESULT ExecutePersonReviveScript(XC_GamePerson* pPersonObj);
  HRESULT ExecutePersonLevelUpScript(XC_GamePerson* pPersonObj);
  // A dead unit back with full HP and SP, morale 100, lying up from the dead pose, and its show.
  HRESULT RevivePerson(XC_GamePerson* pPersonObj);
  virtual HRESULT ExecutePersonGetSkillScript(XC_GamePerson* pPersonObj, const char* szSkillName);
  HRESULT ExecutePersonGetItemScript(XC_GamePerson* pPersonObj, const char* szText);

  // Camera, focus and picking.
  HRESULT PublicControlCamera(float fElapsedTime, BOOL bKeyboard, BOOL bMouseAtFrame, BOOL bMouseHitFloor);
  HRESULT HandleCameraAccelerator(float fElapsedTime);
  HRESULT HandleMouseAtFrame(float fElapsedTime);
  HRESULT HandleMouseHitFloor(float fElapsedTime);
  HRESULT SetFocusFloorIndex(LONG lFocusFloorIndex);
  LONG GetFocusFloorIndex() const { return m_lFocusFloorIndex; }
  HRESULT SetShowFocusFloor(BOOL bShow);
  HRESULT MoveToFocusFloor();
  HRESULT MoveWorldCameraToPosition(const D3DXVECTOR3* pvPosition, float fTime);
  HRESULT MoveWorldCameraToPositionBySpeed(const D3DXVECTOR3* pvPosition, float fSpeed, float* pfTime = nullptr);
  HRESULT MoveWorldCameraToFloor2(LONG lFloorIndex, float fSpeed, float* pfTime = nullptr);
  HRESULT MoveWorldCameraToPerson(XC_GamePerson* pPersonObj, float fTime);
  HRESULT MoveWorldCameraToPersonBySpeed(XC_GamePerson* pPersonObj, float fSpeed, float* pfTime = nullptr);
  HRESULT WorldCameraFollowPerson(XC_GamePerson* pPersonObj);
  HRESULT DeleteMoveWorldCameraWork();
  HRESULT UpdateWorldPickRay();
  HRESULT UpdateScreenPickRay();
  const D3DXVECTOR3* GetPickRayOrigin() const { return &m_vPickRayOrigin; }
  const D3DXVECTOR3* GetPickRayDirection() const { return &m_vPickRayDirection; }
  BOOL PickPersonByMouse(XC_GamePerson** ppPersonObj);
  BOOL PickFloorByMouse(DWORD* pdwFloorIndex, DWORD dwFlag);
  XC_SceneElementManager* GetFocusMarkManager() { return &m_FocusMarkManager; }
  XC_SceneElementManager* GetFloorFrameManager() { return &m_FloorFrameManager; }
  LONG GetRotateDirection() const { return m_lRotateDirection; }

  // Floor highlighting; none of them clears what is already coloured.
  HRESULT ShowFloor_NoDrawAllFloor();
  HRESULT ShowFloorTable(const LONG* plTable);
  // The same, and the cells units stand on that the table marks are coloured whatever their
  // terrain: a unit set down by its battle where none could step is aimed at as any other.
  HRESULT ShowAimFloorTable(const LONG* plTable);
  HRESULT ShowFloorTableWithPerson(const LONG* plTable);
  HRESULT ShowMoveFloorTable(XC_GamePerson* pPersonObj, const LONG* plTable);
  HRESULT ShowPersonFloor(XC_GamePerson* pPersonObj, DWORD dwColor);

  // Camera works and the scripts of deaths and bodies: they do not hold the next turn back.
  XC_Sprite m_ControlSceneSprite;
  XC_Sprite m_BattleWorkSprite_Multiplex;
  XC_Sprite m_BattleWorkSprite_Simplex;
  // The facing arrows, index = direction; the player's facing choice places the node at its unit.
  XC_RenderNode m_DirectionArrowNode;
  std::array<XC_ScriptSet, 4> m_DirectionArrowScript;

private:
  // Runs one of the unit statistics' events and applies what it reports.
  HRESULT RunPersonEvent(XC_GamePerson* pPersonObj, HRESULT (XC_ControlPerson::*pEvent)(XS_PersonEvent&),
                         const char* szEvent);
  // A script work of the file on the unit's environment with the figure named "Person"; null after a report.
  XC_ScriptWork* NewPersonScriptWork(const char* szScriptFile, XC_GamePerson* pPersonObj);
  // The same on a stand-in figure, for a unit about to leave the registry.
  XC_ScriptWork* NewPersonCopyScriptWork(const char* szScriptFile, XC_GamePerson* pPersonObj);
  HRESULT QueueOnControlSprite(XC_ScriptWork* pScriptWorkObj);
  // A script work whose "JumpString" shows the text, queued as a battle work.
  HRESULT ExecuteJumpStringScript(const char* szScriptFile, XC_GamePerson* pPersonObj, const char* szText,
                                  BOOL bMoveToPerson);
  HRESULT HandlePersonDeath(XC_GamePerson* pPersonObj);
  HRESULT InitDirectionArrows(XC_EnvironmentOfRender* pEnvironmentOfRender);
  HRESULT InitMarkManager(XC_SceneElementManager& Manager, const char* szFileName,
                          XC_EnvironmentOfRender* pEnvironment);

  void ApplyCameraTurn(XC_CameraMan* pCameraMan);
  void ApplyCameraPitchAndZoom(XC_CameraMan* pCameraMan);
  void ApplyCameraMove(XC_CameraMan* pCameraMan);
  void SnapCameraRotation(XC_CameraMan* pCameraMan);
  // Steps the focus floor with the arrow keys pressed this frame, turned to the view.
  HRESULT StepFocusByArrowKeys();
  // The focus floor's position with the size of the first unit standing on it.
  D3DXVECTOR3 FocusMarkPosition(DWORD* pdwSize);
  D3DXVECTOR3 PersonCentre(XC_GamePerson* pPersonObj);

  // The battle scene's world camera and floorer; null after a report.
  static XC_CameraMan* WorldCamera();
  static XC_Floorer* Floorer();
  // The colour of a table value in one of the floor-colour lists.
  static DWORD FloorColor(const std::vector<DWORD>& Colors, LONG lValue);

  D3DXVECTOR3 m_vPickRayOrigin{0.0f, 0.0f, 0.0f};
  D3DXVECTOR3 m_vPickRayDirection{0.0f, 0.0f, 1.0f};
  BOOL m_bShowFocusFloor = 0;
  LONG m_lFocusFloorIndex = 0;
  XC_SceneElementManager m_FocusMarkManager;
  XC_SceneElementManager m_FloorFrameManager;
  float m_fCameraRotateDelta = 0.0f;
  float m_fCameraPitchDelta = 0.0f;
  float m_fCameraZoomDelta = 0.0f;
  D3DXVECTOR3 m_vCameraMoveDelta{0.0f, 0.0f, 0.0f};
  BOOL m_bMouseRotateCamera = 0;
  LONG m_lRotateDirection = 0;
};

// The controller of the battle running now; null outside a battle.
extern XC_BattleSceneController* g_pBattleSceneController;
// The battle's 3-D scene, published by the battle procedure; null outside a battle.
extern XC_Scene* g_pBattleSceneObj;
