// The title's legs on their own: a new game of each level, the walk's determinism under a seed (a
// short walk and the whole campaign), the saved game and the completed one loaded; and soaks in one
// process: rounds of the title's ways in, and rounds of the whole campaign, each round a new game
// under the same seed.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

#include "Code/Begin/XC_BeginProcedure.h"
#include "Code/Map/XC_MapProcedure.h"
#include "Code/RecordModule/XC_RecordModule.h"
#include "Code/Ui/Shop/XC_ConsulateFrame.h"
#include "Code/Ui/Shop/XC_ConsulateUI.h"
#include "Code/Ui/XC_DialogAskYesNo.h"
#include "Code/Ui/XC_WelcomeOption.h"
#include "Code/Ui/XC_SystemUI.h"
#include "Code/XC_GameController.h"
#include "GameProgram/Common/AddressSanitizer.h"
#include "tests/Code/Campaign/CampaignTest.h"
#include "tests/Code/Campaign/Footprint.h"
#include "tests/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using Campaign::Append;
using Campaign::Leg;
using Campaign::Walk;

// Rounds of the soak; the first one loads what the later ones find cached.
constexpr int kSoakRounds = 10;
// What the cached textures and text slabs may vary by from round to round.
constexpr int kCachedSlack = 2;
// The world map's menu icon of the save/load screen.
constexpr int kMapRecords = 2;

// The save screen open over the game: slot nSlot chosen, the question answered yes, what the game
// holds as the slot is written noted as that slot's, and the screen closed.
Leg SaveIntoSlot(Walk* pWalk, int nSlot) {
  Leg Steps;
  Campaign::Game* pGame = pWalk->GetGame();
  pWalk->Then(&Steps, "the save screen", [] { return g_pRecordModule->IsInStack() && g_pRecordModule->IsTopModule(); },
              [pGame, nSlot] {
                EXPECT_TRUE(g_pRecordModule->IsSaveTab());
                pGame->ClickSlot(nSlot);
              });
  pWalk->Then(&Steps, "the save question", [] { return g_pDialogAskYesNo->IsTopModule(); },
              [pGame] { pGame->AnswerYes(); });
  // The frame that saves, as the slot keeps it: the play time goes on with every frame.
  pWalk->Then(&Steps, "the slot written", [] { return g_pRecordModule->IsTopModule(); },
              [pWalk, nSlot] { pWalk->Saved[nSlot] = Campaign::DescribeGame(); });
  pWalk->Then(&Steps, "saved", [Later = pWalk->FramesLater(3)] { return Later() && g_pRecordModule->IsTopModule(); },
              [pGame, nSlot] {
                EXPECT_EQ(g_pRecordModule->GetNewestIndex(), nSlot);
                pGame->RightClick();
              });
  return Steps;
}

// From the world map by its record icon.
Leg SaveOnMap(Walk* pWalk, int nSlot) {
  Leg Steps;
  Campaign::Game* pGame = pWalk->GetGame();
  pWalk->Then(&Steps, "the map's record icon", pWalk->FramesLater(3),
              [pGame] { pGame->ClickOn(pGame->Procedure<XC_MapProcedure>()->GetSystemUI()->GetButton(kMapRecords)); });
  Append(&Steps, SaveIntoSlot(pWalk, nSlot));
  pWalk->Then(&Steps, "the map again", [pGame] { return pGame->Procedure<XC_MapProcedure>()->IsTopModule(); }, [] {});
  return Steps;
}

// From the town into its consulate by the site's own script function, and by the consulate's record
// button; the consulate in front again.
Leg SaveAtConsulate(Walk* pWalk, int nSlot) {
  Leg Steps;
  Campaign::Game* pGame = pWalk->GetGame();
  const auto ConsulateInFront = [] {
    return g_pConsulateUI && g_pConsulateUI->GetConsulateFrame() && g_pConsulateUI->GetConsulateFrame()->IsTopModule();
  };
  pWalk->Then(&Steps, "into the consulate", pWalk->FramesLater(3),
              [] { g_pGameController->AddScriptStringToStack("ConsulateProcedure(1, \"Consulate\\\\Exit.txt\")"); });
  pWalk->Then(&Steps, "the consulate's greeting", [] {
                XC_WelcomeOption* pGreeting = g_pConsulateUI ? g_pConsulateUI->GetWelcomeOption() : nullptr;
                return pGreeting && pGreeting->IsTopModule();
              },
              [pGame] { pGame->PointAt(0.0f, 0.0f); });
  pWalk->Then(&Steps, "the consulate's menu", pWalk->FramesLater(3),
              [pGame] { pGame->ChooseOption(g_pConsulateUI->GetWelcomeOption(), 1); });
  pWalk->Then(&Steps, "the consulate's record button", ConsulateInFront,
              [pGame] { pGame->ClickOn(g_pConsulateUI->GetConsulateFrame()->GetButton(XC_ConsulateFrame::BT_Record)); });
  Append(&Steps, SaveIntoSlot(pWalk, nSlot));
  pWalk->Then(&Steps, "the consulate again", ConsulateInFront, [] {});
  return Steps;
}

