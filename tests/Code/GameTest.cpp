#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataManager.h"
#include "Code/DialogueScript/XC_DialogueController.h"
#include "Code/GameComplete/XC_GameCompleteProcedure.h"
#include "Code/RecordModule/XC_RecordModule.h"
#include "Code/XC_GameFloorColor.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/Input/XC_Mouse.h"
#include "GameProgram/Painter/XC_Painter.h"
#include "GameProgram/RenderingObject/XC_Person.h"
#include "GameProgram/Resource/XC_AnimationManager.h"
#include "GameProgram/Resource/XC_TextureManager.h"
#include "Platform/DirectInput/DirectInput.h"
#include "Platform/DirectMusic/DirectMusicMixer.h"
#include "tests/ResidentMemory.h"
#include "tests/Code/GameFixture.h"
#include "tests/DirectShowTestSupport.h"

using namespace GameFixture;
namespace fs = std::filesystem;

namespace {

// The loading picture's two pages, left of their label.
bool IsBannerPixel(DWORD dwPixel) { return dwPixel == 0xFF1E3C96u || dwPixel == 0xFF1E8246u; }

}  // namespace

TEST_F(GameTest, SetUpLogsTheVersionsAndStartsTheLogoThenMessagesSwitchLoadAndClose) {
  GameFolder Folder;
  const std::string strSlot = Folder / "save\\01\\save";
  DWORD dwMapPixel = 0, dwLoadedPixel = 0;
  LONG nLoadedID = 0;
  std::vector<LONG> AskedAtStart;
  bool bSavedBeforeClose = true;
  {
    ScriptedGame Game;
    Game.OnFrame = [&](int nFrame) {
      if (nFrame == 1) {
        bSavedBeforeClose = fs::exists(Folder / "Save/GlobalFlag.wrap") || fs::exists(Folder / "Save/system.wrap");
        AskedAtStart = Game.Asked;
        Game.ChangeProcedure(GP_Map);
      }
      if (nFrame == 5) {
        dwMapPixel = SquarePixel(Game.Device());
        // A record that resumes in the battle procedure.
        ASSERT_EQ(g_pDataManager->NewGame(1), S_OK);
        g_pDataManager->SetCurProcedureID(GP_Battle);
        ASSERT_EQ(g_pDataManager->SaveRecord(strSlot.c_str(), 1), S_OK);
        g_pDataManager->SetCurProcedureID(GP_Map);
        Game.LoadRecord(strSlot.c_str());
      }
      if (nFrame == 10) {
        nLoadedID = Game.GetCurProcedureID();
        dwLoadedPixel = SquarePixel(Game.Device());
        WindowTestSupport::DirectInputKey(DIK_F1, true);
      }
      if (nFrame == 11) WindowTestSupport::DirectInputKey(DIK_F1, false);
      if (nFrame == 12) WindowTestSupport::DirectInputKey(DIK_F1, true);
      if (nFrame == 13) WindowTestSupport::DirectInputKey(DIK_F1, false);
      if (nFrame == 20) Game.Close();
    };
    ASSERT_EQ(Game.Create(nullptr), S_OK);
    EXPECT_EQ(Game.Run(), 0);
    EXPECT_EQ(Game.Asked, (std::vector<LONG>{GP_Logo, GP_Map, GP_Battle}));
    EXPECT_EQ(Game.LoadingPixels.size(), 3u) << "set-up, the change and the load each showed the loading picture once";
  }
  EXPECT_EQ(AskedAtStart, std::vector<LONG>{GP_Logo}) << "set-up ends by entering the logo procedure";
  EXPECT_EQ(dwMapPixel, ColourOf(GP_Map));
  EXPECT_EQ(nLoadedID, GP_Battle) << "the loaded record resumes its procedure";
  EXPECT_EQ(dwLoadedPixel, ColourOf(GP_Battle));
  EXPECT_EQ(Folder.ErrorLog().rfind("Version 0.00 \r\nEngine 2.11\r\n", 0), 0u) << Folder.ErrorLog();
  // The values missing from the key were written with the defaults; the window kept its value.
  EXPECT_EQ(Folder.RegistryValue("IsFullscreen"), 0u);
  EXPECT_EQ(Folder.RegistryValue("CreationWidth"), 800u);
  EXPECT_EQ(Folder.RegistryValue("CreationHeight"), 600u);
  EXPECT_EQ(Folder.RegistryValue("RefreshRate"), 70u);
  EXPECT_EQ(Folder.RegistryValue("Version"), 0u);

  // F1 twice within a second: two 24-bit bitmaps, neither replacing the other.
  const std::vector<std::string> Shots = FilesIn(Folder / "ScreenShot");
  ASSERT_EQ(Shots.size(), 2u);
  for (const std::string& strShot : Shots) {
    const std::string strBitmap = TestSupport::ReadFile(strShot);
    ASSERT_GT(strBitmap.size(), 54u);
    EXPECT_EQ(strBitmap.substr(0, 2), "BM");
    EXPECT_EQ(static_cast<int>(static_cast<unsigned char>(strBitmap[28])), 24) << strShot;
  }
  // Closing wrote the settings and the global flags.
  EXPECT_FALSE(bSavedBeforeClose);
  EXPECT_TRUE(fs::exists(Folder / "Save/system.wrap") || fs::exists(Folder / "Save/system/system.txt"));
  EXPECT_TRUE(fs::exists(Folder / "Save/GlobalFlag.wrap"));
}

