// The battle's list menus and small displays in the real game, under the stand-in battle
// procedure: the skill and tools menus with the explanation box, the condition board, the round
// plate, the hit preview and the skill caption, and a long run of showing, paging and sliding that
// leaves nothing behind.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/ControlData/XC_ControlSkill.h"
#include "Code/Data/XC_DataContainerThing.h"
#include "Code/Data/XC_DataItem.h"
#include "Code/Data/XC_DataManager.h"
#include "Code/Data/XC_DataPerson.h"
#include "Code/Data/XC_DataSkillManager.h"
#include "Code/Data/XC_DataThingManager.h"
#include "Code/Data/XC_DataWarehouseManager.h"
#include "Code/Data/XC_DataWarehouseThing.h"
#include "Code/XC_GameText.h"
#include "GameProgram/RenderingObject/XC_RenderPic.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "GameProgram/Resource/Font/XI_Word.h"
#include "GameProgram/Resource/XC_AnimationObject.h"
#include "GameProgram/Resource/XC_Texture.h"
#include "ProgramCode/DirectX/D3d/JC_D3DFontFileWriter.h"
#include "tests/Code/Battle/BattleTestProcedure.h"
#include "tests/ResidentMemory.h"
#include "tests/Code/Ui/WidgetFixture.h"

using WidgetTest::TextOf;

