// The table of button words (tools/button_labels.txt) and the animations the screens name agree:
// every name the game's code, the title's settings and the file-name table hold is in the table,
// every name of the table is one of them, and every button of the table has its words drawn on
// each of its pictures, as every skill caption and state icon has.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/TestSupport.h"

namespace ButtonLabels {

namespace fs = std::filesystem;

// A name as the game finds it: no regard to case or to the kind of slash.
std::string Key(std::string strName) {
  std::transform(strName.begin(), strName.end(), strName.begin(), [](unsigned char c) { return std::tolower(c); });
  std::replace(strName.begin(), strName.end(), '/', '\\');
  return strName;
}

// The animation names in a text: between quotes in C++ sources ("menu\\micon_01.ant"), as words in
// the game's text files (Begin\NewGame.ant); not the patterns of formatted names ("skillname\\%04d.ant").
std::set<std::string> NamesIn(const std::string& strText) {
  static const std::regex Name("(?:^|[^A-Za-z0-9_\\\\/%])([A-Za-z0-9_\\\\/]+\\.ant)\\b");
  std::set<std::string> Names;
  for (std::sregex_iterator It(strText.begin(), strText.end(), Name), End; It != End; ++It) {
    std::string strName = (*It)[1].str();
    for (size_t n; (n = strName.find("\\\\")) != std::string::npos;) strName.erase(n, 1);
    Names.insert(Key(strName));
  }
  return Names;
}

// Every animation the screens name: the game's code and the sample's title settings and file-name table.
std::set<std::string> NamedByTheScreens(const std::string& strRoot) {
  std::set<std::string> Names;
  for (const fs::directory_entry& Entry : fs::recursive_directory_iterator(strRoot + "Code")) {
    const std::string strExtension = Entry.path().extension().string();
    if (!Entry.is_regular_file() || (strExtension != ".cpp" && strExtension != ".h")) continue;
    const std::set<std::string> More = NamesIn(TestSupport::ReadFile(Entry.path().string()));
    Names.insert(More.begin(), More.end());
  }
  for (const char* szFile : {"sample/GameData/GameBeginConfig.txt", "sample/GameData/GameFileName.txt"}) {
    const std::set<std::string> More = NamesIn(TestSupport::ReadFile(strRoot + szFile));
    Names.insert(More.begin(), More.end());
  }
  return Names;
}

struct XS_Row {
  std::string strName;
  std::string strKind;
  std::string strWords;
};

// A button's, a heading's and a caption's words are drawn on their picture.
bool HasWords(const XS_Row& Row) { return Row.strKind == "button" || Row.strKind == "heading" || Row.strKind == "caption"; }

// The table's rows by name; malformed rows are noted.
std::map<std::string, XS_Row> ReadTable(const std::string& strText, std::vector<std::string>* pProblems) {
  std::map<std::string, XS_Row> Rows;
  std::istringstream Lines(strText);
  for (std::string strLine; std::getline(Lines, strLine);) {
    std::istringstream Words(strLine.substr(0, strLine.find('#')));
    XS_Row Row;
    if (!(Words >> Row.strName)) continue;
    Words >> Row.strKind >> Row.strWords;
    const bool bKnown = Row.strKind == "button" || Row.strKind == "heading" || Row.strKind == "caption" ||
                        Row.strKind == "text" || Row.strKind == "panel";
    if (!bKnown || HasWords(Row) == Row.strWords.empty()) pProblems->push_back("a malformed row: " + strLine);
    if (!Rows.emplace(Key(Row.strName), Row).second) pProblems->push_back(Row.strName + " is in the table twice");
  }
  return Rows;
}

// The file of a sample name, found without regard to case; empty when it is not there.
fs::path Find(const fs::path& Folder, const std::string& strName) {
  fs::path Path = Folder;
  std::istringstream Parts(strName);
  for (std::string strPart; std::getline(Parts, strPart, '\\');) {
    if (!fs::is_directory(Path)) return {};
    fs::path Next;
    for (const fs::directory_entry& Entry : fs::directory_iterator(Path)) {
      if (Key(Entry.path().filename().string()) == Key(strPart)) Next = Entry.path();
    }
    if (Next.empty()) return {};
    Path = Next;
  }
  return Path;
}

// The pixels of a 24-bit BMP in the label colours, pure white or pure black; -1 when it does not read.
int LabelPixels(const fs::path& Picture) {
  const std::string strData = TestSupport::ReadFile(Picture.string());
  if (strData.size() < 54 || strData.compare(0, 2, "BM") != 0 || strData[28] != 24) return -1;
  // Rows are padded to four bytes: the padding is no pixel.
  uint32_t nOffset = 0;
  int32_t nWidth = 0, nHeight = 0;
  std::memcpy(&nOffset, strData.data() + 10, sizeof(nOffset));
  std::memcpy(&nWidth, strData.data() + 18, sizeof(nWidth));
  std::memcpy(&nHeight, strData.data() + 22, sizeof(nHeight));
  const size_t nRow = (static_cast<size_t>(std::abs(nWidth)) * 3 + 3) & ~size_t{3};
  int nCount = 0;
  for (size_t y = 0; y < static_cast<size_t>(std::abs(nHeight)); ++y) {
    const size_t nStart = nOffset + y * nRow;
    for (size_t i = nStart; i < nStart + static_cast<size_t>(std::abs(nWidth)) * 3 && i + 2 < strData.size(); i += 3) {
      const std::string strPixel = strData.substr(i, 3);
      nCount += strPixel == std::string(3, '\xff') || strPixel == std::string(3, '\0');
    }
  }
  return nCount;
}

// A button's pictures, as its animation names them, each with its words drawn.
void CheckWordsDrawn(const std::string& strSample, const XS_Row& Row, std::vector<std::string>* pProblems) {
  const fs::path Animation = Find(strSample + "Ani", Key(Row.strName));
  if (Animation.empty()) {
    pProblems->push_back(Row.strName + ": the animation is not there");
    return;
  }
  static const std::regex Picture("[A-Za-z0-9_\\\\]+\\.bmp");
  const std::string strText = TestSupport::ReadFile(Animation.string());
  for (std::sregex_iterator It(strText.begin(), strText.end(), Picture), End; It != End; ++It) {
    const fs::path Path = Find(strSample + "AniTexture", Key(It->str()));
    if (Path.empty() || LabelPixels(Path) <= 0) pProblems->push_back(Row.strName + ": " + It->str() + " has no words on it");
  }
}

// What is wrong between a table and the names of the screens, one line a fault.
std::vector<std::string> Disagreements(const std::string& strTable, const std::set<std::string>& Named,
                                       const std::string& strSample) {
  std::vector<std::string> Problems;
  const std::map<std::string, XS_Row> Rows = ReadTable(strTable, &Problems);
  for (const std::string& strName : Named) {
    if (!Rows.count(strName)) Problems.push_back(strName + " is named by a screen but not in the table of button words");
  }
  for (const auto& [strKey, Row] : Rows) {
    if (!Named.count(strKey)) Problems.push_back(Row.strName + " is in the table but no screen names it");
    if (HasWords(Row)) CheckWordsDrawn(strSample, Row, &Problems);
  }
  return Problems;
}

std::string Lines(const std::vector<std::string>& Problems) {
  std::string str;
  for (const std::string& strLine : Problems) str += strLine + "\n";
  return str;
}

const std::string kRoot = TestSupport::FixturePath("../../");

TEST(ButtonLabelsTest, TheTableAndTheScreensAgreeAndEveryButtonCarriesItsWords) {
  const std::set<std::string> Named = NamedByTheScreens(kRoot);
  EXPECT_GT(Named.size(), 100u);
  EXPECT_EQ(Lines(Disagreements(TestSupport::ReadFile(kRoot + "tools/button_labels.txt"), Named, kRoot + "sample/")), "");
}

// A column of a table's records, the lines that begin with a number, named by the table's header.
std::vector<int> Column(const std::string& strTable, const std::string& strName) {
  std::vector<int> Values;
  std::istringstream Lines(strTable);
  size_t nColumn = std::string::npos;
  for (std::string strLine; std::getline(Lines, strLine);) {
    std::vector<std::string> Cells;
    std::istringstream Row(strLine);
    for (std::string strCell; std::getline(Row, strCell, ',');) Cells.push_back(strCell);
    const auto It = std::find(Cells.begin(), Cells.end(), strName);
    if (It != Cells.end()) nColumn = static_cast<size_t>(It - Cells.begin());
    const bool bRecord = !strLine.empty() && std::isdigit(static_cast<unsigned char>(strLine[0]));
    if (bRecord && nColumn < Cells.size()) Values.push_back(std::stoi(Cells[nColumn]));
  }
  return Values;
}

// The caption a skill shows when it is used carries words, as a button does.
TEST(ButtonLabelsTest, EverySkillCaptionCarriesWords) {
  const std::vector<int> Ids = Column(TestSupport::ReadFile(kRoot + "sample/Data/StaticData00/skill.csv"), "nID");
  EXPECT_GE(Ids.size(), 20u);
  std::vector<std::string> Problems;
  for (int nId : Ids) {
    char szName[32];
    std::snprintf(szName, sizeof(szName), "skillname\\%04d.ant", nId);
    CheckWordsDrawn(kRoot + "sample/", {szName, "button", "?"}, &Problems);
  }
  EXPECT_EQ(Lines(Problems), "");
}

// A state's icon says which state it is: its word is drawn on it in a label colour, as a race
// icon's is, and not left a plain square.
TEST(ButtonLabelsTest, EveryStateIconCarriesWords) {
  const std::vector<int> Ids = Column(TestSupport::ReadFile(kRoot + "sample/Data/StaticData/state.csv"), "nIconID");
  EXPECT_GE(Ids.size(), 20u);
  std::vector<std::string> Problems;
  for (int nId : Ids) {
    char szName[32];
    std::snprintf(szName, sizeof(szName), "icon\\state\\%04d.bmp", nId);
    const fs::path Path = Find(kRoot + "sample/Texture", szName);
    // A square at most 24 pixels wide: a word on it takes a few dozen.
    if (Path.empty() || LabelPixels(Path) < 12) Problems.push_back(std::string(szName) + " has no words on it");
  }
  EXPECT_EQ(Lines(Problems), "");
}

// A button added to a screen without a row, a row left after its button went, and a button row
// whose pictures were not drawn again: each is named.
TEST(ButtonLabelsTest, AButtonWithoutWordsIsFound) {
  const std::string strTable = TestSupport::ReadFile(kRoot + "tools/button_labels.txt");
  const std::set<std::string> Named = NamedByTheScreens(kRoot);
  struct Case {
    const char* szWhat;
    std::string strTable;
    std::set<std::string> Named;
    const char* szReported;
  };
  std::set<std::string> WithNewButton = Named;
  WithNewButton.insert("menu\\micon_14.ant");
  std::set<std::string> WithoutMove = Named;
  WithoutMove.erase("menu\\micon_01.ant");
  const Case kCases[] = {
      {"a new button", strTable, WithNewButton,
       "menu\\micon_14.ant is named by a screen but not in the table of button words"},
      {"a button gone", strTable, WithoutMove, "menu\\micon_01.ant is in the table but no screen names it"},
      {"words not drawn", std::regex_replace(strTable, std::regex("menu\\\\HitDamgeMenu\\.ant +panel"), "menu\\HitDamgeMenu.ant button Hit"),
       Named, "menu\\HitDamgeMenu.ant: menu\\HitDamgeMenu0.bmp has no words on it"},
      {"a button without words", strTable + "Spark.ant button\n", Named, "a malformed row: Spark.ant button"},
  };
  for (const Case& c : kCases) {
    const std::string strProblems = Lines(Disagreements(c.strTable, c.Named, kRoot + "sample/"));
    EXPECT_NE(strProblems.find(c.szReported), std::string::npos) << c.szWhat << "\n" << strProblems;
  }
}

}  // namespace ButtonLabels
