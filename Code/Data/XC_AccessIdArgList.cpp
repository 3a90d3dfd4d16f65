#include "Code/Data/XC_AccessIdArgList.h"

#include <string>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/Strtok.h"
#include "GameProgram/Common/XC_ErrorReport.h"

// ";", "(" and ")" all separate, so "12(3);15(2);" and "12;3;15;2" give the same pairs.
HRESULT XC_AccessIdArgList::SetFromString(void* pObj, const char* szText) {
  XC_IdArgList& List = Field<XC_IdArgList>(pObj);
  List.clear();
  if (IsEmptyListText(szText)) return S_OK;
  const char* pData = szText;
  CStrtok StrtokObj;
  XC_FAILED_REPORT(StrtokObj.SetData( pData , ";()" ));
  while (StrtokObj.HasToken()) {
    XS_IdArg Pair{static_cast<int32_t>(StrtokObj.GetDword()), 0};
    if (StrtokObj.HasToken())
      Pair.nArg = static_cast<int32_t>(StrtokObj.GetDword());
    else
      XC_REPORT(Com_FormatString("( %s ) failed", "StrtokObj.IsHaveToken()"));
    List.push_back(Pair);
  }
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