// The game completed by its script function, saved into nSlot from the game-complete screen; on
// through the logo to the title.
Leg CompleteAndSave(Walk* pWalk, int nSlot) {
  Leg Steps;
  pWalk->Then(&Steps, "the game's end", pWalk->FramesLater(3),
              [] { g_pGameController->AddScriptStringToStack("GameComplete()"); });
  Append(&Steps, SaveIntoSlot(pWalk, nSlot));
  return Steps;
}

Leg FlatBattles(Walk* pWalk) {
  return {{"flat battles", [] { return true; }, [pGame = pWalk->GetGame()] { pGame->bFlatBattles = true; }}};
}

// The files of a folder and below, by their path in it.
std::map<std::string, std::string> FilesUnder(const std::string& strFolder) {
  std::map<std::string, std::string> Files;
  for (const auto& Entry : fs::recursive_directory_iterator(strFolder))
    if (Entry.is_regular_file()) Files[fs::relative(Entry.path(), strFolder).string()] = TestSupport::ReadFile(Entry.path().string());
  return Files;
}

// Both runs' files, the same names and the same bytes.
void ExpectSameFiles(const std::map<std::string, std::string>& First, const std::map<std::string, std::string>& Second) {
  EXPECT_EQ(Second.size(), First.size());
  for (const auto& [strName, strBytes] : First) {
    const auto it = Second.find(strName);
    EXPECT_TRUE(it != Second.end() && it->second == strBytes) << strName << " differs";
  }
}

using TitleLegsTest = Campaign::Test;

}  // namespace

TEST_F(TitleLegsTest, ANewGameOfEachLevelStartsFromThatLevelsRecord) {
  for (int nLevel = 0; nLevel < 4; ++nLevel) {
    SCOPED_TRACE(testing::Message() << "level " << nLevel);
    if (nLevel > 0) Restart();
    Add(FlatBattles(&m_Walk));
    Add(Campaign::NewGameLeg(&m_Walk, nLevel));
    Run();
  }
}

TEST_F(TitleLegsTest, TheSameWalkUnderTheSameSeedEndsTheSameAndSavesTheSameBytes) {
  std::string strEnd[2];
  std::map<std::string, std::string> Slot[2];
  for (int nRun = 0; nRun < 2; ++nRun) {
    SCOPED_TRACE(testing::Message() << "run " << nRun);
    Restart();
    Add(Campaign::ShortcutToMap(&m_Walk));
    Add(SaveOnMap(&m_Walk, 1));
    Add({{"the town's place", [] { return true; }, [] { g_pGameController->OnEnterPlace(1); }}});
    m_Walk.Then(&m_pGame->Steps, "the town", m_Walk.InProcedure(GP_City), [&strEnd, nRun] { strEnd[nRun] = Campaign::DescribeGame(); });
    Run();
    Slot[nRun] = FilesUnder(m_Folder / "Save/01");
    fs::remove_all(m_Folder / "Save/01");
  }
  EXPECT_EQ(strEnd[1], strEnd[0]);
  EXPECT_NE(strEnd[0].find("money"), std::string::npos) << strEnd[0];
  ASSERT_TRUE(Slot[0].count("save.wrap")) << "the slot's record";
  EXPECT_TRUE(Slot[0].count("picture.bmp")) << "the slot's picture";
  ExpectSameFiles(Slot[0], Slot[1]);
}

