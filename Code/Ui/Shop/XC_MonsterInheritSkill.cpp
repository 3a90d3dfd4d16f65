/*
 * Builds and drives the skill-inheritance window. Initiate creates the screen-space windows,
 * headings, message and count strings, the two lists and the confirm button once, with the
 * animations and strings handed to m_RM. SetData then fills m_SkillSource from both sources and
 * m_SkillMonster from the new member, and pushes the window. In Update each list click moves one
 * entry across through MoveSkill, which rebuilds both lists with RefreshList, and confirming
 * writes m_SkillMonster into the new member through WriteChosenSkills before popping. Initiate
 * must have run before Update, since Update and ShowSkillExplain write to m_pRS_Message without
 * checking it.
 */
#include "Code/Ui/Shop/XC_MonsterInheritSkill.h"

#include <string>

#include "Code/Com_FormatContentText.h"
#include "Code/ControlData/XC_ControlPerson.h"
#include "Code/Data/XC_DataPersonManager.h"
#include "Code/Data/XC_DataSkillManager.h"
#include "Code/Ui/Shop/XF_PlayerTeam.h"
#include "Code/XC_GameText.h"
#include "Code/XD_PlainColors.h"
#include "Code/XD_SystemFonts.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"

namespace {

// Game text for the count line; RefreshList formats it with the number of places still free on the
// right.
constexpr DWORD XD_FreePlacesTextID = 54;

// Null, with a report of the place alone, for an ID the skill table lacks.
XC_DataSkill* FindSkill(int32_t nSkillID) {
  // A missing skill manager also gives null and is reported the same way.
  XC_DataSkill* pDataSkill = g_pDataSkillManager ? g_pDataSkillManager->GetSkillTable().FindDataUseIDT(nSkillID) : nullptr;
  if (!pDataSkill) XC_REPORT(nullptr);
  return pDataSkill;
}

}  // namespace

// Every pointer starts null, so the null checks on the two strings in RefreshList and the resets
// in Finish hold even if Initiate never ran.
XC_MonsterInheritSkill::XC_MonsterInheritSkill()
    : m_pRA_SourceWin(nullptr),
      m_pRA_MonsterWin(nullptr),
      m_pRA_SourceLogo(nullptr),
      m_pRA_MonsterLogo(nullptr),
      m_pRA_MessageWin(nullptr),
      m_pRS_Message(nullptr),
      m_pRS_Count(nullptr),
      m_pDataPerson(nullptr) {
  SetSeeThrough(TRUE);
}

// Finish nulls what it releases, so running it here after an earlier explicit Finish only clears
// an already empty manager.
XC_MonsterInheritSkill::~XC_MonsterInheritSkill() { Finish(); }

// A failed load is only reported: the animation is still placed, added to m_RM and returned.
XC_RenderAnimation* XC_MonsterInheritSkill::NewAnimation(const char* szAniName, float fX, float fY, float fZ) {
  XC_RenderAnimation* pAnimation = new XC_RenderAnimation;
  XC_FAILED_REPORT(pAnimation->LoadAnimation( szAniName ));
  pAnimation->SetCoordinateSystem(CS_Screen);
  pAnimation->SetPosition(fX, fY, fZ);
  m_RM.AddRenderingObject(pAnimation);
  return pAnimation;
}

// The string wraps at 325 units and is a child of pParent, so it moves with that window; m_RM also
// holds it.
XC_RenderString* XC_MonsterInheritSkill::NewString(XC_RenderAnimation* pParent, float fX, float fY, float fZ) {
  XC_RenderString* pString = new XC_RenderString(XD_MiddleFont);
  pString->SetRenderFontFrame(TRUE);
  pString->SetAutoLineFeed(TRUE);
  pString->SetLineMaxLength(325.0f);
  pString->SetPosition(fX, fY, fZ);
  pString->SetParent(pParent);
  m_RM.AddRenderingObject(pString);
  return pString;
}

