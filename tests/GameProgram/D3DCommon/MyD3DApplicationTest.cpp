// What the engine application does on its own, without a game over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_TextTree.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/D3DCommon/XC_MyD3DApplication.h"
#include "GameProgram/Effect/XC_EffectManager.h"
#include "GameProgram/LightMan/XC_LightMan.h"
#include "GameProgram/Resource/Font/XC_D3DFont.h"
#include "GameProgram/Resource/PackFile/XI_PackFile.h"
#include "GameProgram/Resource/PackFile/XI_PackFileManager.h"
#include "GameProgram/Resource/XC_2DTextureManager.h"
#include "GameProgram/Resource/XC_AnimationManager.h"
#include "GameProgram/Resource/XC_AnimationPic.h"
#include "GameProgram/Resource/XC_Texture.h"
#include "GameProgram/Resource/XC_TextureManager.h"
#include "GameProgram/Resource/XC_XFileManager.h"
#include "GameProgram/Resource/XI_MusicManager.h"
#include "Platform/Direct3D9/D3D9TestHooks.h"
#include "tests/ReportLog.h"
#include "tests/TestSupport.h"
#include "tests/WindowTestSupport.h"

// Only g_pD3DFontSmall points at a font, here one on the stack. FiniD3DFont must still succeed and
// leave that pointer as it was.
TEST(MyD3DApplicationTest, FontsAreLeftAloneUnlessAllThreeAreSet) {
  XC_D3DFont Font;
  g_pD3DFontSmall = &Font;
  XC_MyD3DApplication Application;
  EXPECT_EQ(Application.FiniD3DFont(), S_OK);
  EXPECT_EQ(g_pD3DFontSmall, &Font);
  // Cleared before Font leaves scope, so no later test sees a pointer to a dead object.
  g_pD3DFontSmall = nullptr;
}

// a.txt exists under both paths and must come from First. b.txt exists only under Second and must
// still be found through the same pack.
TEST(MyD3DApplicationTest, TwoPathsOfASectionAreSearchedInOrder) {
  TestSupport::TempFolder Folder;
  Com_CreatePath((Folder / "First/").c_str());
  Com_CreatePath((Folder / "Second/").c_str());
  TestSupport::WriteFile(Folder / "First/a.txt", "first");
  TestSupport::WriteFile(Folder / "Second/a.txt", "second");
  TestSupport::WriteFile(Folder / "Second/b.txt", "only second");
  XC_TextTree Tree;
  // Two szPath keys in one section, written in the CRLF and tab layout the tree parser reads.
  const std::string strIni = "[Ani]\r\n{\r\n\tszPath = First\r\n\tszPath = Second\r\n}\r\n";
  ASSERT_EQ(Tree.LoadMem(strIni.data(), static_cast<DWORD>(strIni.size())), S_OK);
  XC_MyD3DApplication Application;
  // The section's paths are resolved against this folder, since First and Second sit directly
  // under it.
  ASSERT_EQ(Application.InitPackFile(Folder.Path().c_str()), S_OK);
  XI_PackFile* pPack = Application.GetNodePackFile(Tree.FindChildNode("[Ani]"));
  ASSERT_NE(pPack, nullptr);
  for (const auto& [szName, strExpected] : {std::pair{"a.txt", "first"}, std::pair{"b.txt", "only second"}}) {
    // The caller owns what ReadFile returns. The text is compared by dwSize, without relying on a
    // terminator.
    std::unique_ptr<XS_PackFileData> pData(pPack->ReadFile(szName));
    ASSERT_NE(pData, nullptr) << szName;
    EXPECT_EQ(std::string(reinterpret_cast<char*>(pData->pData), pData->dwSize), strExpected);
  }
  // Finishing must free the pack file manager that InitPackFile made and clear its global.
  Application.FiniGlobalObject();
  EXPECT_EQ(g_pPackFileManager, nullptr);
}

namespace {

// Sets the frame's elapsed time as the frame would.
class SteppedApplication : public XC_MyD3DApplication {
public:
  // m_fElapsedTime is what the base FrameMove reads to step the frame.
  void SetElapsedTime(float fElapsedTime) { m_fElapsedTime = fElapsedTime; }
};

}  // namespace