// The whole campaign twice, each time from a new game program: the same game at every leg's end,
// and the same files saved (both slots, the backup and the rest), byte for byte.
TEST_F(TitleLegsTest, TheWholeCampaignUnderTheSameSeedEndsTheSameAndSavesTheSameGames) {
  const char* const kLegs[] = {"new game", "first battle", "voyage", "wares", "consulate", "last battle", "load"};
  std::vector<std::string> Ends[2];
  std::map<std::string, std::string> Saved[2];
  // The second run on a heap laid out otherwise: what the game builds lands at other addresses.
  std::vector<std::unique_ptr<char[]>> Ballast;
  for (int nRun = 0; nRun < 2; ++nRun) {
    SCOPED_TRACE(testing::Message() << "run " << nRun);
    Restart();
    if (nRun == 1)
      for (size_t nSize = 16; nSize <= 4096; nSize += 16) Ballast.push_back(std::make_unique<char[]>(nSize));
    for (Leg Steps : {Campaign::NewGameLeg(&m_Walk, 0), Campaign::FirstBattleLeg(&m_Walk), Campaign::VoyageLeg(&m_Walk),
                      Campaign::WaresLeg(&m_Walk), Campaign::ConsulateLeg(&m_Walk), Campaign::LastBattleLeg(&m_Walk),
                      Campaign::LoadLeg(&m_Walk)}) {
      Add(std::move(Steps));
      Add({{"a leg's end", [] { return true; }, [pEnds = &Ends[nRun]] { pEnds->push_back(Campaign::DescribeGame()); }}});
    }
    Run();
    Saved[nRun] = FilesUnder(m_Folder / "Save");
    fs::remove_all(m_Folder / "Save");
  }
  ASSERT_EQ(Ends[0].size(), std::size(kLegs));
  ASSERT_EQ(Ends[1].size(), std::size(kLegs));
  for (size_t i = 0; i < std::size(kLegs); ++i) EXPECT_EQ(Ends[1][i], Ends[0][i]) << "at the end of the " << kLegs[i] << " leg";
  for (const char* szFile : {"01/save.wrap", "01/picture.bmp", "02/save.wrap", "backup.wrap"})
    EXPECT_TRUE(Saved[0].count(szFile)) << szFile;
  ExpectSameFiles(Saved[0], Saved[1]);
}

// As the campaign saves them: at the consulate, and at the game's end.
TEST_F(TitleLegsTest, TheSavedGameLoadsAsSavedAndTheCompletedOneStartsTheNextPlayThrough) {
  Add(Campaign::ShortcutToTown(&m_Walk));
  Add(SaveAtConsulate(&m_Walk, 1));
  Add(CompleteAndSave(&m_Walk, 2));
  Add(FlatBattles(&m_Walk));
  Add(Campaign::LoadLeg(&m_Walk));
  Run();
}

namespace {

using Campaign::Footprint;
using Campaign::XS_Footprint;

class SoakTest : public Campaign::Test {
protected:
  // The round's end: the steps walked are let go, so that only the game's own memory is measured,
  // and the footprint taken.  The next round draws the same random numbers as this one, whatever
  // this one drew.  True while more rounds are to come.
  bool EndRound() {
    m_pGame->Steps.erase(m_pGame->Steps.begin(), m_pGame->Steps.begin() + static_cast<std::ptrdiff_t>(m_pGame->nStep));
    m_pGame->nStep = 0;
    srand(static_cast<unsigned>(std::strtoul(Campaign::SeedSetting::kSeed, nullptr, 10)));
    m_Footprints.push_back(Footprint());
    const double fNow = TestSupport::CounterSeconds();
    m_Seconds.push_back(fNow - m_fRoundStart);
    m_fRoundStart = fNow;
    return static_cast<int>(m_Footprints.size()) < kSoakRounds;
  }

  // From the second round on, every round ends with the objects the second ended with: the textures
  // and the text slabs a round leaves cached vary by one or two with what it drew, while a leak of
  // one a round shows by the tenth.  Memory is compared from the middle value of rounds 2 to 4 to the
  // least of the last three: a leak raises every round, while a round that happens to hold a large
  // buffer as it ends, or to have let one go, moves neither figure.
  void ExpectFlat() const {
    ASSERT_EQ(m_Footprints.size(), static_cast<size_t>(kSoakRounds));
    for (size_t i = 0; i < m_Seconds.size(); ++i) {
      const XS_Footprint& Round = m_Footprints[i];
      std::printf("round %zu: %.1f s, %u textures, %zu text slabs, Lua %d kB, heap %zu kB, resident %ld kB\n", i + 1,
                  m_Seconds[i], static_cast<unsigned>(Round.dwTextures), Round.nTextSlabs, Round.nLuaKilobytes,
                  Round.nHeapBytes / 1024, Round.nResidentKilobytes);
    }
    const XS_Footprint& Second = m_Footprints[1];
    for (size_t i = 2; i < m_Footprints.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "round " << i + 1);
      const XS_Footprint& Round = m_Footprints[i];
      EXPECT_LE(Round.dwTextures, Second.dwTextures + kCachedSlack);
      EXPECT_EQ(Round.dwGameTextures, Second.dwGameTextures);
      EXPECT_EQ(Round.dwAnimations, Second.dwAnimations);
      EXPECT_EQ(Round.dwMeshes, Second.dwMeshes);
      EXPECT_EQ(Round.dwModules, Second.dwModules);
      EXPECT_LE(Round.nTextSlabs, Second.nTextSlabs + kCachedSlack);
      EXPECT_LE(Round.nLuaKilobytes, Second.nLuaKilobytes + 8);
    }
    const size_t nHeapBefore = Middle(&XS_Footprint::nHeapBytes, 1), nHeapAfter = Least(&XS_Footprint::nHeapBytes, kSoakRounds - 3);
    EXPECT_LT(nHeapAfter, nHeapBefore + 512 * 1024) << nHeapBefore << " -> " << nHeapAfter;
#if !XD_ADDRESS_SANITIZED
    // Under the address sanitizer, the freed blocks its quarantine holds back send new ones to fresh
    // pages, and resident memory rises with the walk's churn alone: the heap figure, from the
    // sanitizer's own books, bounds the game's memory there.
    const long nResidentBefore = Middle(&XS_Footprint::nResidentKilobytes, 1);
    const long nResidentAfter = Least(&XS_Footprint::nResidentKilobytes, kSoakRounds - 3);
    EXPECT_LT(nResidentAfter, nResidentBefore + 4096) << nResidentBefore << " kB -> " << nResidentAfter << " kB";
#endif
  }

