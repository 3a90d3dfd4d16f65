// The turn of a unit the player commands: a state machine stepped once a frame by the battle's
// turn step.  The command menu is its hub; moves and actions are not carried out here but queued
// as battle works, during which the controller is not stepped.  A move is paid only once its
// facing is confirmed, and the turn ends only when the player confirms a facing after Wait.
#pragma once

#include "Code/Battle/BattleController/XC_BattleControllerBase.h"
#include "Platform/Win32/Windows.h"

class XC_ControlPerson;
class XC_Floorer;
class XC_GamePerson;
class XC_PersonBattle;
class XC_PersonCommandMenu;
class XC_PersonState;

// Posted to the game window once a move is confirmed (wParam: the unit's person id).
constexpr UINT WM_BATTLE_AFTER_MOVE = 0x905;

// Developer switch: a player unit's RAP is held at 100000 every frame of its turn.  Both flags
// outlive the controller and the battle.
extern BOOL g_bInfiniteRAP;
// Set by the field survey's key chord; unlocks the unit-tuning keys until the program ends.
extern BOOL g_bUnitTuningUnlocked;

// Values of m_eState; 1 to 4 and 7 are never entered.
enum XE_PlayerControlState : LONG {
  PCS_Look = 0,
  PCS_Command = 5,
  PCS_MoveTarget = 6,
  PCS_SkillMenu = 8,
  PCS_EmblemMenu = 9,
  PCS_ItemKind = 10,
  PCS_BaitKind = 11,
  PCS_ToolsMenu = 12,
  PCS_Wait = 13,
  PCS_SystemMenu = 14,
  PCS_Record = 15,
  PCS_BattleCondition = 16,
  PCS_MoveDirection = 17,
  PCS_SelectTarget = 18,
  PCS_StateCount = 19,
};

class XC_BattleControllerPlayer : public XC_BattleControllerBase {
public:
  static constexpr LONG XD_InfiniteRAP = 100000;

  explicit XC_BattleControllerPlayer(XC_GamePerson* pPersonObj);
  ~XC_BattleControllerPlayer() override;

  HRESULT FrameMove(float fElapsedTime) override;
  virtual HRESULT SetState(LONG eState);

  // One handler per state, each taking the frame's elapsed seconds.
  virtual HRESULT OnStateLook(float fElapsedTime);
  virtual HRESULT OnStateCommand(float fElapsedTime);
  virtual HRESULT OnStateMoveTarget(float fElapsedTime);
  virtual HRESULT OnStateSkillMenu(float fElapsedTime);
  virtual HRESULT OnStateEmblemMenu(float fElapsedTime);
  virtual HRESULT OnStateItemKind(float fElapsedTime);
  virtual HRESULT OnStateBaitKind(float fElapsedTime);
  virtual HRESULT OnStateToolsMenu(float fElapsedTime);
  virtual HRESULT OnStateWait(float fElapsedTime);
  virtual HRESULT OnStateSystemMenu(float fElapsedTime);
  virtual HRESULT OnStateRecord(float fElapsedTime);
  virtual HRESULT OnStateBattleCondition(float fElapsedTime);
  virtual HRESULT OnStateMoveDirection(float fElapsedTime);
  // Picks the selection handler by the prepared action's scope shape.
  virtual HRESULT OnStateSelectTarget(float fElapsedTime);
  virtual HRESULT SelectTarget_Area(float fElapsedTime);
  virtual HRESULT SelectTarget_Line(float fElapsedTime);
  virtual HRESULT SelectTarget_Self(float fElapsedTime);
  virtual HRESULT SelectTarget_Convey(float fElapsedTime);
  // The field survey's unit-tuning keys, on the unit clicked.
  virtual HRESULT TuneUnitUnderCursor();

  LONG GetState() const { return m_eState; }
  DWORD GetStep() const { return m_dwStep; }
  float GetWaitTime() const { return m_fWaitTime; }
  XC_GamePerson* GetPersonObj() const { return m_pPersonObj; }
  XC_PersonBattle* GetPersonBattle() const { return m_pPersonBattle; }
  LONG GetRAPConsume() const { return m_lRAPConsume; }
  LONG GetToolKind() const { return m_eToolKind; }
  BOOL IsRecordSave() const { return m_bRecordSave; }
  DWORD GetOldFloorIndex() const { return m_dwOldFloorIndex; }
  DWORD GetOldDirection() const { return m_dwOldDirection; }
  LONG GetTargetFloorIndex() const { return m_lTargetFloorIndex; }
  const LONG* GetTableDistance() const { return m_plTableDistance; }
  const LONG* GetTableScope() const { return m_plTableScope; }
  const LONG* GetTableLine(DWORD dwDirection) const { return dwDirection < 4 ? m_plTableLine[dwDirection] : nullptr; }

protected:
  // Input of this frame; Esc has already been turned into a right click.
  static BOOL IsLeftClick();
  static BOOL IsRightClick();
  static BOOL IsMouseMoved();
  static void FreeTable(LONG*& rplTable);
  // Frees the held table and keeps an owned copy of the scratch one (null stays null).
  static void ReplaceTable(LONG*& rplTable, const LONG* plScratch);
  void FreeAllTables();
  // Deletes the action work still held.
  void DeleteActionWork();
  // Empties the active and the passive unit panels.
  static void EmptyPersonPanels();

