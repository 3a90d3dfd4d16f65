/*
 * Runs the demo application end to end on a temporary game folder that holds the sample content.
 * ScriptedDemo drives it with a per-frame callback that counts frames, reads the back buffer at
 * chosen frames, simulates a device loss and posts WM_CLOSE so that Run returns. The tests check
 * that the global managers are made at set-up, survive a reset unchanged and are freed after the
 * demo is destroyed. They also check the clean-up order, the drawn picture before and after a
 * reset, and that resources and heap use do not grow over a long run. Finally they check the
 * reports for broken Game.ini files and a few base-application calls on their own.
 */
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <unistd.h>
#include <string>
#include <vector>

#include "Code/Demo/XC_DemoApplication.h"
#include "Code/Demo/XC_DemoModule.h"
#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_TextTree.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/Resource/PackFile/XI_PackFile.h"
#include "GameProgram/Effect/XC_EffectManager.h"
#include "GameProgram/LightMan/XC_LightMan.h"
#include "GameProgram/Painter/XC_Painter.h"
#include "GameProgram/Resource/PackFile/XI_PackFileManager.h"
#include "GameProgram/Resource/Font/XC_D3DFont.h"
#include "GameProgram/Resource/XC_2DTextureManager.h"
#include "GameProgram/Resource/XC_AnimationManager.h"
#include "GameProgram/Resource/XC_AnimationPic.h"
#include "GameProgram/Resource/XC_Texture.h"
#include "GameProgram/Resource/XC_TextureManager.h"
#include "GameProgram/Resource/XC_XFileManager.h"
#include "GameProgram/Resource/XI_MusicManager.h"
#include "Platform/Direct3D9/D3D9TestHooks.h"
#include "ProgramCode/DirectX/D3d/JC_D3DFontFileWriter.h"
#include "tests/WindowTestSupport.h"
#include "tests/TestSupport.h"

namespace {

// Relative paths in the game folder. Each file is copied from the repository's sample folder to
// the same place in the temporary folder.
const char* const kSampleFiles[] = {
    "Game.ini",         "Ani/star.ant",  "AniTexture/star0.bmp", "AniTexture/star1.bmp", "AniTexture/star2.bmp",
    "AniTexture/star3.bmp", "Wave/ding.wav", "Wave/error.WAV",   "Music/theme.wav",      "Effect/scroll.txt",
    "XFile/Sway.x",     "XFile/skin.bmp", "GameData/DemoScene.ini", "Ani/error.ant", "AniTexture/error.bmp",
    "Texture/error.bmp",
};

// The demonstration's line, as the program holds it.
const char kDemoLine[] = "戰術引擎 Tactics";

// A game folder with the sample content and a bitmap font of the demonstration's characters.
class SampleFolder {
public:
  SampleFolder() {
    for (const char* szName : kSampleFiles) {
      // Cutting at the last slash gives the file's directory, which is made before the file is
      // written. For Game.ini that directory is the folder itself.
      const std::string strTarget = m_Folder / szName;
      Com_CreatePath(strTarget.substr(0, strTarget.rfind('/') + 1).c_str());
      TestSupport::WriteFile(strTarget, TestSupport::ReadFile(TestSupport::FixturePath("../../sample/") + szName));
    }
    Com_CreatePath((m_Folder / "Font/").c_str());
    // Three bitmap fonts named Font/12_12.fon, Font/14_14.fon and Font/20_20.fon, holding only the
    // characters of kDemoLine.
    for (const int nSize : {12, 14, 20}) {
      const std::string strFont = m_Folder / Com_FormatString("Font/%d_%d.fon", nSize, nSize);
      JC_D3DFontFileWriter::Write(strFont.c_str(), "Arial", nSize, JC_D3DFontFileWriter::CodesOfText(kDemoLine));
    }
    // The old GAME_FOLDER is saved so that the destructor can put it back once the folder is gone.
    m_strOldFolder = getenv("GAME_FOLDER") ? getenv("GAME_FOLDER") : "";
    setenv("GAME_FOLDER", m_Folder.Path().c_str(), 1);
  }
  ~SampleFolder() {
    // If no old value was saved, the variable is unset. Otherwise the old value is put back.
    if (m_strOldFolder.empty()) unsetenv("GAME_FOLDER");
    else setenv("GAME_FOLDER", m_strOldFolder.c_str(), 1);
  }
  std::string operator/(const std::string& strName) const { return m_Folder / strName; }
  // The program's error reports land in Debug/ErrorMessage.txt inside the folder. Runs that should
  // be clean expect it to read back empty.
  std::string ErrorLog() const { return TestSupport::ReadFile(m_Folder / "Debug/ErrorMessage.txt"); }

private:
  TestSupport::TempFolder m_Folder;
  std::string m_strOldFolder;
};

// The demonstration with its frames scripted and its clean-up steps logged.
class ScriptedDemo : public XC_DemoApplication {
public:
  // Called after each base FrameMove with the 1-based number of that frame.
  std::function<void(int nFrame)> OnFrame;
  std::vector<std::string> Finished;
  int nFrames = 0;
  // Counts RestoreDeviceObjects calls, both the one after creation and any after a device reset.
  int nRestores = 0;
  // The engine's one system font in place of the game's bitmap fonts.
  bool bEngineFont = false;

