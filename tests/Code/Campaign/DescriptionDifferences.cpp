#include "tests/Code/Campaign/DescriptionDifferences.h"

#include <cctype>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

namespace Campaign {

namespace {

// So many differences are told whole; the rest are counted.
constexpr size_t kTold = 12;

// A line of a description: its label, and what follows it.
struct XS_DescribedLine {
  std::string strLabel;
  std::string strRest;
  bool operator==(const XS_DescribedLine&) const = default;
};
using DescribedLines = std::vector<XS_DescribedLine>;
using DescribedColumns = std::vector<std::pair<std::string, std::string>>;

// A line's label is what stands before its first colon, or the whole line; an indented line goes
// on the last line that is not (a party member's skills, fittings), and is labelled by that line's
// label and its own first word.
XS_DescribedLine DescribedLine(const std::string& strLine, const std::string& strOuterLabel) {
  const size_t nText = strLine.find_first_not_of(' ');
  if (nText == 0 || nText == std::string::npos) {
    const size_t nColon = strLine.find(':');
    if (nColon == std::string::npos) return {strLine, ""};
    return {strLine.substr(0, nColon), strLine.substr(nColon + 1)};
  }
  const size_t nWordEnd = strLine.find(' ', nText);
  const std::string strWord = strLine.substr(nText, nWordEnd - nText);
  return {strOuterLabel + ", " + strWord, nWordEnd == std::string::npos ? "" : strLine.substr(nWordEnd + 1)};
}

// A description's lines by their label, the labels in the order they first stand.
struct XS_Labelled {
  std::vector<std::string> Labels;
  std::map<std::string, DescribedLines> LinesOf;
};

XS_Labelled Labelled(const std::string& strDescription) {
  XS_Labelled Result;
  std::istringstream In(strDescription);
  std::string strOuterLabel;
  for (std::string strLine; std::getline(In, strLine);) {
    const XS_DescribedLine Line = DescribedLine(strLine, strOuterLabel);
    if (strLine.rfind(' ', 0) != 0) strOuterLabel = Line.strLabel;
    DescribedLines& Same = Result.LinesOf[Line.strLabel];
    if (Same.empty()) Result.Labels.push_back(Line.strLabel);
    Same.push_back(Line);
  }
  return Result;
}

bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsNamePart(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The length of a column's start " NAME=" at nAt of the text, or 0.
size_t ColumnStart(const std::string& strText, size_t nAt) {
  if (strText[nAt] != ' ' || nAt + 1 >= strText.size() || !IsNameStart(strText[nAt + 1])) return 0;
  size_t nEnd = nAt + 2;
  while (nEnd < strText.size() && IsNamePart(strText[nEnd])) ++nEnd;
  return nEnd < strText.size() && strText[nEnd] == '=' ? nEnd + 1 - nAt : 0;
}

// A record's line after its label, " NAME=VALUE" column after column; empty for a line of another
// form.
DescribedColumns ColumnsOf(const std::string& strRest) {
  DescribedColumns Result;
  for (size_t nAt = 0; nAt < strRest.size();) {
    const size_t nStart = ColumnStart(strRest, nAt);
    if (nStart == 0 && Result.empty()) return {};
    if (nStart == 0) {
      Result.back().second += strRest[nAt++];
      continue;
    }
    Result.emplace_back(strRest.substr(nAt + 1, nStart - 2), "");
    nAt += nStart;
  }
  return Result;
}

std::string Quoted(const std::string& strText) { return "\"" + strText + "\""; }

// A line one side alone has: "kept" or "loaded" by szSide, not the other (szNot).
std::string Alone(const XS_DescribedLine& Line, const char* szSide, const char* szNot) {
  if (Line.strRest.empty()) return Line.strLabel + ": " + szSide + ", " + szNot;
  return Line.strLabel + ": " + szSide + " " + Quoted(Line.strRest) + ", " + szNot;
}

const std::string* ValueOf(const DescribedColumns& Line, const std::string& strName) {
  for (const auto& [strColumn, strValue] : Line)
    if (strColumn == strName) return &strValue;
  return nullptr;
}

// Two lines of one label that differ: column by column where both are a record's.
void TellPair(const XS_DescribedLine& KeptLine, const XS_DescribedLine& LoadedLine, std::vector<std::string>* pTold) {
  const std::string& strLabel = KeptLine.strLabel;
  const DescribedColumns Kept = ColumnsOf(KeptLine.strRest), Loaded = ColumnsOf(LoadedLine.strRest);
  if (Kept.empty() || Loaded.empty()) {
    pTold->push_back(strLabel + ": kept " + Quoted(KeptLine.strRest) + ", loaded " + Quoted(LoadedLine.strRest));
    return;
  }
  for (const auto& [strColumn, strValue] : Kept) {
    const std::string* pLoaded = ValueOf(Loaded, strColumn);
    if (!pLoaded)
      pTold->push_back(strLabel + ": " + strColumn + " kept " + Quoted(strValue) + ", not loaded");
    else if (*pLoaded != strValue)
      pTold->push_back(strLabel + ": " + strColumn + " kept " + Quoted(strValue) + ", loaded " + Quoted(*pLoaded));
  }
  for (const auto& [strColumn, strValue] : Loaded)
    if (!ValueOf(Kept, strColumn))
      pTold->push_back(strLabel + ": " + strColumn + " loaded " + Quoted(strValue) + ", not kept");
}

// The lines of one label, paired in their order; the lines past the other side's stand alone.
void TellLabel(const DescribedLines& Kept, const DescribedLines& Loaded, std::vector<std::string>* pTold) {
  for (size_t i = 0; i < Kept.size() || i < Loaded.size(); ++i) {
    if (i >= Loaded.size())
      pTold->push_back(Alone(Kept[i], "kept", "not loaded"));
    else if (i >= Kept.size())
      pTold->push_back(Alone(Loaded[i], "loaded", "not kept"));
    else if (!(Kept[i] == Loaded[i]))
      TellPair(Kept[i], Loaded[i], pTold);
  }
}

}  // namespace

std::string DescriptionDifferences(const std::string& strKept, const std::string& strLoaded) {
  if (strKept == strLoaded) return "";
  const XS_Labelled Kept = Labelled(strKept), Loaded = Labelled(strLoaded);
  static const DescribedLines kNone;
  const auto LinesOf = [](const XS_Labelled& Side, const std::string& strLabel) -> const DescribedLines& {
    const auto Found = Side.LinesOf.find(strLabel);
    return Found == Side.LinesOf.end() ? kNone : Found->second;
  };
  std::vector<std::string> Told;
  for (const std::string& strLabel : Kept.Labels) TellLabel(LinesOf(Kept, strLabel), LinesOf(Loaded, strLabel), &Told);
  for (const std::string& strLabel : Loaded.Labels)
    if (!Kept.LinesOf.count(strLabel)) TellLabel(kNone, LinesOf(Loaded, strLabel), &Told);
  if (Told.empty()) return "the same lines, in another order\n";
  std::string strTold;
  for (size_t i = 0; i < Told.size() && i < kTold; ++i) strTold += Told[i] + "\n";
  if (Told.size() > kTold) strTold += "and " + std::to_string(Told.size() - kTold) + " more\n";
  return strTold;
}

}  // namespace Campaign
