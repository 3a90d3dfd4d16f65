// A choice among the rows of a string with the mouse: the row under the pointer is highlighted, a
// left click on it sends its number (from 1) to the listeners and ends the work.  The cursor is
// shown for the choice and put back as it was afterwards.
#pragma once

#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/Sprite/XC_SpriteWorkBase.h"

class XC_RenderString;

class XC_DialogueScriptWork_Option : public XC_SpriteWorkBase {
public:
  XC_DialogueScriptWork_Option();
  ~XC_DialogueScriptWork_Option() override;

  void BeginWork() override;
  void EndWork() override;
  DWORD UpdateWork(float fElapsedTime) override;

  // Set by the maker, after the rows are in the string; the string is not owned.
  XC_RenderString* m_pRenderStringObj;
  DWORD m_dwItemCount;
  // The rows begin this many lines lower, below text that chooses nothing.
  LONG m_nRowOffset;

private:
  // The y of the top of row n's drawn text, in screen space.
  float RowTop(LONG nRow);
  // The row under the screen pixel, -1 for none.
  LONG RowAt(float fMouseX, float fMouseY);
  BOOL IsSelectable(LONG nRow) const { return nRow >= 0 && nRow < static_cast<LONG>(m_dwItemCount); }
  void Highlight(LONG nRow);

  XC_RenderAnimation m_Highlight;
  BOOL m_bSavedShow;
  BOOL m_bSavedEnable;
  LONG m_nCurrentRow;
};