namespace {

// The menus stand at (500, -200) under the top-left corner: their origin is this screen pixel.
constexpr float kMenuLeft = 500.0f, kMenuTop = 200.0f;
// One tick at 30 frames a second, about 0.0333 s; SlideTicks and the box test step the slides by
// it, so their per-tick distances do not depend on the machine's frame rate.
constexpr float kFrameTime = 1.0f / 30.0f;

// An empty name means the picture could not hand over its texture (a negative result). The name is
// copied into the string before Release, so it outlives the reference taken here.
std::string TextureName(XC_RenderPic* pPic) {
  XC_Texture* pTexture = nullptr;
  if (pPic->GetTextureObj(&pTexture) < 0) return "";
  std::string strName = pTexture->GetName();
  pTexture->Release();
  return strName;
}

// Works like TextureName for an animation. The caption test compares this name with the file it
// set, and with the "None.ant" it falls back to.
std::string AnimationName(XC_RenderAnimation* pAnimation) {
  XC_AnimationObject* pAniObj = nullptr;
  if (pAnimation->GetAnimationObject(&pAniObj) < 0) return "";
  std::string strName = pAniObj->GetName();
  pAniObj->Release();
  return strName;
}

// Compares red, green and blue of an ARGB pixel, each within 8, and ignores alpha. For example,
// 0xFF4BB07F against (79, 173, 123) gives differences of 4, 3 and 4, so it is near.
bool RgbNear(DWORD dwPixel, int r, int g, int b) {
  return std::abs(static_cast<int>((dwPixel >> 16) & 0xFF) - r) <= 8 && std::abs(static_cast<int>((dwPixel >> 8) & 0xFF) - g) <= 8 &&
         std::abs(static_cast<int>(dwPixel & 0xFF) - b) <= 8;
}

// The distinct heights of a text's words: one a line.
size_t LineCount(XC_RenderString* pText) {
  // Words on one line share a y, so the set's size is the line count; a text without words gives
  // 0.
  std::set<float> Heights;
  for (DWORD i = 0; i < pText->GetWordCount(); ++i) Heights.insert(pText->GetRenderWord(i)->m_vPosition.y);
  return Heights.size();
}

// Each test queues steps (StartBattle, Then, or pushes to Steps directly) before calling Run. Run
// plays them frame by frame and then checks the log.
class BattleMenuGameTest : public SampleGame::Test {
protected:
  // Fonts that hold the texts read back: ASCII, the game texts, the skills and the items.
  void SetUp() override {
    // The font files are written before any test step runs, so the game loads fonts that hold
    // every character the tests read back.
    SampleGame::Test::SetUp();
    std::string strText;
    // Printable ASCII, codes 32 to 126.
    for (DWORD dwCode = 32; dwCode < 127; ++dwCode) strText += static_cast<char>(dwCode);
    // Adds the full-width fill the menus pad names with and the hit preview's labels, which are
    // not all in the data files read next.
    strText += "\xA1\x40傷害值恢復值狀態附加";
    for (const char* szFile : {"GameData/GameText.txt", "Data/StaticData00/skill.csv", "Data/StaticData/thing/item.csv"}) {
      strText += TestSupport::ReadFile(m_Folder / szFile);
    }
    // The codes are gathered once from all the collected text, and one font file is written for
    // each size 12, 14 and 20, named Font/<size>_<size>.fon.
    const std::vector<DWORD> Codes = JC_D3DFontFileWriter::CodesOfText(strText.c_str());
    for (const int nSize : {12, 14, 20}) {
      const std::string strFont = m_Folder / Com_FormatString("Font/%d_%d.fon", nSize, nSize);
      ASSERT_EQ(JC_D3DFontFileWriter::Write(strFont.c_str(), TestSupport::kGameFontFace, nSize, Codes), S_OK);
    }
  }
  // New game of the first level, then the battle; the action once the battle stands.
  void StartBattle(std::function<void()> Act) {
    // Starts a new game at level 0 once the first procedure exists, then switches to the battle
    // procedure.
    m_pGame->Steps.push_back({"the logo", [&] { return m_pGame->GetProcedure() != nullptr; }, [&] {
                                ASSERT_EQ(g_pDataManager->NewGame(0), S_OK);
                                m_pGame->ChangeProcedure(GP_Battle);
                              }});
    // The frame counter grows only once a battle exists, because && stops at the first test. Act
    // therefore runs on the fourth frame that sees the battle.
    m_pGame->Steps.push_back({"the battle", [&] { return m_pGame->Battle() && ++m_nBattleFrames > 3; }, std::move(Act)});
  }
  // The panels' reports in the log; none unless asked for.
  std::string Run() {
    // "done" as the step name means every queued step ran; a step that never came true leaves its
    // own name here.
    EXPECT_EQ(m_pGame->Create(nullptr), S_OK);
    EXPECT_EQ(m_pGame->Run(), 0);
    EXPECT_STREQ(m_pGame->StepName(), "done");
    const std::string strLog = m_Folder.ErrorLog();
    // Any report from the shared menu components fails the test, whatever the test expects.
    EXPECT_EQ(strLog.find("Code/Menu/Component"), std::string::npos) << strLog;
    std::string strPanels;
    // Collects every log line that mentions a battle panel's source, from that mention to the end
    // of its line, one per output line. Most tests expect "", and the tools test expects its one
    // report.
    for (size_t nAt = strLog.find("Code/Battle/Menu/"); nAt != std::string::npos; nAt = strLog.find("Code/Battle/Menu/", nAt + 1)) {
      strPanels += strLog.substr(nAt, strLog.find_first_of("\r\n", nAt) - nAt) + "\n";
    }
    return strPanels;
  }
  void Then(const char* szName, std::function<void()> Act, int nFrames = 2) {
    // The counter lives in the mutable lambda and starts at 0, so with nFrames 2 the action runs
    // on the third check after the previous step.
    m_pGame->Steps.push_back({szName, [this, nFrames, n = 0]() mutable { return ++n > nFrames; }, std::move(Act)});
  }
  XC_BattleMenuMenager* Menus() { return m_pGame->Battle()->Menus(); }
  // The menu's frame while it is shown, as the player's turn runs it.
  void DriveMenu(XC_ListMenu* pMenu) {
    // Replaces any earlier frame handler. UpdateMenu runs only while the menu is shown, so a menu
    // hidden by a step stops being updated.
    m_pGame->Battle()->OnFrameMove = [pMenu](float) {
      if (pMenu->IsShow()) {
        EXPECT_EQ(pMenu->UpdateMenu(), S_OK);
      }
    };
  }
  XC_ControlPerson* FirstPartyMember() {
    XC_GamePerson* pUnit = nullptr;
    // The walk starts from a null unit. It returns the first unit on the player's team, or null
    // when the walk ends without one.
    while (m_pGame->Battle()->PersonManager()->GetNextPerson(pUnit, &pUnit)) {
      if (pUnit->GetControlPerson()->GetTeamID() == Team_Player) return pUnit->GetControlPerson();
    }
    return nullptr;
  }
  // Rows are 20 pixels high from kMenuTop, and the cursor goes 60 pixels into the menu at the
  // middle of the row. For example, row 1 gives (560, 230).
  void PointAtRow(int nRow) { m_pGame->MoveCursorTo(kMenuLeft + 60.0f, kMenuTop + 20.0f * static_cast<float>(nRow) + 10.0f); }
  std::string ExplainText() { return TextOf(Menus()->m_pBattleExplain->GetMessageObj()); }
  static std::string GameText(DWORD dwID) { return g_pGameText->GetText(dwID); }
  XS_ListItem Item(XC_ListMenu* pMenu, int nIndex) {
    XS_ListItem sItem;
    // On failure the index is reported, and a default item is still returned so the caller's
    // checks go on.
    EXPECT_EQ(pMenu->GetItem(nIndex, sItem), S_OK) << nIndex;
    return sItem;
  }
  // The explanation box's slide, one 30-frames-a-second tick at a time, until it stops.
  int SlideTicks() {
    int nTicks = 0;
    // The cap of 100 ticks ends the loop even if a slide never stops; the count returned lets a
    // test bound the slide's length.
    while (Menus()->m_pBattleExplain->IsRunning() && nTicks < 100) {
      Menus()->m_pBattleExplain->OnTimer(kFrameTime);
      ++nTicks;
    }
    return nTicks;
  }

