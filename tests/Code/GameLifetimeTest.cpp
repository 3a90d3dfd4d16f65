// The game object as a whole program: a device loss in the middle of a run, a broken Game.ini and
// Game.ini's sections left to their defaults.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "Code/Data/XC_DataManager.h"
#include "Code/XC_Game.h"
#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/Common/FileWrapper.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Effect/XC_EffectManager.h"
#include "GameProgram/LightMan/XC_LightMan.h"
#include "GameProgram/Resource/PackFile/XI_PackFileManager.h"
#include "GameProgram/Resource/XC_2DTextureManager.h"
#include "GameProgram/Resource/XC_AnimationManager.h"
#include "GameProgram/Resource/XC_TextureManager.h"
#include "GameProgram/Resource/XC_XFileManager.h"
#include "GameProgram/Resource/XI_MusicManager.h"
#include "tests/Code/GameFixture.h"

using namespace GameFixture;

namespace {

// The globals the game makes at set-up, to see a reset makes none of them again and closing frees them.
struct XS_Globals {
  void* p[17];
  bool operator==(const XS_Globals&) const = default;
};
XS_Globals Globals() {
  return {{g_pWorldCameraMan, g_pScreenCameraMan, g_pWorldLightMan, g_pScreenLightMan, g_pPackFileManager,
           g_pMusicManager, g_pTextureManager, g_p2DTextureManager, g_pEffectManager, g_pD3DFontSmall,
           g_pD3DFontMedium, g_pD3DFontLarge, g_pAnimationManager, g_pXFileManager, g_pGameDataFileWrapper,
           g_pStaticDataFileWrapper, g_pDataManager}};
}

// The game counting its restores.
class RestoringGame : public ScriptedGame {
public:
  int nRestores = 0;
  HRESULT RestoreDeviceObjects() override {
    ++nRestores;
    return ScriptedGame::RestoreDeviceObjects();
  }
};

// Game.ini with one section's text put in place of another's (an empty replacement removes it).
std::string ReplaceSection(std::string strIni, const char* szSection, const char* szNextSection,
                           const std::string& strReplacement) {
  const size_t nStart = strIni.find(szSection);
  return strIni.replace(nStart, strIni.find(szNextSection) - nStart, strReplacement);
}

}  // namespace

TEST_F(GameTest, ADeviceLossInTheMiddleOfARunIsSurvivedAndClosingFreesEverything) {
  GameFolder Folder;
  // The lasting screens lay out their texts again after the reset: a missing glyph would be
  // reported anew.
  Folder.WriteFontsOf({"GameData/GameText.txt"}, "繁體中文字");
  std::vector<DWORD> Pixels;
  XS_Globals AtStart{}, AfterReset{};
  std::string strLogBeforeLoss;
  {
    RestoringGame Game;
    Game.OnFrame = [&](int nFrame) {
      if (nFrame == 1) AtStart = Globals();
      // Frame n reads what frame n - 1 drew.
      if (nFrame == 100 || nFrame == 260) Pixels.push_back(SquarePixel(Game.Device()));
      if (nFrame == 150) {
        strLogBeforeLoss = Folder.ErrorLog();
        D3D9TestHooks::SimulateDeviceLoss(Game.Device());
      }
      if (nFrame == 200) AfterReset = Globals();
      if (nFrame == 300) Game.Close();
    };
    ASSERT_EQ(Game.Create(nullptr), S_OK);
    EXPECT_EQ(Game.Run(), 0);
    EXPECT_EQ(Game.nFrames, 300);
    EXPECT_EQ(Game.nRestores, 2) << "restored after creation and after the reset";
    EXPECT_EQ(Game.Asked, std::vector<LONG>{GP_Logo}) << "the reset starts no procedure again";
  }
  for (void* pGlobal : AtStart.p) EXPECT_NE(pGlobal, nullptr);
  EXPECT_EQ(AfterReset, AtStart) << "a reset recreates no manager";
  EXPECT_EQ(Pixels, (std::vector<DWORD>{ColourOf(GP_Logo), ColourOf(GP_Logo)}));
  for (void* pGlobal : Globals().p) EXPECT_EQ(pGlobal, nullptr);
  const std::string strLog = Folder.ErrorLog();
  EXPECT_EQ(strLog, strLogBeforeLoss) << "the reset and the close report nothing";
  EXPECT_EQ(strLog.find("No Release"), std::string::npos) << strLog;
}

