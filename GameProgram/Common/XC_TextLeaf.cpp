#include "GameProgram/Common/XC_TextLeaf.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_Strtok.h"
#include "GameProgram/Common/XC_String.h"

XC_TextLeaf::XC_TextLeaf() : m_pName(nullptr), m_pValue(nullptr), m_pComment(nullptr) {}

XC_TextLeaf::~XC_TextLeaf() { Clear(); }

XC_TextLeaf* XC_TextLeaf::Create(std::string_view name, std::string_view value) {
  XC_TextLeaf* pTLeaf = new (std::nothrow) XC_TextLeaf;
  if (!XC_ASSERT(pTLeaf)) return nullptr;
  pTLeaf->m_pName = CopyText(name.data(), name.size());
  pTLeaf->m_pValue = CopyText(value.data(), value.size());
  if (XC_ASSERT(pTLeaf->m_pName) && XC_ASSERT(pTLeaf->m_pValue)) return pTLeaf;
  delete pTLeaf;
  return nullptr;
}

char* XC_TextLeaf::CopyText(const char* pText, size_t nLength) {
  if (!pText) return nullptr;
  char* pCopy = new (std::nothrow) char[nLength + 1];
  if (!pCopy) return nullptr;
  memcpy(pCopy, pText, nLength);
  pCopy[nLength] = '\0';
  return pCopy;
}

HRESULT XC_TextLeaf::ReplaceText(char** ppField, const char* szText) {
  char* pCopy = szText ? CopyText(szText, strlen(szText)) : nullptr;
  if (szText && !XC_ASSERT(pCopy)) return E_OUTOFMEMORY;
  delete[] *ppField;
  *ppField = pCopy;
  return S_OK;
}

void XC_TextLeaf::Clear() {
  delete[] m_pName;
  delete[] m_pValue;
  delete[] m_pComment;
  m_pName = m_pValue = m_pComment = nullptr;
}

HRESULT XC_TextLeaf::SetName(const char* szName) { return ReplaceText(&m_pName, szName); }
HRESULT XC_TextLeaf::SetValue(const char* szValue) { return ReplaceText(&m_pValue, szValue); }
HRESULT XC_TextLeaf::SetComment(const char* szComment) { return ReplaceText(&m_pComment, szComment); }
const char* XC_TextLeaf::GetName() const { return m_pName; }
const char* XC_TextLeaf::GetValue() const { return m_pValue; }
const char* XC_TextLeaf::GetComment() const { return m_pComment; }
const char* XC_TextLeaf::GetStr() const { return m_pValue; }
int XC_TextLeaf::GetInt() const { return atoi(ValueText()); }
DWORD XC_TextLeaf::GetDword() const { return XC_String(ValueText()).GetDword(); }
float XC_TextLeaf::GetFloat() const { return static_cast<float>(atof(ValueText())); }
bool XC_TextLeaf::GetBool() const { return XC_Strtok::IsTrueText(ValueText()); }

bool XC_TextLeaf::GetXYZ(float* pfX, float* pfY, float* pfZ) const {
  if (sscanf(ValueText(), " %f , %f , %f", pfX, pfY, pfZ) == 3) return true;
  *pfX = *pfY = *pfZ = 0.0f;
  return false;
}

DWORD XC_TextLeaf::GetColor(DWORD dwDefault) const {
  int nR = 0, nG = 0, nB = 0, nA = 0;
  if (!GetRGBA(&nR, &nG, &nB, &nA)) return dwDefault;
  // Compared unsigned, so a negative part is capped too.
  const auto Cap = [](int n) { return std::min<DWORD>(static_cast<DWORD>(n), 255); };
  return (Cap(nA) << 24) | (Cap(nR) << 16) | (Cap(nG) << 8) | Cap(nB);
}

bool XC_TextLeaf::GetRGBA(int* pR, int* pG, int* pB, int* pA) const {
  if (sscanf(ValueText(), " %d , %d , %d , %d ", pR, pG, pB, pA) == 4) return true;
  *pR = *pG = *pB = *pA = 255;
  return false;
}