  HRESULT InitD3DFont(XC_TextNode* pTNode) override {
    // Init and Fini must use the same font path, so FiniD3DFont below checks the same flag.
    return bEngineFont ? XC_MyD3DApplication::InitD3DFont(pTNode) : XC_DemoApplication::InitD3DFont(pTNode);
  }
  HRESULT FrameMove() override {
    const HRESULT hr = XC_DemoApplication::FrameMove();
    // The counter goes up after the base step, so a callback for frame n runs once frame n has
    // been moved.
    ++nFrames;
    if (OnFrame) OnFrame(nFrames);
    return hr;
  }
  HRESULT RestoreDeviceObjects() override {
    ++nRestores;
    return XC_DemoApplication::RestoreDeviceObjects();
  }
  // Each clean-up step records its name before calling the base step, so Finished gives the order
  // in which the steps begin.
  HRESULT FiniXFileManager() override { return Logged("XFile", [this] { return XC_DemoApplication::FiniXFileManager(); }); }
  HRESULT FiniAnimationManager() override { return Logged("Animation", [this] { return XC_DemoApplication::FiniAnimationManager(); }); }
  HRESULT FiniD3DFont() override {
    return Logged("D3DFont", [this] {
      return bEngineFont ? XC_MyD3DApplication::FiniD3DFont() : XC_DemoApplication::FiniD3DFont();
    });
  }
  HRESULT FiniEffectManager() override { return Logged("Effect", [this] { return XC_DemoApplication::FiniEffectManager(); }); }
  HRESULT FiniTextureManager() override { return Logged("Texture", [this] { return XC_DemoApplication::FiniTextureManager(); }); }
  HRESULT Fini2DTextureManager() override { return Logged("2DTexture", [this] { return XC_DemoApplication::Fini2DTextureManager(); }); }
  HRESULT FiniSoundManager() override { return Logged("Sound", [this] { return XC_DemoApplication::FiniSoundManager(); }); }
  HRESULT ReleaseMultiPackFile() override { return Logged("MultiPack", [this] { return XC_DemoApplication::ReleaseMultiPackFile(); }); }
  HRESULT FiniPackFile() override { return Logged("PackFile", [this] { return XC_DemoApplication::FiniPackFile(); }); }