TEST_F(GameTest, SetUpLoadsTheSampleShellContentAndPublishesTheInputAndTheCursor) {
  GameFolder Folder;
  DWORD dwCursorPixel = 0;
  D3DXVECTOR3 vCursor = {};
  POINT ptPointer = {};
  bool bPublished = false;
  {
    ScriptedGame Game;
    Game.OnFrame = [&](int nFrame) {
      if (nFrame == 1) {
        bPublished = g_pInputOfKeyboardObj == Game.GetInputOfKeyboardObj() &&
                     g_pMouseStateObj == Game.GetMouseStateObj() && g_pMouseObj != nullptr &&
                     g_pBackgroundMusicObj == Game.GetBackgroundMusicObj();
        Game.ChangeProcedure(GP_Map);
      }
      if (nFrame == 3) {
        g_pMouseObj->SetShow(TRUE);
        // The game runs in a window: the cursor goes where the pointer is.
        WindowTestSupport::Motion(250, 120);
      }
      if (nFrame == 6) {
        // Inside the arrow, just below its tip, which is on the pointer.
        dwCursorPixel = D3D9TestHooks::ReadBackBufferPixel(Game.Device(), 251, 126) | 0xFF000000u;
        vCursor = g_pMouseObj->GetSceneElementManager()->GetPosition();
        GetCursorPos(&ptPointer);
        ScreenToClient(g_pVar->g_hWnd, &ptPointer);
      }
      if (nFrame == 8) Game.Close();
    };
    ASSERT_EQ(Game.Create(nullptr), S_OK);
    EXPECT_EQ(Game.Run(), 0);
    // Set-up shows the loading picture once and each change of procedure once more.
    ASSERT_EQ(Game.LoadingPixels.size(), 2u);
    for (const DWORD dwPixel : Game.LoadingPixels)
      EXPECT_TRUE(IsBannerPixel(dwPixel)) << std::hex << dwPixel << " is a banner page";
  }
  EXPECT_TRUE(bPublished);
  EXPECT_EQ(g_pInputOfKeyboardObj, nullptr) << "the device's clean-up withdrew them";
  EXPECT_EQ(g_pMouseObj, nullptr);
  EXPECT_EQ(g_pBackgroundMusicObj, nullptr);
  EXPECT_EQ(dwCursorPixel, 0xFFFFFFFFu) << std::hex << dwCursorPixel << ": the cursor follows the mouse";
  EXPECT_EQ(vCursor.x, -150.0f);
  EXPECT_EQ(vCursor.y, 180.0f);
  EXPECT_EQ(ptPointer.x, 250) << "nothing pulls the pointer back into the middle";
  EXPECT_EQ(ptPointer.y, 120);
  EXPECT_EQ(XC_Person::GetPersonPoseIndex("Walk"), 1u);
  EXPECT_EQ(g_pGameFloorColor->m_dwStartingPoint, 0x8000FF00u);
  EXPECT_EQ(g_pGameFloorColor->m_MoveScope, (std::vector<DWORD>{0x600000FF, 0x400000FF, 0x6000FFFF}));
  EXPECT_EQ(Folder.ErrorLog().find("XC_Game"), std::string::npos) << "the sample has all the set-up asks for\n"
                                                                   << Folder.ErrorLog();
}

