// The consulate over a test screen on the sample's data: its greetings and their options, the base
// menu's information, help line and buttons, the mission list's buttons and descriptions, and the
// accept question, driven by the pointer as a player drives them.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Code/Data/XC_DataConsulate.h"
#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataMission.h"
#include "Code/Data/XC_DataMissionManager.h"
#include "Code/Data/XC_DataPerson.h"
#include "Code/Data/XC_DataPersonManager.h"
#include "Code/Data/XC_DataShopManager.h"
#include "Code/LuaScript/XC_ScriptFlagManager.h"
#include "Code/Ui/Shop/XC_ConsulateFrame.h"
#include "Code/Ui/Shop/XC_ConsulateUI.h"
#include "Code/Ui/Shop/XC_MissionFrame.h"
#include "Code/Ui/XC_IconButton.h"
#include "Code/Ui/XC_MissionDescribeUI.h"
#include "Code/Ui/XC_WelcomeOption.h"
#include "GameProgram/Common/FileWrapper.h"
#include "GameProgram/RenderingObject/XC_RenderPic.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "GameProgram/Resource/XC_TextureManager.h"
#include "tests/Code/NotingRecordScreen.h"
#include "tests/Code/Ui/ContentText.h"
#include "tests/Code/Ui/DrawnTexts.h"
#include "tests/Code/Ui/PointerFixture.h"
#include "tests/Code/Ui/Shop/ConsulateModules.h"

// Set in SetUp to this test's manager so mission pictures load from the sample's game folder, and
// cleared in TearDown before the manager is finished.
extern XC_TextureManager* g_pGameTextureManager;

using namespace WidgetTest;

namespace {

// The screens' own labels, for the fonts.
constexpr char kLabels[] =
    "紀錄存檔繼續劇情接洽任務進入據點離開據點任務進度軍隊整備記錄存取系統設定休息遊戲時間秒等級所持金錢領隊"
    "名稱難度委託人報酬說明是否要離開確定接下沒有提示成功";

// Adds to the data screen fixture the fonts, the game textures and the consulate modules, and
// pushes the test screen so the consulate opens over it and OnlyTheScreen has a base.
class ConsulateTest : public DataScreenTest {
protected:
  void SetUp() override {
    DataScreenTest::SetUp();
    // Built from every text the screens can draw, the game text, the shop and mission tables and
    // the labels, so each drawn character has a glyph.
    m_pFonts = std::make_unique<ContentFonts>(SampleTables::ReadSample("GameData/GameText.txt") +
                                              SampleTables::ReadSample("Data/NewGame00/shop.csv") +
                                              SampleTables::ReadSample("Data/StaticData/mission.csv") + kLabels);
    // The missions' pictures are bitmaps of the game folder.
    ASSERT_EQ(m_GameTextures.Init(m_Packs.OpenPackFile("")), S_OK);
    g_pGameTextureManager = &m_GameTextures;
    m_ConsulateModules.Open(&m_Modules);
    // An ASSERT inside Open only returns from Open; this check stops SetUp instead of reading
    // modules that were never made.
    if (HasFatalFailure()) return;
    m_pRecord = m_ConsulateModules.pRecord.get();
    m_pDescribe = m_ConsulateModules.pDescribe.get();
    m_pConsulate = m_ConsulateModules.pConsulate.get();
    ASSERT_EQ(m_pScreen->PushModule(), S_OK);
  }
  void TearDown() override {
    // The modules leave the stack before Close, which expects the stack to have let them go
    // already.
    m_Modules.RemoveAllModules();
    m_ConsulateModules.Close();
    g_pGameTextureManager = nullptr;
    m_GameTextures.Fini();
    m_pFonts.reset();
    DataScreenTest::TearDown();
  }