  // PostMessageA only queues WM_CLOSE. The current frame completes, and Run ends when its message
  // loop handles the close.
  void Close() { PostMessageA(m_hWnd, WM_CLOSE, 0, 0); }

private:
  HRESULT Logged(const char* szName, const std::function<HRESULT()>& Fini) {
    Finished.push_back(szName);
    return Fini();
  }
};

// The globals the application makes at device set-up, to see they are made once and freed.
struct XS_Globals {
  // The fourteen global managers, in the fixed order Globals fills them, so whole sets can be
  // compared with ==.
  void* p[14];
  bool operator==(const XS_Globals&) const = default;
};
XS_Globals Globals() {
  return {{g_pWorldCameraMan, g_pScreenCameraMan, g_pWorldLightMan, g_pScreenLightMan, g_pPackFileManager,
           g_pMusicManager, g_pTextureManager, g_p2DTextureManager, g_pEffectManager, g_pD3DFontSmall,
           g_pD3DFontMedium, g_pD3DFontLarge, g_pAnimationManager, g_pXFileManager}};
}

bool IsBackground(DWORD dwPixel) {
  // The colour is read as packed ARGB. The tolerance window is centred on 24, 40 and 72, the
  // channels of the fog colour 0xFF182848 that the first test expects.
  const int r = (dwPixel >> 16) & 0xFF, g = (dwPixel >> 8) & 0xFF, b = dwPixel & 0xFF;
  return std::abs(r - 24) < 8 && std::abs(g - 40) < 8 && std::abs(b - 72) < 8;
}

// The whole 800 x 600 back buffer, read once.
class FramePixels {
public:
  explicit FramePixels(IDirect3DDevice9* pDevice) : m_Pixels(800 * 600) {
    // One read per frame sample. At then indexes the pixels row by row, 800 to a row.
    D3D9TestHooks::ReadBackBuffer(pDevice, RECT{0, 0, 800, 600}, m_Pixels.data());
  }
  DWORD At(int x, int y) const { return m_Pixels[static_cast<size_t>(y) * 800 + static_cast<size_t>(x)]; }
  // Pixels of a screen rectangle that are not the clear colour.
  int Drawn(int nLeft, int nTop, int nRight, int nBottom) const {
    // The rectangle is half-open: right and bottom are excluded.
    int nCount = 0;
    for (int y = nTop; y < nBottom; ++y)
      for (int x = nLeft; x < nRight; ++x) nCount += IsBackground(At(x, y)) ? 0 : 1;
    return nCount;
  }

private:
  std::vector<DWORD> m_Pixels;
};

// The star's colour at its centre, the text's pixels along its line, the mesh's colour at its
// middle and an empty corner.
struct XS_Frame {
  DWORD dwStarCentre;
  int nTextPixels;
  DWORD dwMeshCentre;
  int nEmptyPixels;
};
XS_Frame ReadFrame(IDirect3DDevice9* pDevice) {
  const FramePixels Pixels(pDevice);
  const int nTextX = static_cast<int>(XD_DemoTextX), nTextY = static_cast<int>(XD_DemoTextY);
  // The text band is 200 by 20 pixels and ends at the text's Y. The corner from (560,450) to
  // (780,590) must stay background.
  return {Pixels.At(static_cast<int>(XD_DemoFlipBookX), static_cast<int>(XD_DemoFlipBookY)),
          Pixels.Drawn(nTextX, nTextY - 20, nTextX + 200, nTextY),
          Pixels.At(static_cast<int>(XD_DemoMeshX), static_cast<int>(XD_DemoMeshY)), Pixels.Drawn(560, 450, 780, 590)};
}

class DemoApplicationTest : public testing::Test {
protected:
  // Draining before and after keeps a message left by one test's window from reaching the next.
  void SetUp() override { WindowTestSupport::DrainMessages(); }
  void TearDown() override { WindowTestSupport::DrainMessages(); }
};

TEST_F(DemoApplicationTest, RunsOnTheSampleDrawsSurvivesDeviceLossAndFinishesInOrder) {
  SampleFolder Folder;
  std::vector<XS_Frame> Frames;
  XS_Globals AtStart{}, AfterReset{};
  DWORD dwFogColor = 0;
  D3DXMATRIX matScaling, matRotation;
  {
    ScriptedDemo Demo;
    Demo.OnFrame = [&](int nFrame) {
      IDirect3DDevice9* pDevice = Demo.GetDevice();
      // Frame 1 takes the globals made at set-up, plus the fog colour and the two matrices loaded
      // from the scene.
      if (nFrame == 1) AtStart = Globals();
      if (nFrame == 1) {
        dwFogColor = g_pWorldLightMan->GetFogColor();
        matScaling = g_pVar->g_matScaling;
        matRotation = g_pVar->g_matRotation;
      }
      // Frames 100 and 260 fall before and after the loss at 150. Frame 200 comes after the device
      // has been reset.
      if (nFrame == 100 || nFrame == 260) Frames.push_back(ReadFrame(pDevice));
      if (nFrame == 150) D3D9TestHooks::SimulateDeviceLoss(pDevice);
      if (nFrame == 200) AfterReset = Globals();
      if (nFrame == 300) Demo.Close();
    };
    ASSERT_EQ(Demo.Create(nullptr), S_OK);
    EXPECT_EQ(Demo.Run(), 0);

    // Close at frame 300 ends Run before another frame, so exactly 300 frames ran.
    EXPECT_EQ(Demo.nFrames, 300);
    EXPECT_EQ(Demo.nRestores, 2) << "restored after creation and after the reset";
    EXPECT_EQ(Demo.Finished, (std::vector<std::string>{"XFile", "Animation", "D3DFont", "Effect", "Texture",
                                                       "2DTexture", "Sound", "MultiPack", "PackFile"}));
  }
  // These checks run after Demo is destroyed at the closing brace. Every global was set at frame
  // 1, and every global is null now.
  for (void* pGlobal : AtStart.p) EXPECT_NE(pGlobal, nullptr);
  EXPECT_EQ(AfterReset, AtStart) << "a reset recreates no manager";
  EXPECT_EQ(dwFogColor, 0xFF182848u) << "the world lights come from the scene file";
  D3DXMATRIX matExpected;
  // D3DXMatrixScaling and D3DXMatrixRotationY fill matExpected and return a pointer to it, so the
  // expected matrix can be compared in one expression.
  EXPECT_EQ(matScaling, *D3DXMatrixScaling(&matExpected, 0.008f, 0.008f, 0.008f));
  EXPECT_EQ(matRotation, *D3DXMatrixRotationY(&matExpected, D3DX_PI));
  for (void* pGlobal : Globals().p) EXPECT_EQ(pGlobal, nullptr);

  ASSERT_EQ(Frames.size(), 2u);
  for (const XS_Frame& Frame : Frames) {
    EXPECT_FALSE(IsBackground(Frame.dwStarCentre)) << std::hex << Frame.dwStarCentre;
    EXPECT_FALSE(IsBackground(Frame.dwMeshCentre)) << std::hex << Frame.dwMeshCentre;
    EXPECT_GT(Frame.nTextPixels, 40);
    EXPECT_EQ(Frame.nEmptyPixels, 0);
  }
  // Equal pixel counts before and after the loss show that the fonts were restored to draw the
  // same text.
  EXPECT_EQ(Frames[0].nTextPixels, Frames[1].nTextPixels) << "the text is drawn alike after the reset";
  EXPECT_EQ(Folder.ErrorLog(), "");
}

// What a frame leaves behind: the painters' counters after drawing, the managers' resources and
// the bytes the program holds on the heap.
struct XS_Footprint {
  // How many objects the painter queued for the frame. It must not keep rising from frame to
  // frame.
  int32_t nRenderIndex;
  int32_t nFrameTotal;
  DWORD dwTextures;
  DWORD dwAnimations;
  DWORD dwXFiles;
  DWORD dw2DTextureBuffers;
  size_t nHeapBytes;
};
#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own count: its allocator keeps freed blocks aside, out of malloc's statistics.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif
// Bytes allocated and not yet freed, read at two frames and compared to see whether the heap
// grows.
size_t HeapBytesInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 Info = mallinfo2();
  // uordblks is the space in use in malloc's arenas, and hblkhd is the space in blocks mapped on
  // their own. Their sum is the total in use.
  return Info.uordblks + Info.hblkhd;
#endif
}
XS_Footprint Footprint() {
  // Needs the managers to exist, so it is called only from a frame callback.
  return {XC_Painter::GetRenderIndex(),        XC_Painter::GetFrameRenderObjCount_Total(),
          g_pTextureManager->GetResourceCount(), g_pAnimationManager->GetResourceCount(),
          g_pXFileManager->GetResourceCount(),  g_p2DTextureManager->GetTextureBufferCount(),
          HeapBytesInUse()};
}

