/*
 * Builds the works that change a figure: its pose, its facing, its animation playback, and a new
 * animation shown in the environment. Targets come from "Object" and are cast to the class each
 * work needs. SetPose and SetAniPlay run ApplyLastPageRule, which can rewrite the action's own
 * "fWorkTime" leaf. AnalyzeCommand calls NameAndTimeWork only after the handler returns, so the
 * work is timed by the rewritten value.
 */
#include "GameProgram/Script/XC_ScriptFigureCommand.h"

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/RenderingObject/XC_Person.h"
#include "GameProgram/Script/XC_ScriptTarget.h"
#include "GameProgram/SpriteWork/XC_AniWork_SetAniPlay.h"
#include "GameProgram/SpriteWork/XC_PerformerWork_Direction.h"
#include "GameProgram/SpriteWork/XC_PersonWork_SetPose.h"
#include "GameProgram/SpriteWork/XC_SpriteWork_ShowAni.h"

namespace {

// The "Object" as a rendering object of the class; one of another class counts as missing.
template <class T>
T* FindTarget(XC_ScriptCommand* pCommandObj, XC_String* pstrName = nullptr) {
  // A failed cast gives null just like a miss; pstrName is passed on, so SetPose can report the
  // name it looked for.
  return dynamic_cast<T*>(XC_ScriptTarget::FindRenderObj(pCommandObj, "Object", pstrName));
}

// Reports a failed range check with its message; the command goes on.
void CheckRange(bool bHolds, const char* szCondition, const char* szMessage) {
  if (!bHolds) XC_REPORT(Com_FormatString("( %s ) failed \r\n%s", szCondition, szMessage));
}

// An action that waits for its animation's last page while children wait for a code must not end
// by its time: its "fWorkTime" becomes "9999.0".
void ApplyLastPageRule(XC_ScriptCommand* pCommandObj, BOOL bLastPageEnd) {
  XC_TextNode* pTNode = pCommandObj->GetTextNodeObj();
  // bLastPageEnd must be exactly 1, and the node must have children.
  if (!pTNode || pTNode->GetChildNodeCount() == 0 || bLastPageEnd != 1) return;
  // The negated test also skips NaN. For example, "fWorkTime" 2.0 with a child whose
  // "dwConditionOfStart" is 3 becomes 9999.0, while 0.3 is left alone.
  if (!(pTNode->GetLeafFloat("fWorkTime", 0.0f) > 0.5f)) return;
  for (int i = 0; i < pTNode->GetChildNodeCount(); ++i) {
    // Read as the script reads it when it starts children, so "0xD" counts as a code.
    if (pTNode->GetChildNode(i)->GetLeafDword("dwConditionOfStart", 0) != 0) {
      // The leaf is rewritten in the node itself, so the change stays for every later run of this
      // action.
      pTNode->SetLeaf("fWorkTime", "9999.0");
      return;
    }
  }
}

}  // namespace

void XC_ScriptFigureCommand::Register(std::map<XC_String, XC_ScriptCommand::CommandHandler, std::less<>>* pCommandMap) {
  (*pCommandMap)["SetPose"] = SetPose;
  (*pCommandMap)["PersonChangeDirection"] = PersonChangeDirection;
  (*pCommandMap)["SetAniPlay"] = SetAniPlay;
  (*pCommandMap)["ShowAni"] = ShowAni;
}

HRESULT XC_ScriptFigureCommand::SetPose(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj) {
  auto pWork = std::make_unique<XC_PersonWork_SetPose>();
  XC_String strObject;
  XC_Person* pPerson = FindTarget<XC_Person>(pCommandObj, &strObject);
  // An empty "Object" name is only reported; the lookup result decides whether the command fails.
  XC_ASSERT(!strObject.empty());
  if (!pPerson || !pWork->SetPerson(pPerson)) {
    XC_REPORT(Com_FormatString("SetPose Can't Find Object \"%s\" ", strObject.c_str()));
    return E_FAIL;
  }
  const XC_String strPose = pCommandObj->GetParameterString("Pose", "");
  if (strPose.empty()) {
    XC_REPORT("設定姿勢工作錯誤 找不到 參數 Pose ");
    return E_FAIL;
  }
  pWork->m_dwPose = XC_Person::GetPersonPoseIndex(strPose.c_str());
  pWork->m_bRestoreWhenFinishWork = pCommandObj->GetParameterBOOL("bRestoreWhenFinishWork", FALSE);
  pWork->m_bLastPageEnd = pCommandObj->GetParameterBOOL("bLastPageEnd", FALSE);
  // An absent "dwReplayType" gives 2.
  pWork->m_dwReplayType = pCommandObj->GetParameterDWORD("dwReplayType", 2);
  ApplyLastPageRule(pCommandObj, pWork->m_bLastPageEnd);
  rpSpriteWorkObj = pWork.release();
  return S_OK;
}

