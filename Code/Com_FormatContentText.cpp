#include "Code/Com_FormatContentText.h"

#include <vector>

namespace {

// What fills a format: its "%s" in order from Texts (every one from the first with bEach), its
// "%d" in order from Numbers.  A placeholder past its list stays as written.
struct XS_Fillers {
  std::vector<std::string> Texts;
  std::vector<std::string> Numbers;
  bool bEach = false;
};

// szFormat with its placeholders filled and "%%" made "%".
std::string Fill(const char* szFormat, const XS_Fillers& Fillers) {
  std::string strText;
  if (!szFormat) return strText;
  size_t nText = 0, nNumber = 0;
  for (const char* p = szFormat; *p; ++p) {
    if (p[0] == '%' && p[1] == '%') {
      strText += '%';
      ++p;
    } else if (p[0] == '%' && p[1] == 's' && nText < Fillers.Texts.size()) {
      strText += Fillers.Texts[nText];
      if (!Fillers.bEach) ++nText;
      ++p;
    } else if (p[0] == '%' && p[1] == 'd' && nNumber < Fillers.Numbers.size()) {
      strText += Fillers.Numbers[nNumber++];
      ++p;
    } else {
      strText += *p;
    }
  }
  return strText;
}

}  // namespace

std::string Com_FormatContentText(const char* szFormat, const char* szValue) {
  return Fill(szFormat, {{szValue ? szValue : ""}, {}});
}

std::string Com_FormatContentText(const char* szFormat, int nValue) {
  return Fill(szFormat, {{}, {std::to_string(nValue)}});
}

std::string Com_FormatContentTextEach(const char* szFormat, const char* szValue) {
  return Fill(szFormat, {{szValue ? szValue : ""}, {}, true});
}
