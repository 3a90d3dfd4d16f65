// The procedure that runs a battle: it builds the battle from the battle record, owns every battle
// component and publishes them through the battle globals, starts the battle fresh (deployment
// first), resumed between turns or driven by a dialogue script, runs the battle clock, the rounds
// and the turns, passes the battle's events to the Lua event script, and ends the battle in
// victory or defeat.
#pragma once

#include <cstdint>
#include <map>

#include "Code/Battle/GamePerson/XC_GamePersonManager.h"
#include "Code/Battle/JumpString/XC_JumpStringManager.h"
#include "Code/Battle/Menu/XC_BattleMenuMenager.h"
#include "Code/Battle/XC_BattleSceneController.h"
#include "Code/Battle/XC_SceneTableManager.h"
#include "Code/LuaScript/XC_LuaScript.h"
#include "Code/XC_GameProcedure.h"
#include "GameProgram/Scene/XC_Scene.h"
#include "GameProgram/Script/XC_ScriptSet.h"

class XC_BattleControllerBase;
class XC_ControlPerson;
class XC_GamePerson;
class XS_LuaTable;

// Battle events posted to the game window and handled by the battle between frames.  The unit
// events carry person ids, looked up when the event is handled.  Every battle event, wherever it is
// named, lies from the round start to the defeat (IsBattleNotice).
constexpr UINT WM_BATTLE_ROUND_START = 0x901;
constexpr UINT WM_BATTLE_BEFORE_ACTION = 0x904;
constexpr UINT WM_BATTLE_VICTORY = 0x932;
constexpr UINT WM_BATTLE_DEFEAT = 0x933;

class XC_BattleProcedure : public XC_GameProcedure {
public:
  // What the battle is doing (m_dwState).
  enum : DWORD {
    BS_Deployment = 0,
    BS_RoundStart = 10,
    BS_Turns = 30,
    BS_BattleEnd = 40,
    BS_Idle = 100,
  };
  // Battle kinds: a battle, and a battle the dialogue script plays.
  enum : int32_t { BT_Battle = 0, BT_Dialogue = 1 };
  // The clock counts time units, a round to XD_RoundTime; a new battle starts at round 1.
  static constexpr int32_t XD_RoundTime = 1000;
  // Lifted to this for one rebuild of the order, the acting unit stands first.
  static constexpr int32_t XD_FirstInOrderRAP = 200000;
  // The poses of the end of a battle: the winners' and the losers'.
  static constexpr DWORD XD_WinnerPose = 15;
  static constexpr DWORD XD_LoserPose = 12;
  // Game files of the scripts played at the end.
  static constexpr LONG XD_VictoryScriptID = 209;
  static constexpr LONG XD_DefeatScriptID = 210;

  // A window message that is one of the battle's own events.
  static bool IsBattleNotice(UINT uMsg) { return uMsg >= WM_BATTLE_ROUND_START && uMsg <= WM_BATTLE_DEFEAT; }

  explicit XC_BattleProcedure(int32_t nBattleType);
  // Undoes a partial Initiate too: the switch deletes a procedure whose Initiate failed unfinished.
  ~XC_BattleProcedure() override;

  void FrameMove(float fElapsedTime) override;
  LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  HRESULT Initiate() override;
  HRESULT Finish() override;
  virtual HRESULT InitBattle_New();
  virtual HRESULT InitBattle_Load();
  virtual HRESULT InitBattle_Dialogue();

  HRESULT PlayBackgroundMusic();
  void SetState(DWORD dwState);
  // The turn step: the next unit acts, or the clock moves on to it or to the round's end.
  HRESULT CreateBattleController();
  HRESULT CreateBattleControllerPerson(XC_GamePerson* pPersonObj);
  HRESULT UpdateActionOrder();

  DWORD GetState() const { return m_dwState; }
  DWORD GetStateStep() const { return m_dwStateStep; }
  int32_t GetBattleType() const { return m_nBattleType; }
  BOOL IsVictory() const { return m_bVictory; }
  XC_BattleControllerBase* GetBattleController() const { return m_pBattleController; }
  const std::multimap<float, int32_t>& GetActionOrder() const { return m_mapActionOrder; }
  XC_Scene* GetBattleSceneObj() { return &m_BattleSceneObj; }
  XC_GamePersonManager* GetPersonManager() { return &m_PersonManager; }
  XC_BattleMenuMenager* GetBattleMenuMenager() { return &m_BattleMenuMenager; }
  XC_BattleSceneController* GetBattleSceneController() { return &m_BattleSceneController; }
  XC_LuaScript* GetEventScript() { return &m_EventScript; }
  XC_ScriptSet* GetFinishScript() { return &m_FinishScript; }

  // Whether the unit is commanded by the player: by its confuse team while confused, else by its
  // own team; in developer mode left Shift forces the player, right Shift the computer.
  static BOOL IsPlayerControlled(const XC_ControlPerson* pControlPersonObj);

private:
  // Set-up steps.
  void PublishGlobals();
  void ClearGlobals();
  HRESULT StartEventScript();
  HRESULT LoadBattleScene();
  void PlaceCamera();
  HRESULT InitBattleParts();
  void ApplyUserSettings();
  // The centre cell of the floor (column width / 2, row length / 2); 0 after a report.
  DWORD GetCentreFloorIndex();

  // States of the per-frame update.
  void HandleDisplayKeys();
  void StepDeployment();
  void StepRoundStart();
  void StepTurns(float fElapsedTime);
  void StepBattleEnd();
  // The end of the deployment and of a resumed start: the round shown, the order and the strip.
  void ShowBattleDisplay();
  void ShowRoundDisplay();
  HRESULT StartFinishScript();
  HRESULT AdvanceClock(int32_t nTime);
  void DeleteBattleController();
  void DeleteDeploymentFrame();
  // Rebuilds the order with the acting unit first.
  void UpdateActionOrderActingFirst(XC_GamePerson* pPersonObj);

  // Events.
  void RaiseEvent(const char* szCall, const XS_LuaTable* pTable);
  void RaisePersonEvent(const char* szCall, WPARAM nPersonID);
  void OnBeforeAttack(WPARAM nAttackerID, LPARAM nDefenderID);
  void OnPersonDie(WPARAM nPersonID);
  void OnActionBegin();
  void OnActionEnd();
  void OnPersonLeave(WPARAM nPersonID);
  void OnBattleOver(BOOL bVictory);
  // The unit of a person id carried by an event; null (skipped) when it has left the battle.
  XC_GamePerson* EventPerson(WPARAM nPersonID);
  static XS_LuaTable PersonTable(const XC_ControlPerson* pControlPersonObj);

  XC_BattleControllerBase* m_pBattleController;
  int32_t m_nBattleType;
  DWORD m_dwState;
  DWORD m_dwStateStep;
  BOOL m_bVictory;
  XC_ScriptSet m_FinishScript;
  XC_Scene m_BattleSceneObj;
  XC_GamePersonManager m_PersonManager;
  XC_SceneTableManager m_SceneTableManager;
  XC_BattleMenuMenager m_BattleMenuMenager;
  XC_BattleSceneController m_BattleSceneController;
  XC_JumpStringManager m_JumpStringManager;
  XC_LuaScript m_EventScript;
  std::multimap<float, int32_t> m_mapActionOrder;
};