  SampleGame::Folder m_Folder;
  // The game is made with the fixture, so each step's lambdas can reach it through this.
  std::unique_ptr<BattleGame> m_pGame = std::make_unique<BattleGame>();
  int m_nBattleFrames = 0;
};

}  // namespace

// Ten skills are set and one has mastery 0, which leaves nine items and two pages. The cursor on
// row 1 brings up skill 2's explanation. Greying follows the unit's SP, and the item strings pad
// names to a column.
TEST_F(BattleMenuGameTest, TheSkillMenuPagesGreysAndExplainsTheUnitsSkills) {
  XC_BattleSkillMenu* pMenu = nullptr;
  XC_ControlPerson* pPerson = nullptr;
  StartBattle([&] {
    pMenu = Menus()->m_pBattleSkillMenu;
    pPerson = FirstPartyMember();
    ASSERT_NE(pPerson, nullptr);
    // Twelve full-width characters: a name past the column gets no fill.
    g_pDataSkillManager->GetSkillUseID(9)->strName = "揮砍揮砍揮砍揮砍揮砍揮砍";
    // Item indexes shift past the dropped skill 5: index 6 is skill 8, and index 8 is skill 14.
    pPerson->GetDataPerson()->SkillList = {{1, 100}, {2, 7}, {3, 50}, {4, 1}, {5, 0}, {6, 20}, {7, 30}, {8, 40}, {9, 60}, {14, 100}};
    ASSERT_EQ(pPerson->Update(), S_OK);
    // 9 SP is too little for skill 8, so its row is greyed and disabled below.
    pPerson->SetSP(9.0);
    ASSERT_EQ(pMenu->LoadSkills(pPerson, FALSE), S_OK);
    pMenu->SetShow(TRUE);
    DriveMenu(pMenu);
    PointAtRow(1);
  });
  Then("the menu", [&] {
    EXPECT_EQ(pMenu->GetItemCount(), 9) << "the entry of value 0 is left out";
    EXPECT_EQ(TextOf(pMenu->GetPageObj()), " 1 / 2");
    EXPECT_TRUE(pMenu->GetArrowDownObj()->IsShow());
    for (int r = 0; r < XC_ListMenu::XD_RowCount; ++r) EXPECT_GT(pMenu->GetRowTextObj(r)->GetWordCount(), 0u) << r;
    EXPECT_STRCASEEQ(TextureName(pMenu->GetRowIconObj(3)).c_str(), "icon\\skill\\0004.bmp");
    // Names of two full-width characters get eight fills; then the mastery column.
    const std::string strFill8 = "\xA1\x40\xA1\x40\xA1\x40\xA1\x40\xA1\x40\xA1\x40\xA1\x40\xA1\x40";
    // Mastery 100 shows as "MAX"; other values are right-aligned percentages, such as "   7%".
    EXPECT_EQ(Item(pMenu, 0).strText, "揮砍" + strFill8 + "  MAX");
    EXPECT_EQ(Item(pMenu, 1).strText, "疾刺" + strFill8 + "   7%");
    // The 24-byte name fills the column, so only the two spaces and the mastery follow it.
    EXPECT_EQ(Item(pMenu, 7).strText, "揮砍揮砍揮砍揮砍揮砍揮砍  60%");
    EXPECT_EQ(Item(pMenu, 8).dwData1, 14u);
    // Skill 1 costs no SP; skill 8 costs 20, at most halved: more than the unit's 9.
    EXPECT_EQ(Item(pMenu, 0).dwTextColor, 0xFFFFFFFFu);
    EXPECT_EQ(Item(pMenu, 0).bDisable, 0u);
    EXPECT_EQ(Item(pMenu, 6).dwData1, 8u);
    EXPECT_EQ(Item(pMenu, 6).dwTextColor, 0xFFA0A0A0u);
    EXPECT_EQ(Item(pMenu, 6).bDisable, 1u);
    EXPECT_EQ(pMenu->GetRowTextObj(6)->GetColor(), 0xFFA0A0A0u);
    // The bar on the row under the cursor, and that skill's explanation with its SP cost.
    EXPECT_EQ(pMenu->GetFocusItem(), 1);
    EXPECT_TRUE(pMenu->GetCursorObj()->IsShow());
    EXPECT_EQ(pMenu->GetCursorObj()->GetParent(), pMenu->GetRowTextObj(1));
    XC_ControlSkill Skill;
    // A control skill built for skill 2 at mastery 7 gives the SP cost that the explanation must
    // quote.
    ASSERT_EQ(Skill.Initiate(pPerson, 2, 7), S_OK);
    EXPECT_EQ(ExplainText(), "踏步向前突刺一直線上的敵人。消耗" + std::to_string(Skill.GetCostSP()) + "點SP。");
    EXPECT_EQ(Item(pMenu, 1).dwData2, 7u);
    // x 260 lies beyond the rows, so the next step expects no focus and the default explanation.
    m_pGame->MoveCursorTo(kMenuLeft + 260.0f, kMenuTop + 30.0f);
  });
  Then("off the rows", [&] {
    EXPECT_EQ(pMenu->GetFocusItem(), -1);
    EXPECT_EQ(ExplainText(), GameText(11));
    PointAtRow(2);
  });
  Then("the bar drawn", [&] {
    // The bar's far end on row 2, right of the row's text.
    const DWORD dwPixel = m_pGame->Pixel(static_cast<UINT>(kMenuLeft + 218.0f), static_cast<UINT>(kMenuTop + 50.0f));
    EXPECT_NEAR(static_cast<int>((dwPixel >> 16) & 0xFF), 200, 8) << std::hex << dwPixel;
    EXPECT_NEAR(static_cast<int>((dwPixel >> 8) & 0xFF), 170, 8) << std::hex << dwPixel;
    // The bar stands in front of its row: the row's icon (skill 3's colour) and its text, greyed
    // (the unit cannot pay for it), show through it.
    int nIcon = 0, nText = 0;
    // Scans row 2's band, y 246 to 259 and x 502 to 713, for the skill icon's green and the greyed
    // text's grey.
    for (UINT y = static_cast<UINT>(kMenuTop) + 46; y < static_cast<UINT>(kMenuTop) + 60; ++y) {
      for (UINT x = static_cast<UINT>(kMenuLeft) + 2; x < static_cast<UINT>(kMenuLeft) + 214; ++x) {
        const DWORD dwAt = m_pGame->Pixel(x, y);
        if (RgbNear(dwAt, 79, 173, 123)) ++nIcon;
        if (RgbNear(dwAt, 0xA0, 0xA0, 0xA0)) ++nText;
      }
    }
    EXPECT_GT(nIcon, 20) << "the pointed row's icon is covered";
    EXPECT_EQ(Item(pMenu, 2).dwTextColor, 0xFFA0A0A0u);
    EXPECT_GT(nText, 8) << "the pointed row's text is covered";
    pMenu->SetShow(FALSE);
    XS_ListItem sItem;
    // Once the menu is hidden, GetItem fails even for index 0, as the expectation records.
    EXPECT_EQ(pMenu->GetItem(0, sItem), E_FAIL);
    // Emblem skills: the names alone.
    pPerson->GetDataPerson()->SkillList.clear();
    m_pGame->Close();
  });
  // No panel reports are expected.
  EXPECT_EQ(Run(), "");
}