// Thousands of frames draw the same picture: nothing the frame makes or counts piles up.
TEST_F(DemoApplicationTest, ALongRunDrawsTheSamePictureAndAccumulatesNothing) {
  SampleFolder Folder;
  // Samples are taken at frames 100 and 3990, 3890 frames apart.
  constexpr int kFrames = 4000;
  std::vector<XS_Frame> Frames;
  std::vector<XS_Footprint> Footprints;
  {
    ScriptedDemo Demo;
    Demo.OnFrame = [&](int nFrame) {
      // Frame n reads what frame n - 1 drew and counted.
      if (nFrame == 100 || nFrame == kFrames - 10) {
        Frames.push_back(ReadFrame(Demo.GetDevice()));
        Footprints.push_back(Footprint());
      }
      if (nFrame == kFrames) Demo.Close();
    };
    ASSERT_EQ(Demo.Create(nullptr), S_OK);
    EXPECT_EQ(Demo.Run(), 0);
    EXPECT_EQ(Demo.nFrames, kFrames);
  }
  ASSERT_EQ(Frames.size(), 2u);
  const XS_Frame& Late = Frames[1];
  EXPECT_FALSE(IsBackground(Late.dwStarCentre)) << std::hex << Late.dwStarCentre;
  EXPECT_FALSE(IsBackground(Late.dwMeshCentre)) << std::hex << Late.dwMeshCentre;
  EXPECT_EQ(Late.nTextPixels, Frames[0].nTextPixels);
  EXPECT_EQ(Late.nEmptyPixels, 0);

  const XS_Footprint& Early = Footprints[0];
  const XS_Footprint& Last = Footprints[1];
  EXPECT_GT(Early.nRenderIndex, 0);
  EXPECT_EQ(Last.nRenderIndex, Early.nRenderIndex) << "the draw index counts one frame's objects";
  EXPECT_EQ(Last.nFrameTotal, Early.nFrameTotal);
  EXPECT_EQ(Last.dwTextures, Early.dwTextures);
  EXPECT_EQ(Last.dwAnimations, Early.dwAnimations);
  EXPECT_EQ(Last.dwXFiles, Early.dwXFiles);
  EXPECT_EQ(Last.dw2DTextureBuffers, Early.dw2DTextureBuffers);
  // Allocator and driver noise stays well below the 2 KB a frame this allows.
  EXPECT_LT(static_cast<double>(Last.nHeapBytes) - static_cast<double>(Early.nHeapBytes), 8.0 * 1024 * 1024)
      << Early.nHeapBytes << " bytes then " << Last.nHeapBytes;
  EXPECT_EQ(Folder.ErrorLog(), "");
}