  // The least of three rounds' values from the round of that index on.
  template <class T>
  T Least(T XS_Footprint::*pValue, size_t nFirst) const {
    return std::min({m_Footprints[nFirst].*pValue, m_Footprints[nFirst + 1].*pValue, m_Footprints[nFirst + 2].*pValue});
  }
  // The middle of three rounds' values from the round of that index on.
  template <class T>
  T Middle(T XS_Footprint::*pValue, size_t nFirst) const {
    T Values[] = {m_Footprints[nFirst].*pValue, m_Footprints[nFirst + 1].*pValue, m_Footprints[nFirst + 2].*pValue};
    std::sort(std::begin(Values), std::end(Values));
    return Values[1];
  }

  std::vector<XS_Footprint> m_Footprints;
  std::vector<double> m_Seconds;
  double m_fRoundStart = TestSupport::CounterSeconds();
};

// Rounds of the title's own ways in: a new game from the title each round, saved on the map,
// completed and saved, both loaded, back to the title by the options.
class TitleSoakTest : public SoakTest {
protected:
  void AddRound() {
    Add(Campaign::ShortcutToMap(&m_Walk));
    Add(SaveOnMap(&m_Walk, 1));
    Add(CompleteAndSave(&m_Walk, 2));
    Add(FlatBattles(&m_Walk));
    Add(Campaign::LoadLeg(&m_Walk));
    Add(Campaign::ShortcutPastTheHarbour(&m_Walk));
    Add(Campaign::OptionsToTitle(&m_Walk));
    m_Walk.Then(&m_pGame->Steps, "a round", [this] { return m_pGame->Procedure<XC_BeginProcedure>() != nullptr; }, [this] {
      if (EndRound()) AddRound();
    });
  }
};

// Rounds of the whole campaign, each one a new game from the title played through, its saves
// loaded and the next play-through begun, then back to the title: a round never meets what the one
// before left (a party carried from game to game would fill the herbs to their cap by the 13th).
// The footprint is taken at the title; every round from the second, under the same seed from the
// same title, ends in the same game.
class CampaignSoakTest : public SoakTest {
protected:
  void AddRound() {
    Add(Campaign::NewGameLeg(&m_Walk, 0));
    for (Leg (*pLeg)(Walk*) : {Campaign::FirstBattleLeg, Campaign::VoyageLeg, Campaign::WaresLeg, Campaign::ConsulateLeg,
                               Campaign::LastBattleLeg})
      Add(pLeg(&m_Walk));
    Add(FlatBattles(&m_Walk));
    Add(Campaign::LoadLeg(&m_Walk));
    Add(Campaign::ShortcutPastTheHarbour(&m_Walk));
    Add(Campaign::OptionsToTitle(&m_Walk));
    m_Walk.Then(&m_pGame->Steps, "a round", [this] { return m_pGame->Procedure<XC_BeginProcedure>() != nullptr; }, [this] {
      m_Ends.push_back(Campaign::DescribeGame());
      if (EndRound()) AddRound();
    });
  }
  void ExpectRoundsAlike() const {
    for (size_t i = 2; i < m_Ends.size(); ++i) EXPECT_EQ(m_Ends[i], m_Ends[1]) << "round " << i + 1 << " against round 2";
  }

  std::vector<std::string> m_Ends;
};

}  // namespace

TEST_F(TitleSoakTest, RoundsOfTheTitlesWaysInLeaveMemoryAndObjectCountsFlat) {
  AddRound();
  Run(20000 * kSoakRounds);
  ExpectFlat();
}

TEST_F(CampaignSoakTest, RoundsOfTheWholeCampaignLeaveMemoryAndObjectCountsFlat) {
  Restart();
  AddRound();
  Run(25000 * kSoakRounds);
  ExpectFlat();
  ExpectRoundsAlike();
}