TEST_F(GameTest, ThePlayTimeTakesTheRawTimeThroughAFasterGameAStallAndAPause) {
  GameFolder Folder;
  // Per checked frame: the raw time, the frame time, the procedure's time and the play time added.
  struct XS_Times {
    float fRaw, fFrame, fProcedure;
    double dPlayed;
  };
  std::map<int, XS_Times> Times;
  double dPlaytimeBefore = 0.0;
  ScriptedGame Game;
  Game.OnFrame = [&](int nFrame) {
    if (nFrame == 3 || nFrame == 6 || nFrame == 8) dPlaytimeBefore = g_pDataMain->Playtime;
    if (nFrame == 4 || nFrame == 7 || nFrame == 9)
      Times[nFrame] = {Game.ElapsedTime(), g_pVar->g_fElapsedTime, FlatProcedure::s_fLastFrameTime,
                       g_pDataMain->Playtime - dPlaytimeBefore};
    if (nFrame == 3) Game.SetTimeScale(2.0f);
    // A stall of a tenth of a second.
    if (nFrame == 6) Sleep(100);
    if (nFrame == 8) Game.SetTimeScale(0.0f);
    if (nFrame == 10) Game.Close();
  };
  ASSERT_EQ(Game.Create(nullptr), S_OK);
  EXPECT_EQ(Game.Run(), 0);
  ASSERT_EQ(Times.size(), 3u);
  for (const auto& [nFrame, Time] : Times) {
    EXPECT_EQ(Time.fProcedure, Time.fFrame) << nFrame << ": the top procedure runs on the frame time";
    EXPECT_NEAR(Time.dPlayed, Time.fRaw, 1e-6) << nFrame << ": the play time takes the raw time";
  }
  EXPECT_GE(Times[7].fRaw, 0.1f);
  EXPECT_FLOAT_EQ(Times[7].fFrame, 0.08f) << "a stall advances the game by one capped step";
  EXPECT_EQ(Times[9].fFrame, 0.0f) << "a time scale of 0 stands the game still";
  EXPECT_GT(Times[9].dPlayed, 0.0);
}

// The game as it is without any pack-file manager.
class GameWithoutPacks : public ScriptedGame {
public:
  HRESULT InitPackFile(const char*) override { return S_OK; }
};

TEST_F(GameTest, SetUpWithoutAPackFileManagerReportsItAndGoesOn) {
  GameFolder Folder;
  GameWithoutPacks Game;
  Game.OnFrame = [&](int nFrame) {
    if (nFrame == 3) Game.Close();
  };
  ASSERT_EQ(Game.Create(nullptr), S_OK);
  EXPECT_EQ(Game.Run(), 0);
  EXPECT_EQ(Game.Asked, std::vector<LONG>{GP_Logo});
  EXPECT_NE(Folder.ErrorLog().find("pPackFile"), std::string::npos) << Folder.ErrorLog();
}

TEST_F(GameTest, MenuCommandsTwoAndThreeAreConsumedAndSixClosesTheGame) {
  GameFolder Folder;
  ScriptedGame Game;
  Game.OnFrame = [&](int nFrame) {
    if (nFrame == 2) {
      Game.Post(WM_COMMAND, 40002);
      Game.Post(WM_COMMAND, 40003);
    }
    if (nFrame == 5) Game.Post(WM_COMMAND, 40006);
    if (nFrame == 50) Game.Close();
  };
  ASSERT_EQ(Game.Create(nullptr), S_OK);
  EXPECT_EQ(Game.Run(), 0);
  EXPECT_EQ(Game.nFrames, 5);
}

