/*
 * Copies the text once, cuts all its tokens up front with strtok_r and queues pointers into that
 * copy; each read pops the front one. A later SetData frees the copy, so tokens read earlier must
 * not be used after it.
 */
#include "GameProgram/Common/Strtok.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_String.h"

HRESULT CStrtok::SetData(const char* szToken, const char* szDelimiters) {
  // Cleared before the checks, so a failed call leaves no tokens at all.
  m_TokenList.clear();
  m_pData.reset();
  if (!XC_ASSERT(szToken) || !XC_ASSERT(szDelimiters)) return E_FAIL;
  const size_t nSize = strlen(szToken) + 1;
  m_pData.reset(new (std::nothrow) char[nSize]);
  if (!XC_ASSERT(m_pData)) return E_FAIL;
  memcpy(m_pData.get(), szToken, nSize);

  // The reentrant strtok keeps its scan state here, so no other tokenizer can disturb it.
  char* pSave = nullptr;
  for (char* pCh = strtok_r(m_pData.get(), szDelimiters, &pSave); pCh; pCh = strtok_r(nullptr, szDelimiters, &pSave))
    m_TokenList.push_back(pCh);
  return S_OK;
}

const char* CStrtok::GetToken() {
  if (m_TokenList.empty()) return nullptr;
  const char* szToken = m_TokenList.front();
  m_TokenList.pop_front();
  return szToken;
}

const char* CStrtok::GetReportedToken() {
  const char* szToken = GetToken();
  // Running out of tokens is reported; the caller still gets null.
  if (!szToken) XC_REPORT(nullptr);
  return szToken;
}

int CStrtok::GetInt() {
  const char* szToken = GetReportedToken();
  // 0 after a report when no token is left; atoi also gives 0 for non-numeric text.
  return szToken ? atoi(szToken) : 0;
}

DWORD CStrtok::GetDword() {
  const char* szToken = GetReportedToken();
  return szToken ? XC_String(szToken).GetDword() : 0;
}