HRESULT XC_ScriptFigureCommand::PersonChangeDirection(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj) {
  auto pWork = XC_ScriptTarget::BindWork<XC_PerformerWork_Direction>(FindTarget<XC_Performer>(pCommandObj),
                                                                     &XC_PerformerWork_Direction::SetPerformer);
  if (!pWork) return E_FAIL;
  const DWORD dwAdjustDirection = pCommandObj->GetParameterDWORD("dwAdjustDirection", 0);
  // Any nonzero value makes the direction absolute. For example, 5 gives absolute, and CheckRange
  // below reports it.
  pWork->m_bAbsDirection = dwAdjustDirection != 0 ? TRUE : FALSE;
  pWork->m_dwDirection = pCommandObj->GetParameterDWORD("dwDirection", 0);
  pWork->m_bRestoreWhenFinishWork = pCommandObj->GetParameterBOOL("bRestoreWhenFinishWork", FALSE);
  // The range checks run after the work is filled, and they never fail the command.
  CheckRange(dwAdjustDirection <= 1, "dwAdjustDirection <= 1", "PersonChangeDirection 參數 dwAdjustDirection 錯誤");
  CheckRange(pWork->m_dwDirection <= 3, "dwDirection <= 3", "PersonChangeDirection 參數 dwDirection 錯誤");
  rpSpriteWorkObj = pWork.release();
  return S_OK;
}

HRESULT XC_ScriptFigureCommand::SetAniPlay(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj) {
  auto pWork = XC_ScriptTarget::BindWork<XC_AniWork_SetAniPlay>(FindTarget<XC_RenderAnimation>(pCommandObj),
                                                                &XC_AniWork_SetAniPlay::SetAniObj);
  if (!pWork) return E_FAIL;
  XC_AniWork_SetAniPlay& Work = *pWork;
  // Each "bSet..." key is paired with its flag, and the loop below reads them all; a new flag
  // needs only one entry here.
  const struct {
    const char* szKey;
    BOOL* pbValue;
  } Flags[] = {
      {"bSetCurrentPage", &Work.m_bSetCurrentPage}, {"bSetRePlay", &Work.m_bSetRePlay},
      {"bSetPlay", &Work.m_bSetPlay},               {"bSetBeginPage", &Work.m_bSetBeginPage},
      {"bSetEndPage", &Work.m_bSetEndPage},         {"bSetPlaySpeed", &Work.m_bSetPlaySpeed},
      {"bSetMirror", &Work.m_bSetMirror},
  };
  for (const auto& Flag : Flags) *Flag.pbValue = pCommandObj->GetParameterBOOL(Flag.szKey, FALSE);
  Work.m_dwCurrentPage = pCommandObj->GetParameterDWORD("dwCurrentPage", 0);
  Work.m_bRePlay = pCommandObj->GetParameterBOOL("bRePlay", FALSE);
  Work.m_bPlay = pCommandObj->GetParameterBOOL("bPlay", FALSE);
  Work.m_dwBeginPage = pCommandObj->GetParameterDWORD("dwBeginPage", 0);
  Work.m_dwEndPage = pCommandObj->GetParameterDWORD("dwEndPage", 0);
  Work.m_fPlaySpeed = pCommandObj->GetParameterFLOAT("fPlaySpeed", 0.0f);
  Work.m_bMirror = pCommandObj->GetParameterBOOL("bMirror", FALSE);
  Work.m_bRestoreWhenFinishWork = pCommandObj->GetParameterBOOL("bRestoreWhenFinishWork", FALSE);
  Work.m_bLastPageEnd = pCommandObj->GetParameterBOOL("bLastPageEnd", FALSE);
  // Takes the value just stored in the work, so it sees exactly what the work will use.
  ApplyLastPageRule(pCommandObj, Work.m_bLastPageEnd);
  rpSpriteWorkObj = pWork.release();
  return S_OK;
}

HRESULT XC_ScriptFigureCommand::ShowAni(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj) {
  auto pWork = std::make_unique<XC_SpriteWork_ShowAni>();
  const XC_String strAniName = pCommandObj->GetParameterString("AniName", "");
  // If Init fails, the command fails and the work is deleted.
  if (FAILED(pWork->Init(XC_ScriptTarget::CurrentEnvironment(pCommandObj), strAniName.c_str()))) return E_FAIL;
  XC_RenderAnimation* pRA_Object = pWork->GetRenderAnimation();
  // Each "Set" leaf is passed to the animation's AnalyzeScript; a failing leaf is only reported,
  // and the work is still handed out.
  XC_ScriptTarget::ForEachLeafNamed(pCommandObj, "Set", [pRA_Object](XC_TextLeaf* pTLeafSet) {
    XC_FAILED_REPORT(((XC_RenderingObject*)pRA_Object)->AnalyzeScript( pTLeafSet->GetStr() ));
  });
  rpSpriteWorkObj = pWork.release();
  return S_OK;
}
