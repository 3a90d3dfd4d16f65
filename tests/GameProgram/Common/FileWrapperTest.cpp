/*
 * Exercises the two IFileWrapper kinds through one shared set of helpers: a loose-file folder made
 * by Com_CreateDirectoryWrapper, and a packed archive made by Com_CreateFileWrapper and reopened
 * by Com_OpenFileWrapper. The helpers add content through every adding call, then read it back
 * through both GetFileMemory and GetFile, so each read path meets each kind of stored item. Each
 * test that checks reporting holds a ReportLog for its whole length, so what the wrapper reports
 * lands in the test's own log and can be matched against exact text. On disk, an archive is the
 * given path with ".wrap" appended.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "GameProgram/Common/FileWrapper.h"
#include "tests/ReportLog.h"
#include "tests/TestSupport.h"

using TestSupport::TempFolder;
using testing::HasSubstr;

namespace {

// Allocates with new[], the form the tests pass with the flag TRUE. The size is one byte more than
// the data, so even an empty string gets a one-byte array.
BYTE* NewBuffer(const std::string& strData) {
  BYTE* pBuffer = new BYTE[strData.size() + 1];
  std::memcpy(pBuffer, strData.data(), strData.size());
  return pBuffer;
}

std::string Read(IFileWrapper& wrapper, const char* szName) {
  // Both outputs start at non-null, non-zero values, so the test can see that a failed
  // GetFileMemory resets them to null and 0 rather than leaving them as they were.
  BYTE* pBuffer = reinterpret_cast<BYTE*>(1);
  DWORD dwSize = 99;
  if (FAILED(wrapper.GetFileMemory(szName, &pBuffer, &dwSize))) {
    EXPECT_EQ(pBuffer, nullptr);
    EXPECT_EQ(dwSize, 0u);
    return "<missing>";
  }
  // The length comes from dwSize, so the buffer needs no terminator; it is freed with delete[]
  // once copied.
  std::string str(reinterpret_cast<char*>(pBuffer), dwSize);
  delete[] pBuffer;
  return str;
}

std::string ReadBlock(IFileWrapper& wrapper, const char* szName) {
  XS_FileData* pData = nullptr;
  // GetFile hands back an XS_FileData block. Its data array is released with delete[] and the
  // block itself with delete, after the copy.
  if (FAILED(wrapper.GetFile(szName, &pData))) return "<missing>";
  std::string str(reinterpret_cast<char*>(pData->pData), pData->dwSize);
  delete[] pData->pData;
  delete pData;
  return str;
}

// Writes through every adding operation of the interface.
void AddThroughEveryOperation(IFileWrapper& wrapper, const TempFolder& folder) {
  // One source file on disk feeds both AddFile and BatchAddFile, so a.txt and d.txt must read back
  // the same text.
  TestSupport::WriteFile(folder / "source.txt", "from a file");
  EXPECT_EQ(wrapper.AddFile("Texts\\a.txt", (folder / "source.txt").c_str()), S_OK);
  EXPECT_EQ(wrapper.AddFileMemory("Texts\\b.txt", NewBuffer("owned"), 5, TRUE), S_OK);
  const std::string strKept = "kept by the caller";
  // With FALSE, the wrapper is given the caller's own string storage; the check that follows shows
  // the bytes were left unchanged.
  EXPECT_EQ(wrapper.AddFileMemory("c.txt", reinterpret_cast<BYTE*>(const_cast<char*>(strKept.data())),
                                  static_cast<DWORD>(strKept.size()), FALSE),
            S_OK);
  EXPECT_EQ(strKept, "kept by the caller");
  // BatchAddFile and BatchAddFileMemory are bracketed by Begin and End, and all four calls must
  // succeed for d.txt and e.txt to be readable afterwards.
  EXPECT_EQ(wrapper.BatchAddFileBegin(), S_OK);
  EXPECT_EQ(wrapper.BatchAddFile("d.txt", (folder / "source.txt").c_str()), S_OK);
  // A zero-length item must still exist and read back as an empty string.
  EXPECT_EQ(wrapper.BatchAddFileMemory("e.txt", NewBuffer(""), 0, TRUE), S_OK);
  EXPECT_EQ(wrapper.BatchAddFileEnd(), S_OK);
}

// Reads a, c and d through GetFileMemory and b and e through GetFile, so each read path is used on
// items from both plain and batch adds.
void ExpectEverythingReadable(IFileWrapper& wrapper) {
  EXPECT_TRUE(wrapper.IsFileExist("Texts\\a.txt"));
  EXPECT_EQ(Read(wrapper, "Texts\\a.txt"), "from a file");
  EXPECT_EQ(ReadBlock(wrapper, "Texts\\b.txt"), "owned");
  EXPECT_EQ(Read(wrapper, "c.txt"), "kept by the caller");
  EXPECT_EQ(Read(wrapper, "d.txt"), "from a file");
  EXPECT_EQ(ReadBlock(wrapper, "e.txt"), "");
  EXPECT_FALSE(wrapper.IsFileExist("none.txt"));
}

}  // namespace

TEST(FileWrapper, BothKindsServeTheWholeInterface) {
  TempFolder folder;
  TestSupport::ReportLog log;
  {
    // The name Texts\b.txt becomes Loose/Texts/b.txt on disk, so a backslash in a name stands for
    // a subfolder. No ".saving" file may remain once the write is done.
    std::unique_ptr<IFileWrapper> pFolder(Com_CreateDirectoryWrapper((folder / "Loose").c_str()));
    AddThroughEveryOperation(*pFolder, folder);
    ExpectEverythingReadable(*pFolder);
    EXPECT_EQ(TestSupport::ReadFile(folder / "Loose/Texts/b.txt"), "owned");
    EXPECT_FALSE(TestSupport::FileExists(folder / "Loose/Texts/b.txt.saving"));
  }
  {
    // Checked for null before use, since creating an archive can fail.
    std::unique_ptr<IFileWrapper> pArchive(Com_CreateFileWrapper((folder / "Packed").c_str(), TRUE, TRUE));
    ASSERT_NE(pArchive, nullptr);
    AddThroughEveryOperation(*pArchive, folder);
    ExpectEverythingReadable(*pArchive);
  }
  // Opened only after the creating wrapper's scope has ended, so every item must already be on
  // disk in Packed.wrap.
  std::unique_ptr<IFileWrapper> pReopened(Com_OpenFileWrapper((folder / "Packed").c_str(), TRUE));
  ExpectEverythingReadable(*pReopened);
  // Neither wrapper may report anything along the whole path.
  EXPECT_EQ(log.Text(), "");
}

TEST(FileWrapper, ArchiveNamesIgnoreCaseButFolderNamesFollowTheFileSystem) {
  TempFolder folder;
  std::unique_ptr<IFileWrapper> pArchive(Com_CreateFileWrapper((folder / "A").c_str(), FALSE, FALSE));
  ASSERT_EQ(pArchive->AddFileMemory("Map\\World.txt", NewBuffer("w"), 1, TRUE), S_OK);
  // The archive trims the surrounding blanks, ignores case and treats '/' like '\'.
  EXPECT_EQ(Read(*pArchive, " map/WORLD.TXT "), "w");
  std::unique_ptr<IFileWrapper> pFolder(Com_CreateDirectoryWrapper((folder / "F").c_str()));
  ASSERT_EQ(pFolder->AddFileMemory("Map\\World.txt", NewBuffer("w"), 1, TRUE), S_OK);
  EXPECT_EQ(Read(*pFolder, "map/WORLD.TXT"), "w");  // the file layer matches case-insensitively
  // The folder passes the blanks on to the file system, so the padded name is not found.
  EXPECT_EQ(Read(*pFolder, " map/WORLD.TXT "), "<missing>");
}

TEST(FileWrapper, AddingAgainReplacesInAFolderAndIsRefusedInAnArchive) {
  TempFolder folder;
  TestSupport::ReportLog log;
  std::unique_ptr<IFileWrapper> pFolder(Com_CreateDirectoryWrapper((folder / "F").c_str()));
  ASSERT_EQ(pFolder->AddFileMemory("x.txt", NewBuffer("first"), 5, TRUE), S_OK);
  // Adding the same name a second time overwrites the loose file and succeeds.
  EXPECT_EQ(pFolder->AddFileMemory("x.txt", NewBuffer("second"), 6, TRUE), S_OK);
  EXPECT_EQ(Read(*pFolder, "x.txt"), "second");

  std::unique_ptr<IFileWrapper> pArchive(Com_CreateFileWrapper((folder / "A").c_str(), TRUE, TRUE));
  ASSERT_EQ(pArchive->AddFileMemory("x.txt", NewBuffer("first"), 5, TRUE), S_OK);
  // The archive refuses a duplicate name with E_FAIL and keeps the first content.
  EXPECT_EQ(pArchive->AddFileMemory("x.txt", NewBuffer("second"), 6, TRUE), E_FAIL);
  EXPECT_EQ(Read(*pArchive, "x.txt"), "first");
}

TEST(FileWrapper, TheArchiveIsPreferredOverTheFolder) {
  TempFolder folder;
  TestSupport::WriteFile(folder / "Data/StaticData/only-loose.txt", "loose");
  TestSupport::WriteFile(folder / "Data/StaticData/both.txt", "loose");
  {
    std::unique_ptr<IFileWrapper> pArchive(Com_CreateFileWrapper((folder / "Data/StaticData").c_str(), TRUE, TRUE));
    ASSERT_EQ(pArchive->AddFileMemory("both.txt", NewBuffer("packed"), 6, TRUE), S_OK);
  }
  // When an archive exists, only its items are visible, even though the loose folder also exists.
  // The path may use '\' as well as '/'.
  std::unique_ptr<IFileWrapper> pSource(Com_OpenFileWrapper((folder / "Data\\StaticData").c_str(), TRUE));
  EXPECT_EQ(Read(*pSource, "both.txt"), "packed");
  EXPECT_FALSE(pSource->IsFileExist("only-loose.txt"));
  // Opened read-only: nothing can be added.
  EXPECT_EQ(pSource->AddFileMemory("new.txt", NewBuffer("n"), 1, TRUE), E_FAIL);
}

TEST(FileWrapper, ABrokenArchiveFallsBackToTheFolder) {
  TempFolder folder;
  TestSupport::ReportLog log;
  TestSupport::WriteFile(folder / "Game/both.txt", "loose");
  {
    std::unique_ptr<IFileWrapper> pArchive(Com_CreateFileWrapper((folder / "Game").c_str(), FALSE, FALSE));
    ASSERT_EQ(pArchive->AddFileMemory("both.txt", NewBuffer("packed"), 6, TRUE), S_OK);
  }
  std::string strBytes = TestSupport::ReadFile(folder / "Game.wrap");
  // Writing 99 at offset 4 makes the version differ from the current 101, so opening rejects the
  // archive.
  strBytes[4] = 99;  // the version word
  TestSupport::WriteFile(folder / "Game.wrap", strBytes);

  std::unique_ptr<IFileWrapper> pSource(Com_OpenFileWrapper((folder / "Game").c_str(), FALSE));
  // The rejection is reported with both versions and the archive's path, and the loose folder is
  // used instead.
  EXPECT_THAT(log.Text(), HasSubstr("WrapFileVersion Error , CurVersion = 101 , FileVersion = 99 "));
  EXPECT_THAT(log.Text(), HasSubstr("Game.wrap"));
  EXPECT_EQ(Read(*pSource, "both.txt"), "loose");
}

TEST(FileWrapper, WithoutArchiveOrFolderAnEmptyFolderIsMade) {
  TempFolder folder;
  TestSupport::ReportLog log;
  // Neither Save/01.wrap nor the folder exists, so opening makes the folder and gives an empty
  // folder wrapper.
  std::unique_ptr<IFileWrapper> pSource(Com_OpenFileWrapper((folder / "Save/01").c_str(), FALSE));
  // No archive is no fault: nothing reported.
  EXPECT_EQ(log.Text(), "");
  EXPECT_TRUE(TestSupport::FileExists(folder / "Save/01"));
  EXPECT_EQ(Read(*pSource, "Outline.txt"), "<missing>");
  // A missing item is reported with the folder path, followed by a '\', and the item name.
  EXPECT_THAT(log.Text(), HasSubstr("CDirectoryWrapper::GetFile Error ,\r\n Directory = " + (folder / "Save/01") +
                      "\\  ,\r\n FileName = Outline.txt"));
  EXPECT_EQ(ReadBlock(*pSource, "Outline.txt"), "<missing>");
}

TEST(FileWrapper, MissingItemsAndSourcesAreReportedByKind) {
  TempFolder folder;
  TestSupport::ReportLog log;
  const std::string strArchive = folder / "A";
  std::unique_ptr<IFileWrapper> pArchive(Com_CreateFileWrapper(strArchive.c_str(), FALSE, FALSE));
  EXPECT_EQ(Read(*pArchive, "Missing.txt"), "<missing>");
  // A miss in an archive is reported with the full archive path, with ".wrap" appended.
  EXPECT_THAT(log.Text(), HasSubstr("CWrapFileWrapper::GetFile Error ,\r\n WrapFile = " + strArchive +
                      ".wrap  ,\r\n FileName = Missing.txt"));

  std::unique_ptr<IFileWrapper> pFolder(Com_CreateDirectoryWrapper((folder / "F").c_str()));
  // A missing source file makes the copy into memory fail, which is reported with hr 80004005, the
  // value of E_FAIL.
  EXPECT_EQ(pFolder->AddFile("x.txt", (folder / "none").c_str()), E_FAIL);
  EXPECT_THAT(log.Text(),
              HasSubstr("( Com_FileToMem( szSrcFilePathName , &pBuffer , &dwSize ) ) failed , hr = 80004005 "));
}

TEST(FileWrapper, FolderWritesThatFailStillTakeTheBuffer) {
  TempFolder folder;
  TestSupport::ReportLog log;
  // A plain file named blocker sits where the item needs a subfolder, so the write to disk must
  // fail.
  TestSupport::WriteFile(folder / "F/blocker", "a file where a folder is wanted");
  std::unique_ptr<IFileWrapper> pFolder(Com_CreateDirectoryWrapper((folder / "F").c_str()));
  // The leak checker of the sanitizer build sees a buffer that is not freed.
  EXPECT_EQ(pFolder->AddFileMemory("blocker\\x.txt", NewBuffer("lost"), 4, TRUE), E_FAIL);
  EXPECT_THAT(log.Text(), HasSubstr("( Com_MemToFile( strTemp.c_str() , pBuffer , nSize ) ) failed , hr = 80004005 "));
}

TEST(FileWrapper, FolderNamesCannotLeaveTheFolder) {
  TempFolder folder;
  TestSupport::ReportLog log;
  TestSupport::WriteFile(folder / "secret.txt", "outside");
  std::unique_ptr<IFileWrapper> pFolder(Com_CreateDirectoryWrapper((folder / "F").c_str()));
  // Each of these names climbs above the folder through a ".." component, or is ".." itself, and
  // none may be found.
  for (const char* szName : {"..\\secret.txt", "a/../../secret.txt", ".."}) {
    EXPECT_FALSE(pFolder->IsFileExist(szName)) << szName;
    EXPECT_EQ(Read(*pFolder, szName), "<missing>") << szName;
  }
  // Adding such a name fails, writes nothing outside the folder, and the refusal is reported.
  EXPECT_EQ(pFolder->AddFileMemory("..\\escape.txt", NewBuffer("x"), 1, TRUE), E_FAIL);
  EXPECT_FALSE(TestSupport::FileExists(folder / "escape.txt"));
  EXPECT_THAT(log.Text(), HasSubstr("FileName leaves the folder"));
  // Dots inside names, and Big5 names whose second bytes are '\' or '.', are ordinary names.
  EXPECT_EQ(pFolder->AddFileMemory("a..b\\..c", NewBuffer("ok"), 2, TRUE), S_OK);
  EXPECT_EQ(Read(*pFolder, "a..b\\..c"), "ok");
  EXPECT_EQ(pFolder->AddFileMemory("\xA5\\.\xA5\x2E", NewBuffer("big5"), 4, TRUE), S_OK);
}

TEST(FileWrapper, CreatingAnArchiveWhereNoneCanBeMadeGivesNull) {
  TempFolder folder;
  TestSupport::ReportLog log;
  TestSupport::WriteFile(folder / "file", "not a folder");
  // The parent path is a file, so no archive can be made there; the call returns null and reports
  // the failure.
  EXPECT_EQ(Com_CreateFileWrapper((folder / "file/save").c_str(), TRUE, TRUE), nullptr);
  EXPECT_NE(log.Text(), "");
}