  // The consulate opened and greeting.
  void Open(LONG nID) {
    // SetData starts the visit; one frame puts the greeting on top.
    ASSERT_EQ(m_pConsulate->SetData(nID), S_OK);
    StackFrame();
    ASSERT_TRUE(Welcome()->IsTopModule());
  }
  XC_WelcomeOption* Welcome() { return m_pConsulate->GetWelcomeOption(); }
  // Option n of the greeting, whose one line stands above the options.
  void Choose(int nOption) {
    // Updating dirty nodes first makes the message's world position current before it is read.
    XC_RenderNode::UpdateDirtyNodes();
    XC_RenderString* pMessage = Welcome()->GetMessageObj();
    const D3DXVECTOR3 vAt = *pMessage->GetWorldPositionPtr();
    const float fInterval = pMessage->GetLineInterval();
    // The click lands 1 + n line intervals below the message's position and half an interval back
    // up; with an interval of 20, option 1 is clicked 2 × 20 - 10 = 30 below it, 40 to the right.
    Click({vAt.x + 40.0f, vAt.y - fInterval * static_cast<float>(1 + nOption) + fInterval * 0.5f});
    // Two frames: one for the greeting to act on the click, one for the module it opens to reach
    // the top.
    StackFrame();
    StackFrame();
  }
  // The base menu of a full consulate, opened by its greeting option.
  XC_ConsulateFrame* OpenBaseMenu() {
    Open(1);
    // With no current mission (-1) the greeting's first option is the mission list, which pushes
    // the base menu to option 1.
    Choose(g_pDataMain->nCurMissionID == -1 ? 1 : 0);
    return m_pConsulate->GetConsulateFrame();
  }
  XC_MissionFrame* OpenMissionList(std::vector<int32_t> Offer) {
    // A current mission of -1 makes the first greeting option the mission list, which lists the
    // given offer.
    g_pDataMain->nCurMissionID = -1;
    g_pDataMain->BranchMissionList = std::move(Offer);
    Open(1);
    Choose(0);
    return m_pConsulate->GetMissionFrame();
  }
  // The right button and yes to the leave question.
  void LeaveByRightButton() {
    RightClick();
    // The right button asks before leaving; after yes, two frames let the question and the
    // consulate close.
    ASSERT_TRUE(m_pDialog->IsTopModule());
    AnswerYes();
    StackFrame();
    StackFrame();
  }
  // True only when every consulate module has left and the test screen alone is on the stack.
  bool OnlyTheScreen() const { return Stack() == std::vector<XC_ModuleBase*>{m_pScreen.get()}; }
  static XC_DataMission* Mission(int32_t nID) { return g_pDataMissionManager->GetMissionUseID(nID); }
  std::string Help() { return Lines(m_pConsulate->GetConsulateFrame()->GetHelpObj()); }

