/*
 * Owns a heap copy of a NUL-terminated text. The empty state points at one shared static byte that
 * is never freed, so GetString never gives null. Assign and Release compare against that byte
 * before deleting.
 */
#include "GameProgram/Common/EasyString.h"

#include <cstring>
#include <new>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"

namespace {

char g_szEmpty[1] = "";

}  // namespace

EasyString::EasyString() : m_pBuf(g_szEmpty) {}

EasyString::EasyString(const char* szText) : m_pBuf(g_szEmpty) { Assign(szText); }

EasyString::EasyString(const EasyString& other) : m_pBuf(g_szEmpty) { Assign(other.m_pBuf); }

EasyString::~EasyString() { Release(); }

EasyString& EasyString::operator=(const EasyString& other) {
  if (this != &other) Assign(other.m_pBuf);
  return *this;
}

EasyString& EasyString::operator=(const char* szText) {
  Assign(szText);
  return *this;
}

// Counted with strlen on each call.
unsigned int EasyString::GetLength() const { return static_cast<unsigned int>(std::strlen(m_pBuf)); }

bool EasyString::operator<(const EasyString& other) const { return std::strcmp(m_pBuf, other.m_pBuf) < 0; }

bool EasyString::operator>(const EasyString& other) const { return std::strcmp(m_pBuf, other.m_pBuf) > 0; }

bool EasyString::operator==(const char* szText) const { return szText && std::strcmp(m_pBuf, szText) == 0; }

// The copy is made before the old text is freed, so assigning a text its own buffer is safe.
void EasyString::Assign(const char* szText) {
  // A null or empty text drops the buffer and goes back to the shared empty text.
  if (!szText || !*szText) {
    Release();
    return;
  }
  const size_t nSize = std::strlen(szText) + 1;
  char* pOld = m_pBuf;
  m_pBuf = new (std::nothrow) char[nSize];
  // On allocation failure the old text stays.
  if (!XC_ASSERT(m_pBuf)) {
    m_pBuf = pOld;
    return;
  }
  std::memcpy(m_pBuf, szText, nSize);
  if (pOld != g_szEmpty) delete[] pOld;
}

void EasyString::Release() {
  if (m_pBuf != g_szEmpty) delete[] m_pBuf;
  m_pBuf = g_szEmpty;
}
