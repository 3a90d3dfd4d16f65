/*
 * Writes packed archives to disk in batches, reopens them, reads entries back by name and compares
 * them byte for byte with what went in. Helpers build repeatable data, hand the archive owned
 * buffers, and parse the 40-byte head and the 268-byte item records straight from the file bytes.
 * Item records are unscrambled with the archive's own key routine, so the layout is checked apart
 * from the class. Failure cases patch single words of a good file, cut it short, or cap the
 * process's file size so writes fail partway through a batch. Each case then checks the returned
 * code, the report log and what a fresh reader sees in a copy of the file.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstring>
#include <string>
#include <vector>

#include "GameProgram/Common/WrapFile.h"
#include "tests/ReportLog.h"
#include "tests/TestSupport.h"

using TestSupport::TempFolder;
using testing::HasSubstr;

namespace {

struct Item {
  std::string strName;
  std::string strData;
};

// Each byte comes from one linear congruential step of nSeed and takes bits 16 to 23 of the new
// state. The same size and seed always give the same string, so expected contents can be rebuilt
// at any time instead of stored.
std::string Bytes(size_t nSize, unsigned int nSeed) {
  std::string str(nSize, '\0');
  for (char& c : str) {
    nSeed = nSeed * 1103515245u + 12345u;
    c = static_cast<char>(nSeed >> 16);
  }
  return str;
}

// The copy goes to a new heap buffer, and the last argument TRUE hands it to the archive. The
// tests treat the buffer as the archive's from then on, whether the add succeeds or not, so it is
// never deleted here.
HRESULT AddMemory(CWrapFile& wrap, const std::string& strName, const std::string& strData) {
  BYTE* pBuffer = new BYTE[strData.size() + 1];
  std::memcpy(pBuffer, strData.data(), strData.size());
  return wrap.BatchAddFileMemory(strName.c_str(), pBuffer, static_cast<DWORD>(strData.size()), TRUE);
}

// GetFile hands out a buffer that the caller frees with delete[]. Any failure becomes the marker
// "<missing>", which no test data equals, so a missing entry never matches expected contents.
std::string Get(CWrapFile& wrap, const std::string& strName) {
  BYTE* pBuffer = nullptr;
  DWORD dwSize = 0;
  if (FAILED(wrap.GetFile(strName.c_str(), &pBuffer, &dwSize))) return "<missing>";
  std::string str(reinterpret_cast<char*>(pBuffer), dwSize);
  delete[] pBuffer;
  return str;
}

// An ASSERT inside a void helper only returns from the helper. The test is marked failed, but the
// caller goes on running.
void WriteArchive(const std::string& strPath, const std::vector<Item>& items, BOOL bScramble, BOOL bChecksum) {
  CWrapFile wrap;
  ASSERT_EQ(wrap.CreateWrapFile(strPath.c_str(), bScramble, bChecksum), S_OK);
  ASSERT_EQ(wrap.BatchAddFileBegin(), S_OK);
  for (const Item& item : items) ASSERT_EQ(AddMemory(wrap, item.strName, item.strData), S_OK) << item.strName;
  ASSERT_EQ(wrap.BatchAddFileEnd(), S_OK);
}

// Reads the 4 bytes at nOffset in host byte order, with no bound check, so nOffset + 4 must lie
// inside the string. On a literal such as "abcd" it gives the word form of that text.
DWORD WordAt(const std::string& strBytes, size_t nOffset) {
  DWORD dw = 0;
  std::memcpy(&dw, strBytes.data() + nOffset, 4);
  return dw;
}

// Used to patch one head or record field of a saved archive before it is reopened.
void SetWordAt(std::string& strBytes, size_t nOffset, DWORD dw) { std::memcpy(strBytes.data() + nOffset, &dw, 4); }

// The head and the item list as they lie in the file, unscrambled.
struct Layout {
  // Copied raw from the start of the file; only the item records are unscrambled below.
  XS_WrapFileHead head;
  std::vector<XS_WrapFileItem> items;
};

// The item list starts at dwEndOfData, right after the packed data, and holds dwItemCount
// fixed-size records. Each scrambled record is unscrambled in place with the head's key index, the
// same index for every record. Nothing is bounds-checked, so it is only used on files the archive
// itself wrote.
Layout ReadLayout(const std::string& strBytes) {
  Layout layout;
  std::memcpy(&layout.head, strBytes.data(), sizeof(layout.head));
  for (DWORD i = 0; i < layout.head.dwItemCount; ++i) {
    XS_WrapFileItem item;
    std::memcpy(&item, strBytes.data() + layout.head.dwEndOfData + i * sizeof(item), sizeof(item));
    if (layout.head.dwScramble) Com_XorWithKeyTable(&item, &item, sizeof(item), layout.head.dwKeyIndex);
    layout.items.push_back(item);
  }
  return layout;
}

// XORing 1024 zero bytes from key index 0 leaves the 256 key words themselves, since x ^ 0 = x.
// Word i of the result is therefore key word i.
std::vector<DWORD> KeyTable() {
  std::vector<DWORD> zeros(256, 0);
  std::vector<DWORD> table(256);
  Com_XorWithKeyTable(table.data(), zeros.data(), 1024, 0);
  return table;
}

// Lets a test make writes past a file size fail, as a full disk would.
class FileSizeLimit {
public:
  // Only the soft limit is lowered and the hard limit is kept, so the destructor can raise it
  // back. SIGXFSZ is ignored because by default a write past the limit kills the process; with the
  // signal ignored, the write just fails.
  explicit FileSizeLimit(rlim_t nBytes) {
    getrlimit(RLIMIT_FSIZE, &m_Old);
    m_OldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_Old;
    limit.rlim_cur = nBytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Restores both the limit and the handler. The object must be destroyed before any write meant
  // to succeed, hence the scoped block where it is used.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &m_Old);
    signal(SIGXFSZ, m_OldHandler);
  }

private:
  rlimit m_Old;
  sighandler_t m_OldHandler;
};

}  // namespace

// Covers every pair of the scramble and checksum flags. The items include an empty entry, a
// 70001-byte entry that is not a multiple of 4 and spans many cycles of the key, a backslash path
// and a multibyte name.
TEST(WrapFile, RoundTripsScrambledOrNotWithAndWithoutChecksum) {
  const std::vector<Item> items = {{"empty.txt", ""},
                                   {"five.bin", "abcde"},
                                   {"Data\\Big.bin", Bytes(70001, 1)},
                                   {"角色\\名字.txt", "內容 plain text"}};
  for (const BOOL bScramble : {FALSE, TRUE}) {
    for (const BOOL bChecksum : {FALSE, TRUE}) {
      SCOPED_TRACE(testing::Message() << "scramble " << bScramble << ", checksum " << bChecksum);
      TempFolder folder;
      TestSupport::ReportLog log;
      const std::string strPath = folder / "save/01/record.wrap";
      WriteArchive(strPath, items, bScramble, bChecksum);

      CWrapFile wrap;
      ASSERT_EQ(wrap.OpenWrapFile(strPath.c_str(), TRUE), S_OK);
      size_t nDataSize = 0;
      for (const Item& item : items) {
        EXPECT_TRUE(wrap.IsFileExist(item.strName.c_str()));
        EXPECT_EQ(Get(wrap, item.strName), item.strData);
        nDataSize += item.strData.size();
      }
      const std::string strBytes = TestSupport::ReadFile(strPath);
      const Layout layout = ReadLayout(strBytes);
      EXPECT_EQ(strBytes.substr(0, 4), "WFAP");
      EXPECT_EQ(layout.head.dwVersion, 101u);
      EXPECT_EQ(layout.head.dwDataStart, 40u);
      EXPECT_EQ(layout.head.dwScramble, bScramble ? 1u : 0u);
      EXPECT_EQ(layout.head.dwChecksumFlag, bChecksum ? 1u : 0u);
      EXPECT_EQ(layout.head.dwItemCount, items.size());
      // Data is packed from offset 40 with no padding, and the list of 268-byte records follows
      // directly.
      EXPECT_EQ(layout.head.dwEndOfData, 40 + nDataSize);
      EXPECT_EQ(strBytes.size(), 40 + nDataSize + items.size() * 268);
      // A readable phrase in the raw bytes shows the data is stored as is; scrambling must hide
      // it.
      EXPECT_EQ(strBytes.find("plain text") == std::string::npos, bScramble == TRUE);
      // A good round trip produces no reports at all.
      EXPECT_EQ(log.Text(), "");
    }
  }
}

TEST(WrapFile, NewArchiveIsAHeadAlone) {
  TempFolder folder;
  const std::string strPath = folder / "new.wrap";
  // Even a scrambled archive with a checksum but no items is the head alone.
  WriteArchive(strPath, {}, TRUE, TRUE);
  const std::string strBytes = TestSupport::ReadFile(strPath);
  ASSERT_EQ(strBytes.size(), 40u);
  EXPECT_EQ(WordAt(strBytes, 28), 0u);  // checksum of no data
  // Both head words at offsets 16 and 20 must be below 256; the word at 16 is the key index used
  // in the scrambling test below.
  EXPECT_LT(WordAt(strBytes, 16), 256u);
  EXPECT_LT(WordAt(strBytes, 20), 256u);
  CWrapFile wrap;
  EXPECT_EQ(wrap.OpenWrapFile(strPath.c_str(), TRUE), S_OK);
  EXPECT_FALSE(wrap.IsFileExist("anything"));
}

// In this case the checksum folds the data as 4-byte words: XOR, then add, then XOR, starting from
// 0. The short last word "ij" is filled with two 0xCD bytes. Data is contiguous, so words cross
// item boundaries: "ij" begins the third word.
TEST(WrapFile, ChecksumFoldsWordsAndFillsTheLastOne) {
  TempFolder folder;
  const std::string strPath = folder / "sum.wrap";
  WriteArchive(strPath, {{"a", "abcdefgh"}, {"b", "ij"}}, FALSE, TRUE);
  const std::string strBytes = TestSupport::ReadFile(strPath);
  const DWORD w0 = WordAt("abcd", 0);
  const DWORD w1 = WordAt("efgh", 0);
  const DWORD w2 = WordAt("ij\xCD\xCD", 0);
  EXPECT_EQ(WordAt(strBytes, 28), ((0 ^ w0) + w1) ^ w2);
}

TEST(WrapFile, FiveByteItemIsScrambledByWordThenByByte) {
  TempFolder folder;
  const std::string strPath = folder / "five.wrap";
  WriteArchive(strPath, {{"five", "abcde"}}, TRUE, FALSE);
  const std::string strBytes = TestSupport::ReadFile(strPath);
  const DWORD k = WordAt(strBytes, 16);
  const std::vector<DWORD> key = KeyTable();
  // With key index k, the whole word uses key word (5 + k) mod 256 and the leftover fifth byte
  // uses the low byte of key word (6 + k) mod 256. For example, k = 250 gives words 255 and 0,
  // wrapping around the table.
  EXPECT_EQ(WordAt(strBytes, 40), WordAt("abcd", 0) ^ key[(5 + k) % 256]);
  EXPECT_EQ(static_cast<BYTE>(strBytes[44]), static_cast<BYTE>('e' ^ (key[(6 + k) % 256] & 0xFF)));
}

TEST(WrapFile, ChangedDataByteIsCaughtOnlyWithTheChecksum) {
  for (const BOOL bChecksum : {FALSE, TRUE}) {
    TempFolder folder;
    TestSupport::ReportLog log;
    const std::string strPath = folder / "c.wrap";
    WriteArchive(strPath, {{"a", "hello world"}}, TRUE, bChecksum);
    std::string strBytes = TestSupport::ReadFile(strPath);
    // Flips the lowest bit of the fourth data byte: 'l' (0x6C) becomes 'm' (0x6D). Scrambling is a
    // plain XOR, so the flip passes straight through to the data read back; only the checksum can
    // notice it.
    strBytes[43] ^= 0x01;
    TestSupport::WriteFile(strPath, strBytes);

    CWrapFile wrap;
    const HRESULT hr = wrap.OpenWrapFile(strPath.c_str(), TRUE);
    if (bChecksum) {
      EXPECT_EQ(hr, E_FAIL);
      EXPECT_THAT(log.Text(), HasSubstr("載入打包錯誤 檔案毀損"));
      // A refused open leaves no entries visible.
      EXPECT_FALSE(wrap.IsFileExist("a"));
    } else {
      EXPECT_EQ(hr, S_OK);
      EXPECT_EQ(Get(wrap, "a"), "helmo world");
    }
  }
}

TEST(WrapFile, OtherVersionsAreRefused) {
  TempFolder folder;
  TestSupport::ReportLog log;
  const std::string strPath = folder / "v.wrap";
  WriteArchive(strPath, {{"a", "x"}}, FALSE, FALSE);
  std::string strBytes = TestSupport::ReadFile(strPath);
  // Only the version word at offset 4 changes; the rest of the file is sound.
  SetWordAt(strBytes, 4, 102);
  TestSupport::WriteFile(strPath, strBytes);
  CWrapFile wrap;
  EXPECT_EQ(wrap.OpenWrapFile(strPath.c_str(), FALSE), E_FAIL);
  EXPECT_THAT(log.Text(), HasSubstr("WrapFileVersion Error , CurVersion = 101 , FileVersion = 102 "));
  EXPECT_THAT(log.Text(), HasSubstr("( LoadFileHead() ) failed , hr = 80004005 "));
  // A refused archive is left closed, so it can never be written to.
  EXPECT_EQ(wrap.BatchAddFileBegin(), E_FAIL);
}

// Names are normalized before they are stored and looked up. Letters go to lower case, slashes
// become backslashes, runs of separators merge and blanks are trimmed at both ends, as the stored
// "data\hero.txt" shows. The duplicate check compares normalized names.
TEST(WrapFile, NamesMatchWhateverTheCaseSeparatorsAndBlanks) {
  TempFolder folder;
  TestSupport::ReportLog log;
  const std::string strPath = folder / "n.wrap";
  CWrapFile wrap;
  ASSERT_EQ(wrap.CreateWrapFile(strPath.c_str(), TRUE, TRUE), S_OK);
  ASSERT_EQ(wrap.BatchAddFileBegin(), S_OK);
  ASSERT_EQ(AddMemory(wrap, "Data\\\\Hero.TXT", "first"), S_OK);
  EXPECT_EQ(AddMemory(wrap, " data/HERO.txt\t", "second"), E_FAIL);
  EXPECT_THAT(log.Text(), HasSubstr("FileExist , szFileName = data\\hero.txt"));
  ASSERT_EQ(wrap.BatchAddFileEnd(), S_OK);

  EXPECT_TRUE(wrap.IsFileExist(" DATA//hero.Txt\r"));
  EXPECT_EQ(Get(wrap, "\tdata/Hero.txt "), "first");
  // Only whole names match, so a name without its extension is not found.
  EXPECT_FALSE(wrap.IsFileExist("data\\hero"));
  EXPECT_EQ(Get(wrap, "Data\\Missing.txt"), "<missing>");
  EXPECT_THAT(log.Text(), HasSubstr("CWrapFile::GetFile Error , szFileName = data\\missing.txt"));
  const Layout layout = ReadLayout(TestSupport::ReadFile(strPath));
  ASSERT_EQ(layout.items.size(), 1u);
  EXPECT_STREQ(layout.items[0].szName, "data\\hero.txt");
}

// Each batch appends its data after the data already there and rewrites one list of all items,
// sorted by name. The offsets follow write order: b at 40 and d at 42, then c at 46, a at 49 and e
// at 50. End of data is 40 + 2 + 4 + 3 + 1 + 5 = 55.
TEST(WrapFile, TwoBatchesLeaveHeadDataAndOneSortedList) {
  TempFolder folder;
  const std::string strPath = folder / "two.wrap";
  CWrapFile wrap;
  ASSERT_EQ(wrap.CreateWrapFile(strPath.c_str(), TRUE, TRUE), S_OK);
  for (const std::vector<Item>& batch : {std::vector<Item>{{"b", "bb"}, {"d", "dddd"}},
                                         std::vector<Item>{{"c", "ccc"}, {"a", "a"}, {"e", "eeeee"}}}) {
    ASSERT_EQ(wrap.BatchAddFileBegin(), S_OK);
    for (const Item& item : batch) ASSERT_EQ(AddMemory(wrap, item.strName, item.strData), S_OK);
    ASSERT_EQ(wrap.BatchAddFileEnd(), S_OK);
  }
  const std::string strBytes = TestSupport::ReadFile(strPath);
  const Layout layout = ReadLayout(strBytes);
  EXPECT_EQ(layout.head.dwEndOfData, 40u + 15u);
  EXPECT_EQ(strBytes.size(), 40u + 15u + 5 * 268u);
  const char* names[] = {"a", "b", "c", "d", "e"};
  const DWORD offsets[] = {49, 40, 46, 42, 50};
  ASSERT_EQ(layout.items.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_STREQ(layout.items[i].szName, names[i]);
    EXPECT_EQ(layout.items[i].dwDataOffset, offsets[i]) << names[i];
  }
  CWrapFile reopened;
  ASSERT_EQ(reopened.OpenWrapFile(strPath.c_str(), TRUE), S_OK);
  EXPECT_EQ(Get(reopened, "e"), "eeeee");
}

// An unopened archive, an open one outside a batch, and a read-only one each refuse adds. The
// missing batch is refused silently, while the other two report.
TEST(WrapFile, AddingOutsideABatchOrToAClosedOrReadOnlyArchiveFails) {
  TempFolder folder;
  TestSupport::ReportLog log;
  CWrapFile wrap;
  EXPECT_EQ(wrap.BatchAddFileBegin(), E_FAIL);
  EXPECT_THAT(log.Text(), HasSubstr("CWrapFile::BatchAddFileBegin() , m_hFileHandle == INVALID_HANDLE_VALUE　"));

  const std::string strPath = folder / "r.wrap";
  ASSERT_EQ(wrap.CreateWrapFile(strPath.c_str(), FALSE, FALSE), S_OK);
  const std::string strBefore = log.Text();
  EXPECT_EQ(AddMemory(wrap, "a", "data"), E_FAIL);  // no batch: refused without a report
  EXPECT_EQ(log.Text(), strBefore);

  // Reopening the same object read-only replaces the writable handle.
  ASSERT_EQ(wrap.OpenWrapFile(strPath.c_str(), TRUE), S_OK);
  // The buffer belongs to the archive even when it is refused (the leak checker watches this).
  EXPECT_EQ(wrap.AddFileMemory("a", new BYTE[4], 4, TRUE), E_FAIL);
  EXPECT_THAT(log.Text(), HasSubstr("CWrapFile::BatchAddFileBegin() , m_bReadOnly == TRUE"));
  EXPECT_EQ(wrap.AddFile("a", (folder / "none").c_str()), E_FAIL);
}

// The two nested reports show AddFile going through BatchAddFile. The lookup by "text/src.txt"
// works despite the different case and separator.
TEST(WrapFile, AddFileReadsTheSourceAndReportsAMissingOne) {
  TempFolder folder;
  TestSupport::ReportLog log;
  TestSupport::WriteFile(folder / "src.txt", "source bytes");
  CWrapFile wrap;
  ASSERT_EQ(wrap.CreateWrapFile((folder / "f.wrap").c_str(), TRUE, TRUE), S_OK);
  EXPECT_EQ(wrap.AddFile("Text\\Src.txt", (folder / "src.txt").c_str()), S_OK);
  EXPECT_EQ(Get(wrap, "text/src.txt"), "source bytes");
  EXPECT_EQ(wrap.AddFile("other", (folder / "missing.txt").c_str()), E_FAIL);
  EXPECT_THAT(log.Text(), HasSubstr("( Com_FileToMem( szSrcFilePathName , &pBuffer , &dwSize ) ) failed , "
                                    "hr = 80004005\r\nFileName = other"));
  EXPECT_THAT(log.Text(), HasSubstr("( BatchAddFile( szFileName , szSrcFilePathName ) ) failed , hr = 80004005 "));
}

// Each way an add can fail in the middle of a batch, after one item of the batch went to disk.
TEST(WrapFile, FailedAddInABatchLeavesTheFileDescribingWhatWasWritten) {
  struct Case {
    const char* szWhat;
    // The case lambdas capture nothing, so each converts to this plain function pointer.
    HRESULT (*fail)(CWrapFile&, const TempFolder&);
  };
  const Case cases[] = {
      {"duplicate name", [](CWrapFile& wrap, const TempFolder&) { return AddMemory(wrap, "OLD", "x"); }},
      {"missing source file",
       [](CWrapFile& wrap, const TempFolder& folder) { return wrap.BatchAddFile("b", (folder / "none").c_str()); }},
      {"null buffer", [](CWrapFile& wrap, const TempFolder&) { return wrap.BatchAddFileMemory("b", nullptr, 9, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    TempFolder folder;
    TestSupport::ReportLog log;
    const std::string strPath = folder / "m.wrap";
    // The old archive is written and closed first, so the batch starts from a file that already
    // has data and a list.
    WriteArchive(strPath, {{"old", Bytes(3000, 7)}}, TRUE, TRUE);
    CWrapFile wrap;
    ASSERT_EQ(wrap.OpenWrapFile(strPath.c_str(), FALSE), S_OK);
    ASSERT_EQ(wrap.BatchAddFileBegin(), S_OK);
    ASSERT_EQ(AddMemory(wrap, "new", "written before the failure"), S_OK);
    EXPECT_EQ(c.fail(wrap, folder), E_FAIL);

    // The file as it lies on disk now, while the batch is still open.
    const std::string strCopy = folder / "copy.wrap";
    // The copy lets a second reader open the file apart from the writer. It must find both the old
    // item and the one added before the failure, so the list on disk has to include every
    // successful add even in the middle of a batch.
    TestSupport::WriteFile(strCopy, TestSupport::ReadFile(strPath));
    CWrapFile copy;
    ASSERT_EQ(copy.OpenWrapFile(strCopy.c_str(), TRUE), S_OK) << log.Text();
    EXPECT_EQ(Get(copy, "old"), Bytes(3000, 7));
    EXPECT_EQ(Get(copy, "new"), "written before the failure");

    // The batch goes on.
    EXPECT_EQ(AddMemory(wrap, "later", "z"), S_OK);
    EXPECT_EQ(wrap.BatchAddFileEnd(), S_OK);
    CWrapFile reopened;
    ASSERT_EQ(reopened.OpenWrapFile(strPath.c_str(), TRUE), S_OK);
    EXPECT_EQ(Get(reopened, "later"), "z");
    EXPECT_EQ(Get(reopened, "new"), "written before the failure");
  }
}

TEST(WrapFile, ShortWriteKeepsTheItemsWrittenOrTheStateBeforeTheBatch) {
  const std::string strOld = Bytes(20000, 3);
  // Exactly the old archive: head, 20000 bytes of data and one record.
  const size_t nOldFileSize = 40 + strOld.size() + 268;
  struct Case {
    const char* szWhat;
    size_t nFirstItem;
    rlim_t nLimit;
    bool bFirstKept;
  };
  // Room for the first item and a list of two behind it: the file then describes both items.
  // No room beyond the old file: the old list goes back where it was.
  const Case cases[] = {{"room for the list", 1000, nOldFileSize + 1000 + 600, true},
                        {"no room", 100, nOldFileSize, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    TempFolder folder;
    TestSupport::ReportLog log;
    const std::string strPath = folder / "s.wrap";
    WriteArchive(strPath, {{"old", strOld}}, TRUE, TRUE);
    CWrapFile wrap;
    ASSERT_EQ(wrap.OpenWrapFile(strPath.c_str(), FALSE), S_OK);
    ASSERT_EQ(wrap.BatchAddFileBegin(), S_OK);
    {
      // The cap lasts only across the two adds, and the 100000-byte item never fits under it. In
      // the no-room case the first item's 100 bytes fit where the old list lay (20040 to 20140,
      // below 20308), so that add still returns S_OK.
      FileSizeLimit limit(c.nLimit);
      ASSERT_EQ(AddMemory(wrap, "first", Bytes(c.nFirstItem, 5)), S_OK);
      EXPECT_EQ(AddMemory(wrap, "big", Bytes(100000, 6)), E_FAIL);
    }
    EXPECT_THAT(log.Text(), HasSubstr("CWrapFile::BatchAddFileMemory WriteFile Error , szFileName = big"));

    const std::string strCopy = folder / "copy.wrap";
    TestSupport::WriteFile(strCopy, TestSupport::ReadFile(strPath));
    CWrapFile copy;
    ASSERT_EQ(copy.OpenWrapFile(strCopy.c_str(), TRUE), S_OK);
    EXPECT_EQ(Get(copy, "old"), strOld);
    EXPECT_EQ(copy.IsFileExist("first"), c.bFirstKept ? TRUE : FALSE);
    EXPECT_FALSE(copy.IsFileExist("big"));
    // The object and the file on disk must agree on whether "first" survived.
    EXPECT_EQ(wrap.IsFileExist("first"), c.bFirstKept ? TRUE : FALSE);

    // Once there is room again the same object goes on from the state on disk.
    EXPECT_EQ(AddMemory(wrap, "big", Bytes(100000, 6)), S_OK);
    EXPECT_EQ(wrap.BatchAddFileEnd(), S_OK);
    CWrapFile reopened;
    ASSERT_EQ(reopened.OpenWrapFile(strPath.c_str(), TRUE), S_OK);
    EXPECT_EQ(Get(reopened, "big"), Bytes(100000, 6));
    EXPECT_EQ(Get(reopened, "old"), strOld);
  }
}

// Destroying the object with a batch still open finishes the batch, so a later reader finds the
// item.
TEST(WrapFile, ClosingInTheMiddleOfABatchEndsIt) {
  TempFolder folder;
  const std::string strPath = folder / "o.wrap";
  {
    CWrapFile wrap;
    ASSERT_EQ(wrap.CreateWrapFile(strPath.c_str(), TRUE, TRUE), S_OK);
    ASSERT_EQ(wrap.BatchAddFileBegin(), S_OK);
    ASSERT_EQ(AddMemory(wrap, "a", "kept"), S_OK);
  }
  CWrapFile wrap;
  ASSERT_EQ(wrap.OpenWrapFile(strPath.c_str(), TRUE), S_OK);
  EXPECT_EQ(Get(wrap, "a"), "kept");
}

// Broken files are refused with a report; nothing reads or allocates past what the file holds.
TEST(WrapFile, BrokenArchivesAreRefused) {
  TempFolder folder;
  const std::string strGood = folder / "good.wrap";
  WriteArchive(strGood, {{"a", "alpha"}, {"b", "beta"}}, FALSE, FALSE);
  const std::string strBase = TestSupport::ReadFile(strGood);
  // "alpha" plus "beta" is 9 bytes, so the list starts at 49. The first record's offset and size
  // fields lie 260 and 264 bytes into it.
  const size_t nList = 40 + 9;
  struct Case {
    const char* szWhat;
    std::string strBytes;
  };
  auto patched = [&](size_t nOffset, DWORD dw) {
    std::string str = strBase;
    SetWordAt(str, nOffset, dw);
    return str;
  };
  // Fills the first record's whole 260-byte name with 'a', leaving no terminating zero.
  std::string strNoNul = strBase;
  std::memset(strNoNul.data() + nList, 'a', 260);
  // Random bytes with only the version word made valid, so the version check passes and later
  // checks must catch the rest.
  std::string strJunk = Bytes(5000, 9);
  SetWordAt(strJunk, 4, 101);
  // A count of 0x01000000 records of 268 bytes needs 4496293888 bytes, more than a 32-bit offset
  // can hold.
  const Case cases[] = {
      {"empty file", ""},
      {"head cut short", strBase.substr(0, 20)},
      {"item list missing", strBase.substr(0, nList)},
      {"item list cut in the middle", strBase.substr(0, nList + 300)},
      {"absurd item count", patched(32, 0xFFFFFFFF)},
      {"item count past 32-bit offsets", patched(32, 0x01000000)},
      {"end of data past the file", patched(36, 0x7FFFFFFF)},
      {"end of data inside the head", patched(36, 8)},
      {"item offset past the data", patched(nList + 260, 0xFFFFFF00)},
      {"item size past the data", patched(nList + 264, 0x7FFFFFFF)},
      {"item offset inside the head", patched(nList + 260, 0)},
      {"name without its end", strNoNul},
      {"junk with a good version", strJunk},
      {"checksum flag set on an unchecked archive", patched(24, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    TestSupport::ReportLog log;
    const std::string strPath = folder / "bad.wrap";
    TestSupport::WriteFile(strPath, c.strBytes);
    CWrapFile wrap;
    // Every broken file is refused and reported, and it leaves the object closed: no entries, no
    // reads and no batch.
    EXPECT_EQ(wrap.OpenWrapFile(strPath.c_str(), FALSE), E_FAIL);
    EXPECT_NE(log.Text(), "");
    EXPECT_FALSE(wrap.IsFileExist("a"));
    EXPECT_EQ(Get(wrap, "a"), "<missing>");
    EXPECT_EQ(wrap.BatchAddFileBegin(), E_FAIL);
  }
}

// Word i takes key word (i + index) mod 256, the bytes after the last whole word the next key
// word's low bytes: checked against key words read one at a time, across the lengths that reach
// every part of the routine (whole lines, a run's end, words and bytes left over), in place and not.
TEST(WrapFile, ScramblingFollowsTheKeyWordByWord) {
  // Builds the key one word at a time from a single zero word at each index, so it does not depend
  // on how the routine handles longer runs.
  std::vector<DWORD> key(256);
  for (DWORD i = 0; i < 256; ++i) {
    const DWORD dwZero = 0;
    Com_XorWithKeyTable(&key[i], &dwZero, 4, i);
  }
  for (const DWORD dwSize : {1u, 7u, 64u, 67u, 1024u, 1100u, 4099u}) {
    const std::string strPlain = Bytes(dwSize, 5);
    // Index 0xFFFFFFF0 checks the wrap-around: b / 4 + index wraps at 2^32, a multiple of 256, so
    // for b / 4 = 16 the key word is 0.
    for (const DWORD dwKeyIndex : {0u, 3u, 255u, 0xFFFFFFF0u}) {
      SCOPED_TRACE(testing::Message() << dwSize << " bytes from key index " << dwKeyIndex);
      std::string strExpected = strPlain;
      for (DWORD b = 0; b < dwSize; ++b) {
        const DWORD dwKey = key[(b / 4 + dwKeyIndex) % 256];
        // Byte b takes byte b % 4 of its key word, lowest first. Byte 5, for example, uses key
        // word (1 + index) shifted right by 8.
        strExpected[b] = static_cast<char>(static_cast<BYTE>(strPlain[b]) ^ static_cast<BYTE>(dwKey >> (8 * (b % 4))));
      }
      std::string strApart(dwSize, '\0');
      Com_XorWithKeyTable(strApart.data(), strPlain.data(), dwSize, dwKeyIndex);
      EXPECT_EQ(strApart, strExpected);
      std::string strInPlace = strPlain;
      // Working in place, with source and destination the same buffer, must give the same bytes as
      // working apart.
      Com_XorWithKeyTable(strInPlace.data(), strInPlace.data(), dwSize, dwKeyIndex);
      EXPECT_EQ(strInPlace, strExpected);
    }
  }
}

TEST(WrapFile, ScramblingIsItsOwnInverseAtAnyLengthAndIndex) {
  const std::string strPlain = Bytes(1031, 11);
  for (const DWORD dwKeyIndex : {0u, 255u, 256u, 0xFFFFFFF0u}) {
    std::string strScrambled(strPlain.size(), '\0');
    Com_XorWithKeyTable(strScrambled.data(), strPlain.data(), static_cast<DWORD>(strPlain.size()), dwKeyIndex);
    EXPECT_NE(strScrambled, strPlain);
    // The second pass XORs the same key bytes again, which restores the input.
    Com_XorWithKeyTable(strScrambled.data(), strScrambled.data(), static_cast<DWORD>(strPlain.size()), dwKeyIndex);
    EXPECT_EQ(strScrambled, strPlain);
  }
}