  std::unique_ptr<ContentFonts> m_pFonts;
  XC_TextureManager m_GameTextures;
  ShopTest::ConsulateModules m_ConsulateModules;
  NotingRecordScreen* m_pRecord = nullptr;
  XC_MissionDescribeUI* m_pDescribe = nullptr;
  XC_ConsulateUI* m_pConsulate = nullptr;
};

// Consulate 2 offers only saving and going on: saving opens the record screen once, in mode 0;
// when it pops the greeting returns, and going on ends the visit and releases the greeting.
TEST_F(ConsulateTest, ASaveOnlyConsulateSavesGreetsAgainAndGoesOn) {
  Open(2);
  XC_DataConsulate* pData = g_pDataShopManager->GetConsulateUseID(2);
  ASSERT_EQ(m_pConsulate->GetDataConsulate(), pData);
  EXPECT_EQ(Lines(Welcome()->GetTitleObj()), pData->strSellerName.GetString());
  EXPECT_EQ(Lines(Welcome()->GetMessageObj()), std::string(pData->strWelcome.GetString()) + "\n1.紀錄存檔\n2.繼續劇情");
  Choose(0);
  ASSERT_TRUE(m_pRecord->IsTopModule());
  EXPECT_EQ(m_pRecord->Modes, std::vector<int>{0});
  m_pRecord->PopModule();
  StackFrame();
  ASSERT_TRUE(Welcome()->IsTopModule()) << "the greeting comes back";
  Choose(1);
  EXPECT_TRUE(OnlyTheScreen());
  EXPECT_EQ(m_pRecord->Modes, std::vector<int>{0});
  EXPECT_EQ(m_pConsulate->GetWelcomeOption(), nullptr) << "released with the visit";
}

// The leave option is last, so its index moves with the count of options: 2 of three with no
// mission, 1 of two with one.
TEST_F(ConsulateTest, AFullConsulateOffersMissionsOnlyWhileNoneIsCurrentAndItsLastOptionLeaves) {
  const struct {
    int32_t nCurMissionID;
    const char* szOptions;
    int nLeave;
  } Cases[] = {{-1, "\n1.接洽任務\n2.進入據點\n3.離開據點", 2}, {2, "\n1.進入據點\n2.離開據點", 1}};
  for (const auto& Each : Cases) {
    g_pDataMain->nCurMissionID = Each.nCurMissionID;
    Open(1);
    EXPECT_EQ(Lines(Welcome()->GetMessageObj()), std::string(m_pConsulate->GetDataConsulate()->strWelcome.GetString()) + Each.szOptions);
    Choose(Each.nLeave);
    EXPECT_TRUE(OnlyTheScreen()) << Each.nCurMissionID;
  }
  // An ID the table lacks opens its first consulate; an empty table none.
  ASSERT_EQ(m_pConsulate->SetData(77), S_OK);
  EXPECT_EQ(m_pConsulate->GetDataConsulate()->nID, 1);
}

// Member 1's level is shown as the leader's; level 7 has no name, so its line stays a bare label
// and a report names the value.
TEST_F(ConsulateTest, TheBaseMenuShowsTheGameInformation) {
  MakeTeam(Team_Player, {0, 0});
  g_pDataPersonManager->GetDataPerson(Team_Player, 1)->nLevel = 17;
  const struct {
    int32_t nGameLevel;
    const char* szLine;
    bool bReported;
  } Levels[] = {{1, "遊戲等級：Normal", false}, {3, "遊戲等級：HELL", false}, {7, "遊戲等級：", true}};
  for (const auto& Each : Levels) {
    g_pDataMain->nGameLevel = Each.nGameLevel;
    g_pDataMain->nMoney = 1234;
    const size_t nMark = ReportMark();
    XC_ConsulateFrame* pMenu = OpenBaseMenu();
    ASSERT_TRUE(pMenu && pMenu->IsTopModule());
    EXPECT_EQ(Lines(pMenu->GetGameLevelObj()), Each.szLine);
    EXPECT_EQ(ReportsSince(nMark).find("nGameLevel 7") != std::string::npos, Each.bReported) << ReportsSince(nMark);
    EXPECT_EQ(Lines(pMenu->GetMoneyObj()), "所持金錢：1234 G");
    EXPECT_EQ(Lines(pMenu->GetLeaderLevelObj()), "領隊等級：17");
    // Only the start of the play time is compared, leaving the seconds unchecked.
    EXPECT_EQ(Lines(pMenu->GetPlayTimeObj()).rfind("遊戲時間：00時 00分 ", 0), 0u);
    LeaveByRightButton();
    EXPECT_TRUE(OnlyTheScreen());
  }
  MakeTeam(Team_Player, {0});
  EXPECT_EQ(Lines(OpenBaseMenu()->GetLeaderLevelObj()), "領隊等級：0") << "no member 1";
}

TEST_F(ConsulateTest, TheHelpLineFollowsThePointerAndRestStartsTheNextStepOnlyWithoutAMission) {
  XC_ConsulateFrame* pMenu = OpenBaseMenu();
  ASSERT_TRUE(pMenu && pMenu->GetButton(XC_ConsulateFrame::BT_Rest)->IsVisible());
  // Buttons stand 35 apart going down from y = -50; hovering button i shows game text 61 + i, and
  // off every button the help falls back to text 60.
  for (int i = 0; i < XC_ConsulateFrame::BT_Count; ++i) {
    XC_IconButton* pButton = pMenu->GetButton(i);
    EXPECT_EQ(pButton->GetLocalPosition(), D3DXVECTOR3(27.0f, -50.0f - 35.0f * static_cast<float>(i), -10.0f));
    Glide(CentreOf(pButton));
    StackFrame();
    EXPECT_EQ(Help(), g_pGameText->GetText(static_cast<DWORD>(61 + i))) << i;
  }
  Glide({300.0f, 250.0f});
  StackFrame();
  EXPECT_EQ(Help(), g_pGameText->GetText(60));
  const int32_t nPoints = g_pDataMain->nMissionPoints;
  // Rest adds one mission point and leaves the menu on top.
  ClickButton(pMenu->GetButton(XC_ConsulateFrame::BT_Rest));
  EXPECT_EQ(g_pDataMain->nMissionPoints, nPoints + 1);
  EXPECT_TRUE(pMenu->IsTopModule()) << "the menu stays";
  ClickButton(pMenu->GetButton(XC_ConsulateFrame::BT_Mission));
  EXPECT_TRUE(m_pDescribe->IsTopModule());
  // Closed by a click on the same spot: the menu beneath never reads the press that closed the box.
  // Tried in a child first, which a timer ends should the box open and close for ever in a frame.
  const pid_t nChild = fork();
  ASSERT_GE(nChild, 0);
  if (nChild == 0) {
    alarm(20);
    PressAndRelease();
    StackFrame();
    _exit(pMenu->IsTopModule() && !m_pDescribe->IsInStack() ? 0 : 3);
  }
  int nStatus = 0;
  ASSERT_EQ(waitpid(nChild, &nStatus, 0), nChild);
  ASSERT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0)
      << (WIFSIGNALED(nStatus) ? "the frame never ended" : "the box opened again");
  // Repeated in this process once the child has shown the click closes the box for good.
  PressAndRelease();
  EXPECT_TRUE(pMenu->IsTopModule());
  LeaveByRightButton();