// Item names and counts, and a name cut on a character boundary. A kind the menu does not list is
// reported and changes nothing. An empty warehouse lists nothing.
TEST_F(BattleMenuGameTest, TheToolsMenuListsTheWarehouseWithCountsCutOnCharacters) {
  XC_BattleToolsMenu* pMenu = nullptr;
  StartBattle([&] {
    pMenu = Menus()->m_pBattleToolsMenu;
    // An ASCII letter first puts the twentieth byte in the middle of a character.
    g_pDataThingManager->GetItemUseID(3)->strName = "A野菇湯野菇湯野菇湯野菇湯";
    ASSERT_EQ(pMenu->LoadTools(XC_BattleToolsMenu::XD_ToolKindItem), S_OK);
    pMenu->SetShow(TRUE);
    DriveMenu(pMenu);
    PointAtRow(0);
  });
  Then("the items", [&] {
    ASSERT_EQ(pMenu->GetItemCount(), 2);
    const std::string strFill6 = "\xA1\x40\xA1\x40\xA1\x40\xA1\x40\xA1\x40\xA1\x40";
    EXPECT_EQ(Item(pMenu, 0).strText, "回復藥草" + strFill6 + " x5");
    EXPECT_EQ(Item(pMenu, 0).dwData1, 1u);
    EXPECT_EQ(Item(pMenu, 1).strText, "A野菇湯野菇湯野菇湯  x2") << "nineteen bytes and a half-width space";
    EXPECT_EQ(ExplainText(), "嚼碎後能止血的藥草。");
    EXPECT_STRCASEEQ(Item(pMenu, 0).strIcon.c_str(), XC_DataThingManager::GetIconFileName(10, 1));
    // Another kind leaves the menu as it was.
    EXPECT_EQ(pMenu->LoadTools(12), static_cast<HRESULT>(0x80004005));
    EXPECT_EQ(pMenu->GetItemCount(), 2);
    pMenu->SetShow(FALSE);
    // The item warehouse takes the contents of a newly made warehouse, which the next step expects
    // to list nothing.
    g_pDataWarehouseManager->GetItemWarehouse()->CopyFrom(std::make_unique<XC_DataWarehouseThing>(10).get());
    ASSERT_EQ(pMenu->LoadTools(XC_BattleToolsMenu::XD_ToolKindItem), S_OK);
    pMenu->SetShow(TRUE);
  });
  Then("the empty warehouse", [&] {
    EXPECT_EQ(pMenu->GetItemCount(), 0);
    // With no items the page reads " 1 / 0", no row has focus, and the explanation falls back to
    // game text 10.
    EXPECT_EQ(TextOf(pMenu->GetPageObj()), " 1 / 0");
    EXPECT_EQ(pMenu->GetFocusItem(), -1);
    EXPECT_EQ(ExplainText(), GameText(10));
    m_pGame->Close();
  });
  // The one report expected is the one from LoadTools(12).
  EXPECT_EQ(Run(), "Code/Battle/Menu/XC_BattleToolsMenu.cpp (53)\n") << "the kind other than items and baits";
}

