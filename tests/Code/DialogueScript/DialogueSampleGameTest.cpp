// The sample's harbour scene played by the real game over its title, as a player goes through it:
// Space through the lines, a click on the first row of the choice.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Code/Begin/XC_BeginProcedure.h"
#include "Code/DialogueScript/XC_DialogueController.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/Input/XC_Mouse.h"
#include "Platform/DirectInput/DirectInput.h"
#include "ProgramCode/DirectX/D3d/JC_D3DFontFileWriter.h"
#include "tests/Code/DialogueScript/DialogueFixture.h"
#include "tests/Code/SampleGame.h"
#include "tests/TestSupport.h"

namespace {

using DialogueTest::kArrowColors;

// The title, counting the frames it is given.
class CountingTitle : public XC_BeginProcedure {
public:
  void FrameMove(float fElapsedTime) override {
    ++s_nFrames;
    XC_BeginProcedure::FrameMove(fElapsedTime);
  }
  static inline int s_nFrames = 0;
};

class TitleGame : public SampleGame::Game {
protected:
  HRESULT NewProcedure(LONG nID, XC_GameProcedure** ppProcedure) override {
    if (nID != GP_Begin) return SampleGame::Game::NewProcedure(nID, ppProcedure);
    Asked.push_back(nID);
    *ppProcedure = new CountingTitle;
    return S_OK;
  }
};

struct XS_Pixel {
  int x, y;
};
// Where the scene's pictures are, in back-buffer pixels, and their colours as the sample makes them.
constexpr XS_Pixel kPortrait = {90, 510};
constexpr XS_Pixel kFrame = {700, 570};
constexpr XS_Pixel kArrow = {660, 560};
// The face SetFace changes stands on the portrait, in the talk box; the scene's middle holds none.
constexpr XS_Pixel kFace = kPortrait;
constexpr XS_Pixel kSceneMiddle = {650, 240};
constexpr RECT kNameBox = {150, 415, 480, 465};
// The talk frame's top edge: the speaker's name stands below it.
constexpr int kFrameTop = 430;
constexpr DWORD kSailorGlad = 0xE6AA5A;
constexpr DWORD kCaptainCross = 0x285A28;
constexpr DWORD kSailorNormal = 0xC8783C, kMerchantGlad = 0x5AAAE6;
// Every page of the three faces.
constexpr DWORD kFaceColours[] = {kSailorNormal, kSailorGlad,   0x963C28, 0x3C78C8, kMerchantGlad,
                                  0x283C96,      0x469646,      0x78D278, kCaptainCross};
constexpr DWORD kCrewFrame = 0x141E50;
constexpr DWORD kCaptainFrame = 0x461919;
constexpr DWORD kSailorName = 0xFFE080;
constexpr DWORD kMerchantName = 0x80C0FF;
// The first row of the choice, below its question: the question's text stands on the talk string's
// place (-240, -168).
constexpr float kFirstRowX = 300.0f;
constexpr float kFirstRowY = 479.0f;

bool Near(DWORD dwActual, DWORD dwExpected, int nTolerance = 6) {
  for (int nShift = 0; nShift <= 16; nShift += 8) {
    const int nDelta = static_cast<int>((dwActual >> nShift) & 0xFF) - static_cast<int>((dwExpected >> nShift) & 0xFF);
    if (std::abs(nDelta) > nTolerance) return false;
  }
  return true;
}

class DialogueSampleGameTest : public SampleGame::Test {
protected:
  void SetUp() override {
    SampleGame::Test::SetUp();
    m_Folder.UseSampleFonts();
    CountingTitle::s_nFrames = 0;
  }
  // The game leaves the device it released in the global; the screens of the next test would use it.
  void TearDown() override {
    g_pVar->g_pD3DDevice = nullptr;
    SampleGame::Test::TearDown();
  }

