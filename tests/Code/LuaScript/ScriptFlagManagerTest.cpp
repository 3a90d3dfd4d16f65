/*
 * Tests XC_ScriptFlagManager, reached through g_pScriptFlagManager, which keeps five XS_FlagSet
 * maps from long to long and saves each as lines of "key = value\r\n". MemoryRecord is an
 * IFileWrapper backed by a std::map, so a test can see exactly which files a save wrote and can
 * make named writes fail. Because the five sets are shared global state, the fixture clears them
 * all before and after each test. The tests cover the text round trip, which lines a load skips,
 * which sets a save record carries, how a failed read or write leaves things, and the separate
 * global flag file.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "Code/LuaScript/XC_ScriptFlagManager.h"
#include "GameProgram/Common/FileWrapper.h"
#include "tests/ReportLog.h"
#include "tests/TestSupport.h"

namespace {

// A save record in memory; names listed in m_Failing refuse to be written.
class MemoryRecord : public IFileWrapper {
public:
  BOOL IsFileExist(const char* szFileName) override { return m_Files.count(szFileName) ? 1 : 0; }
  HRESULT GetFile(const char*, XS_FileData**) override { return E_FAIL; }
  // Both outputs are zeroed first, so a missing file leaves a null buffer and size 0; a found file
  // is copied into a new[] buffer handed to the caller.
  HRESULT GetFileMemory(const char* szFileName, BYTE** ppBuffer, DWORD* pdwSize) override {
    *ppBuffer = nullptr;
    *pdwSize = 0;
    const auto it = m_Files.find(szFileName);
    if (it == m_Files.end()) return E_FAIL;
    *ppBuffer = new BYTE[it->second.size() + 1];
    std::memcpy(*ppBuffer, it->second.data(), it->second.size());
    *pdwSize = static_cast<DWORD>(it->second.size());
    return S_OK;
  }
  HRESULT AddFile(const char*, const char*) override { return E_FAIL; }
  HRESULT AddFileMemory(const char* szFileName, BYTE* pBuffer, DWORD nSize, BOOL bManageMemory) override {
    // When bManageMemory is set, the record takes the buffer and frees it on return, even when the
    // write fails; otherwise the caller keeps it.
    const std::unique_ptr<BYTE[]> pOwned(bManageMemory ? pBuffer : nullptr);
    // A name in m_Failing fails before anything is stored, so that file never appears in m_Files.
    if (m_Failing.count(szFileName)) return E_FAIL;
    // The bytes are copied, replacing any earlier file of the same name.
    m_Files[szFileName].assign(reinterpret_cast<const char*>(pBuffer), nSize);
    return S_OK;
  }
  // Only single memory writes and reads are served; the path and batch add calls return E_FAIL.
  HRESULT BatchAddFileBegin() override { return S_OK; }
  HRESULT BatchAddFile(const char*, const char*) override { return E_FAIL; }
  HRESULT BatchAddFileMemory(const char*, BYTE*, DWORD, BOOL) override { return E_FAIL; }
  HRESULT BatchAddFileEnd() override { return S_OK; }

  // File name to its whole contents.
  std::map<std::string, std::string> m_Files;
  std::set<std::string> m_Failing;
};

class ScriptFlagManagerTest : public testing::Test {
protected:
  ScriptFlagManagerTest() { ClearAll(); }
  ~ScriptFlagManagerTest() override { ClearAll(); }

  static void ClearAll() {
    for (XS_FlagSet* pSet : {Manager().GetPlayerFlag(), Manager().GetGameFlag(), Manager().GetMissionFlag(),
                             Manager().GetBattleFlag(), Manager().GetGlobalFlag()}) {
      pSet->Clear();
    }
  }
  static XC_ScriptFlagManager& Manager() { return *g_pScriptFlagManager; }

  // SaveFlag allocates the buffer; this helper copies it into a string and frees it with delete[].
  static std::string Save(XS_FlagSet& Set) {
    BYTE* pBuffer = nullptr;
    DWORD dwSize = 0;
    EXPECT_EQ(Manager().SaveFlag(&Set, &pBuffer, &dwSize), S_OK);
    std::string strText(reinterpret_cast<char*>(pBuffer), dwSize);
    delete[] pBuffer;
    return strText;
  }
  // The text is passed by pointer and size, with no terminator counted.
  static void Load(XS_FlagSet& Set, const std::string& strText) {
    EXPECT_EQ(Manager().LoadFlag(&Set, reinterpret_cast<const BYTE*>(strText.data()),
                                 static_cast<DWORD>(strText.size())),
              S_OK);
  }

  bool Logged(const std::string& strPart) const { return m_Log.Text().find(strPart) != std::string::npos; }

  TestSupport::ReportLog m_Log;
};

TEST_F(ScriptFlagManagerTest, FlagTextRoundTripsInAscendingOrder) {
  XS_FlagSet Set;
  // Keys arrive out of order and include both ends of the 32-bit range; saved text is sorted
  // ascending, so -3 comes first and 2147483647 last.
  Load(Set, "5 = 1\r\n2 = 7\r\n-3 = -9\r\n2147483647 = -2147483648\r\n");
  EXPECT_EQ(Save(Set), "-3 = -9\r\n2 = 7\r\n5 = 1\r\n2147483647 = -2147483648\r\n");
  XS_FlagSet Again;
  Load(Again, Save(Set));
  EXPECT_EQ(Again.GetFlags(), Set.GetFlags());
}

TEST_F(ScriptFlagManagerTest, LoadingReplacesTheSetAndSkipsMalformedLines) {
  XS_FlagSet Set;
  Set.SetIndex(99, 1);
  // Only "4 = 2" and "8=5" are kept: a line may end in \n alone and may omit the spaces. "junk",
  // the blank line, "6 =", "= 3" and "9 = x" are skipped, and 99 from before is gone, so a load
  // replaces the set.
  Load(Set, "junk\n4 = 2\n\n6 =\r\n= 3\r\n8=5\r\n9 = x\r\n");
  const XS_FlagSet::FlagMap Expected = {{4, 2}, {8, 5}};
  EXPECT_EQ(Set.GetFlags(), Expected);
  // Empty text empties the set, and saving an empty set gives empty text.
  Load(Set, "");
  EXPECT_TRUE(Set.GetFlags().empty());
  EXPECT_EQ(Save(Set), "");
}

TEST_F(ScriptFlagManagerTest, ARecordCarriesFourSetsAndLoadingEmptiesThePlayerSet) {
  MemoryRecord Record;
  Manager().GetPlayerFlag()->SetIndex(1, 5);
  // A flag whose value is 0 is still written.
  Manager().GetGameFlag()->SetIndex(42, 0);
  Manager().GetMissionFlag()->SetIndex(3, 2);
  Manager().GetBattleFlag()->SetIndex(-1, 7);
  Manager().GetGlobalFlag()->SetIndex(9, 9);
  ASSERT_EQ(Manager().SaveRecord(&Record), S_OK);
  const std::map<std::string, std::string> Expected = {{"flag\\playerflag.txt", "1 = 5\r\n"},
                                                       {"flag\\gameflag.txt", "42 = 0\r\n"},
                                                       {"flag\\missionflag.txt", "3 = 2\r\n"},
                                                       {"flag\\battleflag.txt", "-1 = 7\r\n"}};
  // A record holds four files under flag\; the global set is not among them.
  EXPECT_EQ(Record.m_Files, Expected);

  // After the save, game gains 50 and mission is cleared; the load below drops 50 and restores
  // mission, so a load replaces each set.
  Manager().GetGameFlag()->SetIndex(50, 1);
  Manager().GetMissionFlag()->Clear();
  ASSERT_EQ(Manager().LoadRecord(&Record), S_OK);
  // The player set comes back empty even though its file held 1 = 5.
  EXPECT_TRUE(Manager().GetPlayerFlag()->GetFlags().empty());
  EXPECT_EQ(Manager().GetGameFlag()->GetFlags(), (XS_FlagSet::FlagMap{{42, 0}}));
  EXPECT_EQ(Manager().GetMissionFlag()->GetFlags(), (XS_FlagSet::FlagMap{{3, 2}}));
  EXPECT_EQ(Manager().GetBattleFlag()->GetFlags(), (XS_FlagSet::FlagMap{{-1, 7}}));
  // A record load leaves the global set as it was.
  EXPECT_EQ(Manager().GetGlobalFlag()->GetFlags(), (XS_FlagSet::FlagMap{{9, 9}}));
  EXPECT_EQ(m_Log.Text(), "") << m_Log.Text();
}

TEST_F(ScriptFlagManagerTest, AMissingFlagFileLeavesNoFlagsOfThePreviousGame) {
  MemoryRecord Record;
  // The record has no player or mission file. The missing player file is not what the log reports;
  // the missing mission file is, and the load returns E_FAIL.
  Record.m_Files = {{"flag\\gameflag.txt", "1 = 1\r\n"}, {"flag\\battleflag.txt", "3 = 3\r\n"}};
  Manager().GetMissionFlag()->SetIndex(7, 7);
  Manager().GetBattleFlag()->SetIndex(8, 8);
  EXPECT_EQ(Manager().LoadRecord(&Record), E_FAIL);
  EXPECT_EQ(Manager().GetGameFlag()->GetFlags(), (XS_FlagSet::FlagMap{{1, 1}}));
  EXPECT_TRUE(Manager().GetMissionFlag()->GetFlags().empty());
  // The battle set ends empty, not with the saved 3 or the earlier 8, even though its file exists.
  EXPECT_TRUE(Manager().GetBattleFlag()->GetFlags().empty());
  // The hr is printed in hex; 80004005 is E_FAIL.
  EXPECT_TRUE(Logged("( pFileWrapper->GetFileMemory( g_szMissionFlag , &pBuffer , &dwSize ) ) failed , hr = 80004005"))
      << m_Log.Text();
}

TEST_F(ScriptFlagManagerTest, AFailedWriteStopsTheFilesAfterIt) {
  MemoryRecord Record;
  Record.m_Failing = {"flag\\gameflag.txt"};
  EXPECT_EQ(Manager().SaveRecord(&Record), E_FAIL);
  // The save stops at the failed game file, so only the player file, written before it, is stored.
  EXPECT_EQ(Record.m_Files.size(), 1u);
  EXPECT_EQ(Record.m_Files.count("flag\\playerflag.txt"), 1u);
  EXPECT_TRUE(Logged("( pFileWrapper->AddFileMemory( g_szGameFlag , pBuffer , dwSize , 1 ) ) failed")) << m_Log.Text();
}

TEST_F(ScriptFlagManagerTest, GlobalFlagsHaveTheirOwnFile) {
  MemoryRecord Source;
  // An empty record has no global file, so the load fails and logs which file was missing.
  EXPECT_EQ(Manager().LoadGlobalFlag(&Source), E_FAIL);
  EXPECT_TRUE(Logged("( pFileWrapper->GetFileMemory( g_szGlobalFlag , &pBuffer , &dwSize ) ) failed"));
  Manager().GetGlobalFlag()->SetIndex(2, 20);
  ASSERT_EQ(Manager().SaveGlobalFlag(&Source), S_OK);
  // The global file sits at the record root as globalFlag.txt, not under flag\.
  EXPECT_EQ(Source.m_Files, (std::map<std::string, std::string>{{"globalFlag.txt", "2 = 20\r\n"}}));
  Manager().GetGlobalFlag()->Clear();
  ASSERT_EQ(Manager().LoadGlobalFlag(&Source), S_OK);
  EXPECT_EQ(Manager().GetGlobalFlag()->GetFlags(), (XS_FlagSet::FlagMap{{2, 20}}));
}

TEST_F(ScriptFlagManagerTest, FlagFilesAreWrittenIntoARecordFolder) {
  TestSupport::TempFolder Folder;
  const std::unique_ptr<IFileWrapper> pRecord(Com_CreateDirectoryWrapper((Folder / "Save01").c_str()));
  Manager().GetGameFlag()->SetIndex(5, 1);
  Manager().GetGameFlag()->SetIndex(2, 7);
  ASSERT_EQ(Manager().SaveRecord(pRecord.get()), S_OK);
  // The backslash in flag\gameflag.txt becomes a real subfolder on disk, and keys come out sorted.
  EXPECT_EQ(TestSupport::ReadFile(Folder / "Save01/flag/gameflag.txt"), "2 = 7\r\n5 = 1\r\n");
  // An empty set still writes its file, with no content.
  EXPECT_EQ(TestSupport::ReadFile(Folder / "Save01/flag/playerflag.txt"), "");
  ClearAll();
  ASSERT_EQ(Manager().LoadRecord(pRecord.get()), S_OK);
  EXPECT_EQ(Manager().GetGameFlag()->GetFlags(), (XS_FlagSet::FlagMap{{2, 7}, {5, 1}}));
}

}  // namespace
