/*
 * Forwards loading and saving to the line store; a null buffer is reported and leaves the store
 * cleared.
 */
#include "GameProgram/Common/TextFile.h"

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"

HRESULT CTextFile::LoadFromMemory(const char* pBuffer, DWORD dwSize) {
  if (XC_ASSERT(pBuffer)) return m_Lines.LoadFromMemory(pBuffer, dwSize);
  return m_Lines.Clear();
}

HRESULT CTextFile::SaveToMemory(char** ppBuffer, DWORD* pdwSize) { return m_Lines.SaveToMemory(ppBuffer, pdwSize); }