  DWORD Pixel(const XS_Pixel& At) { return m_Game.Pixel(At.x, At.y) & 0xFFFFFF; }
  bool Shows(const XS_Pixel& At, DWORD dwColor) { return Near(Pixel(At), dwColor); }
  bool ArrowShown() { return Shows(kArrow, kArrowColors[0]) || Shows(kArrow, kArrowColors[1]); }
  // The speaker's name is drawn in its colour, wholly below the frame's top edge.
  bool NameIn(DWORD dwColor) {
    const int nWidth = kNameBox.right - kNameBox.left, nHeight = kNameBox.bottom - kNameBox.top;
    std::vector<DWORD> Pixels(static_cast<size_t>(nWidth * nHeight));
    if (!D3D9TestHooks::ReadBackBuffer(m_Game.Device(), kNameBox, Pixels.data())) return false;
    bool bFound = false;
    for (size_t i = 0; i < Pixels.size(); ++i) {
      if (!Near(Pixels[i] & 0xFFFFFF, dwColor, 2)) continue;
      if (kNameBox.top + static_cast<int>(i) / nWidth <= kFrameTop) return false;
      bFound = true;
    }
    return bFound;
  }
  std::function<bool()> After(int nFrames) {
    return [this, nFrames] { return m_Game.nFrames >= m_nMark + nFrames; };
  }
  void Mark() { m_nMark = m_Game.nFrames; }
  void Key(bool bDown) { WindowTestSupport::DirectInputKey(DIK_SPACE, bDown); }
  // Space pressed once; the talk reads it in the next frame.
  std::vector<SampleGame::XS_Step> SpaceOnce(const char* szName, std::function<bool()> Ready) {
    return {{szName, std::move(Ready), [this] { Key(true); }}, {"Space up", [] { return true; }, [this] {
                                                                   Key(false);
                                                                   Mark();
                                                                 }}};
  }
  // Through a whole line: Space completes it, and once its arrow has shown for a while Space ends it.
  void ThroughLine(const char* szName, std::function<bool()> Ready) {
    Add(SpaceOnce(szName, std::move(Ready)));
    Add(SpaceOnce("the arrow", [this] { return ArrowShown() && After(10)(); }));
  }
  void Add(const std::vector<SampleGame::XS_Step>& Steps) { m_Game.Steps.insert(m_Game.Steps.end(), Steps.begin(), Steps.end()); }

  SampleGame::Folder m_Folder;
  TitleGame m_Game;
  int m_nMark = 0;
};

}  // namespace

TEST_F(DialogueSampleGameTest, TheHarbourSceneOverTheTitlePlaysThroughSpaceAndAClickThenTheTitleResumes) {
  auto pTitle = [this] { return m_Game.Procedure<XC_BeginProcedure>(); };
  int nTitleFramesAtQueue = -1;
  int nTitleFramesDuringRun = 0;
  bool bCursorOffDuringTalk = true;
  bool bCursorOnDuringChoice = false;
  bool bCursorBack = false;
  m_Game.OnFrame = [&] {
    if (m_Game.nFrames == 1) g_pErrorReport->SetShowOnce(FALSE);
    if (nTitleFramesAtQueue < 0 || !g_pDialogueController) return;
    if (g_pDialogueController->IsRunning()) nTitleFramesDuringRun = CountingTitle::s_nFrames - nTitleFramesAtQueue;
  };
  m_Game.Steps = {
      {"the intro", [&] { return pTitle() && pTitle()->GetState() == XC_BeginProcedure::BS_Intro; },
       [&] { m_Game.Click(WindowTestSupport::kRightButton); }},
      {"the main buttons", [&] { return pTitle() && pTitle()->GetState() == XC_BeginProcedure::BS_MainMenu; },
       [&] {
         ASSERT_NE(g_pDialogueController, nullptr);
         EXPECT_EQ(g_pDialogueController->AddDialogueScript("Dialogue\\Harbour.txt"), S_OK);
         nTitleFramesAtQueue = CountingTitle::s_nFrames;
       }},
  };
  ThroughLine("the sailor's greeting", [&] {
    bCursorOffDuringTalk = bCursorOffDuringTalk && !g_pMouseObj->GetEnable();
    return Shows(kPortrait, kSailorGlad) && Shows(kFrame, kCrewFrame) && NameIn(kSailorName);
  });
  ThroughLine("the merchant's reply", [&] { return NameIn(kMerchantName) && !ArrowShown(); });
  Add({{"the choice", [&] { return g_pMouseObj->GetShow() && g_pMouseObj->GetEnable() && NameIn(kSailorName); },
        [&] {
          bCursorOnDuringChoice = true;
          m_Game.MoveCursorTo(kFirstRowX, kFirstRowY);
          Mark();
        }},
       {"the first row", After(3), [&] { m_Game.Click(WindowTestSupport::kLeftButton); }}});
  ThroughLine("the captain's answer", [&] {
    return Shows(kFrame, kCaptainFrame) && Shows(kFace, kCaptainCross) && !g_pMouseObj->GetEnable();
  });
  Add({{"the end of the scene", [&] { return !g_pDialogueController->IsRunning(); }, [&] { Mark(); }},
       {"the title again", After(5), [&] {
          bCursorBack = g_pMouseObj->GetShow() && g_pMouseObj->GetEnable();
          m_Game.Close();
        }}});

  ASSERT_EQ(m_Game.Create(nullptr), S_OK);
  EXPECT_EQ(m_Game.Run(), 0);
  g_pErrorReport->SetShowOnce(TRUE);
  EXPECT_STREQ(m_Game.StepName(), "done");
  EXPECT_TRUE(bCursorOffDuringTalk);
  EXPECT_TRUE(bCursorOnDuringChoice);
  EXPECT_TRUE(bCursorBack) << "the title has its cursor again";
  EXPECT_EQ(nTitleFramesDuringRun, 0) << "the title waits while the scene plays";
  EXPECT_GE(CountingTitle::s_nFrames - nTitleFramesAtQueue, 4) << "and resumes after it";
  EXPECT_EQ(m_Folder.ErrorLog().find("DoEvent"), std::string::npos) << m_Folder.ErrorLog();
}

