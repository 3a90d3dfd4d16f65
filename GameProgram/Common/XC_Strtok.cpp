/*
 * SetData copies the text and cuts the copy in place. Each delimiter outside a Big5 pair becomes a
 * NUL, and the first byte after each run of delimiters is queued as a token. Tokens therefore
 * point into m_pData and last until the next SetData. The getters take tokens from the front; a
 * missing token is reported and gives 0 or false.
 */
#include "GameProgram/Common/XC_Strtok.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_String.h"

namespace {

bool IsDelimiter(unsigned char ch) { return ch == '\t' || ch == ' ' || ch == '(' || ch == ')' || ch == ','; }

}  // namespace

HRESULT XC_Strtok::SetData(const char* szToken) {
  // Clearing before the check means a null text still leaves no old tokens.
  m_TokenList.clear();
  m_pData.reset();
  if (!XC_ASSERT(szToken)) return E_FAIL;
  // The copied NUL ends the last token.
  const size_t nSize = strlen(szToken) + 1;
  m_pData.reset(new (std::nothrow) char[nSize]);
  if (!XC_ASSERT(m_pData)) return E_FAIL;
  memcpy(m_pData.get(), szToken, nSize);

  bool bTokenStart = true;
  for (char* pCh = m_pData.get(); *pCh; ++pCh) {
    const unsigned char ch = static_cast<unsigned char>(*pCh);
    // "Move(3, 4)" gives "Move", "3" and "4". A run of delimiters never makes an empty token.
    if (!Com_IsNameLeadByte(*pCh) && IsDelimiter(ch)) {
      *pCh = '\0';
      bTokenStart = true;
      continue;
    }
    if (bTokenStart) m_TokenList.push_back(pCh);
    bTokenStart = false;
    // A trail byte may look like a delimiter: pass over it with its lead byte.
    if (Com_IsNameLeadByte(*pCh) && pCh[1]) ++pCh;
  }
  return S_OK;
}

const char* XC_Strtok::GetToken(bool bRemove) {
  if (m_TokenList.empty()) return nullptr;
  const char* szToken = m_TokenList.front();
  // When bRemove is false, the token is only looked at and stays first in the list.
  if (bRemove) m_TokenList.pop_front();
  return szToken;
}

const char* XC_Strtok::GetReportedToken(bool bRemove) {
  const char* szToken = GetToken(bRemove);
  // The check only reports; the caller still gets null.
  XC_ASSERT(szToken);
  return szToken;
}

int XC_Strtok::GetInt(bool bRemove) {
  const char* szToken = GetReportedToken(bRemove);
  // atoi reads a leading number: "12abc" gives 12, and text with no number gives 0.
  return szToken ? atoi(szToken) : 0;
}

DWORD XC_Strtok::GetDword(bool bRemove) {
  const char* szToken = GetReportedToken(bRemove);
  return szToken ? XC_String(szToken).GetDword() : 0;
}

double XC_Strtok::GetFloat(bool bRemove) {
  const char* szToken = GetReportedToken(bRemove);
  return szToken ? atof(szToken) : 0.0;
}

bool XC_Strtok::GetBool(bool bRemove) {
  const char* szToken = GetReportedToken(bRemove);
  // The match is case-sensitive, so "True" is false.
  return szToken && IsTrueText(szToken);
}

bool XC_Strtok::IsTrueText(const char* szText) {
  return strcmp(szText, "1") == 0 || strcmp(szText, "TRUE") == 0 || strcmp(szText, "true") == 0;
}

void XC_Strtok::RemoveToken() {
  // On an empty list the failure is reported and nothing is removed.
  if (XC_ASSERT(m_TokenList.size() > 0)) m_TokenList.pop_front();
}
