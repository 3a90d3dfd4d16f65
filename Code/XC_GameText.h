// The numbered game texts: captions, questions and messages that screens look up by id instead of
// holding them in code.  Each non-empty line of the game-text file is one text; ids count those
// lines from 0.  A text may be a printf format that its caller fills.
#pragma once

#include "GameProgram/Common/XC_IOTextFile.h"

class XC_GameText {
public:
  XC_GameText();
  virtual ~XC_GameText();

  // Replaces every text by the lines of the buffer.
  HRESULT Load(LPSTR pBuffer, DWORD dwSize);
  // Never null: an id beyond the texts is reported and gives "TextError".  The text stays valid
  // until the next Load.
  const char* GetText(DWORD id);
  // Whether the texts hold one of the id, asked without a report: a message of the game's own
  // choosing shows only when its text is there.
  bool HasText(DWORD id);

private:
  // Null for an id beyond the texts.
  const char* FindText(DWORD id);

  XC_IOTextFile m_TextFile;
};

// The texts of the run, empty until the game's set-up loads them.
extern XC_GameText* g_pGameText;

// The text of an id; empty while there are no texts.
inline const char* XF_GameText(DWORD dwID) { return g_pGameText ? g_pGameText->GetText(dwID) : ""; }
