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

using DescribedLines = std::vector<std::string>;
using DescribedColumns = std::vector<std::pair<std::string, std::string>>;

// A description's lines by their label, the labels in the order they first stand.
struct XS_Labelled {
  std::vector<std::string> Labels;
  std::map<std::string, DescribedLines> LinesOf;
};

// What stands before a line's first colon, or the whole line.
std::string LabelOf(const std::string& strLine) { return strLine.substr(0, strLine.find(':')); }

XS_Labelled Labelled(const std::string& strDescription) {
  XS_Labelled Result;
  std::istringstream In(strDescription);
  for (std::string strLine; std::getline(In, strLine);) {
    DescribedLines& Same = Result.LinesOf[LabelOf(strLine)];
    if (Same.empty()) Result.Labels.push_back(LabelOf(strLine));
    Same.push_back(strLine);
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
DescribedColumns ColumnsOf(const std::string& strLine) {
  const size_t nColon = strLine.find(':');
  if (nColon == std::string::npos) return {};
  const std::string strText = strLine.substr(nColon + 1);
  DescribedColumns Result;
  for (size_t nAt = 0; nAt < strText.size();) {
    const size_t nStart = ColumnStart(strText, nAt);
    if (nStart == 0 && Result.empty()) return {};
    if (nStart == 0) {
      Result.back().second += strText[nAt++];
      continue;
    }
    Result.emplace_back(strText.substr(nAt + 1, nStart - 2), "");
    nAt += nStart;
  }
  return Result;
}

std::string Quoted(const std::string& strText) { return "\"" + strText + "\""; }

// What follows a line's label and its colon.
std::string AfterLabel(const std::string& strLabel, const std::string& strLine) {
  return strLine.size() > strLabel.size() ? strLine.substr(strLabel.size() + 1) : "";
}

// A line one side alone has: "kept" or "loaded" by szSide, not the other (szNot).
std::string Alone(const std::string& strLine, const char* szSide, const char* szNot) {
  const std::string strLabel = LabelOf(strLine);
  if (strLabel == strLine) return strLine + ": " + szSide + ", " + szNot;
  return strLabel + ": " + szSide + " " + Quoted(AfterLabel(strLabel, strLine)) + ", " + szNot;
}

const std::string* ValueOf(const DescribedColumns& Line, const std::string& strName) {
  for (const auto& [strColumn, strValue] : Line)
    if (strColumn == strName) return &strValue;
  return nullptr;
}

// Two lines of one label that differ: column by column where both are a record's.
void TellPair(const std::string& strLabel, const std::string& strKept, const std::string& strLoaded,
              DescribedLines* pTold) {
  const DescribedColumns Kept = ColumnsOf(strKept), Loaded = ColumnsOf(strLoaded);
  if (Kept.empty() || Loaded.empty()) {
    pTold->push_back(strLabel + ": kept " + Quoted(AfterLabel(strLabel, strKept)) + ", loaded " +
                     Quoted(AfterLabel(strLabel, strLoaded)));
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
void TellLabel(const std::string& strLabel, const DescribedLines& Kept, const DescribedLines& Loaded,
               DescribedLines* pTold) {
  for (size_t i = 0; i < Kept.size() || i < Loaded.size(); ++i) {
    if (i >= Loaded.size())
      pTold->push_back(Alone(Kept[i], "kept", "not loaded"));
    else if (i >= Kept.size())
      pTold->push_back(Alone(Loaded[i], "loaded", "not kept"));
    else if (Kept[i] != Loaded[i])
      TellPair(strLabel, Kept[i], Loaded[i], pTold);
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
  DescribedLines Told;
  for (const std::string& strLabel : Kept.Labels)
    TellLabel(strLabel, LinesOf(Kept, strLabel), LinesOf(Loaded, strLabel), &Told);
  for (const std::string& strLabel : Loaded.Labels)
    if (!Kept.LinesOf.count(strLabel)) TellLabel(strLabel, kNone, LinesOf(Loaded, strLabel), &Told);
  if (Told.empty()) return "the same lines, in another order\n";
  std::string strTold;
  for (size_t i = 0; i < Told.size() && i < kTold; ++i) strTold += Told[i] + "\n";
  if (Told.size() > kTold) strTold += "and " + std::to_string(Told.size() - kTold) + " more\n";
  return strTold;
}

}  // namespace Campaign
