/*
 * Loads and serves the data of one dialogue scene. Load runs the engine script load, then reads
 * the file named by the [Sys] node's DialogueFile leaf into a line list, then loads all animation
 * pictures. The manager then hands over its shared speaker lines through SetDialoguePersonData.
 * Command handlers ask for lines of talk by number, and for a speaker's colour, name and face by
 * index. Each speaker line is split into tokens in that order.
 */
#include "Code/DialogueScript/XC_DialogueScript.h"

#include <memory>

#include "Code/DialogueScript/XC_DialogueScriptCommand.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/FileWrapper.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_Strtok.h"
#include "GameProgram/Common/XC_TextNode.h"
#include "GameProgram/Resource/XC_AnimationPic.h"

namespace {

// The next token of a speaker line into the string; a missing one is reported.
bool ReadPersonToken(XC_Strtok& Strtok, XC_String& strToken, const char* szWhat) {
  if (!Strtok.HasToken()) {
    XC_REPORT(Com_FormatString("XC_DialogueScript::GetPersonDataFromIndex Error , no %s", szWhat));
    return false;
  }
  strToken = Strtok.GetToken();
  return true;
}

}  // namespace

XC_DialogueScript::XC_DialogueScript() : m_pDialoguePersonData(nullptr) {
  // Every dialogue script runs the dialogue command set; without the global one, nothing is
  // attached here and the assert reports it.
  if (XC_ASSERT(g_pDialogueScriptCommandObj)) SetScriptCommand(g_pDialogueScriptCommandObj);
}

XC_DialogueScript::~XC_DialogueScript() = default;

HRESULT XC_DialogueScript::Load(XC_TextNode* pTNodeScript) {
  // Cleared first, so a failed load leaves no lines from an earlier scene behind.
  m_DialogueText.Clear();
  if (FAILED(XC_FAILED_REPORT(XC_Script::Load( pTNodeScript )))) return E_FAIL;
  if (!pTNodeScript) return E_FAIL;
  XC_TextNode* pTNodeSys = pTNodeScript->FindChildNode("[Sys]");
  const char* lpctstrDialogueFileName = pTNodeSys ? pTNodeSys->GetLeafStr("DialogueFile", nullptr) : nullptr;
  if (!XC_ASSERT(lpctstrDialogueFileName)) return E_FAIL;
  XC_FAILED_RETURN(LoadDialogueFile( lpctstrDialogueFileName ));
  XC_FAILED_RETURN(XC_AnimationPic::LoadAnimationPicAll());
  return S_OK;
}

HRESULT XC_DialogueScript::SetDialoguePersonData(XC_IOTextFile* pDialoguePersonData) {
  if (!XC_ASSERT(pDialoguePersonData)) return E_FAIL;
  m_pDialoguePersonData = pDialoguePersonData;
  return S_OK;
}

HRESULT XC_DialogueScript::LoadDialogueFile(const char* szDialogueFileName) {
  if (!XC_ASSERT(szDialogueFileName) || !XC_ASSERT(g_pGameDataFileWrapper)) return E_FAIL;
  BYTE* pBuffer = nullptr;
  DWORD dwSize = 0;
  XC_FAILED_RETURN(g_pGameDataFileWrapper->GetFileMemory( szDialogueFileName , &pBuffer , &dwSize ));
  // Takes the file buffer from here on, so it is freed with delete[] on every return, including a
  // failed parse.
  const std::unique_ptr<BYTE[]> Buffer(pBuffer);
  XC_FAILED_RETURN(m_DialogueText.LoadFromMemory( reinterpret_cast<const char*>( pBuffer ) , dwSize ));
  return S_OK;
}

HRESULT XC_DialogueScript::GetDialogueFromLineNum(DWORD dwLineNum, XC_String& stringDialogue) {
  // Example: a 10-line file accepts 0 to 9; asking for 10 reports both numbers and fails.
  if (dwLineNum >= m_DialogueText.GetLineCount()) {
    XC_REPORT(Com_FormatString("XC_DialogueScript::GetDialogueFromLineNum Error , dwLineNum = %u , line count = %u",
                               dwLineNum, m_DialogueText.GetLineCount()));
    return E_FAIL;
  }
  stringDialogue = m_DialogueText.GetLine(static_cast<int>(dwLineNum));
  return S_OK;
}

HRESULT XC_DialogueScript::GetPersonDataFromIndex(DWORD dwPerson, XC_String& strFace, XC_String& strName,
                                                  DWORD& dwColor) {
  if (!XC_ASSERT(m_pDialoguePersonData)) return E_FAIL;
  if (dwPerson >= m_pDialoguePersonData->GetLineCount()) {
    XC_REPORT("XC_DialogueScript::GetPersonDataFromIndex Error");
    return E_FAIL;
  }
  XC_Strtok Strtok;
  XC_FAILED_RETURN(Strtok.SetData( m_pDialoguePersonData->GetLine( static_cast<int>( dwPerson ) ) ));
  XC_String strColor;
  if (!ReadPersonToken(Strtok, strColor, "colour")) return E_FAIL;
  // The colour token is lowercased before GetDword reads it as a number.
  strColor.MakeLower();
  dwColor = strColor.GetDword();
  if (!ReadPersonToken(Strtok, strName, "name")) return E_FAIL;
  if (!ReadPersonToken(Strtok, strFace, "face")) return E_FAIL;
  return S_OK;
}

HRESULT XC_DialogueScript::GetPersonFaceFromIndex(DWORD dwPerson, XC_String& strAniName) {
  XC_String strName;
  DWORD dwColor = 0;
  // Only the face is wanted; the name and colour land in locals and are dropped.
  return GetPersonDataFromIndex(dwPerson, strAniName, strName, dwColor);
}

HRESULT XC_DialogueScript::GetPersonNameFromIndex(DWORD dwPerson, XC_String& strName, DWORD& dwColor) {
  XC_String strFace;
  // Only the name and colour are wanted; the face token is read into a local and dropped.
  return GetPersonDataFromIndex(dwPerson, strFace, strName, dwColor);
}
