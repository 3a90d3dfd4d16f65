/*
 * Tests the pack file layer. XC_PackFileManager opens folders as packs. XC_PackFileManager_JBF
 * opens .jbf archives through a bind-file library module and otherwise falls back to folders.
 * XC_MultiPackFile chains packs. Read turns ReadFile's result into a string, or "<missing>" when
 * it is null. FakeLibraryModule registers two exports under a module name. Those exports create
 * and delete FakeNodeManager objects, which serve archives from the static FakeLibrary maps and
 * count live objects and closes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "GameProgram/Resource/PackFile/XC_MultiPackFile.h"
#include "GameProgram/Resource/PackFile/XC_PackFileManager.h"
#include "GameProgram/Resource/PackFile/XC_PackFileManager_JBF.h"
#include "GameProgram/Resource/PackFile/XC_PackFile_JBF.h"
#include "Platform/Win32/Win32Module.h"
#include "tests/ReportLog.h"
#include "tests/TestSupport.h"

using testing::HasSubstr;
using testing::Not;
using TestSupport::TempFolder;

namespace {

std::string Read(XI_PackFile* pPackFile, const char* szName) {
  // ReadFile hands back an owned XS_PackFileData, which unique_ptr deletes on every path. Exactly
  // dwSize bytes are copied, so no terminator is needed.
  std::unique_ptr<XS_PackFileData> pData(pPackFile->ReadFile(szName));
  if (!pData) return "<missing>";
  return std::string(reinterpret_cast<char*>(pData->pData), pData->dwSize);
}

// A bind-file library that works: archives are maps of names to contents, an archive whose path
// contains "Unbound" does not open, files named "broken" fail on the second read.
struct FakeLibrary {
  // Keyed by the full archive path the manager passes to ProjectOpen, mapping file names to their
  // contents.
  static inline std::map<std::string, std::map<std::string, std::string>> Archives;
  // Raised and lowered by FakeNodeManager's constructor and destructor, so zero means every object
  // handed out was deleted.
  static inline int nLiveObjects = 0;
  static inline int nCloses = 0;
  // Returned by ProjectClose. A nonzero value makes the manager log the close call.
  static inline LONG lCloseResult = 0;
};

class FakeNodeManager : public JD_BindFileNodeManager {
public:
  FakeNodeManager() { ++FakeLibrary::nLiveObjects; }
  ~FakeNodeManager() override { --FakeLibrary::nLiveObjects; }
  LONG ProjectOpen(const char* szProjectPath) override {
    const auto Found = FakeLibrary::Archives.find(szProjectPath);
    // Any path not in Archives fails with -1. On success the archive is remembered for GetFileEx.
    if (Found == FakeLibrary::Archives.end()) return -1;
    m_pFiles = &Found->second;
    return 0;
  }
  LONG ProjectClose() override {
    ++FakeLibrary::nCloses;
    return FakeLibrary::lCloseResult;
  }
  LONG GetFileEx(const char* szFileName, BYTE** ppData, DWORD* pdwSize) override {
    const auto Found = m_pFiles->find(szFileName);
    if (Found == m_pFiles->end()) return -1;
    // With *ppData null only the size is reported. The data is copied on a later call that passes
    // a buffer.
    if (!*ppData) {
      *pdwSize = static_cast<DWORD>(Found->second.size());
      return 0;
    }
    // "broken" passes the size query and fails with -5 only when its bytes are asked for.
    if (Found->first == "broken") return -5;
    std::memcpy(*ppData, Found->second.data(), Found->second.size());
    return 0;
  }

private:
  std::map<std::string, std::string>* m_pFiles = nullptr;
};

HRESULT FakeGet(const GUID* pKeyA, const GUID* pKeyB, JD_BindFileNodeManager** ppObject) {
  // Both GUID keys are checked on every creation request.
  EXPECT_TRUE(*pKeyA == JD_BindFileNodeManagerKeyA && *pKeyB == JD_BindFileNodeManagerKeyB);
  *ppObject = new FakeNodeManager;
  return S_OK;
}

HRESULT FakeDel(const GUID*, const GUID*, JD_BindFileNodeManager* pObject) {
  delete pObject;
  return S_OK;
}

// The fake library loaded as a module, freed at the end.
class FakeLibraryModule {
public:
  FakeLibraryModule() {
    const Win32ModuleExport Exports[] = {
        {"JD_Get_BindFileNodeManagerObj", reinterpret_cast<FARPROC>(&FakeGet)},
        {"JD_Del_BindFileNodeManagerObj", reinterpret_cast<FARPROC>(&FakeDel)}};
    Win32ModuleTestHooks::RegisterModule("FakeBindFile.dll", Exports, 2);
    m_hModule = LoadLibraryA("FakeBindFile.dll");
    // Static state outlives each test, so it is reset here.
    FakeLibrary::Archives.clear();
    FakeLibrary::nCloses = 0;
    FakeLibrary::lCloseResult = 0;
  }
  ~FakeLibraryModule() {
    FreeLibrary(m_hModule);
    Win32ModuleTestHooks::UnregisterModule("FakeBindFile.dll");
  }
  HMODULE Handle() const { return m_hModule; }

private:
  HMODULE m_hModule;
};

TEST(PackFileManager, OpensFoldersUnderTheManagerPath) {
  TestSupport::ReportLog Log;
  TempFolder Folder;
  TestSupport::WriteFile(Folder / "Texture/Sub/A.bmp", "picture");
  XC_PackFileManager Manager;
  ASSERT_EQ(Manager.Init(Folder.Path().c_str()), S_OK);
  // 'texture' opens the 'Texture' folder, and the pack path is built from the name as given plus a
  // backslash.
  XI_PackFile* pPack = Manager.OpenPackFile("texture");
  ASSERT_NE(pPack, nullptr);
  EXPECT_EQ(pPack->GetFilePath(), Folder.Path() + "texture\\");
  // Nested names take backslashes and any case.
  EXPECT_EQ(Read(pPack, "sub\\a.bmp"), "picture");
  EXPECT_EQ(Read(pPack, "none.bmp"), "<missing>");
  // A missing file is logged with the full path that was tried.
  EXPECT_THAT(Log.Text(), HasSubstr("無法從硬碟讀取檔案 \"" + Folder.Path() + "texture\\none.bmp\""));
  // A pack folder that does not exist still opens; it just has no files.
  XI_PackFile* pNowhere = Manager.OpenPackFile("Nowhere");
  ASSERT_NE(pNowhere, nullptr);
  EXPECT_EQ(Read(pNowhere, "a.bmp"), "<missing>");
  EXPECT_EQ(Manager.Fini(), S_OK);
}

TEST(PackFileManager, NullPathOpensRelativeToTheWorkingFolder) {
  TempFolder Folder;
  TestSupport::WriteFile(Folder / "Anim/walk.ant", "frames");
  char szOld[4096];
  ASSERT_NE(getcwd(szOld, sizeof(szOld)), nullptr);
  ASSERT_EQ(chdir(Folder.Path().c_str()), 0);
  XC_PackFileManager Manager;
  // With a null path packs resolve against the working folder, so the folder is changed first and
  // restored at the end.
  EXPECT_EQ(Manager.Init(nullptr), S_OK);
  XI_PackFile* pPack = Manager.OpenPackFile("Anim");
  EXPECT_STREQ(pPack->GetFilePath(), "Anim\\");
  EXPECT_EQ(Read(pPack, "walk.ant"), "frames");
  ASSERT_EQ(chdir(szOld), 0);
}

TEST(PackFileManagerJBF, StandInLibraryFallsBackToTheFolder) {
  TestSupport::ReportLog Log;
  TempFolder Folder;
  TestSupport::WriteFile(Folder / "Texture/a.bmp", "from the folder");
  TestSupport::WriteFile(Folder / "Texture/Texture.jbf", "an archive the stand-in cannot read");
  HMODULE hLibrary = LoadLibraryA((Folder.Path() + "jdll_bindfilenodemanager_r.DLL").c_str());
  ASSERT_NE(hLibrary, nullptr);
  {
    XC_PackFileManager_JBF Manager;
    // With this module handle the archive is not opened: the pack is a folder pack, reads come
    // from the folder, and nothing is logged.
    ASSERT_EQ(Manager.Init(Folder.Path().c_str(), hLibrary), S_OK);
    XI_PackFile* pPack = Manager.OpenPackFile("Texture");
    ASSERT_NE(pPack, nullptr);
    EXPECT_EQ(dynamic_cast<XC_PackFile_JBF*>(pPack), nullptr);
    EXPECT_EQ(pPack->GetFilePath(), Folder.Path() + "Texture\\");
    EXPECT_EQ(Read(pPack, "A.BMP"), "from the folder");
    EXPECT_EQ(Manager.Fini(), S_OK);
  }
  EXPECT_TRUE(FreeLibrary(hLibrary));
  EXPECT_EQ(Log.Text(), "");
}

TEST(PackFileManagerJBF, WithoutTheLibraryEveryPackIsAFolder) {
  TestSupport::ReportLog Log;
  TempFolder Folder;
  TestSupport::WriteFile(Folder / "Sound/hit.wav", "wave");
  XC_PackFileManager_JBF Manager;
  // A null module is logged, but Init still succeeds. Packs then open as folders, and each open
  // logs the missing create function.
  EXPECT_EQ(Manager.Init(Folder.Path().c_str(), nullptr), S_OK);
  EXPECT_THAT(Log.Text(), HasSubstr("( BindFileNodeManagerModule ) failed"));
  XI_PackFile* pPack = Manager.OpenPackFile("Sound");
  ASSERT_NE(pPack, nullptr);
  EXPECT_EQ(Read(pPack, "hit.wav"), "wave");
  EXPECT_THAT(Log.Text(), HasSubstr("( m_pJD_Get_BindFileNodeManagerObj ) failed"));
}

TEST(PackFileManagerJBF, ArchivesReadThroughAWorkingLibrary) {
  TestSupport::ReportLog Log;
  TempFolder Folder;
  FakeLibraryModule Library;
  const std::string strArchive = Folder.Path() + "Mesh\\Mesh.jbf";
  // The key is the folder path plus Mesh\Mesh.jbf, the path the manager asks ProjectOpen for.
  // "Unbound" has no archive entry, only a loose folder.
  FakeLibrary::Archives[strArchive] = {{"a.x", "mesh"}, {"empty.x", ""}, {"broken", "xyz"}};
  TestSupport::WriteFile(Folder / "Unbound/b.x", "loose");
  {
    XC_PackFileManager_JBF Manager;
    ASSERT_EQ(Manager.Init(Folder.Path().c_str(), Library.Handle()), S_OK);
    XI_PackFile* pArchive = Manager.OpenPackFile("Mesh");
    ASSERT_NE(dynamic_cast<XC_PackFile_JBF*>(pArchive), nullptr);
    EXPECT_EQ(pArchive->GetFilePath(), strArchive);
    EXPECT_EQ(Read(pArchive, "a.x"), "mesh");
    // A zero-size file and an unknown name both read as missing without a GetFileEx error. Only
    // "broken" logs one, on the data read.
    EXPECT_EQ(Read(pArchive, "empty.x"), "<missing>");
    EXPECT_EQ(Read(pArchive, "none.x"), "<missing>");
    EXPECT_THAT(Log.Text(), Not(HasSubstr("GetFileEx")));
    EXPECT_EQ(Read(pArchive, "broken"), "<missing>");
    EXPECT_THAT(Log.Text(), HasSubstr("m_pBindFileNodeManager->GetFileEx() error"));

    // The archive that does not open: its object is deleted and the folder is used.
    XI_PackFile* pLoose = Manager.OpenPackFile("Unbound");
    EXPECT_EQ(dynamic_cast<XC_PackFile_JBF*>(pLoose), nullptr);
    EXPECT_EQ(Read(pLoose, "b.x"), "loose");
    // The object made for the archive that failed to open was deleted, so only Mesh's object is
    // still alive.
    EXPECT_EQ(FakeLibrary::nLiveObjects, 1);

    // The nonzero close result is logged, yet Fini returns S_OK, closes the one archive once and
    // deletes its object.
    FakeLibrary::lCloseResult = 3;
    EXPECT_EQ(Manager.Fini(), S_OK);
    EXPECT_EQ(FakeLibrary::nCloses, 1);
    EXPECT_EQ(FakeLibrary::nLiveObjects, 0);
    EXPECT_THAT(Log.Text(), HasSubstr("rpBindFileNodeManager->ProjectClose()"));
  }
}

TEST(PackFileJBF, RefusesANullLibraryObject) {
  TestSupport::ReportLog Log;
  XC_PackFile_JBF Pack;
  // A null library object is refused and the pack is left with none, so reads return null.
  EXPECT_EQ(Pack.SetBindFileNodeManager(nullptr), E_FAIL);
  EXPECT_EQ(*Pack.GetBindFileNodeManager(), nullptr);
  EXPECT_EQ(Pack.ReadFile("a"), nullptr);
}

// Packs answer in the order they were added, so Mod's a.bmp shadows Base's. The chain's path is
// its first pack's. An empty or cleared chain has no path and reads nothing.
TEST(MultiPackFile, AnswersFromTheFirstPackThatHasTheFile) {
  TestSupport::ReportLog Log;
  TempFolder Folder;
  TestSupport::WriteFile(Folder / "Mod/a.bmp", "mod");
  TestSupport::WriteFile(Folder / "Base/a.bmp", "base");
  TestSupport::WriteFile(Folder / "Base/b.bmp", "base only");
  XC_PackFileManager Manager;
  Manager.Init(Folder.Path().c_str());

  XC_MultiPackFile Chain;
  EXPECT_EQ(Chain.GetFilePath(), nullptr);
  EXPECT_EQ(Chain.ReadFile("a.bmp"), nullptr);
  EXPECT_EQ(Chain.AddPackFile(nullptr), E_FAIL);
  EXPECT_THAT(Log.Text(), HasSubstr("pPackFile"));
  ASSERT_EQ(Chain.AddPackFile(Manager.OpenPackFile("Mod")), S_OK);
  ASSERT_EQ(Chain.AddPackFile(Manager.OpenPackFile("Base")), S_OK);
  EXPECT_EQ(Chain.GetFilePath(), Folder.Path() + "Mod\\");
  EXPECT_EQ(Read(&Chain, "a.bmp"), "mod");
  EXPECT_EQ(Read(&Chain, "b.bmp"), "base only");
  EXPECT_EQ(Read(&Chain, "c.bmp"), "<missing>");
  EXPECT_EQ(Chain.ClearPackFile(), S_OK);
  EXPECT_EQ(Chain.GetFilePath(), nullptr);
  EXPECT_EQ(Chain.ReadFile("a.bmp"), nullptr);
}

}  // namespace