// All checks run in one step except the last two: the plate must finish its slide before the box
// is drawn over it and a pixel is read.
TEST_F(BattleMenuGameTest, TheBoxPlateBoardPreviewAndCaption) {
  StartBattle([&] {
    // The box slides down 40 % of the remaining way a frame and stops after about nine frames.
    XC_BattleExplain* pBox = Menus()->m_pBattleExplain;
    // Hidden, the box stands 30 units down.
    EXPECT_FLOAT_EQ(pBox->GetCurrentPosition().y, 30.0f);
    ASSERT_EQ(pBox->SetMessage("hidden text"), S_OK);
    pBox->SetShow(TRUE);
    pBox->OnTimer(kFrameTime);
    // The first tick moves it 40 % of the way: 30 - 0.4 × 30 = 18. The next leaves 18 × 0.6 =
    // 10.8.
    EXPECT_NEAR(pBox->GetCurrentPosition().y, 18.0f, 0.01f);
    pBox->OnTimer(kFrameTime);
    const float fMidway = pBox->GetCurrentPosition().y;
    // Showing it again while it slides must not restart the slide from 30.
    pBox->SetShow(TRUE);
    EXPECT_FLOAT_EQ(pBox->GetCurrentPosition().y, fMidway) << "showing again continues from where it stands";
    pBox->OnTimer(kFrameTime);
    EXPECT_NEAR(pBox->GetCurrentPosition().y, fMidway * 0.6f, 0.01f);
    pBox->SetShow(TRUE);
    // SlideTicks counts the ticks left after the three above, until the box stops near 0.
    const int nTicks = SlideTicks();
    EXPECT_GE(nTicks, 9);
    EXPECT_LE(nTicks, 10);
    EXPECT_NEAR(pBox->GetCurrentPosition().y, 0.0f, 0.5f);
    EXPECT_EQ(TextOf(pBox->GetMessageObj()), "hidden text");
    pBox->SetShow(FALSE);
    // Hiding it slides it back to 30.
    SlideTicks();
    EXPECT_NEAR(pBox->GetCurrentPosition().y, 30.0f, 0.5f);

    // The round plate shows the last two digits.
    XC_DisplayBattleSceneInfo* pPlate = Menus()->m_pDisplayBattleSceneInfo;
    EXPECT_TRUE(pPlate->IsShow());
    struct Round {
      int nNumber;
      const char *szTens, *szOnes;
    };
    // Only the last two digits show: 1000 gives 0 and 0, 7 gives 0 and 7, and 123 gives 2 and 3.
    for (const Round& r : {Round{1000, "timenum\\0.bmp", "timenum\\0.bmp"}, Round{7, "timenum\\0.bmp", "timenum\\7.bmp"},
                           Round{123, "timenum\\2.bmp", "timenum\\3.bmp"}}) {
      ASSERT_EQ(pPlate->SetRoundNumber(r.nNumber), S_OK);
      EXPECT_STRCASEEQ(TextureName(pPlate->GetTensObj()).c_str(), r.szTens) << r.nNumber;
      EXPECT_STRCASEEQ(TextureName(pPlate->GetOnesObj()).c_str(), r.szOnes) << r.nNumber;
    }
    ASSERT_EQ(pPlate->SetRoundNumber(-5), S_OK);
    // A negative round has no picture of its own, but the ones digit still shows some texture.
    EXPECT_STRCASENE(TextureName(pPlate->GetOnesObj()).c_str(), "timenum\\-5.bmp") << "the placeholder picture";
    EXPECT_NE(TextureName(pPlate->GetOnesObj()), "");
    pPlate->SlideShow(TRUE);

    // The condition board.
    XC_DisplayBattleCondition* pBoard = Menus()->m_pDisplayBattleCondition;
    EXPECT_FALSE(pBoard->IsShow());
    ASSERT_EQ(pBoard->SetCondition("Win", "Lose"), S_OK);
    // The conditions are indented by two spaces, so word 2 is the first letter, drawn black.
    EXPECT_EQ(TextOf(pBoard->GetWinConditionObj()), "  Win");
    EXPECT_EQ(TextOf(pBoard->GetLoseConditionObj()), "  Lose");
    EXPECT_EQ(pBoard->GetWinConditionObj()->GetRenderWord(2)->m_dwColor, 0xFF000000u);
    EXPECT_EQ(TextOf(pBoard->GetWinLabelObj()), GameText(4));
    EXPECT_EQ(TextOf(pBoard->GetLoseLabelObj()), GameText(5));
    EXPECT_EQ(LineCount(pBoard->GetWinConditionObj()), 1u);
    ASSERT_EQ(pBoard->SetCondition("Defeat every enemy on the field before the tenth round ends", "Lose"), S_OK);
    // A condition wider than the board wraps onto two lines or more.
    EXPECT_GE(LineCount(pBoard->GetWinConditionObj()), 2u) << "wrapped past 300 units";

    // The hit preview.
    XC_DisplayHitDmg* pPreview = Menus()->m_pDisplayHitDmg;
    EXPECT_FALSE(pPreview->GetBaseMapObj()->IsShow());
    ASSERT_EQ(pPreview->ClearHitDmg(), S_OK);
    EXPECT_FALSE(pPreview->GetHitObj()->IsShow());
    struct Hit {
      int nRate;
      BOOL bHpChange;
      int nHpChange;
      DWORD dwKind;
      const char *szRate, *szLabel, *szValue;
    };
    // Rates are held to 0 through 100: 150 shows 100% and -5 shows 0%. Kinds 1, 3 and 4 have
    // labels, while 5 and 12 show none. A value shows only with an HP change, as its size: -120
    // reads " 120".
    for (const Hit& h : {Hit{85, TRUE, -120, 1, "85%", "傷害值", " 120"}, Hit{150, TRUE, 40, 3, "100%", "恢復值", " 40"},
                         Hit{-5, FALSE, 0, 4, "0%", "狀態附加", nullptr}, Hit{60, FALSE, 0, 5, "60%", "", nullptr},
                         Hit{60, TRUE, 7, 12, "60%", "", " 7"}}) {
      SCOPED_TRACE(h.szRate);
      ASSERT_EQ(pPreview->SetHitDmg(h.nRate, h.bHpChange, h.nHpChange, h.dwKind), S_OK);
      EXPECT_TRUE(pPreview->GetBaseMapObj()->IsShow());
      EXPECT_EQ(TextOf(pPreview->GetHitObj()), GameText(16));
      EXPECT_EQ(TextOf(pPreview->GetHitValueObj()), h.szRate);
      EXPECT_EQ(TextOf(pPreview->GetDmgObj()), h.szLabel);
      EXPECT_EQ(pPreview->GetDmgValueObj()->IsShow() != FALSE, h.szValue != nullptr);
      if (h.szValue) {
        EXPECT_EQ(TextOf(pPreview->GetDmgValueObj()), h.szValue);
      }
    }
    // Clearing twice in a row must leave every object hidden both times.
    for (int i = 0; i < 2; ++i) {
      ASSERT_EQ(pPreview->ClearHitDmg(), S_OK);
      for (DWORD o = 0; o < pPreview->GetRenderingObjectCount(); ++o) EXPECT_FALSE(pPreview->GetRenderingObject(o)->IsShow());
    }
    EXPECT_FALSE(pPreview->IsShow());

    // The caption.
    XC_DisplaySkillName* pCaption = Menus()->m_pDisplaySkillName;
    EXPECT_FALSE(pCaption->IsShow());
    ASSERT_EQ(pCaption->SetSkillNameAnimation("skillname\\0003.ant"), S_OK);
    EXPECT_STRCASEEQ(AnimationName(pCaption->GetBaseMapObj()).c_str(), "skillname\\0003.ant");
    // An animation that does not exist shows "None.ant" in its place.
    ASSERT_EQ(pCaption->SetSkillNameAnimation("skillname\\0999.ant"), S_OK);
    EXPECT_STRCASEEQ(AnimationName(pCaption->GetBaseMapObj()).c_str(), "None.ant");
    pCaption->SetShow(TRUE);
  });
  // Waits until the plate stops rather than for a count of frames, since its slide runs by time.
  m_pGame->Steps.push_back({"the plate slid in", [&] { return !Menus()->m_pDisplayBattleSceneInfo->IsRunning(); }, [&] {
                              EXPECT_NEAR(Menus()->m_pDisplayBattleSceneInfo->GetCurrentPosition().x, 0.0f, 2.0f);
                              Menus()->m_pBattleExplain->SetShow(TRUE);
                              SlideTicks();
                            }});
  // The box's bar and the plate share the top-left corner: the bar, drawn over the plate, leaves
  // the plate and its word whole.  Its top-left pixel is under the bar's height.
  Then("the box over the plate", [&] {
    // (3, 18) is inside the plate and under the box's bar.
    const DWORD dwPixel = m_pGame->Pixel(3, 18);
    EXPECT_TRUE(RgbNear(dwPixel, 70, 40, 90)) << std::hex << dwPixel << " is not the plate's";
    m_pGame->Close();
  });
  EXPECT_EQ(Run(), "");
}