// Game.ini with one section's text put in place of another's (an empty replacement removes it).
std::string ReplaceSection(std::string strIni, const char* szSection, const char* szNextSection,
                           const std::string& strReplacement) {
  const size_t nStart = strIni.find(szSection);
  // The text from the section header up to, but not including, the next header is replaced. Both
  // headers must be in the file, with the next one after the first.
  return strIni.replace(nStart, strIni.find(szNextSection) - nStart, strReplacement);
}

// Each broken Game.ini is reported; the program either runs on or ends cleanly, never crashes.
TEST_F(DemoApplicationTest, ABrokenGameIniIsReportedAndTheProgramRunsOnOrEndsCleanly) {
  // One broken Game.ini: whether Create succeeds and the demo runs five frames, and a text its
  // error log must contain.
  struct XS_Case {
    const char* szName;
    std::function<std::string(const std::string&)> Change;  // null: no Game.ini at all
    bool bRuns;
    const char* szReport;
  };
  const XS_Case Cases[] = {
      {"no Game.ini", nullptr, false, "GetGlobalObjectIni( &TextTree )"},
      {"not a text tree", [](const std::string&) { return std::string("[[[\r\n}}{\r\nszPath\r\n"); }, false,
       "( pTNode ) failed"},
      {"no sound section",
       [](const std::string& strIni) { return ReplaceSection(strIni, "[SoundManager]", "[TextureManager]", ""); }, true,
       "( pTNode ) failed"},
      {"an animation folder that is not there",
       [](const std::string& strIni) {
         return ReplaceSection(strIni, "[AnimationManager]", "[XFileManager]",
                               "[AnimationManager]\r\n{\r\n\tszPath = Missing\r\n}\r\n\r\n");
       },
       true, "star.ant"},
      {"no font files",
       [](const std::string& strIni) {
         return ReplaceSection(strIni, "[D3DFont]", "[AnimationManager]", "[D3DFont]\r\n{\r\n}\r\n\r\n");
       },
       false, "InitD3DFont Error , szSmallFontFile"},
  };
  // The cases report from the same places: each must see its own reports.
  const BOOL bShowOnce = g_pErrorReport->GetShowOnce();
  // With show-once off, a place already reported in an earlier case is logged again. The old
  // setting is put back after the loop.
  g_pErrorReport->SetShowOnce(FALSE);
  for (const XS_Case& Case : Cases) {
    SCOPED_TRACE(Case.szName);
    // What the window of the case before left in the queue.
    WindowTestSupport::DrainMessages();
    SampleFolder Folder;
    // Each case gets a fresh folder: Game.ini is either rewritten by the case or deleted.
    if (Case.Change) {
      TestSupport::WriteFile(Folder / "Game.ini", Case.Change(TestSupport::ReadFile(Folder / "Game.ini")));
    } else {
      unlink((Folder / "Game.ini").c_str());
    }
    {
      ScriptedDemo Demo;
      Demo.OnFrame = [&](int nFrame) {
        if (nFrame == 5) Demo.Close();
      };
      const HRESULT hr = Demo.Create(nullptr);
      // A failed Create must run no frame, and it must still leave every global freed, as checked
      // after the block.
      EXPECT_EQ(SUCCEEDED(hr), Case.bRuns);
      if (SUCCEEDED(hr)) {
        EXPECT_EQ(Demo.Run(), 0);
      }
      EXPECT_EQ(Demo.nFrames, Case.bRuns ? 5 : 0);
    }
    for (void* pGlobal : Globals().p) EXPECT_EQ(pGlobal, nullptr);
    const std::string strLog = Folder.ErrorLog();
    EXPECT_NE(strLog.find(Case.szReport), std::string::npos) << strLog;
    // Whether the demo ran or failed, its log must hold none of the "No Release" reports.
    EXPECT_EQ(strLog.find("No Release"), std::string::npos) << strLog;
  }
  g_pErrorReport->SetShowOnce(bShowOnce);
}