  // With a current mission the rest button is hidden, and a click on its spot adds no point.
  g_pDataMain->nCurMissionID = 2;
  pMenu = OpenBaseMenu();
  XC_IconButton* pRest = pMenu->GetButton(XC_ConsulateFrame::BT_Rest);
  EXPECT_FALSE(pRest->IsVisible());
  Click(CentreOf(pRest));
  EXPECT_EQ(g_pDataMain->nMissionPoints, nPoints + 1);
  // The leave question answered no keeps the menu.
  RightClick();
  AnswerNo();
  StackFrame();
  EXPECT_TRUE(pMenu->IsTopModule());
}

// Read as drawn: every row of the base menu, rest included, lies on the list's panel, its label
// and its bar clear of the panel's edge.
TEST_F(ConsulateTest, EveryBaseMenuRowLiesOnItsListPanel) {
  XC_ConsulateFrame* pMenu = OpenBaseMenu();
  ASSERT_TRUE(pMenu && pMenu->GetButton(XC_ConsulateFrame::BT_Rest)->IsVisible());
  std::optional<Box> Panel;
  for (const DrawnPicture& Picture : DrawnPictures({pMenu->GetPainter()}))
    if (Picture.strName == "ui\\logobaselist.ant") Panel = Picture.Drawn;
  ASSERT_TRUE(Panel) << "the list's panel drawn";
  for (int i = 0; i < XC_ConsulateFrame::BT_Count; ++i) {
    XC_IconButton* pRow = pMenu->GetButton(i);
    const Box Label = TextBox(pRow->GetTextObj()), Bar = PictureBox(pRow->GetButtonAnimation());
    EXPECT_TRUE(Inside(Label, *Panel)) << "row " << i << " label " << Describe(Label) << " on " << Describe(*Panel);
    EXPECT_TRUE(Inside(Bar, *Panel)) << "row " << i << " bar " << Describe(Bar) << " on " << Describe(*Panel);
  }
}

