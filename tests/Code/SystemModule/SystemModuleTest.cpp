// The system menu over a test screen: the switches, the three sliders dragged by their marks and
// the way back to the title screen, with the settings applied through the game object.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Code/Data/XS_SystemData.h"
#include "Code/SystemModule/XC_SystemModule.h"
#include "Code/Ui/XC_DialogAskYesNo.h"
#include "Code/XC_Game.h"
#include "GameProgram/Input/XC_Mouse.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/Resource/XI_MusicManager.h"
#include "tests/Code/Ui/PointerFixture.h"

using namespace WidgetTest;

namespace {

// Centre-origin screen points: switches 40 x 20 and the title button 120 x 26 with their top-left
// at their place; a mark 10 x 16 centred on its place.
constexpr Point kMusicSwitch{150.0f, 54.0f}, kSoundSwitch{150.0f, 21.0f}, kTitle{-17.0f, -48.0f};
// Points on the yes-no dialog's two buttons, in the same centre-origin screen space.
constexpr Point kYes{90.0f, -14.0f}, kNo{115.0f, -14.0f};
// Turns a mark's local position into a screen point: x less 400, y plus 300. The music mark at
// 417, -237 gives 17, 63.
Point MarkPoint(float fMarkX, float fMarkY) { return {fMarkX - 400.0f, fMarkY + 300.0f}; }

// The sound volume as the game sets it.
class SoundVolume : public XI_MusicManager {
public:
  // There are no music objects here: a lookup gives null and creating one fails.
  XI_MusicObj* GetMusicObj(const char*) override { return nullptr; }
  HRESULT SetVolume(float fVolume) override {
    m_fVolume = fVolume;
    return S_OK;
  }
  HRESULT CreateObjct(const char*, XC_Resource**) override { return E_FAIL; }
  HRESULT DeleteResource(XC_Resource*) override { return S_OK; }
  // Starts at -1, a value no volume set in these tests takes, so a set to 0 shows.
  float m_fVolume = -1.0f;
};

class SystemModuleTest : public PointerScreenTest {
protected:
  // The game and its background music exist before the menu. Both globals point at the test's own
  // objects before the menu is made, so what the menu reads and sets lands in m_Settings and
  // m_SoundVolume.
  void SetUp() override {
    PointerScreenTest::SetUp();
    m_pGame = std::make_unique<TestGame>();
    m_pGame->SetWindow(m_hWnd);
    ASSERT_EQ(m_pGame->GetBackgroundMusicObj()->Init(m_hWnd, XM_MUSIC_NOTIFY, TestSupport::FixturePath("../../sample/Music").c_str()), S_OK);
    m_pOldSystemData = g_pSystemData;
    g_pSystemData = &m_Settings;
    m_pOldMusicManager = g_pMusicManager;
    g_pMusicManager = &m_SoundVolume;
    m_pMenu = std::make_unique<XC_SystemModule>();
    ASSERT_EQ(m_pMenu->Initiate(&m_Modules), S_OK);
    ASSERT_EQ(m_pScreen->PushModule(), S_OK);
  }
  // Undoes SetUp in reverse: the modules are removed before the menu is destroyed, the globals go
  // back before the game does, and the music is closed before its game goes.
  void TearDown() override {
    m_Modules.RemoveAllModules();
    m_pMenu.reset();
    g_pMusicManager = m_pOldMusicManager;
    g_pSystemData = m_pOldSystemData;
    m_pGame->GetBackgroundMusicObj()->Fini();
    m_pGame.reset();
    PointerScreenTest::TearDown();
  }

  // Press on a mark, move by dx in frames of at most 100 pixels, release.
  void Drag(XC_RenderAnimation* pMark, float fDX) {
    const D3DXVECTOR3 vMark = pMark->GetLocalPosition();
    Glide(MarkPoint(vMark.x, vMark.y));
    StackFrame();
    LeftButton(true);
    StackFrame();
    // Each motion is an offset from the window's centre at 400, 300, as the later motion to 403,
    // 300 moving the mouse x by 3 shows. A drag of 450 goes as 100, 100, 100, 100 and 50 over five
    // frames, and one of 29 in a single frame. A remainder under 1 pixel is dropped.
    for (float fLeft = fDX; std::abs(fLeft) >= 1.0f;) {
      const float fStep = std::clamp(fLeft, -100.0f, 100.0f);
      WindowTestSupport::Motion(400 + static_cast<int>(fStep), 300);
      StackFrame();
      fLeft -= fStep;
    }
    // Taken while the button is still down, before the release.
    m_bCursorShownInDrag = m_Cursor.GetShow();
    LeftButton(false);
    StackFrame();
  }
  // Pumps first so that the menu's posted messages are recorded, then counts the
  // XM_CHANGE_PROCEDURE posts whose wParam is the given procedure.
  int ProcedureChanges(LONG nID) {
    WindowTestSupport::PumpMessages();
    int n = 0;
    for (const PostedMessage& Each : Posted()) n += Each.uMsg == XM_CHANGE_PROCEDURE && Each.wParam == static_cast<WPARAM>(nID);
    return n;
  }

