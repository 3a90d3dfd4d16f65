// One name = value pair of a text tree, with typed reads of the value.  The texts are the leaf's
// own copies; any of them may be null.
#pragma once

#include <cstring>
#include <new>
#include <string_view>

#include "GameProgram/Common/XC_TextBlockHeap.h"
#include "Platform/Win32/Windows.h"

class XC_TextLeaf {
public:
  XC_TextLeaf() : m_pName(nullptr), m_pValue(nullptr), m_pComment(nullptr) {}
  XC_TextLeaf(const XC_TextLeaf&) = delete;
  XC_TextLeaf& operator=(const XC_TextLeaf&) = delete;

  // A new leaf holding copies of the two texts in the same block as itself; null when it cannot
  // be made.
  static XC_TextLeaf* Create(std::string_view name, std::string_view value);
  // The same for a leaf's name and value as a text reader gives them: in one line, the value after
  // the name, so that the stretch from the name to the value's end is copied at once and the NULs
  // are written into the copy.  Inline: a load makes a leaf this way for every leaf line.
  static XC_TextLeaf* CreateFromLine(std::string_view name, std::string_view value) {
    if (value.data() <= name.data() + name.size()) [[unlikely]]
      return ReportTextsOutOfLine();
    const size_t nTexts = static_cast<size_t>(value.data() + value.size() - name.data());
    XC_TextLeaf* pTLeaf = CreateWithRoom(nTexts + 1);
    if (!pTLeaf) [[unlikely]]
      return nullptr;
    memcpy(pTLeaf->m_pName, name.data(), nTexts);
    pTLeaf->m_pName[name.size()] = '\0';
    pTLeaf->m_pValue = pTLeaf->m_pName + (value.data() - name.data());
    pTLeaf->m_pValue[value.size()] = '\0';
    return pTLeaf;
  }
  // Leaves live in the text block heap: a tree makes very many of them.
  static void* operator new(size_t nSize);
  static void* operator new(size_t nSize, const std::nothrow_t&) noexcept;
  static void operator delete(void* pBlock) noexcept;

  virtual ~XC_TextLeaf();
  virtual void Clear();
  // Each setter keeps a copy of the text; null leaves the field null.
  virtual HRESULT SetName(const char* szName);
  virtual HRESULT SetValue(const char* szValue);
  virtual HRESULT SetComment(const char* szComment);
  virtual const char* GetName() const;
  virtual const char* GetValue() const;
  virtual const char* GetComment() const;
  virtual const char* GetStr() const;
  virtual int GetInt() const;
  // "0x" reads hexadecimal, otherwise signed decimal.
  virtual DWORD GetDword() const;
  virtual float GetFloat() const;
  // True exactly for "1", "TRUE" and "true".
  virtual bool GetBool() const;
  // " %f , %f , %f": all three read gives true; otherwise the outputs are 0 and false.
  virtual bool GetXYZ(float* pfX, float* pfY, float* pfZ) const;
  // "r , g , b , a" as ARGB with each part capped at 255; dwDefault when fewer than four parts.
  virtual DWORD GetColor(DWORD dwDefault) const;
  // The four parts unclamped; fewer than four gives 255 for each and false.
  virtual bool GetRGBA(int* pR, int* pG, int* pB, int* pA) const;

private:
  // The value as a text to parse: a missing value reads as the empty text.
  const char* ValueText() const { return m_pValue ? m_pValue : ""; }
  // The name and value made by Create live in the leaf's own block and are never freed by
  // themselves; a leaf keeps no flag for it, so that it takes four pointers.
  bool AreTextsInBlock() const { return m_pName == reinterpret_cast<const char*>(this + 1); }
  // A new leaf with room for nTexts bytes of texts in its block, its name at their start.
  static XC_TextLeaf* CreateWithRoom(size_t nTexts) {
    void* pBlock = XC_TextBlockHeap::Allocate(sizeof(XC_TextLeaf) + nTexts);
    if (!pBlock) [[unlikely]]
      return ReportNoBlock();
    XC_TextLeaf* pTLeaf = ::new (pBlock) XC_TextLeaf;
    pTLeaf->m_pName = reinterpret_cast<char*>(pTLeaf + 1);
    return pTLeaf;
  }
  // The reports of the two ways CreateFromLine fails; null.
  static XC_TextLeaf* ReportTextsOutOfLine();
  static XC_TextLeaf* ReportNoBlock();
  // Gives the name and value blocks of their own before either is replaced (the text that
  // replaces one may be either of them).
  HRESULT TakeTextsOut();
  HRESULT ReplaceText(char** ppField, const char* szText);

  char* m_pName;
  char* m_pValue;
  char* m_pComment;
};