namespace {

// The rows of light text drawn in the talk box, top and bottom pixel lines of each, top-down.
constexpr RECT kTalkBox = {150, 445, 650, 560};
using TextRows = std::vector<std::pair<int, int>>;

class HarbourChoiceTest : public DialogueSampleGameTest {
protected:
  TextRows DrawnRows() {
    const int nWidth = kTalkBox.right - kTalkBox.left, nHeight = kTalkBox.bottom - kTalkBox.top;
    std::vector<DWORD> Pixels(static_cast<size_t>(nWidth * nHeight));
    if (!D3D9TestHooks::ReadBackBuffer(m_Game.Device(), kTalkBox, Pixels.data())) return {};
    TextRows Rows;
    bool bInRow = false;
    for (int y = 0; y < nHeight; ++y) {
      bool bText = false;
      for (int x = 0; x < nWidth && !bText; ++x) bText = Near(Pixels[static_cast<size_t>(y * nWidth + x)] & 0xFFFFFF, 0xFFFFFF, 40);
      if (bText && !bInRow) Rows.push_back({kTalkBox.top + y, kTalkBox.top + y});
      if (bText) Rows.back().second = kTalkBox.top + y;
      bInRow = bText;
    }
    return Rows;
  }
  // The box's colour right of a row's text, from its top to its bottom: lit only where the
  // highlight is.
  bool RowLit(const std::pair<int, int>& Row) {
    return !Shows({420, Row.first}, kCrewFrame) && !Shows({420, Row.second}, kCrewFrame);
  }

  // The harbour scene over the title to its choice, where the pointer goes to the middle of option
  // nOption's drawn text, sees its row lit, and clicks; the reply must follow.
  // The title's main buttons, then the scene queued over them.
  void OverTheTitle(const char* szScene) {
    auto pTitle = [this] { return m_Game.Procedure<XC_BeginProcedure>(); };
    m_Game.OnFrame = [this] {
      if (m_Game.nFrames == 1) g_pErrorReport->SetShowOnce(FALSE);
    };
    m_Game.Steps = {
        {"the intro", [=] { return pTitle() && pTitle()->GetState() == XC_BeginProcedure::BS_Intro; },
         [this] { m_Game.Click(WindowTestSupport::kRightButton); }},
        {"the main buttons", [=] { return pTitle() && pTitle()->GetState() == XC_BeginProcedure::BS_MainMenu; },
         [this, szScene] {
           m_Game.MoveCursorTo(700.0f, 100.0f);
           EXPECT_EQ(g_pDialogueController->AddDialogueScript(szScene), S_OK);
         }},
    };
  }
  void Choose(int nOption, const char* szReply, std::function<bool()> Replied) {
    OverTheTitle("Dialogue\\Harbour.txt");
    ThroughLine("the sailor's greeting", [this] { return Shows(kPortrait, kSailorGlad) && NameIn(kSailorName); });
    ThroughLine("the merchant's reply", [this] { return NameIn(kMerchantName) && !ArrowShown(); });
    TextRows Rows;
    bool bOwnRowLit = false, bOtherRowLit = true;
    const size_t nOwn = static_cast<size_t>(nOption) + 1, nOther = 3 - nOwn;
    Add({{"the choice", [] { return g_pMouseObj->GetEnable() && g_pMouseObj->GetShow(); }, [this] { Mark(); }},
         {"the rows read", After(3),
          [&] {
            Rows = DrawnRows();
            ASSERT_EQ(Rows.size(), 3u) << "the question and its two options";
            m_Game.MoveCursorTo(200.0f, static_cast<float>(Rows[nOwn].first + Rows[nOwn].second) / 2.0f);
            Mark();
          }},
         {"the pointed row", After(3),
          [&] {
            bOwnRowLit = RowLit(Rows[nOwn]);
            bOtherRowLit = RowLit(Rows[nOther]) || RowLit(Rows[0]);
            m_Game.Click(WindowTestSupport::kLeftButton);
          }},
         {szReply, std::move(Replied), [this] { m_Game.Close(); }}});
    ASSERT_EQ(m_Game.Create(nullptr), S_OK);
    EXPECT_EQ(m_Game.Run(), 0);
    g_pErrorReport->SetShowOnce(TRUE);
    EXPECT_STREQ(m_Game.StepName(), "done");
    EXPECT_TRUE(bOwnRowLit);
    EXPECT_FALSE(bOtherRowLit);
  }
};

}  // namespace

