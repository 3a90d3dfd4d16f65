// A line of talk shown word by word, one more word each 0.1 s.  Either Ctrl key held, Space or a
// mouse button completes the line once 0.04 s have passed; when it is complete a "next" arrow
// shows at the right end of the box, and the same input ends the work once 0.1 s have passed.
#pragma once

#include "GameProgram/Common/XC_String.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/Sprite/XC_SpriteWorkBase.h"

class XC_RenderString;

// Names and lines of talk are written white; the speaker's colour is the whole string's.
constexpr DWORD XD_WordColor = 0xFFFFFFFF;

class XC_DialogueScriptWork_Dialogue : public XC_SpriteWorkBase {
public:
  XC_DialogueScriptWork_Dialogue();
  ~XC_DialogueScriptWork_Dialogue() override;

  void BeginWork() override;
  // Every word drawn, however many the line has.
  void EndWork() override;
  // 1 once the player advances past the complete line; the work's own time is its elapsed time.
  DWORD UpdateWork(float fElapsedTime) override;

  // Set by the maker before the work is handed to a sprite; the string is not owned.
  XC_String m_stringDialogue;
  XC_RenderString* m_pRenderStringObj;

private:
  void PlaceNextArrow();

  XC_RenderAnimation m_NextArrow;
  float m_fRevealInterval;
  float m_fRevealTime;
  BOOL m_bRevealed;
};