TEST_F(ConsulateTest, TheMissionListDescribesThePointedMissionAndBareLabelsOtherwise) {
  XC_MissionFrame* pList = OpenMissionList({1, 2, 3});
  ASSERT_TRUE(pList && pList->IsTopModule());
  ASSERT_EQ(pList->GetButtonCount(), 3);
  for (int i = 0; i < 3; ++i) {
    // The mission rows stand 19 apart going down from y = 199 at x = -365.
    EXPECT_EQ(pList->GetButton(i)->GetLocalPosition(), D3DXVECTOR3(-365.0f, 199.0f - 19.0f * static_cast<float>(i), -10.0f));
    EXPECT_EQ(Lines(pList->GetButton(i)->GetTextObj()), Mission(i + 1)->strName.GetString());
  }
  const auto Description = [&] {
    return std::vector<std::string>{Lines(pList->GetNameObj()), Lines(pList->GetLevelObj()), Lines(pList->GetClientObj()),
                                    Lines(pList->GetRewardObj()), Lines(pList->GetExplainObj())};
  };
  // The five labels with nothing after them, shown while no mission is pointed at.
  const std::vector<std::string> Bare = {"名  稱 :", "難  度 :", "委託人 :", "報  酬 :", "任務說明 :"};
  EXPECT_EQ(Description(), Bare);
  EXPECT_FALSE(pList->GetPictureObj()->IsShow());
  Glide(CentreOf(pList->GetButton(1)));
  StackFrame();
  const XC_DataMission* pMission = Mission(2);
  EXPECT_EQ(pList->GetSelectButton(), 1);
  // The explanation's text starts on the line below its label, unlike the other four lines.
  EXPECT_EQ(Description(), (std::vector<std::string>{std::string("名  稱 : ") + pMission->strName.GetString(),
                                                     std::string("難  度 : ") + pMission->strLevel.GetString(),
                                                     std::string("委託人 : ") + pMission->strClient.GetString(),
                                                     Drawn(std::string("報  酬 : ") + pMission->strReward.GetString()),
                                                     std::string("任務說明 : \n") + pMission->strExplain.GetString()}));
  // Moving off every button clears the description back to the bare labels.
  Glide({300.0f, 250.0f});
  StackFrame();
  EXPECT_EQ(Description(), Bare);
  LeaveByRightButton();
  EXPECT_TRUE(OnlyTheScreen()) << "closing the list closes the consulate";

  // An empty offer gives a list with no buttons and only the bare labels.
  pList = OpenMissionList({});
  ASSERT_TRUE(pList && pList->IsTopModule());
  EXPECT_EQ(pList->GetButtonCount(), 0);
  EXPECT_EQ(Description(), Bare);
  LeaveByRightButton();
  EXPECT_TRUE(OnlyTheScreen());
}

// The IDs of the sample's missions, in the table's order.
std::vector<int32_t> SampleMissionIDs() {
  std::istringstream Rows(SampleTables::ReadSample("Data/StaticData/mission.csv"));
  std::vector<int32_t> IDs;
  for (std::string strRow; std::getline(Rows, strRow);)
    if (!strRow.empty() && std::isdigit(static_cast<unsigned char>(strRow[0]))) IDs.push_back(std::stoi(strRow));
  return IDs;
}

// Read as drawn: each description line of every sample mission is one row of words (the lines do
// not wrap), whole inside the list's window.
TEST_F(ConsulateTest, EveryMissionsDescriptionLinesAreOneRowEachInsideTheWindow) {
  const std::vector<int32_t> IDs = SampleMissionIDs();
  XC_MissionFrame* pList = OpenMissionList(IDs);
  ASSERT_TRUE(pList && pList->IsTopModule());
  ASSERT_EQ(pList->GetButtonCount(), static_cast<int>(IDs.size()));
  const Box Window = PictureBox(pList->GetWindowObj());
  for (int i = 0; i < pList->GetButtonCount(); ++i) {
    Glide(CentreOf(pList->GetButton(i)));
    StackFrame();
    for (XC_RenderString* pLine : {pList->GetNameObj(), pList->GetLevelObj(), pList->GetClientObj(), pList->GetRewardObj()}) {
      const std::string strLine = TestSupport::Utf8Of(Lines(pLine));
      DWORD dwBelow = 0;
      // Words whose y differs from the first word's have wrapped onto another row, and each is
      // counted.
      for (DWORD w = 1; w < pLine->GetWordCount(); ++w)
        if (pLine->GetRenderWord(w)->m_vPosition.y != pLine->GetRenderWord(0)->m_vPosition.y) ++dwBelow;
      EXPECT_EQ(dwBelow, 0u) << "mission " << IDs[i] << ": words off the first row of " << strLine;
      EXPECT_TRUE(Inside(TextBox(pLine), Window)) << "mission " << IDs[i] << ": " << strLine << " right edge " << TextBox(pLine).fRight;
    }
  }
}

