// The module shown before a battle's first round, in which the player puts members of the party on
// the battle grid's starting points.  The battle pushes it over itself and keeps drawing beneath;
// the frame draws its pictures through the battle's render environment.  Members the battle forces
// in stand on their own floors from the start and cannot be taken off.  GO makes the frame remove
// itself, with the placed units already in the unit registry, facing the enemy.
#pragma once

#include <cstdint>
#include <map>

#include "Code/ControlData/XC_ControlPerson.h"
#include "Code/Ui/XC_Button.h"
#include "GameProgram/Common/XC_String.h"
#include "GameProgram/Module/XC_ModuleBase.h"
#include "GameProgram/Script/XC_ScriptSet.h"

class FC_ChoosePersonMenu;
class XC_Floorer;
class XC_GamePerson;
class XC_GameProcedure;
class XC_RenderAnimation;
class XC_RenderObjManager;
class XC_RenderString;

// One starting point of the grid.
struct XS_StartingPointInfo {
  DWORD dwFloorIndex = 0;
  BOOL bHavePerson = FALSE;
  // 0 when empty.
  int32_t nPersonTeamNumber = 0;
};

// One member of the player's team that may take part.
struct XS_PersonDeploymentInfo {
  int32_t nTeamNumber = 0;
  int32_t nSurfaceID = 0;
  XC_String strName;
  // Must take part: stands on its own floor from the start and can never be removed.
  BOOL bCoerceAppear = FALSE;
  BOOL bOutfall = FALSE;
};

class XC_DeploymentFrame : public XC_ModuleBase {
public:
  // What the frame is doing.
  enum XE_CombatForceMode : uint32_t {
    CF_Main = 0,
    CF_Outfall = 1,
    CF_Cancel = 2,
    CF_Go = 3,
  };
  // The removal question.  The music (game file 126, clip 50) and the shows on entering and leaving
  // the field (game files 207 and 208) are named where they are used, as their reports read.
  static constexpr DWORD XD_RemoveQuestionTextID = 9;

  XC_DeploymentFrame();
  // Frees what BuildResource made when the exit hook has not.
  ~XC_DeploymentFrame() override;

  HRESULT OnPush() override;
  HRESULT OnPop() override;
  HRESULT OnBecomeTop() override;
  void Update(float fElapsedTime) override;

  virtual HRESULT SetBattleProcedureObj(XC_GameProcedure* pBattleProcedureObj);
  virtual HRESULT BuildResource();
  virtual HRESULT DestroyResource();
  virtual HRESULT SetCombatForceMode(XE_CombatForceMode eMode);
  virtual HRESULT CombatForceMode_Main(float fElapsedTime);
  virtual HRESULT CombatForceMode_Outfall(float fElapsedTime);
  virtual HRESULT CombatForceMode_Cancel(float fElapsedTime);
  virtual HRESULT CombatForceMode_Go(float fElapsedTime);
  virtual HRESULT UpdataOutfallCount();

  HRESULT ExecuteOutfallScript(XC_GamePerson* pPerson, const char* szScriptName);
  HRESULT ClearOutfallScript();
  BOOL IsOutfallScriptFinished();

  XE_CombatForceMode GetCombatForceMode() const { return m_CombatForceMode; }
  DWORD GetModeStep() const { return m_dwModeStep; }
  uint32_t GetOutfallCount() const { return m_nOutfallCount; }
  DWORD GetLookTargetFloorIndexPlayer() const { return m_dwLookTargetFloorIndexPlayer; }
  DWORD GetLookTargetFloorIndexEnemy() const { return m_dwLookTargetFloorIndexEnemy; }
  const std::map<DWORD, XS_StartingPointInfo>& GetStartingPointInfoList() const { return m_StartingPointInfoList; }
  const std::map<int32_t, XS_PersonDeploymentInfo>& GetPersonDeploymentInfoList() const { return m_PersonDeploymentInfoList; }
  FC_ChoosePersonMenu* GetListMenuObj() { return m_pListMenuObj; }
  XC_RenderString* GetCountObj() { return m_pRS_Count; }
  XC_RenderAnimation* GetUnitObj() { return m_pRA_Unit; }
  XC_Button* GetGoButton() { return &m_GoButton; }
  XC_Button* GetEquipButton() { return &m_EquipButton; }

private:
  // The set-up steps of the entry hook.
  void ReadStartingPoints(XC_Floorer* pFloorer);
  // FALSE when no member is forced.
  BOOL ReadMembers(XC_Floorer* pFloorer);
  void AddStartingPoint(XC_Floorer* pFloorer, const XS_StartingPointInfo& Info);
  void FaceUnits();
  void StartMusic();

  // Main mode: what a left click on the field hit.
  void HandleFieldClick();
  // Outfall mode: the strip's items, the panel of the focused member, and the placement.
  void FillListMenu();
  HRESULT ShowFocusedPerson();
  HRESULT PlaceFocusedPerson();
  HRESULT CloseListMenu();
  // Cancel mode: the show on leaving the field, then the removal.
  HRESULT StartRemovalScript();
  HRESULT RemoveHitPerson();

  XC_GameProcedure* m_pBattleProcedureObj;
  XC_RenderObjManager* m_pRenderObjManager;
  FC_ChoosePersonMenu* m_pListMenuObj;
  XC_ControlPerson m_ControlPersonObj;
  XE_CombatForceMode m_CombatForceMode;
  DWORD m_dwModeStep;
  XS_StartingPointInfo* m_psHitStartingPointInfo;
  int32_t m_iFocusItem;
  DWORD m_dwLookTargetFloorIndexPlayer;
  DWORD m_dwLookTargetFloorIndexEnemy;
  uint32_t m_nOutfallCount;
  XC_RenderAnimation* m_pRA_Unit;
  XC_RenderString* m_pRS_Count;
  XC_Button m_GoButton;
  XC_Button m_EquipButton;
  std::map<int32_t, XS_PersonDeploymentInfo> m_PersonDeploymentInfoList;
  std::map<DWORD, XS_StartingPointInfo> m_StartingPointInfoList;
  XC_ScriptSet m_OutfallScript;
};

// The battle's deployment frame while it exists; the battle procedure makes and deletes it.
extern XC_DeploymentFrame* g_pDeploymentFrame;
