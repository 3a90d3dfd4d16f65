/*
 * Parses a ';'-separated cell into a vector of EasyString and writes it back the same way.
 */
#include "Code/Data/XC_AccessEZStringList.h"

#include <string>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"

HRESULT XC_AccessEZStringList::SetFromString(void* pObj, const char* szText) {
  XC_EZStringList& List = Field<XC_EZStringList>(pObj);
  List.clear();
  // The list is cleared first, so "nil" or a null text leaves it empty and still succeeds.
  if (IsEmptyListText(szText) || IsRefusedListText(szText, ";")) return S_OK;
  List.reserve(CountTokens(szText, ";"));
  ForEachToken(szText, ";", [&List](const char* pToken, size_t nLength) {
    // Tokens are not terminated, so each one is copied into a std::string first.
    List.emplace_back(std::string(pToken, nLength).c_str());
  });
  return S_OK;
}

HRESULT XC_AccessEZStringList::GetAsString(const void* pObj, XC_String& strText) const {
  JoinList(Field<XC_EZStringList>(pObj), strText,
           [](const EasyString& Text, XC_String& str) { str += Text.GetString(); });
  return S_OK;
}

XC_AccessVariable* XC_AccessEZStringList::Clone() const { return new XC_AccessEZStringList(*this); }