  XC_PersonCommandMenu* m_pPersonCommandMenu = nullptr;
  XC_Floorer* m_pFloorer = nullptr;
  XC_GamePerson* m_pPersonObj = nullptr;
  XC_ControlPerson* m_pControlPersonObj = nullptr;
  float m_fWaitTime = 0.0f;
  LONG m_eState = PCS_Command;
  DWORD m_dwOldFloorIndex = 0;
  DWORD m_dwOldDirection = 0;
  BOOL m_bRecordSave = 1;
  LONG m_eToolKind = 0;
  XC_PersonBattle* m_pPersonBattle = nullptr;
  LONG m_lTargetFloorIndex = -1;
  LONG* m_plTableDistance = nullptr;
  LONG* m_plTableScope = nullptr;
  LONG* m_plTableLine[4] = {};
  LONG m_lRAPConsume = 0;
  DWORD m_dwStep = 0;
  // The facing the unit had when the wait state was entered, restored by its cancel.
  DWORD m_dwWaitDirection = 0;

private:
  // Ctrl+Shift+Alt+R in developer mode; TRUE when it was pressed.
  BOOL HandleInfiniteRAPChord();
  // F2 and F3 in developer mode; TRUE when one ended the battle.
  BOOL HandleBattleEndKeys();
  static BOOL IsUnitUnderCursor();
  void ChooseCommand(DWORD dwCommand);
  // The skill and emblem menus (twins).
  HRESULT RunSkillMenu(BOOL bEmblem);
  // Keeps the newly made action work when its set-up worked; otherwise deletes it and reports.
  BOOL AdoptActionWork(XC_PersonBattle* pPersonBattle, HRESULT hrInit, const char* szStatement);
  HRESULT QueueMove(DWORD dwTargetFloorIndex);

  // The facing choice shared by the move's facing and the wait states.
  enum XE_FacingInput { FI_None, FI_Confirm, FI_Cancel };
  XE_FacingInput UpdateFacingChoice();
  void RunArrowEvent(DWORD dwDirection, const char* szEvent);
  void RunAllArrowEvent(const char* szEvent);
  // The highest direction whose marker the world pick ray hits; -1 when none.
  LONG PickFacingArrow();
  void TurnUnit(DWORD dwDirection);
  DWORD GetUnitDirection() const;

  // Target selection's shared steps.
  // Queues the prepared work aimed at the floor, pays its RAP and goes back to the command menu.
  void LaunchAction(LONG lTargetFloorIndex);
  // Gives the prepared action up: facing restored, panels hidden, work deleted, command menu.
  void CancelTarget();
  void HoverArea();
  // The passive panel and the hit preview on the valid person nearest the table's centre, both
  // hidden when there is none (or no table); the turn-order strip marks that person when asked.
  void Preview(const LONG* plTable, BOOL bMarkOrder);
  // The scratch table of the action's area in the shape on the block of the size at the floor, the
  // area's height window set around that floor.
  const LONG* AreaTable(LONG lFloorIndex, DWORD dwShape, DWORD dwDirection, LONG lSize);
  // The same on the user's own block.
  const LONG* UserAreaTable(DWORD dwShape, DWORD dwDirection);
  // TRUE when the line holding the pointed floor launched the action.
  BOOL HandleLine(const LONG* plTableLine, LONG lFloorIndex);
  void SetUpConveyPersonPick();
  void SetUpConveyDestinationPick();
  void HoverConvey(bool bPersonPick);
  void ConfirmConvey();
  // The field survey's hover and clicks on the unit under the cursor; TRUE when the frame is done.
  BOOL LookAtUnderCursor();
  void LeaveLook();
  // The unit panel shows the person (null hides it); the turn-order strip marks a person id (0: none).
  static void ShowPersonPanel(XC_PersonState* pPanel, XC_ControlPerson* pControlPerson);
  static void MarkOrder(DWORD dwPersonID);
};
