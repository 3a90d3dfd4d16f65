/*
 * Leaves live in the text block heap, and a leaf made by Create or CreateFromLine keeps its name
 * and value in the same block, right after the object. Any change to the name or value first gives
 * both texts blocks of their own (TakeTextsOut), so a text in the leaf's block is never freed or
 * written over by itself. The typed getters parse the value and read a null value as the empty
 * text.
 */
#include "GameProgram/Common/XC_TextLeaf.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_TextBlockHeap.h"
#include "GameProgram/Common/XC_Strtok.h"
#include "GameProgram/Common/XC_String.h"

// Clear frees the texts kept outside the leaf's block. Those inside go back with the block itself,
// through operator delete.
XC_TextLeaf::~XC_TextLeaf() { Clear(); }

void* XC_TextLeaf::operator new(size_t nSize) { return XC_TextBlockHeap::AllocateOrThrow(nSize); }

void* XC_TextLeaf::operator new(size_t nSize, const std::nothrow_t&) noexcept { return XC_TextBlockHeap::Allocate(nSize); }

void XC_TextLeaf::operator delete(void* pBlock) noexcept { XC_TextBlockHeap::Free(pBlock); }

XC_TextLeaf* XC_TextLeaf::ReportNoBlock() {
  XC_REPORT("( pBlock ) failed");
  return nullptr;
}

XC_TextLeaf* XC_TextLeaf::ReportTextsOutOfLine() {
  XC_REPORT("( value.data() > name.data() + name.size() ) failed");
  return nullptr;
}

XC_TextLeaf* XC_TextLeaf::Create(std::string_view name, std::string_view value) {
  // Room is name, NUL, value, NUL. For example, "ab" and "xyz" take 7 bytes: the value starts at
  // offset 3 and its NUL is at offset 6.
  XC_TextLeaf* pTLeaf = CreateWithRoom(name.size() + value.size() + 2);
  if (!pTLeaf) return nullptr;
  // An empty view may have no data at all, and memcpy is not to be given null even for no bytes.
  if (!name.empty()) memcpy(pTLeaf->m_pName, name.data(), name.size());
  pTLeaf->m_pName[name.size()] = '\0';
  pTLeaf->m_pValue = pTLeaf->m_pName + name.size() + 1;
  if (!value.empty()) memcpy(pTLeaf->m_pValue, value.data(), value.size());
  pTLeaf->m_pValue[value.size()] = '\0';
  return pTLeaf;
}

// After this, AreTextsInBlock is false. The old copies stay unused in the leaf's block until the
// leaf is freed.
HRESULT XC_TextLeaf::TakeTextsOut() {
  if (!AreTextsInBlock()) return S_OK;
  char* pName = XC_TextBlockHeap::CopyText(m_pName, strlen(m_pName));
  char* pValue = XC_TextBlockHeap::CopyText(m_pValue, strlen(m_pValue));
  // On failure both fields still point into the block. Free ignores whichever copy is null.
  if (!XC_ASSERT(pName && pValue)) {
    XC_TextBlockHeap::Free(pName);
    XC_TextBlockHeap::Free(pValue);
    return E_OUTOFMEMORY;
  }
  m_pName = pName;
  m_pValue = pValue;
  return S_OK;
}

HRESULT XC_TextLeaf::ReplaceText(char** ppField, const char* szText) {
  // Copy before freeing: the new text may be the old one.
  char* pCopy = XC_TextBlockHeap::CopyText(szText, szText ? strlen(szText) : 0);
  // A null text frees the old one and leaves the field null. A failed copy keeps the old text.
  if (szText && !XC_ASSERT(pCopy)) return E_OUTOFMEMORY;
  XC_TextBlockHeap::Free(*ppField);
  *ppField = pCopy;
  return S_OK;
}

void XC_TextLeaf::Clear() {
  // The comment is never in the leaf's block, so it is always freed.
  if (!AreTextsInBlock()) {
    XC_TextBlockHeap::Free(m_pName);
    XC_TextBlockHeap::Free(m_pValue);
  }
  XC_TextBlockHeap::Free(m_pComment);
  m_pName = m_pValue = m_pComment = nullptr;
}

HRESULT XC_TextLeaf::SetName(const char* szName) {
  XC_FAILED_RETURN(TakeTextsOut());
  return ReplaceText(&m_pName, szName);
}

HRESULT XC_TextLeaf::SetValue(const char* szValue) {
  XC_FAILED_RETURN(TakeTextsOut());
  return ReplaceText(&m_pValue, szValue);
}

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

// For example, "300,10,20,-1" gives 0xFFFF0A14: 300 is capped to 255, and -1 becomes a huge
// unsigned number that is also capped.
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
