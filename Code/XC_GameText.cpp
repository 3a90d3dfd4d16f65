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
  if (id < m_TextFile.GetLineCount()) {
    const char* szText = m_TextFile.GetLine(static_cast<int>(id));
    if (szText) return szText;
  }
  XC_REPORT("XC_GameText::GetText ERROR");
  return "TextError";
}