TEST(MyD3DApplicationTest, AFrameAfterALongPauseStepsByTheCapOnly) {
  TestSupport::ReportLog Log;  // no cameras here: their absence is reported
  SteppedApplication Application;
  // A 2-second pause is capped to 0.04. The 0.016 frame that follows is under the cap and passes
  // unchanged, which shows the cap does not stick.
  for (const auto& [fElapsed, fStep] : {std::pair{2.0f, 0.04f}, std::pair{0.016f, 0.016f}}) {
    Application.SetElapsedTime(fElapsed);
    Application.FrameMove();
    EXPECT_FLOAT_EQ(g_pVar->g_fElapsedTime, fStep);
  }
}

namespace {

// A game folder holding a copy of the sample content, for the engine's own default settings.
class SampleFolder {
public:
  // The engine is pointed at the copied sample through GAME_FOLDER. The last argument replaces any
  // value already set.
  SampleFolder() {
    TestSupport::CopySample(m_Folder.Path());
    setenv("GAME_FOLDER", m_Folder.Path().c_str(), 1);
  }
  // The body runs before m_Folder is destroyed, so the variable is gone before the copy is
  // deleted.
  ~SampleFolder() { unsetenv("GAME_FOLDER"); }

private:
  TestSupport::TempFolder m_Folder;
};

// The engine application alone, its frames scripted and its finishing steps logged; it activates
// on WM_ACTIVATE as a game does.
class ScriptedApplication : public XC_MyD3DApplication {
public:
  // Called after each base FrameMove with the frame's 1-based number.
  std::function<void(int nFrame)> OnFrame;
  // The names of the finishing steps, in the order they ran.
  std::vector<std::string> Finished;
  int nFrames = 0;
  int nRestores = 0;

  // Set before Create, so the read-back pixel equals kClearColor wherever the frame draws nothing.
  ScriptedApplication() { SetClearColor(kClearColor); }
  LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override {
    // WA_ACTIVE and WA_CLICKACTIVE both activate, and only WA_INACTIVE deactivates. The base
    // handler still sees every message.
    if (uMsg == WM_ACTIVATE) SetActive(LOWORD(wParam) != WA_INACTIVE);
    return XC_MyD3DApplication::MsgProc(hWnd, uMsg, wParam, lParam);
  }
  // The count rises after the base step, so OnFrame(1) already sees the state left by the first
  // frame move.
  HRESULT FrameMove() override {
    const HRESULT hr = XC_MyD3DApplication::FrameMove();
    ++nFrames;
    if (OnFrame) OnFrame(nFrames);
    return hr;
  }
  // Counts every restore: the one after creation and one for each reset.
  HRESULT RestoreDeviceObjects() override {
    ++nRestores;
    return XC_MyD3DApplication::RestoreDeviceObjects();
  }
  // Each finishing step logs its name and then runs the base step.
  HRESULT FiniXFileManager() override { return Logged("XFile", [this] { return XC_MyD3DApplication::FiniXFileManager(); }); }
  HRESULT FiniAnimationManager() override { return Logged("Animation", [this] { return XC_MyD3DApplication::FiniAnimationManager(); }); }
  HRESULT FiniD3DFont() override { return Logged("D3DFont", [this] { return XC_MyD3DApplication::FiniD3DFont(); }); }
  HRESULT FiniEffectManager() override { return Logged("Effect", [this] { return XC_MyD3DApplication::FiniEffectManager(); }); }
  HRESULT FiniTextureManager() override { return Logged("Texture", [this] { return XC_MyD3DApplication::FiniTextureManager(); }); }
  HRESULT Fini2DTextureManager() override { return Logged("2DTexture", [this] { return XC_MyD3DApplication::Fini2DTextureManager(); }); }
  HRESULT FiniSoundManager() override { return Logged("Sound", [this] { return XC_MyD3DApplication::FiniSoundManager(); }); }
  HRESULT ReleaseMultiPackFile() override { return Logged("MultiPack", [this] { return XC_MyD3DApplication::ReleaseMultiPackFile(); }); }
  HRESULT FiniPackFile() override { return Logged("PackFile", [this] { return XC_MyD3DApplication::FiniPackFile(); }); }

  // Handed to the hook that simulates device loss.
  IDirect3DDevice9* Device() { return m_pD3DDevice; }
  // The alpha byte is forced, so the result compares equal to kClearColor whatever alpha the back
  // buffer holds.
  DWORD Pixel() { return D3D9TestHooks::ReadBackBufferPixel(m_pD3DDevice, 400, 300) | 0xFF000000u; }
  // Posted, not sent, so Run's message loop handles the close after the current frame returns.
  void Close() { PostMessageA(m_hWnd, WM_CLOSE, 0, 0); }