HRESULT XC_MonsterInheritSkill::Initiate(XC_ModuleManager* pModuleManager) {
  // The render environment is taken from the module after its manager is set, so a failure here
  // returns before anything is built.
  XC_FAILED_RETURN(SetModuleManager( pModuleManager ));
  XC_EnvironmentOfRender* pEnvironment = GetEnvironmentOfRender();
  m_RM.SetEnvironmentOfRender(pEnvironment);
  m_RM.SetPosition(-400.0f, 300.0f, 0.0f);
  XC_FAILED_REPORT(m_PersonOutline.Initiate( pEnvironment ));
  m_PersonOutline.SetPosition(-380.0f, 258.0f, -20.0f);

  m_pRA_SourceWin = NewAnimation("UI\\StateWin03.ant", 20.0f, -200.0f, -10.0f);
  m_pRA_SourceLogo = NewAnimation("UI\\LogoSourceSkill.ant", 162.0f, -210.0f, -20.0f);
  m_pRA_MonsterWin = NewAnimation("UI\\StateWin04.ant", 310.0f, -200.0f, -10.0f);
  m_pRA_MonsterLogo = NewAnimation("UI\\LogoMonsterSkill.ant", 488.0f, -220.0f, -20.0f);
  m_pRA_MessageWin = NewAnimation("ui\\statemessage.ant", 310.0f, -452.0f, -10.0f);
  m_pRS_Message = NewString(m_pRA_MessageWin, 12.0f, -34.0f, -10.0f);
  m_pRS_Count = NewString(m_pRA_MonsterWin, 12.0f, -200.0f, -60.0f);

  // The source list shows ten rows, the new member's list only kMaxChosen, the same cap Update
  // keeps on moves to the right.
  XC_FAILED_REPORT(m_ListSource.Initiate( pEnvironment , 10 , "UI\\ItemBar04.ant" ));
  m_ListSource.SetPosition(0.0f, 0.0f, -50.0f);
  m_ListSource.SetParent(m_pRA_SourceWin);
  m_ListSource.Visible();
  XC_FAILED_REPORT(m_ListMonster.Initiate( pEnvironment , kMaxChosen , "UI\\ItemBar03.ant" ));
  m_ListMonster.SetPosition(0.0f, 0.0f, -50.0f);
  m_ListMonster.SetParent(m_pRA_MonsterWin);
  m_ListMonster.Visible();

  XC_FAILED_REPORT(m_ButtonConfirm.Initiate( pEnvironment , "ui\\stateTagIcon.ant" , 1 ));
  m_ButtonConfirm.SetPosition(700.0f, -200.0f, -50.0f);
  m_ButtonConfirm.SetParent(&m_RM);
  XC_FAILED_REPORT(m_ButtonConfirm.SetText( "確認" ));
  m_ButtonConfirm.Visible();

  m_RM.SetCoordinateSystem(CS_Screen);
  m_RM.SetShow(TRUE);
  return S_OK;
}

// The lists, outline and button are members and are only finished; everything added to m_RM is
// dropped by ClearAll, and the raw pointers to it are nulled so none outlives it.
HRESULT XC_MonsterInheritSkill::Finish() {
  m_ListSource.Finish();
  m_ListMonster.Finish();
  m_PersonOutline.Finish();
  m_ButtonConfirm.Finish();
  m_RM.ClearAll();
  m_pRA_SourceWin = m_pRA_MonsterWin = m_pRA_SourceLogo = m_pRA_MonsterLogo = m_pRA_MessageWin = nullptr;
  m_pRS_Message = m_pRS_Count = nullptr;
  return S_OK;
}

// Any of the three numbers missing from the player's team asserts and returns E_FAIL before either
// list changes. Both lists are then rebuilt from scratch, so nothing from an earlier fusion
// remains. Example: sources with 3 and 2 inheritable skills and a new member with 1 give five rows
// on the left, one on the right and 3 free places.
HRESULT XC_MonsterInheritSkill::SetData(LONG nTeamNumber01, LONG nTeamNumber02, LONG nTeamNumberNew) {
  XC_DataPerson* pDataPerson01 = XF_FindPlayer(nTeamNumber01);
  if (!XC_ASSERT(pDataPerson01)) return E_FAIL;
  XC_DataPerson* pDataPerson02 = XF_FindPlayer(nTeamNumber02);
  if (!XC_ASSERT(pDataPerson02)) return E_FAIL;
  m_pDataPerson = XF_FindPlayer(nTeamNumberNew);
  if (!XC_ASSERT(m_pDataPerson)) return E_FAIL;

  m_SkillSource.clear();
  m_SkillMonster.clear();
  AddInheritableSkill(m_SkillSource, pDataPerson01);
  AddInheritableSkill(m_SkillSource, pDataPerson02);
  AddInheritableSkill(m_SkillMonster, m_pDataPerson);
  RefreshList();

  XC_ControlPerson ControlPerson;
  XC_FAILED_REPORT(ControlPerson.Initiate( m_pDataPerson ));
  XC_FAILED_REPORT(m_PersonOutline.SetPerson( &ControlPerson ));
  m_PersonOutline.Visible();
  m_PersonOutline.ShowArrows(FALSE);
  // The window is pushed only after the lists and the outline are filled.
  return PushModule();
}

void XC_MonsterInheritSkill::AddInheritableSkill(XC_IdArgList& List, const XC_DataPerson* pDataPerson) {
  for (const XS_IdArg& Skill : pDataPerson->SkillList) {
    // Entries whose argument is 0 are left out; a skill missing from the table is reported by
    // FindSkill and skipped. A skill held by both sources appears twice.
    if (Skill.nArg == 0) continue;
    const XC_DataSkill* pDataSkill = FindSkill(Skill.nID);
    if (pDataSkill && pDataSkill->bCanInherit) List.push_back(Skill);
  }
}

