/*
 * Tests XC_ResourceManager's reference counting, name normalising, release cache (the delete list)
 * and low-memory trimming. CountingManager loads any name without "missing" as a bare XC_Resource.
 * It records loads and deletions in order, so tests can see which resources were destroyed and
 * when. MemoryShortage overrides the reported memory status while it lives. That status decides
 * whether a release trims the delete list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "GameProgram/Resource/XC_ResourceManager.h"
#include "Platform/Win32/Win32Memory.h"
#include "tests/ReportLog.h"
#include "tests/TestSupport.h"

using testing::HasSubstr;
using testing::Not;

namespace {

// Loads anything except names containing "missing"; records what it loads and destroys.
class CountingManager : public XC_ResourceManager {
public:
  // The name given to the base appears in shutdown reports and is what GetName returns.
  CountingManager() : XC_ResourceManager("CountingManager") {}
  ~CountingManager() override { DeleteAllResource(); }

  HRESULT CreateObjct(const char* szResourceName, XC_Resource** ppResourceObj) override {
    // Tested on the normalised name, so a request for "Pic\Missing.BMP" matches as "missing" too.
    if (std::string(szResourceName).find("missing") != std::string::npos) return E_FAIL;
    m_Loaded.push_back(szResourceName);
    *ppResourceObj = new XC_Resource;
    return S_OK;
  }
  HRESULT DeleteResource(XC_Resource* pResourceObj) override {
    m_Deleted.push_back(pResourceObj->GetName());
    delete pResourceObj;
    return S_OK;
  }

  std::vector<std::string> m_Loaded;
  std::vector<std::string> m_Deleted;
};

// Name(3) is "Tex\3.bmp", stored as "tex\3.bmp" after normalising.
std::string Name(int n) { return "Tex\\" + std::to_string(n) + ".bmp"; }

// Memory reported short (or plentiful) while it lives.
class MemoryShortage {
public:
  explicit MemoryShortage(SIZE_T nAvail) {
    MEMORYSTATUS Status = {};
    // Eight GiB of total memory, the figure the tenth-of-memory limit is worked from.
    Status.dwTotalPhys = SIZE_T(8) << 30;
    Status.dwAvailPhys = nAvail;
    Win32MemoryTestHooks::OverrideMemoryStatus(&Status);
  }
  ~MemoryShortage() { TestSupport::FixMemoryStatus(); }
};

// Four GiB available, above both shortness limits, so releases never trim for memory.
constexpr SIZE_T XD_Plenty = SIZE_T(4) << 30;

TEST(ResourceManager, SameNameInAnotherSpellingLoadsOnce) {
  CountingManager Manager;
  XC_Resource* pFirst = Manager.GetResource("Data\\Pic\\Hero.BMP");
  // Both spellings reduce to the lower-case, backslash-separated name, so one object comes back
  // with two references.
  XC_Resource* pSecond = Manager.GetResource("data//pic/hero.bmp");
  ASSERT_NE(pFirst, nullptr);
  EXPECT_EQ(pFirst, pSecond);
  EXPECT_EQ(pFirst->GetRef(), 2u);
  EXPECT_STREQ(pFirst->GetName(), "data\\pic\\hero.bmp");
  EXPECT_EQ(Manager.m_Loaded, std::vector<std::string>{"data\\pic\\hero.bmp"});
  EXPECT_EQ(Manager.GetResourceCount(), 1u);
  pFirst->Release();
  pSecond->Release();
}

TEST(ResourceManager, WithoutCacheTheLastReleaseDestroys) {
  MemoryShortage Memory(XD_Plenty);
  CountingManager Manager;
  XC_Resource* pA = Manager.GetResource("a");
  // A second reference, so the first Release leaves the resource loaded.
  Manager.GetResource("a");
  pA->Release();
  EXPECT_EQ(Manager.GetResourceCount(), 1u);
  pA->Release();
  EXPECT_EQ(Manager.GetResourceCount(), 0u);
  EXPECT_EQ(Manager.m_Deleted, std::vector<std::string>{"a"});
}

TEST(ResourceManager, CacheKeepsTheNewestReleasedAndServesThemAgain) {
  MemoryShortage Memory(XD_Plenty);
  CountingManager Manager;
  // With room for three, releasing 0..3 parks each in turn, and the fourth park pushes out the
  // oldest, tex\0.bmp.
  Manager.SetCache(3);
  std::vector<XC_Resource*> Resources;
  for (int i = 0; i < 4; ++i) Resources.push_back(Manager.GetResource(Name(i).c_str()));
  for (XC_Resource* pResource : Resources) pResource->Release();

  EXPECT_EQ(Manager.m_Deleted, std::vector<std::string>{"tex\\0.bmp"});
  EXPECT_EQ(Manager.GetDeleteListCount(), 3u);
  EXPECT_EQ(Manager.GetResourceCount(), 3u);

  // Taken back from the cache: the same object, no load.
  XC_Resource* pAgain = Manager.GetResource(Name(1).c_str());
  EXPECT_EQ(pAgain, Resources[1]);
  EXPECT_EQ(Manager.m_Loaded.size(), 4u);
  // Its count is back to 1 without a new load.
  EXPECT_EQ(pAgain->GetRef(), 1u);

  // The next trim only takes the held one off the list.
  XC_Resource* pNew = Manager.GetResource(Name(9).c_str());
  pNew->Release();
  EXPECT_EQ(Manager.m_Deleted, std::vector<std::string>{"tex\\0.bmp"});
  EXPECT_EQ(Manager.GetDeleteListCount(), 3u);
  // Parking 8 makes 2, 3, 9, 8, and the oldest, 2, is unheld and deleted.
  pNew = Manager.GetResource(Name(8).c_str());
  pNew->Release();
  EXPECT_EQ(Manager.m_Deleted, (std::vector<std::string>{"tex\\0.bmp", "tex\\2.bmp"}));
  EXPECT_EQ(pAgain->GetRef(), 1u);

  // Released again, it is parked again at the end.
  pAgain->Release();
  EXPECT_EQ(Manager.GetDeleteListCount(), 3u);
  EXPECT_EQ(Manager.m_Deleted, (std::vector<std::string>{"tex\\0.bmp", "tex\\2.bmp", "tex\\3.bmp"}));
}

TEST(ResourceManager, SmallerCacheAndFlushDestroyOnlyUnheldParkedResources) {
  MemoryShortage Memory(XD_Plenty);
  CountingManager Manager;
  Manager.SetCache(10);
  for (int i = 0; i < 3; ++i) Manager.GetResource(Name(i).c_str())->Release();
  XC_Resource* pHeld = Manager.GetResource(Name(1).c_str());
  // Shrinking the cache to 0 deletes parked tex 0 and 2, but only unlists held tex 1, which its
  // own last release then deletes.
  Manager.SetCache(0);
  EXPECT_EQ(Manager.m_Deleted, (std::vector<std::string>{"tex\\0.bmp", "tex\\2.bmp"}));
  EXPECT_EQ(Manager.GetDeleteListCount(), 0u);
  EXPECT_EQ(Manager.GetResourceCount(), 1u);
  pHeld->Release();
  EXPECT_EQ(Manager.GetResourceCount(), 0u);

  Manager.SetCache(10);
  for (int i = 0; i < 3; ++i) Manager.GetResource(Name(i).c_str())->Release();
  pHeld = Manager.GetResource(Name(2).c_str());
  // The flush also spares held tex 2. With the cache at 10 again, its release parks it.
  EXPECT_EQ(Manager.FlushDeleteList(), S_OK);
  EXPECT_EQ(Manager.GetDeleteListCount(), 0u);
  EXPECT_EQ(Manager.GetResourceCount(), 1u);
  pHeld->Release();
  EXPECT_EQ(Manager.GetDeleteListCount(), 1u);
}

TEST(ResourceManager, ShortMemoryGivesBackTenParkedPerRelease) {
  CountingManager Manager;
  Manager.SetCache(100);
  {
    MemoryShortage Memory(XD_Plenty);
    for (int i = 0; i < 15; ++i) Manager.GetResource(Name(i).c_str())->Release();
    EXPECT_EQ(Manager.GetDeleteListCount(), 15u);
  }
  struct Case {
    SIZE_T nAvail;
    const char* szWhy;
  };
  // Short below a tenth of physical memory, and below 20 MB whatever the machine.
  for (const Case& c : {Case{(SIZE_T(8) << 30) / 10 - 1, "a tenth"}, Case{0x1400000 - 1, "20 MB"}}) {
    SCOPED_TRACE(c.szWhy);
    MemoryShortage Memory(c.nAvail);
    const size_t nBefore = Manager.GetDeleteListCount();
    Manager.GetResource("another")->Release();
    // One release under shortness trims ten. Here 15 + 1 leaves 6, then 6 + 1 leaves 0.
    const size_t nExpected = nBefore + 1 > 10 ? nBefore + 1 - 10 : 0;
    EXPECT_EQ(Manager.GetDeleteListCount(), nExpected);
  }
  // Trimming starts from the oldest parked resource.
  EXPECT_EQ(Manager.m_Deleted.front(), "tex\\0.bmp");
  // Every resource still loaded is a parked one.
  EXPECT_EQ(Manager.GetResourceCount(), Manager.GetDeleteListCount());
}

TEST(ResourceManager, ReleaseAtZeroIsReportedAndKeepsZero) {
  MemoryShortage Memory(XD_Plenty);
  TestSupport::ReportLog Log;
  CountingManager Manager;
  Manager.SetCache(5);
  XC_Resource* pParked = Manager.GetResource("parked.bmp");
  pParked->Release();
  // Releasing at zero logs the check with the name, keeps the count at 0 and does not park the
  // resource twice.
  pParked->Release();
  EXPECT_EQ(pParked->GetRef(), 0u);
  EXPECT_EQ(Manager.GetDeleteListCount(), 1u);
  EXPECT_THAT(Log.Text(), HasSubstr("( m_dwReferenceCount > 0 ) failed \r\nXC_Resource::Release() m_ResourceName = parked.bmp"));
}

TEST(ResourceManager, ResourcesStillHeldAtShutdownAreReportedAndDestroyed) {
  TestSupport::ReportLog Log;
  CountingManager Manager;
  Manager.GetResource("Held.bmp");
  Manager.GetResource("held.bmp");
  Manager.SetCache(5);
  Manager.GetResource("free.bmp")->Release();
  // The two spellings are one resource with ref 2. Parked free.bmp is deleted first, then held.bmp
  // with a report of its count, and free.bmp is never reported.
  EXPECT_EQ(Manager.DeleteAllResource(), S_OK);
  EXPECT_EQ(Manager.GetResourceCount(), 0u);
  EXPECT_EQ(Manager.GetDeleteListCount(), 0u);
  EXPECT_EQ(Manager.m_Deleted, (std::vector<std::string>{"free.bmp", "held.bmp"}));
  EXPECT_THAT(Log.Text(), HasSubstr("( pResourceObj->GetRef() == 0 ) failed \r\nCountingManager 資源 held.bmp 未釋放 , ref = 2"));
  EXPECT_THAT(Log.Text(), Not(HasSubstr("free.bmp")));
}

TEST(ResourceManager, FailedLoadLeavesTheMapAndReportsTheGivenName) {
  TestSupport::ReportLog Log;
  CountingManager Manager;
  Manager.GetResource("kept")->Release();
  Manager.SetCache(5);
  XC_Resource* pKept = Manager.GetResource("kept");
  // The failed load logs the HRESULT and the name as requested, before normalising, and adds
  // nothing. The count stays at 1 for "kept", which was deleted and then loaded afresh.
  EXPECT_EQ(Manager.GetResource("Pic\\Missing.BMP"), nullptr);
  EXPECT_EQ(Manager.GetResourceCount(), 1u);
  EXPECT_THAT(Log.Text(), HasSubstr("( hr ) failed , hr = 80004005 \r\nLoadResource Error , Pic\\Missing.BMP "));
  EXPECT_EQ(Manager.GetResource(nullptr), nullptr);
  EXPECT_THAT(Log.Text(), HasSubstr("( szResourceName ) failed \r\nszResourceName == NULL"));
  pKept->Release();
}

TEST(ResourceManager, NamesAndLookUps) {
  TestSupport::ReportLog Log;
  CountingManager Manager;
  EXPECT_STREQ(Manager.GetName(), "CountingManager");
  // Empty and null names are both refused, and the old name is kept.
  EXPECT_EQ(Manager.SetName(""), E_FAIL);
  EXPECT_EQ(Manager.SetName(nullptr), E_FAIL);
  EXPECT_STREQ(Manager.GetName(), "CountingManager");
  EXPECT_THAT(Log.Text(), HasSubstr("( szManagerName && strlen(szManagerName) > 0 ) failed"));
  EXPECT_EQ(Manager.SetName("Renamed"), S_OK);
  EXPECT_STREQ(Manager.GetName(), "Renamed");

  XC_Resource* pResource = Manager.GetResource("A\\B.bmp");
  EXPECT_EQ(Manager.FindResource("A\\B.bmp"), nullptr);  // not normalised
  // FindResource also adds a reference, so one GetResource and one FindResource give 2.
  EXPECT_EQ(Manager.FindResource("a\\b.bmp"), pResource);
  EXPECT_EQ(pResource->GetRef(), 2u);
  pResource->Release();
  pResource->Release();
}

}  // namespace
