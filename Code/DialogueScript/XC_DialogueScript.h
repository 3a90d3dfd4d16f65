// An engine script of a dialogue scene: it runs the dialogue commands and carries the lines of
// talk of its own text file, beside the speakers of the person data its manager shares with it.
#pragma once

#include "GameProgram/Common/XC_IOTextFile.h"
#include "GameProgram/Common/XC_String.h"
#include "GameProgram/Script/XC_Script.h"

class XC_DialogueScript : public XC_Script {
public:
  XC_DialogueScript();
  ~XC_DialogueScript() override;

  // The engine script, then the text file named by "DialogueFile" of its "[Sys]" child.
  HRESULT Load(XC_TextNode* pTNodeScript) override;
  // The manager's speaker lines; not owned.
  virtual HRESULT SetDialoguePersonData(XC_IOTextFile* pDialoguePersonData);
  virtual HRESULT LoadDialogueFile(const char* szDialogueFileName);
  // Line dwLineNum from 0; out of range reports and leaves the string as it was.
  virtual HRESULT GetDialogueFromLineNum(DWORD dwLineNum, XC_String& stringDialogue);
  // Speaker dwPerson's tokens: name colour, name, face animation.  A missing token fails after
  // the ones before it were written.
  virtual HRESULT GetPersonDataFromIndex(DWORD dwPerson, XC_String& strFace, XC_String& strName, DWORD& dwColor);
  virtual HRESULT GetPersonFaceFromIndex(DWORD dwPerson, XC_String& strAniName);
  virtual HRESULT GetPersonNameFromIndex(DWORD dwPerson, XC_String& strName, DWORD& dwColor);

private:
  XC_IOTextFile m_DialogueText;
  XC_IOTextFile* m_pDialoguePersonData;
};
