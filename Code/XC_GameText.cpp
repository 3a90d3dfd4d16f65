/*
 * Keeps one static text set behind g_pGameText. Ids index the lines of m_TextFile, and FindText
 * does the bounds check for both lookups.
 */
#include "Code/XC_GameText.h"

#include "GameProgram/Common/XC_ErrorReport.h"

namespace {

XC_GameText s_GameText;

}  // namespace

XC_GameText* g_pGameText = &s_GameText;

XC_GameText::XC_GameText() = default;

XC_GameText::~XC_GameText() = default;

HRESULT XC_GameText::Load(LPSTR pBuffer, DWORD dwSize) { return m_TextFile.LoadFromMemory(pBuffer, dwSize); }

const char* XC_GameText::GetText(DWORD id) {
  if (const char* szText = FindText(id)) return szText;
  XC_REPORT("XC_GameText::GetText ERROR");
  return "TextError";
}

bool XC_GameText::HasText(DWORD id) { return FindText(id) != nullptr; }

const char* XC_GameText::FindText(DWORD id) {
  // The bounds check runs before the cast to int.
  return id < m_TextFile.GetLineCount() ? m_TextFile.GetLine(static_cast<int>(id)) : nullptr;
}