// Each option is chosen by a click on its own drawn text, and the row under the pointer is lit.
TEST_F(HarbourChoiceTest, AClickOnTheFirstOptionsTextSailsWithTheCaptain) {
  Choose(0, "the captain's answer", [this] { return Shows(kFrame, kCaptainFrame) && Shows(kFace, kCaptainCross); });
}

TEST_F(HarbourChoiceTest, AClickOnTheSecondOptionsTextStaysInThePort) {
  Choose(1, "the merchant's farewell", [this] {
    return ArrowShown() && NameIn(kMerchantName) && Shows(kFrame, kCrewFrame) && DrawnRows().size() == 1;
  });
}

// The talk box's face is the speaker's as each line starts, and no face is drawn in the scene.
TEST_F(HarbourChoiceTest, EachSpeakersFaceStandsInTheTalkBox) {
  OverTheTitle("Dialogue\\Harbour.txt");
  std::vector<std::string> Wrong;
  const auto Check = [&](const char* szLine, DWORD dwFace) {
    if (!Shows(kFace, dwFace)) Wrong.push_back(std::string(szLine) + ": the talk box's face");
    for (DWORD dwColour : kFaceColours)
      if (Shows(kSceneMiddle, dwColour)) Wrong.push_back(std::string(szLine) + ": a face in the scene");
  };
  ThroughLine("the sailor's greeting", [&] {
    const bool bReady = NameIn(kSailorName);
    if (bReady) Check("greeting", kSailorGlad);
    return bReady;
  });
  ThroughLine("the merchant's reply", [&] {
    const bool bReady = NameIn(kMerchantName) && !ArrowShown();
    if (bReady) Check("reply", kMerchantGlad);
    return bReady;
  });
  Add({{"the question", [] { return g_pMouseObj->GetEnable() && g_pMouseObj->GetShow(); },
        [&] {
          // The sailor's face keeps the page the merchant's had.
          Check("question", kSailorGlad);
          m_Game.Close();
        }}});
  ASSERT_EQ(m_Game.Create(nullptr), S_OK);
  EXPECT_EQ(m_Game.Run(), 0);
  g_pErrorReport->SetShowOnce(TRUE);
  EXPECT_STREQ(m_Game.StepName(), "done");
  EXPECT_EQ(Wrong, std::vector<std::string>{});
}

// A square person who asks a question offers its answers as rows under it; a click on one plays
// its reply.
TEST_F(HarbourChoiceTest, TheFlowerGirlsQuestionOffersItsAnswersAndOneIsReplied) {
  OverTheTitle("Dialogue\\Square\\FlowerGirl.txt");
  TextRows Rows;
  Add({{"the choice", [] { return g_pMouseObj->GetEnable() && g_pMouseObj->GetShow(); }, [this] { Mark(); }},
       {"the rows read", After(3),
        [&] {
          Rows = DrawnRows();
          ASSERT_EQ(Rows.size(), 3u) << "the question and its two answers";
          m_Game.MoveCursorTo(200.0f, static_cast<float>(Rows[2].first + Rows[2].second) / 2.0f);
          Mark();
        }},
       {"the second answer pointed at", After(3), [this] { m_Game.Click(WindowTestSupport::kLeftButton); }},
       {"the reply", [this] { return ArrowShown() && DrawnRows().size() == 1; }, [this] { m_Game.Close(); }}});
  ASSERT_EQ(m_Game.Create(nullptr), S_OK);
  EXPECT_EQ(m_Game.Run(), 0);
  g_pErrorReport->SetShowOnce(TRUE);
  EXPECT_STREQ(m_Game.StepName(), "done");
  EXPECT_EQ(m_Folder.ErrorLog().find("DoEvent"), std::string::npos) << m_Folder.ErrorLog();
}
