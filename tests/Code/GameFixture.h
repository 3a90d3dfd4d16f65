// The game object run headless on a copy of the sample content: procedures that draw flat
// squares in their own colours, the frame scripted by the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "Code/XC_Game.h"
#include "Code/XC_GameProcedure.h"
#include "Code/XC_Setting.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_Register.h"
#include "GameProgram/D3DCommon/XF_D3DCommon.h"
#include "Platform/Direct3D9/D3D9TestHooks.h"
#include "Platform/Win32/InputState.h"
#include "ProgramCode/DirectX/D3d/JC_D3DFontFileWriter.h"
#include "tests/TestSupport.h"
#include "tests/WindowTestSupport.h"

namespace GameFixture {

namespace fs = std::filesystem;

// The flat square each test procedure draws, in its own colour.
constexpr RECT kSquare = {300, 200, 500, 400};
inline DWORD ColourOf(LONG nID) { return 0xFF000000u | static_cast<DWORD>(nID * 0x050A14); }

// A procedure that fills the square with its colour: one picture per procedure id.
class FlatProcedure : public XC_GameProcedure {
public:
  explicit FlatProcedure(LONG nID) : m_nID(nID) {}
  HRESULT Initiate() override { return S_OK; }
  HRESULT Finish() override { return S_OK; }
  void Render() override {
    const D3DRECT Rect = {kSquare.left, kSquare.top, kSquare.right, kSquare.bottom};
    s_pDevice->Clear(1, &Rect, D3DCLEAR_TARGET, ColourOf(m_nID), 1.0f, 0);
  }
  void FrameMove(float fElapsedTime) override { s_fLastFrameTime = fElapsedTime; }
  static inline IDirect3DDevice9* s_pDevice = nullptr;
  // The time the top procedure was last advanced by.
  static inline float s_fLastFrameTime = -1.0f;

private:
  LONG m_nID;
};

// The game with flat procedures for every id and its frames scripted.
class ScriptedGame : public XC_Game {
public:
  std::function<void(int nFrame)> OnFrame;
  std::vector<LONG> Asked;
  int nFrames = 0;
  int nVideoStops = 0;
  // A procedure id whose procedure cannot be made.
  LONG nRefusedID = -1;
  // A point of the banner left of its label, each time the loading picture was shown.
  std::vector<DWORD> LoadingPixels;
  std::function<void()> OnVideoNotify;

  LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override {
    if (uMsg == XM_VIDEO_NOTIFY && OnVideoNotify) OnVideoNotify();
    return XC_Game::MsgProc(hWnd, uMsg, wParam, lParam);
  }

