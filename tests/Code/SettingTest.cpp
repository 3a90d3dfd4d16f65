#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Code/XC_Setting.h"
#include "Platform/Com/DxDiag.h"
#include "tests/Code/Data/ReportLog.h"

namespace {

struct StoredValue {
  const char* szName;
  DWORD dwValue;
};

const StoredValue kDefaults[] = {{"IsFullscreen", 1},  {"CreationWidth", 800}, {"CreationHeight", 600},
                                 {"AdapterFormat", 22}, {"RefreshRate", 70},    {"TextureFormat", 21},
                                 {"Version", 0}};

// The settings on a registry file of the test's own.
class SettingTest : public ReportLogTest {
protected:
  void SetUp() override {
    ReportLogTest::SetUp();
    setenv("GAME_REGISTRY_FILE", RegistryFile().c_str(), 1);
  }
  void TearDown() override {
    unsetenv("GAME_REGISTRY_FILE");
    ReportLogTest::TearDown();
  }
  std::string RegistryFile() const { return m_Folder / "registry.txt"; }

  // The key "Vorl6" holding the given values.
  static void Store(std::initializer_list<StoredValue> Values) {
    XC_Register Register;
    ASSERT_EQ(Register.CreateKey(HKEY_CURRENT_USER, "Vorl6", nullptr), S_OK);
    for (const StoredValue& Value : Values) ASSERT_EQ(Register.WriteValue(Value.szName, Value.dwValue), S_OK);
  }
  static DWORD Stored(const char* szName) {
    XC_Register Register;
    DWORD dwValue = 0xDEADBEEF;
    EXPECT_EQ(Register.OpenKey(HKEY_CURRENT_USER, "Vorl6"), S_OK);
    EXPECT_EQ(Register.ReadValue(szName, &dwValue), S_OK) << szName;
    return dwValue;
  }
  // The game's start-up: the key made sure of, read, and written back when a value is missing.
  void StartUp() {
    XC_Register GameRegister;
    ASSERT_EQ(GameRegister.CreateKey(HKEY_CURRENT_USER, "Vorl6", nullptr), S_OK);
    ASSERT_EQ(m_Setting.Init(HKEY_CURRENT_USER, "Vorl6"), S_OK);
    if (m_Setting.LoadDataFromRegedit() != S_OK) m_Setting.SaveDataToRegedit();
  }
  bool Windowed() { return m_Setting.GetIsFullscreen() != 1; }

  XC_Setting m_Setting;
};

}  // namespace

TEST_F(SettingTest, OnlyWindowedStoredGivesAWindowAtTheDefaultsAndWritesThemBack) {
  Store({{"IsFullscreen", 0}});
  StartUp();
  EXPECT_TRUE(Windowed());
  EXPECT_EQ(m_Setting.GetCreationWidth(), 800u);
  EXPECT_EQ(m_Setting.GetCreationHeight(), 600u);
  EXPECT_EQ(Stored("IsFullscreen"), 0u);
  for (size_t i = 1; i < std::size(kDefaults); ++i) EXPECT_EQ(Stored(kDefaults[i].szName), kDefaults[i].dwValue);
  // The one failed read is reported with the statement that names the value.
  EXPECT_EQ(ReportCount(), 1) << Log();
  EXPECT_TRUE(Logged("m_Register.ReadValue( \"CreationWidth\" , &dwReg )")) << Log();
}

TEST_F(SettingTest, OnlyExactlyOneIsFullscreen) {
  for (DWORD dwValue : {0u, 1u, 2u, 0xFFFFFFFFu}) {
    Store({{"IsFullscreen", dwValue}});
    StartUp();
    EXPECT_EQ(Windowed(), dwValue != 1) << dwValue;
  }
}

TEST_F(SettingTest, AllSevenPresentAreReadAndTheFileStaysUnchanged) {
  Store({{"IsFullscreen", 1}, {"CreationWidth", 1024}, {"CreationHeight", 768}, {"AdapterFormat", 23},
         {"RefreshRate", 60}, {"TextureFormat", 25}, {"Version", 102}});
  const std::string strBefore = TestSupport::ReadFile(RegistryFile());
  StartUp();
  EXPECT_EQ(TestSupport::ReadFile(RegistryFile()), strBefore);
  EXPECT_FALSE(Windowed());
  EXPECT_EQ(m_Setting.GetCreationWidth(), 1024u);
  EXPECT_EQ(m_Setting.GetCreationHeight(), 768u);
  EXPECT_EQ(m_Setting.GetAdapterFormat(), 23u);
  EXPECT_EQ(m_Setting.GetRefreshRate(), 60u);
  EXPECT_EQ(m_Setting.GetTextureFormat(), 25u);
  EXPECT_EQ(m_Setting.GetVersion(), 102u);
  EXPECT_EQ(ReportCount(), 0) << Log();
}

