/*
 * Builds the greeting box: a message-box animation that parents a title and an auto-wrapping
 * message, all held by one object manager in screen coordinates. SetData fills both strings, hands
 * the message to a dialogue option work run by the sprite, and pushes the module. The work reports
 * the choice through OnCallBackMsg, and Update pops the box once the sprite has no work left.
 */
#include "Code/Ui/XC_WelcomeOption.h"

#include <algorithm>
#include <cmath>

#include "Code/DialogueScript/XC_DialogueScriptWork_Option.h"
#include "Code/XD_SystemFonts.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "GameProgram/RenderingObject/XC_WordLineFeed.h"

XC_WelcomeOption::XC_WelcomeOption()
    : m_pRS_Title(nullptr), m_pRS_Message(nullptr), m_pRA_MessageBox(nullptr), m_nSelectOption(0) {
  SetSeeThrough(TRUE);
}

HRESULT XC_WelcomeOption::Initiate(XC_ModuleManager* pModuleManager) {
  SetModuleManager(pModuleManager);
  m_ObjManager.SetEnvironmentOfRender(GetEnvironmentOfRender());
  m_pRS_Title = new XC_RenderString(XD_LargeFont);
  m_pRS_Title->SetRenderFontFrame(FALSE);
  m_pRS_Title->SetPosition(-363.0f, -20.0f, -100.0f);
  m_pRS_Message = new XC_RenderString(XD_LargeFont);
  m_pRS_Message->SetRenderFontFrame(TRUE);
  m_pRS_Message->SetPosition(-345.0f, -45.0f, -200.0f);
  m_pRS_Message->SetAutoLineFeed(TRUE);
  m_pRS_Message->SetLineMaxLength(620.0f);
  m_pRA_MessageBox = new XC_RenderAnimation;
  XC_FAILED_REPORT(m_pRA_MessageBox->LoadAnimation( "menu\\messagebox.ant" ));
  m_pRA_MessageBox->StopPlay();
  m_pRA_MessageBox->SetPosition(0.0f, -145.0f, -100.0f);
  m_pRS_Title->SetParent(m_pRA_MessageBox);
  m_pRS_Message->SetParent(m_pRA_MessageBox);
  m_ObjManager.AddRenderingObject(m_pRS_Title);
  m_ObjManager.AddRenderingObject(m_pRS_Message);
  m_ObjManager.AddRenderingObject(m_pRA_MessageBox);
  m_ObjManager.SetCoordinateSystem(CS_Screen);
  m_ObjManager.SetShow(TRUE);
  m_Sprite.Start();
  return S_OK;
}

HRESULT XC_WelcomeOption::Finish() {
  // A choice still running points at the message.
  m_Sprite.ClearAllWork();
  m_ObjManager.ClearAll();
  m_pRS_Title = nullptr;
  m_pRS_Message = nullptr;
  m_pRA_MessageBox = nullptr;
  return S_OK;
}

HRESULT XC_WelcomeOption::SetData(const char* szTitle, const char* szMessage, int nOptionCount) {
  if (!XC_ASSERT(m_pRS_Title && m_pRS_Message)) return E_FAIL;
  XC_FAILED_REPORT(m_pRS_Title->SetStringEx( szTitle , 0xFFFFFF00 ));
  XC_FAILED_REPORT(m_pRS_Message->SetString( szMessage , 0xFFFFFFFF ));
  // The work marks its options on the message string; a negative count becomes zero options.
  auto* pWork = new XC_DialogueScriptWork_Option;
  pWork->m_pRenderStringObj = m_pRS_Message;
  pWork->m_dwItemCount = static_cast<DWORD>(std::max(nOptionCount, 0));
  // The options are the lines after the greeting's; the work's rows begin below the string's first
  // line, the greeting's first.
  pWork->m_nRowOffset = std::max(GreetingLineCount(nOptionCount) - 1, 0);
  // Makes this box the work's addressee, so the chosen line arrives in OnCallBackMsg.
  XC_FAILED_REPORT(pWork->AddAddressee( this , 0 , 0 ));
  XC_FAILED_REPORT(m_Sprite.AddWork( pWork ));
  return PushModule();
}

int XC_WelcomeOption::GreetingLineCount(int nOptionCount) {
  const DWORD dwWords = m_pRS_Message->GetWordCount();
  if (dwWords == 0) return 0;
  const float fFirstY = m_pRS_Message->GetRenderWord(0)->m_vPosition.y;
  const float fInterval = m_pRS_Message->GetLineInterval();
  // Each option line begins with a line feed: the greeting ends on the line of the first of the
  // last nOptionCount line feeds.
  int nFeedsLeft = nOptionCount;
  // Walks the words from the end, counting line feeds; the nOptionCount-th feed sits on the
  // greeting's last line. The result is that feed's row distance from the first word, plus one.
  // For example, first word at y 100, that feed at y 40 and interval 30 give lround(60/30)+1 = 3
  // lines, so the row offset is 2. No words, or fewer feeds than options, gives 0.
  for (DWORD i = dwWords; i-- > 0 && nFeedsLeft > 0;) {
    const XC_RenderString::XC_RenderWord* pRenderWord = m_pRS_Message->GetRenderWord(i);
    if (!dynamic_cast<const XC_WordLineFeed*>(pRenderWord->m_pWord) || --nFeedsLeft > 0) continue;
    return static_cast<int>(std::lround((fFirstY - pRenderWord->m_vPosition.y) / fInterval)) + 1;
  }
  return 0;
}

void XC_WelcomeOption::Update(float) {
  // The box stays pushed while the option work runs; the first frame with no work pops it, and a
  // failed pop is only reported.
  if (m_Sprite.GetWorkCount() > 0) return;
  const HRESULT hr = PopModule();
  if (FAILED(hr)) XC_REPORT(Com_FormatString("XC_RenderModule::Disable() , hr = %x", static_cast<unsigned>(hr)));
}

HRESULT XC_WelcomeOption::OnCallBackMsg(DWORD, DWORD, DWORD dwOption, DWORD) {
  // For example, 2 stores 1, the second option.
  if (dwOption != 0) m_nSelectOption = static_cast<int>(dwOption) - 1;
  return S_OK;
}