// A load that leaves no procedure closes the game with the load's report: a slot with no record, a
// record whose procedure cannot be made (after the switch's own report), and records naming no
// procedure (0, 999), which the switch leaves without a word.
TEST_F(GameTest, ALoadThatLeavesNoProcedureClosesTheGameWithItsReport) {
  constexpr const char* kLoadReport = "Game LoadRecord ERROR";
  constexpr const char* kSwitchReport = "Game ChangeProcedure Error";
  struct XS_Case {
    const char* szCase;
    LONG nRecordID;  // the procedure of the record in the slot; -1: no record
    LONG nRefusedID;
  } const Cases[] = {
      {"no record in the slot", -1, -1},
      {"the record's procedure fails", GP_City, GP_City},
      {"the record names procedure 0", GP_None, -1},
      {"the record names procedure 999", GP_OutGame, -1},
  };
  for (const XS_Case& Case : Cases) {
    SCOPED_TRACE(Case.szCase);
    // Each case is a run of its own, which reports a message the last one did.
    g_pErrorReport->ClearShownMessages();
    GameFolder Folder;
    const std::string strSlot = Folder / "save\\07\\save";
    ScriptedGame Game;
    Game.nRefusedID = Case.nRefusedID;
    Game.OnFrame = [&](int nFrame) {
      if (nFrame == 1 && Case.nRecordID >= 0) {
        ASSERT_EQ(g_pDataManager->NewGame(1), S_OK);
        g_pDataManager->SetCurProcedureID(Case.nRecordID);
        ASSERT_EQ(g_pDataManager->SaveRecord(strSlot.c_str(), 1), S_OK);
      }
      if (nFrame == 1) Game.LoadRecord(strSlot.c_str());
      if (nFrame == 50) Game.Close();
    };
    ASSERT_EQ(Game.Create(nullptr), S_OK);
    EXPECT_EQ(Game.Run(), 0);
    EXPECT_LT(Game.nFrames, 50) << "the window stayed open";
    const std::string strLog = Folder.ErrorLog();
    const size_t nLoadReport = strLog.find(kLoadReport);
    EXPECT_NE(nLoadReport, std::string::npos) << strLog;
    if (Case.nRefusedID >= 0)
      EXPECT_LT(strLog.find(kSwitchReport), nLoadReport) << "the switch reports first\n" << strLog;
    else
      EXPECT_EQ(strLog.find(kSwitchReport), std::string::npos) << strLog;
    WindowTestSupport::DrainMessages();
  }
}

// A good record loads and plays on although the backup file beside it cannot be removed.
TEST_F(GameTest, AGoodLoadWithSomethingInTheBackupFilesPlaceKeepsTheGameOpen) {
  GameFolder Folder;
  const std::string strSlot = Folder / "save\\07\\save";
  ScriptedGame Game;
  Game.OnFrame = [&](int nFrame) {
    if (nFrame == 1) {
      ASSERT_EQ(g_pDataManager->NewGame(1), S_OK);
      g_pDataManager->SetCurProcedureID(GP_City);
      ASSERT_EQ(g_pDataManager->SaveRecord(strSlot.c_str(), 1), S_OK);
      std::filesystem::create_directories(Folder / "Save/backup.wrap/in the way");
      Game.LoadRecord(strSlot.c_str());
    }
    if (nFrame == 50) Game.Close();
  };
  ASSERT_EQ(Game.Create(nullptr), S_OK);
  EXPECT_EQ(Game.Run(), 0);
  EXPECT_EQ(Game.nFrames, 50) << "the window stayed open\n" << Folder.ErrorLog();
  EXPECT_EQ(Game.Asked.back(), GP_City) << "the record's own procedure";
  EXPECT_EQ(Folder.ErrorLog().find("Game LoadRecord ERROR"), std::string::npos) << Folder.ErrorLog();
  EXPECT_NE(Folder.ErrorLog().find("MatchBackupFile"), std::string::npos) << Folder.ErrorLog();
  WindowTestSupport::DrainMessages();
}

namespace {

// The flat procedures, with the real end of a play-through; the screen after each loading picture.
class GameWithItsEnd : public ScriptedGame {
public:
  std::string strLastLoading;
  HRESULT RenderNowLonging() override {
    const HRESULT hr = ScriptedGame::RenderNowLonging();
    if (Device()) strLastLoading = SlotPicture(Device());
    return hr;
  }

protected:
  HRESULT NewProcedure(LONG nID, XC_GameProcedure** ppProcedure) override {
    if (nID != GP_GameComplete) return ScriptedGame::NewProcedure(nID, ppProcedure);
    Asked.push_back(nID);
    return XC_Game::NewProcedure(nID, ppProcedure);
  }
};

}  // namespace