TEST_F(SettingTest, ReadingStopsAtTheFirstMissingValueAndATextReadsAsItsFirstFourBytes) {
  {
    XC_Register Register;
    ASSERT_EQ(Register.CreateKey(HKEY_CURRENT_USER, "Vorl6", nullptr), S_OK);
    ASSERT_EQ(Register.WriteValue("IsFullscreen", 0u), S_OK);
    ASSERT_EQ(Register.WriteValue("CreationWidth", "640"), S_OK);
    ASSERT_EQ(Register.WriteValue("AdapterFormat", 23u), S_OK);
  }
  ASSERT_EQ(m_Setting.Init(HKEY_CURRENT_USER, "Vorl6"), S_OK);
  EXPECT_EQ(m_Setting.LoadDataFromRegedit(), E_FAIL);
  EXPECT_EQ(m_Setting.GetCreationWidth(), 0x00303436u);  // "640" and its NUL
  // Stopped at the missing height: the adapter format after it is not taken.
  EXPECT_EQ(m_Setting.GetCreationHeight(), 600u);
  EXPECT_EQ(m_Setting.GetAdapterFormat(), 22u);
}

TEST_F(SettingTest, InitOnAMissingKeyFailsCreatesNothingAndEveryWriteIsReported) {
  EXPECT_EQ(m_Setting.Init(HKEY_CURRENT_USER, "Vorl6"), E_FAIL);
  EXPECT_EQ(m_Setting.Init(HKEY_CURRENT_USER, nullptr), E_FAIL);
  EXPECT_FALSE(TestSupport::FileExists(RegistryFile()));
  XC_Register Register;
  EXPECT_EQ(Register.OpenKey(HKEY_CURRENT_USER, "Vorl6"), E_FAIL);
  EXPECT_NE(m_Setting.LoadDataFromRegedit(), S_OK);
  EXPECT_EQ(m_Setting.GetCreationWidth(), 800u);
  EXPECT_EQ(m_Setting.SaveDataToRegedit(), S_OK);
  EXPECT_EQ(ReportCount(), 8) << Log();
  EXPECT_TRUE(Logged("m_Register.WriteValue( \"IsFullscreen\" , (DWORD)m_bSettingIsFullscreen )")) << Log();
}

TEST(DirectXVersionTest, TheProviderReportsNineZeroC) {
  g_dwDirectXVersion = 0;
  GetDirectXVersion();
  EXPECT_EQ(g_dwDirectXVersion, 0x00090003u);
}

TEST(DirectXVersionTest, TheProviderRefusesWhatItDoesNotKnow) {
  ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
  IDxDiagProvider* pProvider = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_DxDiagProvider, nullptr, CLSCTX_INPROC_SERVER, IID_IDxDiagProvider,
                             reinterpret_cast<LPVOID*>(&pProvider)),
            S_OK);
  IDxDiagContainer* pRoot = nullptr;
  EXPECT_EQ(pProvider->GetRootContainer(&pRoot), CO_E_NOTINITIALIZED);
  DXDIAG_INIT_PARAMS Params = {16, DXDIAG_DX9_SDK_VERSION, FALSE, nullptr};
  EXPECT_EQ(pProvider->Initialize(&Params), E_INVALIDARG);
  Params.dwSize = sizeof(Params);
  Params.dwDxDiagHeaderVersion = 110;
  EXPECT_EQ(pProvider->Initialize(&Params), E_INVALIDARG);
  Params.dwDxDiagHeaderVersion = DXDIAG_DX9_SDK_VERSION;
  ASSERT_EQ(pProvider->Initialize(&Params), S_OK);
  ASSERT_EQ(pProvider->GetRootContainer(&pRoot), S_OK);
  const WCHAR wszOther[] = {'D', 'x', 'D', 'i', 'a', 'g', '_', 'D', 'i', 's', 'p', 'l', 'a', 'y', 'D', 'e', 'v', 'i', 'c', 'e', 's', 0};
  IDxDiagContainer* pChild = reinterpret_cast<IDxDiagContainer*>(1);
  EXPECT_EQ(pRoot->GetChildContainer(wszOther, &pChild), E_INVALIDARG);
  EXPECT_EQ(pChild, nullptr);
  VARIANT var;
  VariantInit(&var);
  EXPECT_EQ(pRoot->GetProp(wszOther, &var), E_INVALIDARG);
  EXPECT_EQ(var.vt, VT_EMPTY);
  pRoot->Release();
  pProvider->Release();
  CoUninitialize();
}