// What the managers show in place of what they cannot load is part of the sample.
TEST_F(DemoApplicationTest, TheSamplePlaceholdersLoad) {
  SampleFolder Folder;
  bool bAnimation = false, bPicture = false, bTexture = false;
  {
    ScriptedDemo Demo;
    Demo.OnFrame = [&](int nFrame) {
      // Lookups are done at frame 2, once the managers are set up. The window is closed after that
      // one frame.
      if (nFrame != 2) return;
      if (XC_AnimationObject* pAniObj = g_pAnimationManager->GetAnimationObject("error.ant")) {
        bAnimation = pAniObj->GetPageCount() == 1 && pAniObj->GetPage(0)->GetPicCount() == 1;
        bPicture = bAnimation && SUCCEEDED(pAniObj->GetPage(0)->GetPic(0)->CheckTextureExist());
        // Each object got from a manager is released here, so its reference does not outlive the
        // demo.
        pAniObj->Release();
      }
      if (XC_Texture* pTexture = g_pTextureManager->GetTexture("error.bmp")) {
        bTexture = pTexture->GetTexture() != nullptr;
        pTexture->Release();
      }
      Demo.Close();
    };
    ASSERT_EQ(Demo.Create(nullptr), S_OK);
    EXPECT_EQ(Demo.Run(), 0);
  }
  EXPECT_TRUE(bAnimation);
  EXPECT_TRUE(bPicture);
  EXPECT_TRUE(bTexture);
  EXPECT_EQ(Folder.ErrorLog(), "");
}