// The game's end is a change of procedure as any other, the loading picture shown first; its save
// screen opens in its first frame, before anything is drawn, and pictures the screen as it stood.
TEST_F(GameTest, TheGamesEndShowsTheLoadingPictureWhichItsSlotPictures) {
  GameFolder Folder;
  std::string strLoading;
  bool bSaveScreen = false;
  {
    GameWithItsEnd Game;
    Game.OnFrame = [&](int nFrame) {
      if (nFrame == 1) {
        ASSERT_EQ(g_pDataManager->NewGame(0), S_OK);
        g_pDataMain->nMissionPoints = 1;
        Game.ChangeProcedure(GP_Map);
      }
      if (nFrame == 5) Game.ChangeProcedure(GP_GameComplete);
      if (nFrame == 6) {
        strLoading = Game.strLastLoading;
        bSaveScreen = g_pRecordModule->IsTopModule() && g_pRecordModule->GetMode() == XD_RecordSaveOnly;
        g_pRecordModule->SaveRecord((Folder / "save\\07").c_str());
      }
      if (nFrame == 7) Game.Close();
    };
    ASSERT_EQ(Game.Create(nullptr), S_OK);
    EXPECT_EQ(Game.Run(), 0);
    EXPECT_EQ(Game.Asked, (std::vector<LONG>{GP_Logo, GP_Map, GP_GameComplete}));
    // Set-up, the map and the game's end each showed the banner.
    EXPECT_EQ(Game.LoadingPixels.size(), 3u);
    for (const DWORD dwPixel : Game.LoadingPixels)
      EXPECT_TRUE(IsBannerPixel(dwPixel)) << std::hex << dwPixel << " is a banner page";
  }
  EXPECT_TRUE(bSaveScreen);
  ASSERT_EQ(strLoading.size(), 49206u);
  EXPECT_TRUE(TestSupport::ReadFile(Folder / "Save/07/picture.bmp") == strLoading)
      << "the slot's picture is the screen as it stood: the game end's loading picture";
}

namespace {

// The flat procedures, each loading picture read where the sample's talk box stands.
class GameWithATalk : public ScriptedGame {
public:
  std::vector<DWORD> TalkPixels;
  DWORD TalkPixel() { return D3D9TestHooks::ReadBackBufferPixel(Device(), 400, 510) | 0xFF000000u; }
  HRESULT RenderNowLonging() override {
    const HRESULT hr = ScriptedGame::RenderNowLonging();
    if (Device()) TalkPixels.push_back(TalkPixel());
    return hr;
  }
};

}  // namespace

// A talk shown as the procedure changes (the captain's at a battle's end) is drawn by the game's
// painter with the loading picture, which fills the screen over it.
TEST_F(GameTest, TheLoadingPictureCoversATalkShownAsTheProcedureChanges) {
  GameFolder Folder;
  DWORD dwTalk = 0;
  GameWithATalk Game;
  Game.OnFrame = [&](int nFrame) {
    if (nFrame == 1) {
      ASSERT_EQ(g_pDialogueController->AddDialogueScript("Dialogue\\Harbour.txt"), S_OK);
    }
    // The frame before, drawn with the talk box.
    if (nFrame == 20) {
      dwTalk = Game.TalkPixel();
      Game.ChangeProcedure(GP_Map);
    }
    if (nFrame == 22) Game.Close();
  };
  ASSERT_EQ(Game.Create(nullptr), S_OK);
  EXPECT_EQ(Game.Run(), 0);
  EXPECT_FALSE(IsBannerPixel(dwTalk) || dwTalk == 0xFF000000u) << std::hex << dwTalk << " is the talk box";
  ASSERT_EQ(Game.TalkPixels.size(), 2u);
  EXPECT_TRUE(IsBannerPixel(Game.TalkPixels.back())) << std::hex << Game.TalkPixels.back() << " is a banner page";
}

