// One column of a record class: knows one field of the record, by its byte position, and how that
// field is written as text and read back from text.
#pragma once

#include <cstdint>
#include <cstring>

#include "GameProgram/Common/XC_String.h"
#include "Platform/Win32/Windows.h"

class XC_AccessVariable {
public:
  // nOffset is the field's byte position counted from the address later passed as pObj.
  explicit XC_AccessVariable(int32_t nOffset) : m_nOffset(nOffset) {}
  XC_AccessVariable(const XC_AccessVariable&) = default;
  XC_AccessVariable& operator=(const XC_AccessVariable&) = delete;
  virtual ~XC_AccessVariable() = default;

  // A null text is read as the empty text (a list column reports it).
  virtual HRESULT SetFromString(void* pObj, const char* szText) = 0;
  // Replaces the content of strText.
  virtual HRESULT GetAsString(const void* pObj, XC_String& strText) const = 0;
  virtual XC_AccessVariable* Clone() const = 0;

  int32_t GetOffset() const { return m_nOffset; }

protected:
  template <class T>
  T& Field(void* pObj) const {
    return *reinterpret_cast<T*>(static_cast<char*>(pObj) + m_nOffset);
  }
  template <class T>
  const T& Field(const void* pObj) const {
    return *reinterpret_cast<const T*>(static_cast<const char*>(pObj) + m_nOffset);
  }
  // The exact text "nil" stands for an empty list.
  static bool IsEmptyListText(const char* szText) { return szText && std::strcmp(szText, "nil") == 0; }
  // A list is split by the tokenizer, which refuses a null text: the refusal is reported with the
  // delimiters of the split, and the list reads no tokens.  True when the text is refused.
  static bool IsRefusedListText(const char* szText, const char* szDelimiters);
  // Hands each token of the text to Visit(pStart, nLength), in order: runs of the delimiters
  // separate, empty tokens never appear (strtok's rules), a null text has none.  Gives the count.
  template <class Visit>
  static size_t ForEachToken(const char* szText, const char* szDelimiters, Visit visit) {
    // A bit per byte value, so that each byte is tested once whatever the number of delimiters.
    uint64_t Delimiter[4] = {};
    for (const char* d = szDelimiters; *d; ++d) Delimiter[static_cast<uint8_t>(*d) >> 6] |= 1ull << (*d & 63);
    const auto IsDelimiter = [&Delimiter](char c) { return (Delimiter[static_cast<uint8_t>(c) >> 6] >> (c & 63)) & 1; };
    size_t nCount = 0;
    for (const char* p = szText; p && *p;) {
      while (*p && IsDelimiter(*p)) ++p;
      const char* pToken = p;
      while (*p && !IsDelimiter(*p)) ++p;
      if (p == pToken) break;
      visit(pToken, static_cast<size_t>(p - pToken));
      ++nCount;
    }
    return nCount;
  }
  static size_t CountTokens(const char* szText, const char* szDelimiters) {
    return ForEachToken(szText, szDelimiters, [](const char*, size_t) {});
  }
  // Every element followed by ";", the last one too; "nil" for an empty list.
  template <class List, class WriteElement>
  static void JoinList(const List& Elements, XC_String& strText, WriteElement Write) {
    if (Elements.empty()) {
      strText = "nil";
      return;
    }
    strText.clear();
    for (const auto& Element : Elements) {
      Write(Element, strText);
      strText += ';';
    }
  }

  const int32_t m_nOffset;
};