  HRESULT FrameMove() override {
    const HRESULT hr = XC_Game::FrameMove();
    ++nFrames;
    if (OnFrame) OnFrame(nFrames);
    return hr;
  }
  HRESULT RenderNowLonging() override {
    const HRESULT hr = XC_Game::RenderNowLonging();
    if (m_pD3DDevice) LoadingPixels.push_back(D3D9TestHooks::ReadBackBufferPixel(m_pD3DDevice, 260, 300) | 0xFF000000u);
    return hr;
  }
  HRESULT StopVideo() override {
    const HRESULT hr = XC_Game::StopVideo();
    if (hr == S_OK) ++nVideoStops;
    return hr;
  }
  IDirect3DDevice9* Device() { return m_pD3DDevice; }
  float ElapsedTime() const { return m_fElapsedTime; }
  BOOL IsActive() const { return m_bActive; }
  void Close() { PostMessageA(m_hWnd, WM_CLOSE, 0, 0); }
  void Post(UINT uMsg, WPARAM wParam) { PostMessageA(m_hWnd, uMsg, wParam, 0); }

protected:
  HRESULT NewProcedure(LONG nID, XC_GameProcedure** ppProcedure) override {
    Asked.push_back(nID);
    if (nID == nRefusedID) return E_FAIL;
    FlatProcedure::s_pDevice = m_pD3DDevice;
    *ppProcedure = new FlatProcedure(nID);
    return S_OK;
  }
};

// The game's bitmap fonts, by size, as a game folder holds them.
inline std::string FontFile(int nSize) { return Com_FormatString("Font/%d_%d.fon", nSize, nSize); }
constexpr int kFontSizes[3] = {12, 14, 20};

// The three fonts of the characters of szChars, in the folder's "Font" folder.
inline HRESULT WriteFontFiles(const std::string& strFolder, const char* szChars) {
  for (const int nSize : kFontSizes) {
    const HRESULT hr = JC_D3DFontFileWriter::Write((strFolder + FontFile(nSize)).c_str(), TestSupport::kGameFontFace,
                                                   nSize, JC_D3DFontFileWriter::CodesOfText(szChars));
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

// The fonts with every character the sample's own fonts hold, written once for the program.
inline const TestSupport::TempFolder& SampleFonts() {
  static TestSupport::TempFolder s_Folder;
  static const HRESULT s_hr = [] {
    Com_CreatePath((s_Folder / "Font/").c_str());
    return WriteFontFiles(s_Folder.Path(), TestSupport::ReadFile(GAME_FONT_CHARS_FILE).c_str());
  }();
  EXPECT_EQ(s_hr, S_OK);
  return s_Folder;
}

// A game folder with a copy of the sample content, bitmap fonts, a Debug folder for the log and a
// registry file of its own.
class GameFolder {
public:
  GameFolder() {
    TestSupport::CopySample(m_Folder.Path());
    Com_CreatePath((m_Folder / "Font/").c_str());
    Com_CreatePath((m_Folder / "Debug/").c_str());
    WriteFonts("A");
    // The settings as a freshly started game has them, not as a game before this one left them.
    m_pOldSetting = g_pSetting;
    g_pSetting = &m_Setting;
    m_strOldRegistry = getenv("GAME_REGISTRY_FILE") ? getenv("GAME_REGISTRY_FILE") : "";
    setenv("GAME_FOLDER", m_Folder.Path().c_str(), 1);
    setenv("GAME_REGISTRY_FILE", (m_Folder / "registry.txt").c_str(), 1);
    // A window: the settings' own default is full screen.
    SetFullScreen(FALSE);
  }
  ~GameFolder() {
    g_pSetting = m_pOldSetting;
    unsetenv("GAME_FOLDER");
    setenv("GAME_REGISTRY_FILE", m_strOldRegistry.c_str(), 1);
  }
  // The game started next plays full screen (the mouse captured) or in a window (the pointer free);
  // the other settings hold their defaults, so that the start reads them all without a report.
  void SetFullScreen(BOOL bFullScreen) {
    XC_Register Register;
    Register.CreateKey(HKEY_CURRENT_USER, "Vorl6", nullptr);
    Register.WriteValue("IsFullscreen", static_cast<DWORD>(bFullScreen ? 1 : 0));
    const std::pair<const char*, DWORD> kDefaults[] = {{"CreationWidth", 800}, {"CreationHeight", 600},
                                                       {"AdapterFormat", 22},  {"RefreshRate", 70},
                                                       {"TextureFormat", 21},  {"Version", 0}};
    for (const auto& [szName, dwValue] : kDefaults) Register.WriteValue(szName, dwValue);
  }
  DWORD RegistryValue(const char* szName) const {
    XC_Register Register;
    DWORD dwValue = 0xFFFFFFFF;
    if (SUCCEEDED(Register.OpenKey(HKEY_CURRENT_USER, "Vorl6"))) Register.ReadValue(szName, &dwValue);
    return dwValue;
  }
  std::string operator/(const std::string& strName) const { return m_Folder / strName; }

  // The fonts of every size with the printable ASCII, every character of the named files of the
  // folder and szMore, so that the texts of a screen read back whole.
  void WriteFontsOf(std::initializer_list<const char*> Files, const char* szMore = "") {
    std::string strChars = szMore;
    for (char c = ' '; c <= '~'; ++c) strChars += c;
    for (const char* szFile : Files)
      for (const char c : TestSupport::ReadFile(m_Folder / szFile))
        if (c != '\r' && c != '\n' && c != '\t') strChars += c;
    WriteFonts(strChars.c_str());
  }
  // The fonts with every character the sample's own fonts hold, as the game has them: no text the
  // sample shows lacks a glyph.  Linked as the sample's files are: a font written later replaces the
  // link, never the shared file.
  void UseSampleFonts() {
    for (const int nSize : kFontSizes) {
      fs::remove(m_Folder / FontFile(nSize));
      fs::create_hard_link(SampleFonts() / FontFile(nSize), m_Folder / FontFile(nSize));
    }
  }
  std::string ErrorLog() const { return TestSupport::ReadFile(m_Folder / "Debug/ErrorMessage.txt"); }
  void EnableVideos() {
    std::string strIni = TestSupport::ReadFile(m_Folder / "Game.ini");
    strIni.replace(strIni.find("bVideoEnable = FALSE"), 20, "bVideoEnable = TRUE");
    TestSupport::WriteFile(m_Folder / "Game.ini", strIni);
  }

private:
  void WriteFonts(const char* szChars) { ASSERT_EQ(WriteFontFiles(m_Folder.Path(), szChars), S_OK); }

  TestSupport::TempFolder m_Folder;
  std::string m_strOldRegistry;
  XC_Setting m_Setting;
  XC_Setting* m_pOldSetting = nullptr;
};

inline std::vector<std::string> FilesIn(const std::string& strFolder) {
  std::vector<std::string> Files;
  if (!fs::is_directory(strFolder)) return Files;
  for (const auto& Entry : fs::directory_iterator(strFolder)) Files.push_back(Entry.path().string());
  return Files;
}

inline DWORD SquarePixel(IDirect3DDevice9* pDevice) {
  return D3D9TestHooks::ReadBackBufferPixel(pDevice, 400, 300) | 0xFF000000u;
}

// The back buffer as the save screen takes a slot's picture of it: a 128 x 128 24-bit BMP file.
inline std::string SlotPicture(IDirect3DDevice9* pDevice) {
  LPD3DXBUFFER pBuffer = nullptr;
  if (FAILED(XF_SaveBackBufferToFileMemory(pDevice, &pBuffer, D3DFMT_R8G8B8, 128, 128))) return "";
  std::string strPicture(static_cast<const char*>(pBuffer->GetBufferPointer()), pBuffer->GetBufferSize());
  pBuffer->Release();
  return strPicture;
}

// Every case starts with no message waiting and no key or button held from the one before (the
// cases of a program share its process).
class GameTest : public testing::Test {
protected:
  void SetUp() override {
    WindowTestSupport::DrainMessages();
    InputState::Reset();
  }
  void TearDown() override {
    WindowTestSupport::DrainMessages();
    InputState::Reset();
  }
};

}  // namespace GameFixture
