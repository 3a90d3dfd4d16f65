/*
 * Checks that the global game-text table splits loaded bytes into texts, one per non-empty line,
 * and answers "TextError" with a report for any id past the end. HasText asks the same question
 * without a report, and a later Load replaces all earlier texts. The sample file named by id 70 of
 * the file-name table is checked against the texts its screens use. GameTextTreeTest points
 * g_pGameDataFileWrapper at a temporary GameData folder, loads Before.txt, and checks that a later
 * load replaces the tree while every failing load leaves it as it was.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Code/Com_FormatContentText.h"
#include "Code/XC_GameFileName.h"
#include "Code/XC_GameText.h"
#include "Code/XC_GameTextTree.h"
#include "GameProgram/Common/FileWrapper.h"
#include "tests/Code/Data/ReportLog.h"
#include "tests/Code/Data/SampleTables.h"

namespace {

// g_pGameText is one global shared by every test, so each test starts from whatever the previous
// one left unless teardown empties it.
class GameTextTest : public ReportLogTest {
protected:
  void TearDown() override {
    // An empty load leaves no texts behind for the next test, and it runs before the base
    // teardown.
    Load("");
    ReportLogTest::TearDown();
  }
  // The string is taken by value so callers can pass temporaries such as the text ReadSample
  // returns.
  static HRESULT Load(std::string strText) { return g_pGameText->Load(strText.data(), static_cast<DWORD>(strText.size())); }
};

}  // namespace

// CR, LF and CR LF each end a line, and empty lines get no id. A line of spaces counts as
// non-empty, and "//" is kept as text. For example, "A\n\r\r\nB" yields id 0 = "A" and id 1 = "B".
TEST_F(GameTextTest, NonEmptyLinesAreTheTextsTakenWhole) {
  const struct {
    const char* szFile;
    std::vector<std::string> Texts;
  } Cases[] = {
      {"A\r\n\r\nB\r\n", {"A", "B"}},
      {"A\n\r\r\nB", {"A", "B"}},
      {"  \r\n\tX %s // y\r\n", {"  ", "\tX %s // y"}},
      {"\r\n\r\nOnly", {"Only"}},
  };
  for (const auto& Case : Cases) {
    ASSERT_EQ(Load(Case.szFile), S_OK) << Case.szFile;
    for (size_t i = 0; i < Case.Texts.size(); ++i) {
      EXPECT_STREQ(g_pGameText->GetText(static_cast<DWORD>(i)), Case.Texts[i].c_str()) << Case.szFile;
    }
    // The first id past the last text is already out of range.
    EXPECT_STREQ(g_pGameText->GetText(static_cast<DWORD>(Case.Texts.size())), "TextError") << Case.szFile;
  }
}

TEST_F(GameTextTest, AnIdBeyondTheTextsIsReportedEachTime) {
  ASSERT_EQ(Load("A\r\n\r\nB\r\n"), S_OK);
  EXPECT_STREQ(g_pGameText->GetText(2), "TextError");
  EXPECT_STREQ(g_pGameText->GetText(0xFFFFFFFF), "TextError");
  // Both calls are reported, even the largest DWORD, so each out-of-range lookup adds one report.
  EXPECT_EQ(Count(Log(), "XC_GameText::GetText ERROR"), 2) << Log();
  EXPECT_EQ(ReportCount(), 2) << Log();
}

TEST_F(GameTextTest, WhetherATextIsThereIsAskedWithoutAReport) {
  ASSERT_EQ(Load("A\r\n\r\nB\r\n"), S_OK);
  EXPECT_TRUE(g_pGameText->HasText(0));
  EXPECT_TRUE(g_pGameText->HasText(1));
  // These are the same ids that made GetText report, yet no report is expected here.
  EXPECT_FALSE(g_pGameText->HasText(2));
  EXPECT_FALSE(g_pGameText->HasText(0xFFFFFFFF));
  EXPECT_EQ(ReportCount(), 0) << Log();
}

TEST_F(GameTextTest, ASecondLoadReplacesEverything) {
  ASSERT_EQ(Load("A\r\nB\r\nC\r\n"), S_OK);
  ASSERT_EQ(Load("D\r\n"), S_OK);
  EXPECT_STREQ(g_pGameText->GetText(0), "D");
  // The file had three texts before, so id 1 existed until the second load dropped it.
  EXPECT_STREQ(g_pGameText->GetText(1), "TextError");
}

TEST_F(GameTextTest, TheSampleFileHasEveryIdAndTheAskingTextsTakeOneName) {
  XC_GameFileName FileNames;
  const std::string strFileNames = SampleTables::ReadSample("GameData/GameFileName.txt");
  ASSERT_EQ(FileNames.Load(strFileNames.data(), static_cast<DWORD>(strFileNames.size())), S_OK);
  const std::string strName = FileNames.GetFileName(70);
  // The texts file is the one whose name id 70 gives in the file-name table.
  ASSERT_EQ(Load(SampleTables::ReadSample("GameData/" + strName)), S_OK) << strName;
  // Id 170 is the last text in the sample file and 171 is the first missing one.
  EXPECT_STRNE(g_pGameText->GetText(170), "TextError");
  EXPECT_STREQ(g_pGameText->GetText(171), "TextError");
  // The texts the screens built so far show are worded; the others hold their number.  The bait's
  // outcomes (168 to 170) take the person's name.
  for (DWORD id : {4u, 5u, 10u, 11u, 14u, 15u, 16u, 19u, 31u, 40u, 41u, 42u, 43u, 70u, 71u, 80u, 167u, 168u, 169u, 170u}) {
    const std::string strText = g_pGameText->GetText(id);
    EXPECT_EQ(strText.find("文字"), std::string::npos) << id << " " << strText;
    // Ids 71, 80 and 168 to 170 each hold exactly one "%", the place where a name goes.
    EXPECT_EQ(Count(strText, "%"), id == 71 || id == 80 || id >= 168 ? 1 : 0) << id << " " << strText;
  }
  // Com_FormatContentText puts the given name where the single "%" stands.
  EXPECT_EQ(Com_FormatContentText(g_pGameText->GetText(71), "港口"), "要前往港口嗎？");
  EXPECT_EQ(Com_FormatContentText(g_pGameText->GetText(80), "燈塔"), "要進入燈塔嗎？");
  EXPECT_STREQ(g_pGameText->GetText(4), "勝利條件");
  // The single report comes from GetText(171) above, because every other id asked for exists.
  EXPECT_EQ(ReportCount(), 1) << Log();
}

namespace {

// Each test starts with the tree loaded from Before.txt, so the node "[Old]" holds Key = old.
class GameTextTreeTest : public ReportLogTest {
protected:
  void SetUp() override {
    ReportLogTest::SetUp();
    m_pGameData.reset(Com_CreateDirectoryWrapper((m_Folder / "GameData").c_str()));
    TestSupport::WriteFile(m_Folder / "GameData/Before.txt", "[Old]\r\n{\r\nKey = old\r\n}\r\n");
    TestSupport::WriteFile(m_Folder / "GameData/After.txt", "[New]\r\n{\r\nKey = new\r\n}\r\n");
    // LoadGameData reads through this global; the failure cases show it fails when the global is
    // null.
    g_pGameDataFileWrapper = m_pGameData.get();
    ASSERT_EQ(m_Tree.LoadGameData("Before.txt"), S_OK);
  }
  void TearDown() override {
    // The global is cleared before m_pGameData's wrapper is destroyed with the fixture, so it
    // never points at a freed wrapper.
    g_pGameDataFileWrapper = nullptr;
    ReportLogTest::TearDown();
  }
  // The value of Key in the node of that name, or "-" when there is none.
  std::string Key(const char* szNode) {
    // FindChildNode gives null for an absent node, which Key turns into "-".
    XC_TextNode* pTNode = m_Tree.FindChildNode(szNode);
    return pTNode ? pTNode->GetLeafStr("Key", "-") : "-";
  }

  std::unique_ptr<IFileWrapper> m_pGameData;
  XC_GameTextTree m_Tree;
};

}  // namespace

TEST_F(GameTextTreeTest, LoadsByNameFromTheGameData) {
  EXPECT_EQ(Key("[Old]"), "old");
  ASSERT_EQ(m_Tree.LoadGameData("After.txt"), S_OK);
  // After the second load "[Old]" is gone, so the load replaced the tree rather than merging into
  // it.
  EXPECT_EQ(Key("[Old]"), "-");
  EXPECT_EQ(Key("[New]"), "new");
  EXPECT_EQ(ReportCount(), 0) << Log();
}

// The cases cover a null name, no file source, and a file that doesn't exist. Each fails with a
// negative HRESULT, logs its failed check, and leaves Before.txt's tree in place.
TEST_F(GameTextTreeTest, AFailureIsReportedAndLeavesTheTreeUntouched) {
  const struct {
    const char* szName;
    bool bSource;
    const char* szReport;
  } Cases[] = {
      {nullptr, true, "( lpctstrFilename ) failed"},
      {"After.txt", false, "( g_pGameDataFileWrapper ) failed"},
      {"Missing.txt", true, "( g_pGameDataFileWrapper->GetFileMemory( lpctstrFilename , &pBuffer , &dwSize ) ) failed"},
  };
  for (const auto& Case : Cases) {
    // Only the second case clears the source; the others restore it, since the previous case may
    // have cleared it.
    g_pGameDataFileWrapper = Case.bSource ? m_pGameData.get() : nullptr;
    EXPECT_LT(m_Tree.LoadGameData(Case.szName), 0) << Case.szReport;
    EXPECT_EQ(Key("[Old]"), "old") << Case.szReport;
    EXPECT_TRUE(Logged(Case.szReport)) << Log();
  }
}