// Read as drawn: each sample mission's picture lies inside the list's window, left of the
// description lines and above the explanation.
TEST_F(ConsulateTest, TheMissionPictureIsDrawnInsideTheWindowBesideTheDescription) {
  XC_MissionFrame* pList = OpenMissionList({1, 2, 3});
  ASSERT_TRUE(pList && pList->IsTopModule());
  const Box Window = PictureBox(pList->GetWindowObj());
  for (int i = 0; i < pList->GetButtonCount(); ++i) {
    Glide(CentreOf(pList->GetButton(i)));
    StackFrame();
    ASSERT_TRUE(pList->GetPictureObj()->IsShow()) << i;
    // The picture's flat colour, read at its drawn centre, bounds it.
    const D3DXVECTOR3 vAt = *pList->GetPictureObj()->GetWorldPositionPtr();
    // The box grown around a pixel just off the picture's position, kept within the 800 by 600
    // screen, is turned into the centred coordinates by x - 400 and 300 - y, so pixel (410, 290)
    // becomes (10, 10).
    const PixelBox Drawn = BoxOf(PixelAt(vAt.x + 2.0f, vAt.y - 40.0f), {0, 0, 800, 600});
    const Box Picture = {Drawn.nLeft - 400.0f, 300.0f - Drawn.nTop, Drawn.nRight - 400.0f, 300.0f - Drawn.nBottom};
    EXPECT_TRUE(Inside(Picture, Window)) << "mission " << i + 1 << " drawn at " << Drawn;
    for (XC_RenderString* pLine : {pList->GetNameObj(), pList->GetLevelObj(), pList->GetClientObj(), pList->GetRewardObj(),
                                   pList->GetExplainObj()})
      EXPECT_FALSE(Overlap(Picture, TextBox(pLine))) << "mission " << i + 1 << " drawn at " << Drawn << " over " << Lines(pLine);
  }
}

// The consulate's name on the sample's background, read from its picture: the screen pixels of its
// white words, the background drawn unscaled from the screen's top-left corner.
std::vector<POINT> NameInk() {
  const std::string strBitmap = TestSupport::ReadFile(TestSupport::FixturePath("../../sample/AniTexture/Shop/BaseConsulate0.bmp"));
  // Reads a 32-bit field of the bitmap's header at a byte offset: 10 holds the start of the
  // pixels, 18 the width and 22 the height.
  const auto Long = [&strBitmap](size_t nAt) {
    int32_t n = 0;
    std::memcpy(&n, strBitmap.data() + nAt, sizeof(n));
    return n;
  };
  std::vector<POINT> Ink;
  // Fewer than 54 bytes cannot hold the file and info headers, so no ink is returned.
  if (strBitmap.size() < 54) return Ink;
  const int32_t nWidth = Long(18), nHeight = Long(22);
  // Each row of three-byte pixels is padded to a multiple of 4 bytes: a width of 5 gives 15 bytes,
  // rounded up to 16.
  const size_t nRow = (static_cast<size_t>(nWidth) * 3 + 3) & ~size_t{3};
  for (int32_t y = 0; y < nHeight; ++y) {
    for (int32_t x = 0; x < nWidth; ++x) {
      // Bottom-up rows of blue, green, red.
      const size_t nAt = static_cast<size_t>(Long(10)) + static_cast<size_t>(nHeight - 1 - y) * nRow + static_cast<size_t>(x) * 3;
      // The bounds check skips a pixel the file is too short to hold rather than reading past its
      // end.
      if (nAt + 3 <= strBitmap.size() && strBitmap.compare(nAt, 3, "\xFF\xFF\xFF") == 0) Ink.push_back({x, y});
    }
  }
  return Ink;
}

