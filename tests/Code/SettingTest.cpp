/*
 * Tests how the settings are read from and written back to the registry key "Vorl6", with the
 * registry kept in a file that the GAME_REGISTRY_FILE variable names. SetUp first loads the
 * defaults into the global settings object from a separate file, so each test starts from them. It
 * then points the variable at a registry file that starts with nothing in it, for the test body.
 * Most tests store some values, make a game (whose making reads the settings) and check what it
 * took, what is stored afterwards and how many failures the log reports. The last two tests call
 * the DirectX diagnostics provider directly.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Code/XC_Game.h"
#include "Code/XC_Setting.h"
#include "Platform/Com/DxDiag.h"
#include "tests/Code/Data/ReportLog.h"

namespace {

// A named DWORD registry value to store or to expect.
struct StoredValue {
  const char* szName;
  DWORD dwValue;
};

// The order the tests find the values read in; the loop in the first test skips index 0 as
// IsFullscreen, so it must stay first.
const StoredValue kDefaults[] = {{"IsFullscreen", 1},  {"CreationWidth", 800}, {"CreationHeight", 600},
                                 {"AdapterFormat", 22}, {"RefreshRate", 70},    {"TextureFormat", 21},
                                 {"Version", 0}};

// The settings on a registry file of the test's own.
class SettingTest : public ReportLogTest {
protected:
  // Order matters: Store writes into whichever file the variable names at that moment. So the
  // defaults go to defaults.txt and are loaded into g_pSetting from there, and only then does the
  // variable move to registry.txt for the test body.
  void SetUp() override {
    ReportLogTest::SetUp();
    m_strRunRegistry = getenv("GAME_REGISTRY_FILE") ? getenv("GAME_REGISTRY_FILE") : "";
    // The run's settings object keeps what an earlier game of the run read: back to the defaults.
    setenv("GAME_REGISTRY_FILE", (m_Folder / "defaults.txt").c_str(), 1);
    Store(std::begin(kDefaults), std::end(kDefaults));
    ASSERT_EQ(g_pSetting->Init(HKEY_CURRENT_USER, "Vorl6"), S_OK);
    ASSERT_EQ(g_pSetting->LoadDataFromRegedit(), S_OK);
    setenv("GAME_REGISTRY_FILE", RegistryFile().c_str(), 1);
  }
  void TearDown() override {
    // An unset variable was kept as an empty string, so here it comes back set to empty rather
    // than unset.
    setenv("GAME_REGISTRY_FILE", m_strRunRegistry.c_str(), 1);
    ReportLogTest::TearDown();
  }
  std::string RegistryFile() const { return m_Folder / "registry.txt"; }

  // The key "Vorl6" holding the given values.
  static void Store(std::initializer_list<StoredValue> Values) { Store(Values.begin(), Values.end()); }
  // Creates the key or opens it if it is already there, as the loop test's repeated calls need. An
  // ASSERT failure returns only from this helper, and the calling test goes on.
  static void Store(const StoredValue* pBegin, const StoredValue* pEnd) {
    XC_Register Register;
    ASSERT_EQ(Register.CreateKey(HKEY_CURRENT_USER, "Vorl6", nullptr), S_OK);
    for (const StoredValue* p = pBegin; p != pEnd; ++p) ASSERT_EQ(Register.WriteValue(p->szName, p->dwValue), S_OK);
  }
  // Opens the key afresh on each call. It uses EXPECT rather than ASSERT because gtest's fatal
  // assertions only work in functions returning void, and a failed read names the value.
  static DWORD Stored(const char* szName) {
    XC_Register Register;
    DWORD dwValue = 0xDEADBEEF;
    EXPECT_EQ(Register.OpenKey(HKEY_CURRENT_USER, "Vorl6"), S_OK);
    EXPECT_EQ(Register.ReadValue(szName, &dwValue), S_OK) << szName;
    return dwValue;
  }

  // A settings object apart from g_pSetting, for the tests that call Init, LoadDataFromRegedit and
  // SaveDataToRegedit themselves, with no game.
  XC_Setting m_Setting;
  std::string m_strRunRegistry;
};

// The game object, for the presentation it takes from the settings.
class SettingsGame : public XC_Game {
public:
  // Reads the protected members of XC_Game that the settings decide when the game is made.
  BOOL Windowed() const { return m_bWindowed; }
  DWORD Width() const { return m_dwCreationWidth; }
  DWORD Height() const { return m_dwCreationHeight; }
};

}  // namespace

// Reading stops at CreationWidth, the first value missing, so the game keeps the defaults from
// there on. Afterwards all seven values are stored; the braces end the game before they are
// checked.
TEST_F(SettingTest, OnlyWindowedStoredGivesAWindowAtTheDefaultsAndWritesThemBack) {
  Store({{"IsFullscreen", 0}});
  {
    SettingsGame Game;
    EXPECT_TRUE(Game.Windowed());
    EXPECT_EQ(Game.Width(), 800u);
    EXPECT_EQ(Game.Height(), 600u);
  }
  EXPECT_EQ(Stored("IsFullscreen"), 0u);
  // Index 0 is IsFullscreen, checked above with the stored 0 rather than its default 1.
  for (size_t i = 1; i < std::size(kDefaults); ++i) EXPECT_EQ(Stored(kDefaults[i].szName), kDefaults[i].dwValue);
  // The one failed read is reported with the statement that names the value.
  EXPECT_EQ(ReportCount(), 1) << Log();
  EXPECT_TRUE(Logged("( m_Register.ReadValue( \"CreationWidth\" , &dwReg ) ) failed")) << Log();
}

// A value that is there but does not read as a number is reported by its name, and its default
// is written over it.
TEST_F(SettingTest, AStoredValueThatIsNoNumberIsReportedAndReplaced) {
  // The width is then overwritten as text. In the report, hr 80004005 is E_FAIL.
  Store({{"IsFullscreen", 0}});
  {
    XC_Register Register;
    ASSERT_EQ(Register.OpenKey(HKEY_CURRENT_USER, "Vorl6"), S_OK);
    ASSERT_EQ(Register.WriteValue("CreationWidth", "one thousand"), S_OK);
  }
  {
    SettingsGame Game;
    EXPECT_EQ(Game.Width(), 800u);
  }
  EXPECT_EQ(Stored("CreationWidth"), 800u);
  EXPECT_EQ(ReportCount(), 1) << Log();
  EXPECT_TRUE(Logged("( m_Register.ReadValue( \"CreationWidth\" , &dwReg ) ) failed , hr = 80004005")) << Log();
}

// A first start has nothing stored: the first value is reported unread and the defaults written.
TEST_F(SettingTest, AFirstStartReportsTheFirstValueUnreadAndWritesTheDefaults) {
  { SettingsGame Game; }
  // Each of the seven, IsFullscreen first, now holds its default, though nothing was stored
  // before.
  for (const StoredValue& Default : kDefaults) EXPECT_EQ(Stored(Default.szName), Default.dwValue) << Default.szName;
  EXPECT_EQ(ReportCount(), 1) << Log();
  EXPECT_TRUE(Logged("( m_Register.ReadValue( \"IsFullscreen\" , &dwReg ) ) failed")) << Log();
}

TEST_F(SettingTest, OnlyExactlyOneIsFullscreen) {
  // Each pass overwrites the stored IsFullscreen and makes a new game: 0, 2 and 0xFFFFFFFF give a
  // window, and only 1 gives full screen.
  for (DWORD dwValue : {0u, 1u, 2u, 0xFFFFFFFFu}) {
    Store({{"IsFullscreen", dwValue}});
    SettingsGame Game;
    EXPECT_EQ(Game.Windowed(), dwValue != 1) << dwValue;
  }
}

TEST_F(SettingTest, AllSevenPresentAreReadAndTheFileStaysUnchanged) {
  Store({{"IsFullscreen", 1}, {"CreationWidth", 1024}, {"CreationHeight", 768}, {"AdapterFormat", 23},
         {"RefreshRate", 60}, {"TextureFormat", 25}, {"Version", 102}});
  // The file's bytes are taken after storing and compared after the game: when every value reads,
  // nothing is written back.
  const std::string strBefore = TestSupport::ReadFile(RegistryFile());
  {
    SettingsGame Game;
    EXPECT_FALSE(Game.Windowed());
    EXPECT_EQ(Game.Width(), 1024u);
    EXPECT_EQ(Game.Height(), 768u);
    EXPECT_EQ(Game.GetVersion(), 102u);
  }
  EXPECT_EQ(TestSupport::ReadFile(RegistryFile()), strBefore);
  // These three are not on the game, so they are checked in g_pSetting, which the game loaded with
  // the stored 23, 60 and 25.
  EXPECT_EQ(g_pSetting->GetAdapterFormat(), 23u);
  EXPECT_EQ(g_pSetting->GetRefreshRate(), 60u);
  EXPECT_EQ(g_pSetting->GetTextureFormat(), 25u);
  EXPECT_EQ(ReportCount(), 0) << Log();
}

// IsFullscreen, a text CreationWidth and AdapterFormat are stored, with CreationHeight left out
// between them.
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
  // The bytes 0x36, 0x34, 0x30 and 0 are read least significant first.
  EXPECT_EQ(m_Setting.GetCreationWidth(), 0x00303436u);  // "640" and its NUL
  // Stopped at the missing height: the adapter format after it is not taken.
  EXPECT_EQ(m_Setting.GetCreationHeight(), 600u);
  EXPECT_EQ(m_Setting.GetAdapterFormat(), 22u);
}

// Neither a key that does not exist nor a null key name opens anything, and the failed Init makes
// neither the file nor the key.
TEST_F(SettingTest, InitOnAMissingKeyFailsCreatesNothingAndEveryWriteIsReported) {
  EXPECT_EQ(m_Setting.Init(HKEY_CURRENT_USER, "Vorl6"), E_FAIL);
  EXPECT_EQ(m_Setting.Init(HKEY_CURRENT_USER, nullptr), E_FAIL);
  EXPECT_FALSE(TestSupport::FileExists(RegistryFile()));
  XC_Register Register;
  EXPECT_EQ(Register.OpenKey(HKEY_CURRENT_USER, "Vorl6"), E_FAIL);
  // With no key the load fails, and the width stays at the object's default 800.
  EXPECT_NE(m_Setting.LoadDataFromRegedit(), S_OK);
  EXPECT_EQ(m_Setting.GetCreationWidth(), 800u);
  // SaveDataToRegedit still returns S_OK though its writes fail; the failures show only as reports
  // in the log.
  EXPECT_EQ(m_Setting.SaveDataToRegedit(), S_OK);
  EXPECT_EQ(ReportCount(), 8) << Log();
  EXPECT_TRUE(Logged("m_Register.WriteValue( \"IsFullscreen\" , (DWORD)m_bSettingIsFullscreen )")) << Log();
}

TEST(DirectXVersionTest, TheProviderReportsNineZeroC) {
  // Zeroed first, so the check shows that GetDirectXVersion itself wrote the value.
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
  // Before Initialize, the provider gives no root container.
  EXPECT_EQ(pProvider->GetRootContainer(&pRoot), CO_E_NOTINITIALIZED);
  // A dwSize of 16 instead of the structure's size is refused; each of the next calls changes one
  // field.
  DXDIAG_INIT_PARAMS Params = {16, DXDIAG_DX9_SDK_VERSION, FALSE, nullptr};
  EXPECT_EQ(pProvider->Initialize(&Params), E_INVALIDARG);
  Params.dwSize = sizeof(Params);
  // Right size but a header version other than DXDIAG_DX9_SDK_VERSION: still refused.
  Params.dwDxDiagHeaderVersion = 110;
  EXPECT_EQ(pProvider->Initialize(&Params), E_INVALIDARG);
  Params.dwDxDiagHeaderVersion = DXDIAG_DX9_SDK_VERSION;
  ASSERT_EQ(pProvider->Initialize(&Params), S_OK);
  ASSERT_EQ(pProvider->GetRootContainer(&pRoot), S_OK);
  // The name is spelled out as wide characters; the root knows it neither as a child container nor
  // as a property.
  const WCHAR wszOther[] = {'D', 'x', 'D', 'i', 'a', 'g', '_', 'D', 'i', 's', 'p', 'l', 'a', 'y', 'D', 'e', 'v', 'i', 'c', 'e', 's', 0};
  // The pointer starts non-null, so the check below shows that the refused call clears it.
  IDxDiagContainer* pChild = reinterpret_cast<IDxDiagContainer*>(1);
  EXPECT_EQ(pRoot->GetChildContainer(wszOther, &pChild), E_INVALIDARG);
  EXPECT_EQ(pChild, nullptr);
  VARIANT var;
  VariantInit(&var);
  EXPECT_EQ(pRoot->GetProp(wszOther, &var), E_INVALIDARG);
  // The refused GetProp leaves the VARIANT as VariantInit left it.
  EXPECT_EQ(var.vt, VT_EMPTY);
  // Released in the reverse order of getting, before CoUninitialize.
  pRoot->Release();
  pProvider->Release();
  CoUninitialize();
}