// Each broken Game.ini is reported; the game either runs on or ends cleanly, never crashes.
TEST_F(GameTest, ABrokenGameIniIsReportedAndTheGameRunsOnOrEndsCleanly) {
  struct XS_Case {
    const char* szName;
    std::function<std::string(const std::string&)> Change;  // null: no Game.ini at all
    bool bRuns;
    std::vector<const char*> Reports;
  };
  const XS_Case Cases[] = {
      {"no Game.ini", nullptr, false, {"\"Game.ini\" is not in the game folder"}},
      {"not a text tree", [](const std::string&) { return std::string("[[[\r\n}}{\r\nszPath\r\n"); }, false,
       {"\"Game.ini\" has no [Sys] section"}},
      {"no sound section",
       [](const std::string& strIni) { return ReplaceSection(strIni, "[SoundManager]", "[TextureManager]", ""); }, true,
       {"( pTNode ) failed"}},
      {"an animation folder that is not there",
       [](const std::string& strIni) {
         return ReplaceSection(strIni, "[AnimationManager]", "[XFileManager]",
                               "[AnimationManager]\r\n{\r\n\tszPath = Missing\r\n}\r\n\r\n");
       },
       true, {"NowLoading.ant"}},
      {"no font files",
       [](const std::string& strIni) {
         return ReplaceSection(strIni, "[D3DFont]", "[AnimationManager]", "[D3DFont]\r\n{\r\n}\r\n\r\n");
       },
       false, {"InitD3DFont Error , szSmallFontFile"}},
  };
  for (const XS_Case& Case : Cases) {
    SCOPED_TRACE(Case.szName);
    // What the window of the case before left in the queue; each case is a program run of its
    // own, reporting from the same places as the one before.
    WindowTestSupport::DrainMessages();
    g_pErrorReport->ClearShownMessages();
    GameFolder Folder;
    if (Case.Change) {
      TestSupport::WriteFile(Folder / "Game.ini", Case.Change(TestSupport::ReadFile(Folder / "Game.ini")));
    } else {
      unlink((Folder / "Game.ini").c_str());
    }
    {
      ScriptedGame Game;
      Game.OnFrame = [&](int nFrame) {
        if (nFrame == 5) Game.Close();
      };
      const HRESULT hr = Game.Create(nullptr);
      EXPECT_EQ(SUCCEEDED(hr), Case.bRuns);
      if (SUCCEEDED(hr)) {
        EXPECT_EQ(Game.Run(), 0);
      }
      EXPECT_EQ(Game.nFrames, Case.bRuns ? 5 : 0);
    }
    for (void* pGlobal : Globals().p) EXPECT_EQ(pGlobal, nullptr);
    const std::string strLog = Folder.ErrorLog();
    for (const char* szReport : Case.Reports) EXPECT_NE(strLog.find(szReport), std::string::npos) << szReport << "\n" << strLog;
    EXPECT_EQ(strLog.find("No Release"), std::string::npos) << strLog;
  }
}

TEST_F(GameTest, ASectionWithOnlyItsPathTakesTheDefaultSizesAnd16BitBuffers) {
  GameFolder Folder;
  TestSupport::WriteFile(Folder / "Game.ini",
                         ReplaceSection(TestSupport::ReadFile(Folder / "Game.ini"), "[2DTextureManager]",
                                        "[EffectManager]", "[2DTextureManager]\r\n{\r\n\tszPath = AniTexture\r\n}\r\n\r\n"));
  DWORD dwTextureWidth = 0, dwSlotWidth = 0;
  D3DFORMAT Format = D3DFMT_UNKNOWN;
  {
    ScriptedGame Game;
    Game.OnFrame = [&](int nFrame) {
      if (nFrame != 5) return;
      dwTextureWidth = g_p2DTextureManager->GetPacker().GetTextureWidth();
      dwSlotWidth = g_p2DTextureManager->GetPacker().GetSlotWidth();
      D3DSURFACE_DESC Desc = {};
      if (XS_2DTextureBuffer* pBuffer = g_p2DTextureManager->GetTextureBuffer(0)) pBuffer->pTexture->GetLevelDesc(0, &Desc);
      Format = Desc.Format;
      Game.Close();
    };
    ASSERT_EQ(Game.Create(nullptr), S_OK);
    EXPECT_EQ(Game.Run(), 0);
  }
  EXPECT_EQ(dwTextureWidth, 256u);
  EXPECT_EQ(dwSlotWidth, 16u);
  EXPECT_EQ(Format, D3DFMT_A1R5G5B5) << "the loading picture and the cursor are packed in 16 bits";
}