// Read as drawn: the greeting, the mission list and the base menu leave the consulate's name on its
// background in sight, every pixel of its words white on the screen.
TEST_F(ConsulateTest, TheConsulatesNameStaysInSightOverEachOfItsScreens) {
  const std::vector<POINT> Ink = NameInk();
  // More than 100 white pixels show the name was found in the bitmap before coverage is judged.
  ASSERT_GT(Ink.size(), 100u) << "the background's name";
  const auto Covered = [this, &Ink](const char* szScreen) {
    EXPECT_TRUE(m_pConsulate->GetBaseMapObj()->IsShow()) << szScreen;
    const Box Background = PictureBox(m_pConsulate->GetBaseMapObj());
    // The background must fill the screen exactly, so bitmap pixel (x, y) sits at screen point (x
    // - 400, 300 - y).
    EXPECT_EQ((std::vector<float>{Background.fLeft, Background.fTop, Background.fRight, Background.fBottom}),
              (std::vector<float>{-400.0f, 300.0f, 400.0f, -300.0f}))
        << szScreen;
    size_t nCovered = 0;
    // Every pixel of the name that is no longer white on the screen counts as covered.
    for (const POINT& At : Ink) nCovered += PixelAt(static_cast<float>(At.x) - 400.0f, 300.0f - static_cast<float>(At.y)) != 0xFFFFFF;
    EXPECT_EQ(nCovered, 0u) << "of " << Ink.size() << " pixels of the name, over " << szScreen;
  };
  g_pDataMain->nCurMissionID = -1;
  g_pDataMain->BranchMissionList = {1, 2, 3};
  Open(1);
  Covered("the greeting");
  Choose(0);
  ASSERT_TRUE(m_pConsulate->GetMissionFrame() && m_pConsulate->GetMissionFrame()->IsTopModule());
  Glide(CentreOf(m_pConsulate->GetMissionFrame()->GetButton(0)));
  StackFrame();
  Covered("the mission list");
  LeaveByRightButton();
  ASSERT_TRUE(OnlyTheScreen());
  ASSERT_TRUE(OpenBaseMenu() && m_pConsulate->GetConsulateFrame()->IsTopModule());
  Covered("the base menu");
}

TEST_F(ConsulateTest, AcceptingTakesExactlyTheChosenEntryAndStartsTheMission) {
  XC_MissionFrame* pList = OpenMissionList({2, 3, 2});
  ASSERT_TRUE(pList);
  // Button 2 is the second offer of mission 2; no leaves the offer and the current mission as they
  // were.
  ClickButton(pList->GetButton(2));
  ASSERT_TRUE(m_pDialog->IsTopModule());
  AnswerNo();
  StackFrame();
  EXPECT_TRUE(pList->IsTopModule());
  EXPECT_EQ(g_pDataMain->BranchMissionList, (XC_LongList{2, 3, 2}));
  EXPECT_EQ(g_pDataMain->nCurMissionID, -1);
  ClickButton(pList->GetButton(2));
  AnswerYes();
  StackFrame();
  StackFrame();
  EXPECT_EQ(g_pDataMain->nCurMissionID, 2);
  // Accepting removes just the chosen third entry, leaving the first 2 in the offer.
  EXPECT_EQ(g_pDataMain->BranchMissionList, (XC_LongList{2, 3}));
  EXPECT_TRUE(OnlyTheScreen());
  // Running the script stack carries out the mission's OnInitiate, which sets mission flag 1.
  ASSERT_EQ(m_Controller.ExecuteScriptStack(), S_OK);
  EXPECT_EQ(g_pScriptFlagManager->GetMissionFlag()->GetIndex(1), 1) << "the mission's OnInitiate ran";
}

TEST_F(ConsulateTest, AMissionThatCannotStartOrIsNoLongerOfferedStaysAsItWas) {
  // A negative ID is refused by the controller: the offer keeps it.
  XC_MissionFrame* pList = OpenMissionList({-4, 3});
  size_t nMark = ReportMark();
  ClickButton(pList->GetButton(0));
  AnswerYes();
  StackFrame();
  // The refusal is reported under AcceptMission, and the offer, the current mission and the list
  // are left unchanged.
  EXPECT_NE(ReportsSince(nMark).find("AcceptMission"), std::string::npos) << ReportsSince(nMark);
  EXPECT_EQ(g_pDataMain->BranchMissionList, (XC_LongList{-4, 3}));
  EXPECT_EQ(g_pDataMain->nCurMissionID, -1);
  EXPECT_TRUE(pList->IsTopModule());
  // The offer emptied by a script while the question was open.
  nMark = ReportMark();
  ClickButton(pList->GetButton(1));
  // Cleared between the question and the answer, so yes finds the chosen entry gone and only
  // reports it.
  g_pDataMain->BranchMissionList.clear();
  AnswerYes();
  StackFrame();
  EXPECT_NE(ReportsSince(nMark).find("no longer offered"), std::string::npos);
  EXPECT_EQ(g_pDataMain->nCurMissionID, -1);
  EXPECT_TRUE(pList->IsTopModule());
}

}  // namespace