TEST_F(DemoApplicationTest, ASectionWithOnlyItsPathTakesTheDefaultSizesAnd16BitBuffers) {
  SampleFolder Folder;
  TestSupport::WriteFile(Folder / "Game.ini",
                         ReplaceSection(TestSupport::ReadFile(Folder / "Game.ini"), "[2DTextureManager]",
                                        "[EffectManager]", "[2DTextureManager]\r\n{\r\n\tszPath = AniTexture\r\n}\r\n\r\n"));
  DWORD dwTextureWidth = 0, dwSlotWidth = 0;
  D3DFORMAT Format = D3DFMT_UNKNOWN;
  {
    ScriptedDemo Demo;
    Demo.OnFrame = [&](int nFrame) {
      if (nFrame != 5) return;
      dwTextureWidth = g_p2DTextureManager->GetPacker().GetTextureWidth();
      dwSlotWidth = g_p2DTextureManager->GetPacker().GetSlotWidth();
      D3DSURFACE_DESC Desc = {};
      // If no buffer exists, Desc stays zeroed and Format stays D3DFMT_UNKNOWN, so the format
      // check below fails.
      if (XS_2DTextureBuffer* pBuffer = g_p2DTextureManager->GetTextureBuffer(0)) pBuffer->pTexture->GetLevelDesc(0, &Desc);
      Format = Desc.Format;
      Demo.Close();
    };
    ASSERT_EQ(Demo.Create(nullptr), S_OK);
    EXPECT_EQ(Demo.Run(), 0);
  }
  EXPECT_EQ(dwTextureWidth, 256u);
  EXPECT_EQ(dwSlotWidth, 16u);
  EXPECT_EQ(Format, D3DFMT_A1R5G5B5) << "the star's picture is packed in 16 bits";
  EXPECT_EQ(Folder.ErrorLog(), "");
}

TEST_F(DemoApplicationTest, TheEngineFontIsSharedByTheThreeSizesAndFinishedOnce) {
  SampleFolder Folder;
  std::vector<XI_D3DFont*> Fonts;
  {
    ScriptedDemo Demo;
    Demo.bEngineFont = true;
    Demo.OnFrame = [&](int nFrame) {
      if (nFrame != 5) return;
      Fonts = {g_pD3DFontSmall, g_pD3DFontMedium, g_pD3DFontLarge};
      Demo.Close();
    };
    ASSERT_EQ(Demo.Create(nullptr), S_OK);
    EXPECT_EQ(Demo.Run(), 0);
  }
  ASSERT_EQ(Fonts.size(), 3u);
  EXPECT_NE(Fonts[0], nullptr);
  // All three globals point to the one engine font.
  EXPECT_EQ(Fonts[1], Fonts[0]);
  EXPECT_EQ(Fonts[2], Fonts[0]);
  // Read after the demo is destroyed: the shared font's global was cleared when it was finished.
  EXPECT_EQ(g_pD3DFontSmall, nullptr);
  EXPECT_EQ(Folder.ErrorLog(), "");
}