  std::unique_ptr<TestGame> m_pGame;
  XS_SystemData m_Settings;
  SoundVolume m_SoundVolume;
  std::unique_ptr<XC_SystemModule> m_pMenu;
  // Set by each Drag to the cursor's visibility during the drag.
  BOOL m_bCursorShownInDrag = TRUE;

private:
  // The globals as SetUp found them, put back in TearDown.
  XS_SystemData* m_pOldSystemData = nullptr;
  XI_MusicManager* m_pOldMusicManager = nullptr;
};

}  // namespace

TEST_F(SystemModuleTest, MarksStandAtTheirValuesAndTheGameTakesThemClamped) {
  // Values out of range are given: 1.7 for sound and -0.3 for speed.
  m_Settings.fMusicVolume = 0.5f;
  m_Settings.fSoundVolume = 1.7f;
  m_Settings.fGameSpeed = -0.3f;
  ASSERT_EQ(m_pMenu->Enable(), S_OK);
  EXPECT_TRUE(m_pMenu->IsTopModule());
  EXPECT_TRUE(m_pMenu->IsSeeThrough());
  EXPECT_TRUE(m_Cursor.GetShow());
  // The track runs from x 345 to 490, 145 wide. Music 0.5 gives 345 + 72.5 = 417.5, placed at 417;
  // sound clamped to 1 gives 490; speed clamped to 0 gives 345.
  EXPECT_EQ(m_pMenu->GetMusicMark()->GetLocalPosition(), D3DXVECTOR3(417.0f, -237.0f, -20.0f));
  EXPECT_EQ(m_pMenu->GetSoundMark()->GetLocalPosition(), D3DXVECTOR3(490.0f, -270.0f, -20.0f));
  EXPECT_EQ(m_pMenu->GetSpeedMark()->GetLocalPosition(), D3DXVECTOR3(345.0f, -304.0f, -20.0f));
  // The clamped sound volume is written back into the settings.
  EXPECT_EQ(m_Settings.fSoundVolume, 1.0f);
  // Music goes to the background music object, and sound to the global music manager.
  EXPECT_FLOAT_EQ(m_pGame->GetBackgroundMusicObj()->GetVolume(0), 0.5f);
  EXPECT_FLOAT_EQ(m_SoundVolume.m_fVolume, 1.0f);
  // Time scale is 1 + 2 × speed in these cases: 0 gives 1, 0.5 gives 2, 1 gives 3.
  const struct {
    float fSpeed, fTimeScale;
  } Speeds[] = {{0.0f, 1.0f}, {0.5f, 2.0f}, {1.0f, 3.0f}};
  for (const auto& Speed : Speeds) {
    m_Settings.fGameSpeed = Speed.fSpeed;
    m_pMenu->SetData();
    EXPECT_FLOAT_EQ(m_pGame->GetTimeScale(), Speed.fTimeScale) << Speed.fSpeed;
  }
}