namespace {

// What a frame leaves behind: the painter's counters, the managers' resources and the heap.
struct XS_Footprint {
  DWORD dwPixel;
  int32_t nRenderIndex;
  int32_t nFrameTotal;
  DWORD dwTextures;
  DWORD dwAnimations;
  size_t nHeapBytes;
};

}  // namespace

TEST_F(GameTest, ALongRunDrawsTheSamePictureAndAccumulatesNothing) {
  GameFolder Folder;
  constexpr int kFrames = 4000;
  std::vector<XS_Footprint> Footprints;
  {
    ScriptedGame Game;
    Game.OnFrame = [&](int nFrame) {
      if (nFrame == 100 || nFrame == kFrames - 10) {
        Footprints.push_back({SquarePixel(Game.Device()), XC_Painter::GetRenderIndex(),
                              XC_Painter::GetFrameRenderObjCount_Total(), g_pTextureManager->GetResourceCount(),
                              g_pAnimationManager->GetResourceCount(), HeapBytes()});
      }
      if (nFrame == kFrames) Game.Close();
    };
    ASSERT_EQ(Game.Create(nullptr), S_OK);
    EXPECT_EQ(Game.Run(), 0);
    EXPECT_EQ(Game.nFrames, kFrames);
  }
  ASSERT_EQ(Footprints.size(), 2u);
  const XS_Footprint& Early = Footprints[0];
  const XS_Footprint& Late = Footprints[1];
  EXPECT_EQ(Early.dwPixel, ColourOf(GP_Logo));
  EXPECT_EQ(Late.dwPixel, Early.dwPixel);
  EXPECT_EQ(Late.nRenderIndex, Early.nRenderIndex) << "the counters are reset every frame";
  EXPECT_EQ(Late.nFrameTotal, Early.nFrameTotal);
  EXPECT_EQ(Late.dwTextures, Early.dwTextures);
  EXPECT_EQ(Late.dwAnimations, Early.dwAnimations);
  EXPECT_LT(static_cast<double>(Late.nHeapBytes) - static_cast<double>(Early.nHeapBytes), 8.0 * 1024 * 1024)
      << Early.nHeapBytes << " bytes then " << Late.nHeapBytes;
}

// The save screen's slot picture reads the whole frame through a lock of the back buffer: the
// copy (1.92 MB at 800 x 600) goes with the lock, not kept for the rest of the game.
TEST_F(GameTest, TheSlotPictureLetsItsCopyOfTheFrameGo) {
  GameFolder Folder;
  size_t nHeapBefore = 0, nHeapAfter = 0;
  {
    ScriptedGame Game;
    Game.OnFrame = [&](int nFrame) {
      if (nFrame != 3) return;
      // The driver's own read-back buffers are made by a first read that takes no lock.
      std::vector<DWORD> Frame(800 * 600);
      ASSERT_TRUE(D3D9TestHooks::ReadBackBuffer(Game.Device(), RECT{0, 0, 800, 600}, Frame.data()));
      nHeapBefore = HeapBytes();
      EXPECT_EQ(SlotPicture(Game.Device()).size(), 49206u);
      nHeapAfter = HeapBytes();
      Game.Close();
    };
    ASSERT_EQ(Game.Create(nullptr), S_OK);
    EXPECT_EQ(Game.Run(), 0);
  }
  EXPECT_LT(static_cast<double>(nHeapAfter) - static_cast<double>(nHeapBefore), 256.0 * 1024)
      << nHeapBefore << " bytes then " << nHeapAfter;
}

bool IsBlue(DWORD dwPixel) {
  return (dwPixel & 0xFF) > 180 && ((dwPixel >> 8) & 0xFF) < 80 && ((dwPixel >> 16) & 0xFF) < 80;
}