TEST_F(DemoApplicationTest, FontsAreLeftAloneUnlessAllThreeAreSet) {
  XC_D3DFont Font;
  // Only one of the three fonts is set, so FiniD3DFont must leave it in place and still return
  // S_OK.
  g_pD3DFontSmall = &Font;
  XC_MyD3DApplication Application;
  EXPECT_EQ(Application.FiniD3DFont(), S_OK);
  EXPECT_EQ(g_pD3DFontSmall, &Font);
  // Reset before Font goes out of scope, so no later code sees the global pointing at a destroyed
  // object.
  g_pD3DFontSmall = nullptr;
}

TEST_F(DemoApplicationTest, TwoPathsOfASectionAreSearchedInOrder) {
  TestSupport::TempFolder Folder;
  Com_CreatePath((Folder / "First/").c_str());
  Com_CreatePath((Folder / "Second/").c_str());
  TestSupport::WriteFile(Folder / "First/a.txt", "first");
  TestSupport::WriteFile(Folder / "Second/a.txt", "second");
  TestSupport::WriteFile(Folder / "Second/b.txt", "only second");
  XC_TextTree Tree;
  // Two szPath lines in one section: a.txt is in both folders and must be read from First, while
  // b.txt exists only in Second.
  const std::string strIni = "[Ani]\r\n{\r\n\tszPath = First\r\n\tszPath = Second\r\n}\r\n";
  ASSERT_EQ(Tree.LoadMem(strIni.data(), static_cast<DWORD>(strIni.size())), S_OK);
  XC_MyD3DApplication Application;
  ASSERT_EQ(Application.InitPackFile(Folder.Path().c_str()), S_OK);
  XI_PackFile* pPack = Application.GetNodePackFile(Tree.FindChildNode("[Ani]"));
  ASSERT_NE(pPack, nullptr);
  for (const auto& [szName, strExpected] : {std::pair{"a.txt", "first"}, std::pair{"b.txt", "only second"}}) {
    // The read data is owned by a unique_ptr, so it is deleted after each check.
    std::unique_ptr<XS_PackFileData> pData(pPack->ReadFile(szName));
    ASSERT_NE(pData, nullptr) << szName;
    EXPECT_EQ(std::string(reinterpret_cast<char*>(pData->pData), pData->dwSize), strExpected);
  }
  // Frees the pack file manager that InitPackFile created, which clears the global.
  Application.FiniGlobalObject();
  EXPECT_EQ(g_pPackFileManager, nullptr);
}

}  // namespace

namespace {

// Sets the frame's elapsed time as the frame would.
class SteppedApplication : public XC_MyD3DApplication {
public:
  // Sets the protected elapsed time directly, as a frame's timer would, without running a real
  // frame loop.
  void SetElapsedTime(float fElapsedTime) { m_fElapsedTime = fElapsedTime; }
};

TEST_F(DemoApplicationTest, AFrameAfterALongPauseStepsByTheCapOnly) {
  TestSupport::ReportLog Log;  // no cameras here: their absence is reported
  SteppedApplication Application;
  // A 2-second pause is cut to the 0.04-second cap, while a 0.016-second frame passes through
  // unchanged.
  for (const auto& [fElapsed, fStep] : {std::pair{2.0f, 0.04f}, std::pair{0.016f, 0.016f}}) {
    Application.SetElapsedTime(fElapsed);
    Application.FrameMove();
    EXPECT_FLOAT_EQ(g_pVar->g_fElapsedTime, fStep);
  }
}

}  // namespace