  // This value must carry 0xFF in the byte Pixel forces, or the comparison could not match.
  static constexpr DWORD kClearColor = 0xFF182848u;

private:
  // The base's own step, called by name: through a member pointer the call would come back here.
  HRESULT Logged(const char* szName, const std::function<HRESULT()>& Fini) {
    Finished.push_back(szName);
    return Fini();
  }
};

// The globals the application makes at device set-up, to see they are made once and freed.
struct XS_Globals {
  // The slots are in the order Globals fills them, and slot 8 is g_pEffectManager. The defaulted
  // == compares the pointers one by one.
  void* p[14];
  bool operator==(const XS_Globals&) const = default;
};
// A snapshot of the pointers at the moment of the call.
XS_Globals Globals() {
  return {{g_pWorldCameraMan, g_pScreenCameraMan, g_pWorldLightMan, g_pScreenLightMan, g_pPackFileManager,
           g_pMusicManager, g_pTextureManager, g_p2DTextureManager, g_pEffectManager, g_pD3DFontSmall,
           g_pD3DFontMedium, g_pD3DFontLarge, g_pAnimationManager, g_pXFileManager}};
}

class MyD3DApplicationRunTest : public testing::Test {
protected:
  // Drains messages before and after each test, so stray window messages from one test do not
  // reach the next.
  void SetUp() override { WindowTestSupport::DrainMessages(); }
  void TearDown() override { WindowTestSupport::DrainMessages(); }
};

}  // namespace

// Frame 1 takes a snapshot, frames 100 and 260 read the pixel, frame 150 loses the device, frame
// 200 snapshots after the reset, and frame 300 closes.
TEST_F(MyD3DApplicationRunTest, RunsOnTheSampleSurvivesDeviceLossAndFinishesInOrder) {
  SampleFolder Folder;
  TestSupport::ReportLog Log;
  std::vector<DWORD> Pixels;
  // Zero-initialised, so a frame that is never reached shows as a mismatch.
  XS_Globals AtStart{}, AfterReset{};
  D3DXMATRIX matScaling, matRotation;
  {
    // The inner scope destroys the application before the globals are checked.
    ScriptedApplication Application;
    Application.OnFrame = [&](int nFrame) {
      if (nFrame == 1) {
        AtStart = Globals();
        matScaling = g_pVar->g_matScaling;
        matRotation = g_pVar->g_matRotation;
      }
      // Frame n reads what frame n - 1 drew.
      if (nFrame == 100 || nFrame == 260) Pixels.push_back(Application.Pixel());
      if (nFrame == 150) D3D9TestHooks::SimulateDeviceLoss(Application.Device());
      if (nFrame == 200) AfterReset = Globals();
      if (nFrame == 300) Application.Close();
    };
    ASSERT_EQ(Application.Create(nullptr), S_OK);
    EXPECT_EQ(Application.Run(), 0);

    // Exactly 300 means the posted close stops the loop before another FrameMove.
    EXPECT_EQ(Application.nFrames, 300);
    EXPECT_EQ(Application.nRestores, 2) << "restored after creation and after the reset";
    EXPECT_EQ(Application.Finished, (std::vector<std::string>{"XFile", "Animation", "D3DFont", "Effect", "Texture",
                                                              "2DTexture", "Sound", "MultiPack", "PackFile"}));
  }
  // The engine alone has no effect manager; every other global is made.
  for (int i = 0; i < 14; ++i) EXPECT_EQ(AtStart.p[i] == nullptr, i == 8) << i;
  // The same pointers after the reset show that no manager was made again.
  EXPECT_EQ(AfterReset, AtStart) << "a reset recreates no manager";
  EXPECT_EQ(Pixels, (std::vector<DWORD>{ScriptedApplication::kClearColor, ScriptedApplication::kClearColor}))
      << "the frame is presented before and after the reset";
  D3DXMATRIX matExpected;
  // The scaling is a uniform 0.008, and the rotation is a half turn about Y.
  EXPECT_EQ(matScaling, *D3DXMatrixScaling(&matExpected, 0.008f, 0.008f, 0.008f));
  EXPECT_EQ(matRotation, *D3DXMatrixRotationY(&matExpected, D3DX_PI));
  // Destroying the application must clear all 14 globals.
  for (void* pGlobal : Globals().p) EXPECT_EQ(pGlobal, nullptr);
  // The next application in this process must not start from the released device or the closed window.
  EXPECT_EQ(g_pVar->g_pD3DDevice, nullptr);
  EXPECT_EQ(g_pVar->g_hWnd, nullptr);
  EXPECT_EQ(g_pVar->g_szGamePath, nullptr);
  // An empty report log means nothing was reported during the whole run.
  EXPECT_EQ(Log.Text(), "");
}

