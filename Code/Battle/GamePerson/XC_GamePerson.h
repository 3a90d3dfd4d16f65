// One unit on the battle field: the animated figure of a person record standing on one or more
// cells of the battle grid, joined to the rules-side statistics of that person.  It places itself
// on the grid, turns towards cells, keeps its pose in line with life and health (standing, weak,
// dead), plays the engine scripts of its outward look and of its current battle state, and can be
// drawn with an outline of a colour.
#pragma once

#include <cstdint>
#include <set>

#include "Code/ControlData/XC_ControlPerson.h"
#include "GameProgram/DirectState/XC_SetDirectState.h"
#include "GameProgram/RenderingObject/XC_Person.h"
#include "GameProgram/Script/XC_ScriptSet.h"
#include "Platform/Win32/Windows.h"

class XC_AnimationObject;
class XC_DataPerson;
class XC_Floorer;
class XC_RenderString;

// Poses of a unit.
enum : DWORD {
  PP_Stand = 0,
  PP_Weak = 12,
  PP_Dead = 13,
};

class XC_GamePerson : public XC_Person {
public:
  // The outline: copies of the figure on a circle of this radius, in the figure's own units.
  static constexpr int XD_OutlineCopies = 8;
  static constexpr float XD_OutlineRadius = 3.0f;
  // A unit below this share of its maximum HP is weak.
  static constexpr double XD_WeakHPRate = 0.3;

  XC_GamePerson();
  XC_GamePerson(const XC_GamePerson&) = delete;
  XC_GamePerson& operator=(const XC_GamePerson&) = delete;
  ~XC_GamePerson() override;

  // A dead unit always lies; a weak one asked to stand shows the weak pose while it reports
  // standing; asking to stand always reloads the standing animation.
  HRESULT SetPose(DWORD dwPose) override;
  // Draws the outline first when it is on.
  void Draw() override;

  virtual HRESULT Init(XC_DataPerson* pPersonData, XC_Floorer* pFloorer);
  virtual HRESULT Fini();
  virtual HRESULT HookList(std::set<DWORD>* pList);
  virtual HRESULT HookTeamMember(int32_t nTeamID, int32_t nTeamNumber);
  virtual HRESULT HookPersonID(int32_t nPersonID);
  // The script of the first battle state, or none.
  virtual HRESULT UpdatePersonStateFromData();
  // Ends a running state script; a name other than "nil" starts that one.  "" does nothing.
  virtual HRESULT SetPersonState(const char* szStateScript);
  virtual HRESULT UpdateLifeState();
  virtual DWORD GetLifeState();
  // The unit covers the size x size block whose first cell is the index; with bSetPosition it
  // stands at the block's centre.  The index becomes the record's floor.
  virtual HRESULT SetFloorIndex(DWORD dwFloorIndex, BOOL bSetPosition);
  virtual LONG GetFloorIndex();
  virtual std::set<DWORD>* GetFloorIndexList();
  // Turns towards a cell; with bSave the new direction is kept in the record.
  virtual HRESULT LookTarget(DWORD dwTargetFloorIdx, BOOL bSave);
  virtual HRESULT RestoreDirectionFromData();
  virtual void SetActionOrder(LONG nActionOrder);
  virtual void SetShowActionOrder(BOOL bShow);
  virtual LONG GetActionOrder();
  virtual HRESULT BackupPersonState();
  // Undoes what a state script may have changed.
  virtual HRESULT RestorePersonState();

  XC_ControlPerson* GetControlPerson() { return &m_ControlPerson; }
  int32_t GetPersonID() const { return m_ControlPerson.GetPersonID(); }
  int32_t GetTeamID() const { return m_ControlPerson.GetTeamID(); }
  int32_t GetCamp() const { return m_ControlPerson.GetCamp(); }
  int32_t GetSurfaceID() const { return m_ControlPerson.GetSurfaceID(); }
  void SetHighlight(BOOL bHighlight) { m_bHighlight = bHighlight; }
  void SetHighlightColor(DWORD dwColor) { m_dwHighlightColor = dwColor; }

private:
  // Runs the named script on the unit, known to it as "Person"; a failing step is reported in the
  // words of the member it runs on.
  HRESULT RunScriptOnPerson(XC_ScriptSet& Script, const char* szMember, const char* szNameArgument,
                            const char* szScriptName);
  HRESULT PlaceOnFloor(XC_DataPerson* pPersonData);
  void PreparePoses();
  void CreateActionOrderLabel();
  void DrawOutline();

  XC_Floorer* m_pFloorer;
  XC_ControlPerson m_ControlPerson;
  BOOL m_bHighlight;
  DWORD m_dwHighlightColor;
  DWORD m_dwLifeState;
  BOOL m_bLowHP;
  std::set<DWORD> m_setFloorIndex;
  XC_RenderString* m_pRS_ActionOrder;
  BOOL m_bShowActionOrder;
  LONG m_nActionOrder;
  XC_SetDirectState m_BackupSetDirectStateObj;
  BOOL m_bStateScriptRun;
  XC_ScriptSet m_StateScript;
  XC_ScriptSet m_ExternalsScript;
  XC_AnimationObject* m_pFaceAnimation;
};

// The colour of a team's outline.
DWORD GetTeamColor(int32_t nTeamID);
// 1 when two camps (XC_ControlPerson::GetCamp) are the same side.
BOOL IsSameCamp(int32_t nCampA, int32_t nCampB);