// 2400 frames of showing, pointing, scrolling, previewing and hiding, in cycles of 48 frames. The
// run must end with every panel's object count as it began and with bounded memory growth.
TEST_F(BattleMenuGameTest, ALongRunOfShowingPagingAndSlidingLeavesNothingBehind) {
  // 2400 / 48 gives 50 cycles.
  constexpr int kFrames = 2400, kCycle = 48;
  long lStartMemory = 0;
  std::vector<DWORD> StartCounts;
  int nFrame = 0, nRan = 0;
  std::function<void()> RunFrame;
  // Rendering object counts of five panels and of the manager's children. Any object built and not
  // freed on the way changes them.
  auto Counts = [&] {
    XC_BattleMenuMenager* pMenus = Menus();
    return std::vector<DWORD>{pMenus->m_pBattleSkillMenu->GetRenderingObjectCount(), pMenus->m_pBattleExplain->GetRenderingObjectCount(),
                              pMenus->m_pDisplayHitDmg->GetRenderingObjectCount(), pMenus->m_pDisplaySkillName->GetRenderingObjectCount(),
                              pMenus->m_pDisplayBattleSceneInfo->GetRenderingObjectCount(), pMenus->GetChildCount()};
  };
  // Leaves 3000 frames beyond the run for the battle's start and the last slides.
  m_pGame->nMaxFrames = kFrames + 3000;
  StartBattle([&] {
    XC_ControlPerson* pPerson = FirstPartyMember();
    ASSERT_NE(pPerson, nullptr);
    pPerson->GetDataPerson()->SkillList = {{1, 100}, {2, 7}, {3, 50}, {4, 1}, {6, 20}, {7, 30}, {8, 40}, {9, 60}, {14, 100}};
    ASSERT_EQ(pPerson->Update(), S_OK);
    StartCounts = Counts();
    // RunFrame is assigned below, before Run starts, and is captured by reference; this handler
    // always calls the latest one.
    m_pGame->Battle()->OnFrameMove = [&](float) { RunFrame(); };
  });
  RunFrame = [&] {
    // After the last frame the handler does nothing, so the slides can finish on their own.
    if (nFrame >= kFrames) return;
    XC_BattleMenuMenager* pMenus = Menus();
    XC_BattleSkillMenu* pMenu = pMenus->m_pBattleSkillMenu;
    // In each cycle, phase 0 loads and shows the panels, 10 points at a row, 16 scrolls, 20 fills
    // the hit preview, and 30 hides everything.
    const int nPhase = nFrame % kCycle;
    if (nPhase == 0) {
      ASSERT_EQ(pMenu->LoadSkills(FirstPartyMember(), FALSE), S_OK);
      pMenu->SetShow(TRUE);
      // The round runs 0 to 49, one per cycle. The caption cycles through 16 animation files, and
      // the pointed row through 8.
      pMenus->m_pDisplayBattleSceneInfo->SetRoundNumber(nFrame / kCycle);
      pMenus->m_pDisplayBattleSceneInfo->SlideShow(TRUE);
      pMenus->m_pDisplaySkillName->SetSkillNameAnimation(Com_FormatString("skillname\\%04d.ant", nFrame / kCycle % 16));
      pMenus->m_pDisplaySkillName->SetShow(TRUE);
    }
    if (nPhase == 10) PointAtRow(nFrame / kCycle % 8);
    // The wheel turns one way on even cycles and the other way on odd ones.
    if (nPhase == 16) WindowTestSupport::Wheel(nFrame / kCycle % 2 ? 1 : -1);
    // The rate runs 0 to 119, so it passes 100. The change grows more negative each frame, and the
    // kind cycles through 0 to 11.
    if (nPhase == 20) pMenus->m_pDisplayHitDmg->SetHitDmg(nFrame % 120, TRUE, -nFrame, static_cast<DWORD>(nFrame / kCycle % 12));
    if (nPhase == 30) {
      pMenu->SetShow(FALSE);
      pMenus->m_pDisplayBattleSceneInfo->SlideShow(FALSE);
      pMenus->m_pDisplayHitDmg->ClearHitDmg();
      pMenus->m_pDisplaySkillName->SetShow(FALSE);
    }
    if (pMenu->IsShow()) {
      EXPECT_EQ(pMenu->UpdateMenu(), S_OK);
      ++nRan;
    }
    // The GL driver compiles and keeps a program for each draw state it meets first, some 40 MB in
    // the first cycles when run alone: the growth is measured over the second half.
    if (nFrame == kFrames / 2) lStartMemory = ResidentKilobytes();
    ++nFrame;
  };
  // The slides run by time: on a fast machine the last one outlasts many frames.
  m_pGame->Steps.push_back({"the slides ended", [&] {
    // Waits until every frame has run and both slides have stopped.
    return nFrame == kFrames && !Menus()->m_pBattleExplain->IsRunning() && !Menus()->m_pDisplayBattleSceneInfo->IsRunning();
  }, [] {}});
  Then("the end", [&] {
    XC_BattleMenuMenager* pMenus = Menus();
    EXPECT_EQ(nFrame, kFrames);
    // The menu is shown in phases 0 to 29, which is 30 of 48 frames, or 1500 of 2400; half would
    // be 1200.
    EXPECT_GT(nRan, kFrames / 2);
    EXPECT_FALSE(pMenus->m_pBattleExplain->IsRunning()) << "the box's slide ended";
    EXPECT_FALSE(pMenus->m_pDisplayBattleSceneInfo->IsRunning()) << "the plate's slide ended";
    EXPECT_NEAR(pMenus->m_pBattleExplain->GetCurrentPosition().y, 30.0f, 0.5f);
    EXPECT_NEAR(pMenus->m_pDisplayBattleSceneInfo->GetCurrentPosition().x, -150.0f, 2.0f);
    // After the last cycle hides the menu, its item count is 0.
    EXPECT_EQ(pMenus->m_pBattleSkillMenu->GetItemCount(), 0);
    EXPECT_EQ(Counts(), StartCounts);
    // The limit is 16 MB over the second half of the run.
    EXPECT_LT(ResidentKilobytes() - lStartMemory, 16 * 1024) << "kilobytes grown";
    m_pGame->Close();
  });
  EXPECT_EQ(Run(), "");
}
