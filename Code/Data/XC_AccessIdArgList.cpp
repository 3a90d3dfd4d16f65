#include "Code/Data/XC_AccessIdArgList.h"

#include <string>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_String.h"
#include "GameProgram/Common/XC_ErrorReport.h"

namespace {

// A token as a number: "0x" hexadecimal, else signed decimal.  A minus and up to nine digits are
// read straight away; the rest goes through the text's own reading.
int32_t ReadIdArgNumber(const char* pToken, size_t nLength) {
  const size_t nSign = pToken[0] == '-' ? 1 : 0;
  const size_t nDigits = nLength - nSign;
  bool bPlain = nDigits > 0 && nDigits <= 9;
  for (size_t i = nSign; bPlain && i < nLength; ++i) bPlain = pToken[i] >= '0' && pToken[i] <= '9';
  if (bPlain) return Com_StringToInt(pToken);
  return static_cast<int32_t>(XC_String(std::string(pToken, nLength)).GetDword());
}

}  // namespace

// ";", "(" and ")" all separate, so "12(3);15(2);" and "12;3;15;2" give the same pairs.
HRESULT XC_AccessIdArgList::SetFromString(void* pObj, const char* szText) {
  XC_IdArgList& List = Field<XC_IdArgList>(pObj);
  List.clear();
  if (IsEmptyListText(szText) || IsRefusedListText(szText, ";()")) return S_OK;
  const size_t nTokens = CountTokens(szText, ";()");
  List.reserve((nTokens + 1) / 2);
  bool bID = true;
  ForEachToken(szText, ";()", [&](const char* pToken, size_t nLength) {
    const int32_t nNumber = ReadIdArgNumber(pToken, nLength);
    if (bID)
      List.push_back({nNumber, 0});
    else
      List.back().nArg = nNumber;
    bID = !bID;
  });
  // An ID without its argument keeps 0.
  if (nTokens % 2) XC_REPORT(Com_FormatString("( %s ) failed", "StrtokObj.IsHaveToken()"));
  return S_OK;
}

HRESULT XC_AccessIdArgList::GetAsString(const void* pObj, XC_String& strText) const {
  JoinList(Field<XC_IdArgList>(pObj), strText, [](const XS_IdArg& Pair, XC_String& str) {
    str += std::to_string(Pair.nID);
    str += '(';
    str += std::to_string(Pair.nArg);
    str += ')';
  });
  return S_OK;
}

XC_AccessVariable* XC_AccessIdArgList::Clone() const { return new XC_AccessIdArgList(*this); }
