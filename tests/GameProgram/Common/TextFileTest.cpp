/*
 * Tests of the two text-file classes, whose loaders split bytes into lines at CR or LF, drop empty
 * lines and cut a line's text at a NUL byte. Saving writes each line, empty ones included,
 * followed by CR LF, so a save and a load together lose the empty lines. GetNextLine walks a
 * cursor that Clear and LoadFromMemory both restart. Failed loads and saves, and null or empty
 * buffers, are checked through the text that ReportLog captures.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameProgram/Common/TextFile.h"
#include "GameProgram/Common/XC_IOTextFile.h"
#include "tests/ReportLog.h"
#include "tests/TestSupport.h"

namespace {

using Lines = std::vector<std::string>;

// Collects the lines by index, from 0 up to GetLineCount.
Lines AllLines(XC_IOTextFile& file) {
  Lines lines;
  for (DWORD i = 0; i < file.GetLineCount(); ++i) lines.push_back(file.GetLine(static_cast<int>(i)));
  return lines;
}

Lines LinesOf(const std::string& strBytes) {
  XC_IOTextFile file;
  // The size is passed explicitly, so NUL bytes inside the string reach the loader.
  file.LoadFromMemory(strBytes.data(), static_cast<DWORD>(strBytes.size()));
  return AllLines(file);
}

// A file whose size says more than a read gives (sysfs reports a page); null when there is none.
const char* ShortReadFile() {
  const char* szPath = "/sys/devices/system/cpu/online";
  const std::string strBytes = TestSupport::ReadFile(szPath);
  // A non-empty read shorter than 4096 bytes marks a file whose reported size is larger than what
  // a read returns; LoadFile is expected to fail on it.
  return !strBytes.empty() && strBytes.size() < 4096 ? szPath : nullptr;
}

}  // namespace

TEST(XC_IOTextFile, LinesEndAtCarriageReturnOrLineFeed) {
  struct Case {
    std::string strBytes;
    Lines expected;
  } cases[] = {
      {"a\r\n\r\nb\n", {"a", "b"}},
      {"a\rb\n\nc", {"a", "b", "c"}},  // no final line break: the last line still counts
      {"\r\n\r\n\n", {}},
      {"  x \t\r\n", {"  x \t"}},  // blanks stay
      {"長劍\r\n[Sys]\r\n", {"長劍", "[Sys]"}},
      {std::string("a\0b\r\nc", 6), {"a", "c"}},  // a NUL byte ends the text of its line
      {"0123456789abcdefghij\r\nklmnopq", {"0123456789abcdefghij", "klmnopq"}},
  };
  for (const Case& c : cases) EXPECT_EQ(LinesOf(c.strBytes), c.expected) << c.strBytes;
}

TEST(XC_IOTextFile, ReadLineScansFromThePosition) {
  XC_IOTextFile file;
  const char szBuf[] = "\r\nab\r\n\ncd";
  DWORD dwPos = 0;
  // Trace on the 9 bytes: from position 0 the leading CR LF is skipped and "ab" is returned with
  // the position at 4, on the following CR. The next call skips CR LF LF and returns "cd" at 9. At
  // the end the result is null and the position stays put. Each returned line is freed here with
  // delete[].
  std::unique_ptr<char[]> pLine(file.ReadLine(szBuf, 9, &dwPos));
  EXPECT_STREQ(pLine.get(), "ab");
  EXPECT_EQ(dwPos, 4u);
  pLine.reset(file.ReadLine(szBuf, 9, &dwPos));
  EXPECT_STREQ(pLine.get(), "cd");
  EXPECT_EQ(dwPos, 9u);
  EXPECT_EQ(file.ReadLine(szBuf, 9, &dwPos), nullptr);
  EXPECT_EQ(dwPos, 9u);
}

TEST(XC_IOTextFile, NextLineStopsAtTheEndUntilCleared) {
  XC_IOTextFile file;
  file.LoadFromMemory("a\nb", 3);
  EXPECT_STREQ(file.GetNextLine(), "a");
  EXPECT_STREQ(file.GetNextLine(), "b");
  EXPECT_EQ(file.GetNextLine(), nullptr);
  EXPECT_EQ(file.GetNextLine(), nullptr);
  // Indexes past the last line, or below 0, give null rather than failing.
  EXPECT_EQ(file.GetLine(2), nullptr);
  EXPECT_EQ(file.GetLine(-1), nullptr);
  // After the cursor has hit the end, Clear and a new load each start it again from the first
  // line.
  file.Clear();
  file.AddLine("c");
  EXPECT_STREQ(file.GetNextLine(), "c");
  file.LoadFromMemory("d", 1);
  EXPECT_STREQ(file.GetNextLine(), "d");
}

TEST(XC_IOTextFile, SaveAndLoadDropEmptyLinesAndKeepBlanks) {
  TestSupport::TempFolder folder;
  const std::string strPath = folder / "Lines.txt";
  XC_IOTextFile file;
  for (const char* szLine : {"first", "", "trailing  ", "長劍"}) file.AddLine(szLine);
  ASSERT_EQ(file.SaveFile(strPath.c_str()), S_OK);
  // The empty line is written out as a bare CR LF, but reading the file back skips it.
  EXPECT_EQ(TestSupport::ReadFile(strPath), "first\r\n\r\ntrailing  \r\n長劍\r\n");
  XC_IOTextFile loaded;
  ASSERT_EQ(loaded.LoadFile(strPath.c_str()), S_OK);
  EXPECT_EQ(AllLines(loaded), (Lines{"first", "trailing  ", "長劍"}));
}

TEST(XC_IOTextFile, ManyAndLongLinesAreKept) {
  XC_IOTextFile file;
  const std::string strLong(100000, 'x');
  for (int i = 0; i < 20000; ++i) file.AddLine(std::to_string(i).c_str());
  file.AddLine(strLong.c_str());
  ASSERT_EQ(file.GetLineCount(), 20001u);
  EXPECT_STREQ(file.GetLine(12345), "12345");
  EXPECT_EQ(file.GetLine(20000), strLong);
  char* pBuffer = nullptr;
  DWORD dwSize = 0;
  ASSERT_EQ(file.SaveToMemory(&pBuffer, &dwSize), S_OK);
  // SaveToMemory hands over a buffer that the caller frees with delete[].
  const std::unique_ptr<char[]> pOwned(pBuffer);
  XC_IOTextFile copy;
  copy.LoadFromMemory(pBuffer, dwSize);
  EXPECT_EQ(AllLines(copy), AllLines(file));
}

TEST(XC_IOTextFile, FailuresAreReportedAndLeaveTheLines) {
  TestSupport::ReportLog log;
  TestSupport::TempFolder folder;
  XC_IOTextFile file;
  file.AddLine("kept");
  const std::string strMissing = folder / "Missing.txt";
  EXPECT_EQ(file.LoadFile(strMissing.c_str()), E_FAIL);
  EXPECT_THAT(log.Text(), testing::HasSubstr("XC_IOTextFile 載入檔案 " + strMissing + " 錯誤 \r\n"));
  EXPECT_EQ(AllLines(file), Lines{"kept"});
  // Skipped on systems without this sysfs file.
  if (const char* szShort = ShortReadFile()) {
    EXPECT_EQ(file.LoadFile(szShort), E_FAIL);
    EXPECT_THAT(log.Text(), testing::HasSubstr(std::string("XC_IOTextFile ReadFile時錯誤 ") + szShort + "  \r\n"));
    EXPECT_EQ(AllLines(file), Lines{"kept"});
  }
  const std::string strNoFolder = folder / "No/Such/Lines.txt";
  EXPECT_EQ(file.SaveFile(strNoFolder.c_str()), E_FAIL);
  // A failed save is reported with the source file's path.
  EXPECT_THAT(log.Text(), testing::HasSubstr("GameProgram/Common/XC_IOTextFile.cpp ("));
}

TEST(XC_IOTextFile, EmptyOrMissingBuffersGiveNoLines) {
  TestSupport::ReportLog log;
  XC_IOTextFile file;
  file.AddLine("old");
  // A null buffer still returns S_OK, but the old lines are gone and the failed check is logged.
  EXPECT_EQ(file.LoadFromMemory(nullptr, 4), S_OK);
  EXPECT_EQ(file.GetLineCount(), 0u);
  EXPECT_THAT(log.Text(), testing::HasSubstr("( lpstrBuf ) failed"));
  file.AddLine("old");
  EXPECT_EQ(file.LoadFromMemory("", 0), S_OK);
  EXPECT_EQ(file.GetLineCount(), 0u);
  EXPECT_THAT(log.Text(), testing::HasSubstr("( dwSize > 0 ) failed"));
}

TEST(CTextFile, SavesToOneBlockOfMemory) {
  CTextFile file;
  file.AddLine("1 = 2");
  file.AddLine("");
  file.AddLine("長劍,3");
  char* pBuffer = nullptr;
  DWORD dwSize = 0;
  ASSERT_EQ(file.SaveToMemory(&pBuffer, &dwSize), S_OK);
  const std::unique_ptr<char[]> pOwned(pBuffer);
  // Every line, the empty one included, is followed by CR LF in one contiguous block.
  EXPECT_EQ(std::string(pBuffer, dwSize), "1 = 2\r\n\r\n長劍,3\r\n");

  CTextFile loaded;
  ASSERT_EQ(loaded.LoadFromMemory(pBuffer, dwSize), S_OK);
  EXPECT_STREQ(loaded.GetNextLine(), "1 = 2");
  EXPECT_STREQ(loaded.GetNextLine(), "長劍,3");
  EXPECT_EQ(loaded.GetNextLine(), nullptr);
}

TEST(CTextFile, EmptyFileSavesNothing) {
  CTextFile file;
  char* pBuffer = nullptr;
  DWORD dwSize = 7;
  // With no lines, the size is set to 0 even though it started at 7.
  ASSERT_EQ(file.SaveToMemory(&pBuffer, &dwSize), S_OK);
  delete[] pBuffer;
  EXPECT_EQ(dwSize, 0u);
}

TEST(CTextFile, NullBufferIsReported) {
  TestSupport::ReportLog log;
  CTextFile file;
  file.AddLine("old");
  // As with XC_IOTextFile, the old line is dropped and S_OK is returned.
  EXPECT_EQ(file.LoadFromMemory(nullptr, 3), S_OK);
  EXPECT_EQ(file.GetNextLine(), nullptr);
  EXPECT_THAT(log.Text(), testing::HasSubstr("( pBuffer ) failed"));
}