TEST_F(SystemModuleTest, DragsMoveByTheHandStopAtTheEndsAndLeaveTheCursorOnTheMark) {
  m_Settings.fMusicVolume = 0.0f;
  m_Settings.fSoundVolume = 0.5f;
  m_Settings.fGameSpeed = 0.5f;
  ASSERT_EQ(m_pMenu->Enable(), S_OK);
  // 29 pixels over the 145-pixel track is 0.2 of the volume.
  Drag(m_pMenu->GetMusicMark(), 29.0f);
  EXPECT_NEAR(m_Settings.fMusicVolume, 0.2f, 1e-5f);
  // The cursor is hidden while dragging and shown again after.
  EXPECT_FALSE(m_bCursorShownInDrag);
  EXPECT_TRUE(m_Cursor.GetShow());
  EXPECT_EQ(m_pMenu->GetState(), XC_SystemModule::ST_Idle);
  EXPECT_FLOAT_EQ(m_pGame->GetBackgroundMusicObj()->GetVolume(0), m_Settings.fMusicVolume);

  // Sound starts at 0.5, x 417.5, and 450 pixels would overshoot. The mark stops at the right end,
  // 490, and the mouse is put on it, at y 270 for the mark's -270.
  Drag(m_pMenu->GetSoundMark(), 450.0f);
  EXPECT_EQ(m_Settings.fSoundVolume, 1.0f);
  EXPECT_EQ(m_pMenu->GetSoundMark()->GetLocalPosition().x, 490.0f);
  EXPECT_EQ(m_Mouse.GetX(), 490.0f);
  EXPECT_EQ(m_Mouse.GetY(), 270.0f);
  EXPECT_FLOAT_EQ(m_SoundVolume.m_fVolume, 1.0f);

  // Speed dragged far left from the middle stops at 0 and x 345, giving time scale 1.
  Drag(m_pMenu->GetSpeedMark(), -450.0f);
  EXPECT_EQ(m_Settings.fGameSpeed, 0.0f);
  EXPECT_EQ(m_pMenu->GetSpeedMark()->GetLocalPosition().x, 345.0f);
  EXPECT_EQ(m_Mouse.GetX(), 345.0f);
  EXPECT_FLOAT_EQ(m_pGame->GetTimeScale(), 1.0f);
  // The next move starts from the mark, not from where the hand let go.
  WindowTestSupport::Motion(403, 300);
  StackFrame();
  // The mouse was left on the mark at 345, so a 3-pixel move gives 348.
  EXPECT_EQ(m_Mouse.GetX(), 348.0f);
  // A press off the marks drags nothing.
  Glide(MarkPoint(420.0f, -304.0f));
  StackFrame();
  LeftButton(true);
  StackFrame();
  EXPECT_EQ(m_pMenu->GetState(), XC_SystemModule::ST_Idle);
  LeftButton(false);
  StackFrame();
}

TEST_F(SystemModuleTest, SwitchesKeepTheVolumesTheyMute) {
  m_Settings.fMusicVolume = 0.6f;
  m_Settings.fSoundVolume = 0.4f;
  ASSERT_EQ(m_pMenu->Enable(), S_OK);
  // Muting sets the flag and the player's volume to 0 but leaves fMusicVolume at 0.6, which
  // switching back on restores.
  Click(kMusicSwitch);
  EXPECT_EQ(m_Settings.bMusicFlag, 0);
  EXPECT_FLOAT_EQ(m_Settings.fMusicVolume, 0.6f);
  EXPECT_EQ(m_pGame->GetBackgroundMusicObj()->GetVolume(0), 0.0f);
  // The sound switch does the same through the music manager's SetVolume.
  Click(kSoundSwitch);
  EXPECT_EQ(m_Settings.bSoundFlag, 0);
  EXPECT_EQ(m_SoundVolume.m_fVolume, 0.0f);
  Click(kMusicSwitch);
  EXPECT_EQ(m_Settings.bMusicFlag, 1);
  EXPECT_FLOAT_EQ(m_pGame->GetBackgroundMusicObj()->GetVolume(0), 0.6f);
  Click(kSoundSwitch);
  EXPECT_FLOAT_EQ(m_SoundVolume.m_fVolume, 0.4f);
}

TEST_F(SystemModuleTest, TheTitleAsksFirstAndARightClickCloses) {
  ASSERT_EQ(m_pMenu->Enable(), S_OK);
  // The title button puts the yes-no dialog on top, and the menu waits in ST_AskTitle.
  Click(kTitle);
  ASSERT_TRUE(m_pDialog->IsTopModule());
  EXPECT_EQ(m_pMenu->GetState(), XC_SystemModule::ST_AskTitle);
  // No returns the menu to idle on top and posts no change of procedure.
  Click(kNo);
  StackFrame();
  EXPECT_EQ(m_pMenu->GetState(), XC_SystemModule::ST_Idle);
  EXPECT_TRUE(m_pMenu->IsTopModule());
  EXPECT_EQ(ProcedureChanges(GP_Begin), 0);

  Click(kTitle);
  // Yes posts exactly one change to GP_Begin and takes the menu off the stack within the next two
  // frames.
  Click(kYes);
  StackFrame();
  StackFrame();
  EXPECT_EQ(ProcedureChanges(GP_Begin), 1);
  EXPECT_FALSE(m_pMenu->IsInStack());

  // Over a button, the right button still closes the menu, and the button is not switched.
  ASSERT_EQ(m_pMenu->Enable(), S_OK);
  // A right press and release over the music switch closes the menu, and the music flag stays 1.
  Glide(kMusicSwitch);
  StackFrame();
  RightButton(true);
  StackFrame();
  RightButton(false);
  EXPECT_FALSE(m_pMenu->IsInStack());
  EXPECT_EQ(m_Settings.bMusicFlag, 1);
}