TEST_F(GameTest, AVideoIsShownAndHeardOnTheInactiveWindowUntilItsEndArrivesOnce) {
  GameFolder Folder;
  Folder.EnableVideos();
  // Two seconds of pictures, the last eight blue, over a tone at half the full amplitude: long
  // enough for a slow first showing (a sanitizer build takes a second and more for it).
  std::vector<uint32_t> Colours(6, 0xFF0000);
  Colours.resize(12, 0x00FF00);
  Colours.resize(20, 0x0000FF);
  TestSupport::WriteFile(Folder / "Movie/Clip.avi", TestSupport::AviClipWithTone(32, 32, 10, Colours, 16384));
  int nFrameAtEnd = 0;
  UINT nShownAtEnd = 0;
  DWORD dwPixelAtEnd = 0;
  int nPeakAtEnd = 0;
  ScriptedGame Game;
  Game.OnVideoNotify = [&] {
    if (!Game.IsPlayingVideo()) return;
    D3D9TestHooks::GetWatchedWindowPixel(Game.Device(), &dwPixelAtEnd, &nShownAtEnd);
    nPeakAtEnd = DirectMusicMixer::TakePeak();
    nFrameAtEnd = Game.nFrames;
  };
  Game.OnFrame = [&](int nFrame) {
    if (nFrame == 5) {
      D3D9TestHooks::WatchWindowPixel(Game.Device(), 400, 300);
      DirectMusicMixer::TakePeak();
      ASSERT_EQ(Game.PlayVideo("Movie\\Clip.avi"), S_OK);
      EXPECT_TRUE(Game.IsPlayingVideo());
      EXPECT_FALSE(Game.IsActive());
      EXPECT_EQ(Game.PlayVideo("Movie\\Clip.avi"), E_FAIL) << "one video at a time";
    }
    if (nFrame == 30) Game.Close();
  };
  ASSERT_EQ(Game.Create(nullptr), S_OK);
  EXPECT_EQ(Game.Run(), 0);
  EXPECT_EQ(nFrameAtEnd, 5) << "no frame runs while the video plays";
  EXPECT_TRUE(IsBlue(dwPixelAtEnd)) << std::hex << dwPixelAtEnd << " is the clip's last picture";
  // Frame 5 draws nothing once the video has made the game inactive: these are the clip's pictures,
  // one at least while it played and its last by the end.  How many more depends on how fast the
  // machine draws: a busy one took two seconds over its first.
  EXPECT_GE(nShownAtEnd, 2u) << "the pictures reached the window without a frame";
  EXPECT_NEAR(nPeakAtEnd, 16384, 600) << "the sound track was heard";
  EXPECT_EQ(Game.nFrames, 30) << "frames go on once the video ends";
  EXPECT_EQ(Game.nVideoStops, 1) << "the end arrives once";
  EXPECT_FALSE(Game.IsPlayingVideo());
}

TEST_F(GameTest, AKeySkipsAVideoAndAVideoDisabledInTheSettingsIsNotPlayed) {
  GameFolder Folder;
  // Twenty seconds: a video that is not cut short holds the frames back until its end.
  TestSupport::WriteFile(Folder / "Movie/Long.y4m", TestSupport::Y4mClip(16, 16, 1, std::vector<uint32_t>(20, 0xFF0000)));
  struct XS_Case {
    bool bEnabled;
    bool bPlaying;  // right after PlayVideo
    int nStops;
  } const Cases[] = {{false, false, 0}, {true, true, 1}};
  for (const XS_Case& Case : Cases) {
    if (Case.bEnabled) Folder.EnableVideos();
    bool bPlaying = !Case.bPlaying;
    int nEnds = 0;
    ScriptedGame Game;
    Game.OnVideoNotify = [&] { ++nEnds; };
    Game.OnFrame = [&](int nFrame) {
      if (nFrame == 2) {
        EXPECT_EQ(Game.PlayVideo("Movie\\Long.y4m"), S_OK);
        bPlaying = Game.IsPlayingVideo();
        WindowTestSupport::DirectInputKey(DIK_SPACE, true);
        WindowTestSupport::DirectInputKey(DIK_SPACE, false);
      }
      if (nFrame == 10) Game.Close();
    };
    ASSERT_EQ(Game.Create(nullptr), S_OK);
    EXPECT_EQ(Game.Run(), 0);
    EXPECT_EQ(bPlaying, Case.bPlaying);
    EXPECT_EQ(Game.nVideoStops, Case.nStops);
    EXPECT_EQ(nEnds, 0) << "the key stopped the video before its end";
    EXPECT_FALSE(Game.IsPlayingVideo());
    EXPECT_EQ(Game.nFrames, 10);
  }
}
