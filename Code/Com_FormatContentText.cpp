#include "Code/Com_FormatContentText.h"

namespace {

// szFormat with its first "%<chType>" (or every one, with bEach) replaced by strValue and "%%" made
// "%".
std::string Fill(const char* szFormat, char chType, const std::string& strValue, bool bEach = false) {
  std::string strText;
  if (!szFormat) return strText;
  bool bFilled = false;
  for (const char* p = szFormat; *p; ++p) {
    if (p[0] == '%' && p[1] == '%') {
      strText += '%';
      ++p;
    } else if (p[0] == '%' && p[1] == chType && (bEach || !bFilled)) {
      strText += strValue;
      bFilled = true;
      ++p;
    } else {
      strText += *p;
    }
  }
  return strText;
}

}  // namespace

std::string Com_FormatContentText(const char* szFormat, const char* szValue) {
  return Fill(szFormat, 's', szValue ? szValue : "");
}

std::string Com_FormatContentText(const char* szFormat, int nValue) {
  return Fill(szFormat, 'd', std::to_string(nValue));
}

std::string Com_FormatContentTextEach(const char* szFormat, const char* szValue) {
  return Fill(szFormat, 's', szValue ? szValue : "", true);
}