// The window as drawn: each row's words stand left of its slider, whose track runs under the
// mark's whole way, x 345 to 490, at the mark's height.
TEST_F(SystemModuleTest, EachSliderRunsOnItsTrackBesideItsWords) {
  // The colours searched for in the drawn frame: the tracks' and the row words'.
  constexpr DWORD kTrack = 0x191E2D, kWords = 0xFFFFFF;
  m_Settings.fMusicVolume = 0.0f;
  m_Settings.fSoundVolume = 1.0f;
  m_Settings.fGameSpeed = 0.5f;
  ASSERT_EQ(m_pMenu->Enable(), S_OK);
  // The pointer goes near a corner, away from the rows checked, before the frame is drawn.
  Glide({-390.0f, -290.0f});
  StackFrame();
  for (XC_RenderAnimation* pMark : {m_pMenu->GetMusicMark(), m_pMenu->GetSoundMark(), m_pMenu->GetSpeedMark()}) {
    // The mark's local y negated is its pixel row: music's -237 gives row 237.
    const int nY = -static_cast<int>(pMark->GetLocalPosition().y);
    // The track-coloured box, searched from x 300 to 540 and 12 rows either side, must reach 346
    // or less and 490 or more, and cover 2 rows either side of the mark's row.
    const PixelBox Track = BoxOf(kTrack, {300, nY - 12, 540, nY + 12});
    EXPECT_LE(Track.nLeft, 346) << nY << " " << Track;
    EXPECT_GE(Track.nRight, 490) << nY << " " << Track;
    EXPECT_LE(Track.nTop, nY - 2) << nY << " " << Track;
    EXPECT_GE(Track.nBottom, nY + 2) << nY << " " << Track;
    // The white words, searched from x 195 to 340, are at least 30 pixels wide and end left of
    // where the track starts.
    const PixelBox Words = BoxOf(kWords, {195, nY - 16, 340, nY + 16});
    EXPECT_GE(Words.nRight - Words.nLeft, 30) << nY << " " << Words;
    EXPECT_LT(Words.nRight, Track.nLeft) << nY;
  }
}

// The game speed's track says which end is slow and which fast: words stand just off both of its
// ends, on its row; the volumes' tracks have none there.
TEST_F(SystemModuleTest, TheSpeedTrackNamesItsEnds) {
  constexpr DWORD kEndWords = 0xBEC8DC;
  // The track's ends, and how close in pixels a word off an end must come to it.
  constexpr int kTrackLeft = 345, kTrackRight = 490, kNear = 16;
  ASSERT_EQ(m_pMenu->Enable(), S_OK);
  Glide({-390.0f, -290.0f});
  StackFrame();
  for (XC_RenderAnimation* pMark : {m_pMenu->GetMusicMark(), m_pMenu->GetSoundMark(), m_pMenu->GetSpeedMark()}) {
    const int nY = -static_cast<int>(pMark->GetLocalPosition().y);
    // Strips 58 pixels wide just off each end, x 285 to 343 on the left and 493 to 550 on the
    // right, 14 rows either side of the mark's row.
    const PixelBox Slow = BoxOf(kEndWords, {kTrackLeft - 60, nY - 14, kTrackLeft - 2, nY + 14});
    const PixelBox Fast = BoxOf(kEndWords, {kTrackRight + 3, nY - 14, kTrackRight + 60, nY + 14});
    // The volume rows must have no such colour in either strip.
    if (pMark != m_pMenu->GetSpeedMark()) {
      EXPECT_EQ(Slow, PixelBox{}) << "words off the left end of the track at y " << nY;
      EXPECT_EQ(Fast, PixelBox{}) << "words off the right end of the track at y " << nY;
      continue;
    }
    ASSERT_NE(Slow, PixelBox{}) << "no word off the slow end of the speed's track";
    ASSERT_NE(Fast, PixelBox{}) << "no word off the fast end of the speed's track";
    // The slow word must end at 329 or further right, and the fast word must start at 506 or
    // further left.
    EXPECT_GE(Slow.nRight, kTrackLeft - kNear) << "the slow end's word stands away from the track: " << Slow;
    EXPECT_LE(Fast.nLeft, kTrackRight + kNear) << "the fast end's word stands away from the track: " << Fast;
  }
}