// Rows are added in vector order, so a row's index is its index in m_SkillSource or
// m_SkillMonster, which MoveSkill relies on through GetFocusIndex. An ID missing from the table
// asserts and returns E_FAIL with the lists partly filled. The icon path pads the ID to four
// digits: 37 gives icon\skill\0037.bmp.
HRESULT XC_MonsterInheritSkill::RefreshList() {
  m_ListSource.ClearItem();
  m_ListMonster.ClearItem();
  for (XC_ListControl* pList : {&m_ListSource, &m_ListMonster}) {
    const XC_IdArgList& Skills = pList == &m_ListSource ? m_SkillSource : m_SkillMonster;
    for (const XS_IdArg& Skill : Skills) {
      XC_DataSkill* pDataSkillObj =
          g_pDataSkillManager ? g_pDataSkillManager->GetSkillTable().FindDataUseIDT(Skill.nID) : nullptr;
      if (!XC_ASSERT(pDataSkillObj)) return E_FAIL;
      pList->AddItem(pDataSkillObj->strName.GetString(), Com_FormatString("icon\\skill\\%04d.bmp", Skill.nID),
                     pDataSkillObj, TRUE);
    }
  }
  // The explanation is cleared because the row it described may have moved.
  if (m_pRS_Message) m_pRS_Message->SetString("", XD_White);
  // Example: one entry on the right leaves 4 - 1 = 3 free places.
  const int nFree = kMaxChosen - static_cast<int>(m_SkillMonster.size());
  const char* szCount = XF_GameText(XD_FreePlacesTextID);
  if (m_pRS_Count) m_pRS_Count->SetString(Com_FormatContentText(szCount, nFree).c_str(), XD_White);
  return S_OK;
}

void XC_MonsterInheritSkill::MoveSkill(XC_IdArgList& From, XC_IdArgList& To, int nIndex) {
  // Any index outside From, including -1 when no row has focus, does nothing. Example: moving
  // index 1 of [A,B,C] leaves [A,C] and appends B to To.
  if (nIndex < 0 || nIndex >= static_cast<int>(From.size())) return;
  To.push_back(From[nIndex]);
  From.erase(From.begin() + nIndex);
  RefreshList();
}

void XC_MonsterInheritSkill::WriteChosenSkills() {
  // Kept holds, in their order, the member's entries whose skill is missing from the table or
  // cannot be inherited; inheritable entries are dropped and replaced by the chosen list. Example:
  // [X not inheritable, Y inheritable] with chosen [Y,Z] becomes [X,Y,Z].
  XC_IdArgList Kept;
  for (const XS_IdArg& Skill : m_pDataPerson->SkillList) {
    const XC_DataSkill* pDataSkill = FindSkill(Skill.nID);
    if (!pDataSkill || !pDataSkill->bCanInherit) Kept.push_back(Skill);
  }
  Kept.insert(Kept.end(), m_SkillMonster.begin(), m_SkillMonster.end());
  m_pDataPerson->SkillList = Kept;
  m_SkillMonster.clear();
}

void XC_MonsterInheritSkill::Update(float fElapsedTime) {
  // All three controls get their mouse update every frame before any result is acted on; confirm
  // wins over a source click, which wins over a click on the right.
  const int nConfirm = m_ButtonConfirm.UpdateMouse(fElapsedTime);
  const int nSource = m_ListSource.UpdateMouse(fElapsedTime);
  const int nMonster = m_ListMonster.UpdateMouse(fElapsedTime);
  if (nConfirm == XD_ButtonClicked) {
    if (m_pDataPerson) WriteChosenSkills();
    PopModule();
  } else if (nSource == 1) {
    // A move to the right is refused once kMaxChosen entries are there; moving back to the left
    // has no limit.
    if (static_cast<int>(m_SkillMonster.size()) < kMaxChosen)
      MoveSkill(m_SkillSource, m_SkillMonster, m_ListSource.GetFocusIndex());
  } else if (nMonster == 1) {
    MoveSkill(m_SkillMonster, m_SkillSource, m_ListMonster.GetFocusIndex());
  } else {
    // The message is cleared on every frame without a move, so an explanation stays only while a
    // list keeps reporting 3.
    m_pRS_Message->SetString("", XD_White);
    if (nSource == 3) ShowSkillExplain(&m_ListSource);
    else if (nMonster == 3) ShowSkillExplain(&m_ListMonster);
  }
}

void XC_MonsterInheritSkill::ShowSkillExplain(XC_ListControl* pListControl) {
  // The focus data is the XC_DataSkill pointer RefreshList attached to the row; no focused row
  // leaves the message empty.
  const XC_DataSkill* pDataSkill =
      pListControl->GetFocusIndex() != -1 ? static_cast<const XC_DataSkill*>(pListControl->GetFocusData()) : nullptr;
  if (!pDataSkill) {
    m_pRS_Message->SetString("", XD_White);
    return;
  }
  // Both texts are content: only the one placeholder, the skill's cost, is filled.
  const std::string strFormat =
      std::string(pDataSkill->strExplain.GetString()) + "\\n\\n" + pDataSkill->strExplainEx.GetString();
  m_pRS_Message->SetString(Com_FormatContentText(strFormat.c_str(), pDataSkill->nCostSP).c_str(), XD_White);
}
