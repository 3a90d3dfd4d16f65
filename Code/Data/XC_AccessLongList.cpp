#include "Code/Data/XC_AccessLongList.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"

namespace {

// A range longer than this is refused: a typing slip such as "5~50000000" must not fill memory.
constexpr int64_t XD_MaxRangeLength = 65536;

// " %d ~ %d": every value from the first to the second, nothing when the first is larger.
HRESULT ReadRange(const char* pData, XC_LongList& List) {
  int nFirst = 0;
  int nLast = 0;
  if (std::sscanf(pData, " %d ~ %d", &nFirst, &nLast) != 2) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  if (static_cast<int64_t>(nLast) - nFirst >= XD_MaxRangeLength) {
    XC_REPORT(Com_FormatString("XC_AccessLongList range too long , %d ~ %d", nFirst, nLast));
    return E_FAIL;
  }
  for (int64_t n = nFirst; n <= nLast; ++n) List.push_back(static_cast<int32_t>(n));
  return S_OK;
}

}  // namespace

HRESULT XC_AccessLongList::SetFromString(void* pObj, const char* szText) {
  XC_LongList& List = Field<XC_LongList>(pObj);
  List.clear();
  if (IsEmptyListText(szText) || IsRefusedListText(szText, ";")) return S_OK;
  if (std::strchr(szText, '~')) return ReadRange(szText, List);
  List.reserve(CountTokens(szText, ";"));
  // A token ends at ";", where reading a number stops anyway.
  ForEachToken(szText, ";", [&List](const char* pToken, size_t) { List.push_back(Com_StringToInt(pToken)); });
  return S_OK;
}

HRESULT XC_AccessLongList::GetAsString(const void* pObj, XC_String& strText) const {
  JoinList(Field<XC_LongList>(pObj), strText, [](int32_t nValue, XC_String& str) { str += std::to_string(nValue); });
  return S_OK;
}

XC_AccessVariable* XC_AccessLongList::Clone() const { return new XC_AccessLongList(*this); }