// The engine's one system font serves all three sizes: set up once, finished once (the
// sanitizer build sees a second delete).
TEST_F(MyD3DApplicationRunTest, TheEngineFontIsSharedByTheThreeSizesAndFinishedOnce) {
  // Frame 5 records the three font globals and then closes.
  SampleFolder Folder;
  TestSupport::ReportLog Log;
  std::vector<XI_D3DFont*> Fonts;
  bool bSystemFont = false;
  {
    ScriptedApplication Application;
    Application.OnFrame = [&](int nFrame) {
      if (nFrame != 5) return;
      Fonts = {g_pD3DFontSmall, g_pD3DFontMedium, g_pD3DFontLarge};
      // Checks that the small font is the engine's own XC_D3DFont.
      bSystemFont = dynamic_cast<XC_D3DFont*>(g_pD3DFontSmall) != nullptr;
      Application.Close();
    };
    ASSERT_EQ(Application.Create(nullptr), S_OK);
    EXPECT_EQ(Application.Run(), 0);
    // The font is finished exactly once, even though three globals point at it.
    EXPECT_EQ(std::count(Application.Finished.begin(), Application.Finished.end(), "D3DFont"), 1);
  }
  ASSERT_EQ(Fonts.size(), 3u);
  EXPECT_TRUE(bSystemFont);
  // All three sizes share one object.
  EXPECT_EQ(Fonts[1], Fonts[0]);
  EXPECT_EQ(Fonts[2], Fonts[0]);
  // After destruction all three globals are null.
  for (XI_D3DFont* pFont : {g_pD3DFontSmall, g_pD3DFontMedium, g_pD3DFontLarge}) EXPECT_EQ(pFont, nullptr);
  EXPECT_EQ(Log.Text(), "");
}

// What the managers show in place of what they cannot load is part of the sample, and loads after
// a device reset as before it.
TEST_F(MyD3DApplicationRunTest, TheSamplePlaceholdersLoadBeforeAndAfterADeviceReset) {
  SampleFolder Folder;
  TestSupport::ReportLog Log;
  // Whether each placeholder was found with its texture present.
  struct XS_Loaded {
    bool bAnimation, bPicture, bTexture;
  };
  std::vector<XS_Loaded> Loaded;
  {
    ScriptedApplication Application;
    Application.OnFrame = [&](int nFrame) {
      // Frame 2 comes before the loss at frame 10, and frame 20 comes after the reset.
      if (nFrame == 2 || nFrame == 20) {
        XS_Loaded Now = {};
        // "error.ant" must have one page holding one picture whose texture exists. Each object
        // obtained is released in the same frame.
        if (XC_AnimationObject* pAniObj = g_pAnimationManager->GetAnimationObject("error.ant")) {
          Now.bAnimation = pAniObj->GetPageCount() == 1 && pAniObj->GetPage(0)->GetPicCount() == 1;
          Now.bPicture = Now.bAnimation && SUCCEEDED(pAniObj->GetPage(0)->GetPic(0)->CheckTextureExist());
          pAniObj->Release();
        }
        // The placeholder texture counts only if it holds a device texture.
        if (XC_Texture* pTexture = g_pTextureManager->GetTexture("error.bmp")) {
          Now.bTexture = pTexture->GetTexture() != nullptr;
          pTexture->Release();
        }
        Loaded.push_back(Now);
      }
      // The device loss comes between the two checks.
      if (nFrame == 10) D3D9TestHooks::SimulateDeviceLoss(Application.Device());
      if (nFrame == 20) Application.Close();
    };
    ASSERT_EQ(Application.Create(nullptr), S_OK);
    EXPECT_EQ(Application.Run(), 0);
    // One restore after creation and one after the reset.
    EXPECT_EQ(Application.nRestores, 2);
  }
  // Both checks must have run.
  ASSERT_EQ(Loaded.size(), 2u);
  for (const XS_Loaded& Now : Loaded) {
    EXPECT_TRUE(Now.bAnimation);
    EXPECT_TRUE(Now.bPicture);
    EXPECT_TRUE(Now.bTexture);
  }
  EXPECT_EQ(Log.Text(), "");
}
