/*
 * Checks XC_ControlPerson against the fixture's tables. Each test edits m_Person, computes the
 * unit with Initiate (bind and recompute) or Update (recompute the bound record), then reads the
 * getters, the fields written back into the record and the report log. ExecuteAbility applies one
 * ability line to the current values at once, with no recompute. The column table behind
 * GetAccessData reads and writes attributes by name. Failures show up both as HRESULTs and as
 * logged assertion texts, so many checks pair a return code with Logged or ReportCount.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "Code/ControlData/XC_ControlPerson.h"
#include "tests/Code/ControlData/ControlFixture.h"
#include "tests/TestSupport.h"

namespace {

// An attribute as its column writes it; "<failed>" when the column cannot be read.
std::string Column(const XC_ControlPerson& Unit, const char* szColumn) {
  // Reads through the unit's column table, the same table ExecuteAbility writes through, so it
  // also reaches attributes that have no getter.
  XC_String strText;
  if (FAILED(Unit.GetAccessData()->GetVariable(&Unit, szColumn, strText))) return "<failed>";
  return strText;
}

TEST_F(ControlPersonTest, WorkedExampleFromLevelTitleAndAbilities) {
  // Str 10 gives attack 15. Reaction 108 is 100 plus Agi 8 (GaugeTest's Agi 20 gives 120), and
  // dodge equals Agi 8. The 220 maximum is the record's 100 plus the vitality and level parts, and
  // HP is full because fHPRate is 1.
  Bind();
  EXPECT_EQ(m_Unit.GetPhysicalAttack(), 15);
  EXPECT_EQ(m_Unit.GetReaction(), 108);
  EXPECT_EQ(m_Unit.GetDodgeRate(), 8);
  EXPECT_DOUBLE_EQ(m_Unit.GetMaxHPFloat(), 220.0);
  EXPECT_DOUBLE_EQ(m_Unit.GetHPFloat(), 220.0);
  EXPECT_EQ(m_Unit.GetMaxHP(), 220);
  // Spirit 0 and fMaxSP 0: only the level's 20.
  EXPECT_EQ(m_Unit.GetMaxSP(), 20);
  EXPECT_EQ(m_Unit.GetHitRate(), 0);
  // The title's costs, scaled to the gauge, at rate 100.
  EXPECT_EQ(m_Unit.GetRAPConsumeMove(), 1000);
  EXPECT_EQ(m_Unit.GetRAPConsumeItem(), 5000);
  EXPECT_EQ(m_Unit.GetCostRateSP(), 100);
  EXPECT_EQ(m_Unit.GetThrowDistance(), 1);
  // No ability line ran, so the confusion, element, race and effect columns keep their empty
  // defaults.
  EXPECT_EQ(m_Unit.GetConfuseTeam(), XC_ControlPerson::kNoConfuseTeam);
  EXPECT_EQ(m_Unit.GetPhysicalAttackElement(), Element_Nil);
  EXPECT_EQ(m_Unit.GetPhysicalAttackRace(), Race_Nil);
  EXPECT_TRUE(m_Unit.GetPhysicalAttackSkillEffectList().empty());
  EXPECT_STREQ(m_Unit.GetTitleName(), "Plain");
}

TEST_F(ControlPersonTest, AbilityFormulasTruncateTowardZero) {
  const struct {
    int32_t nStrength, nIntelligence, nPhysicalAttack, nMagicAttack;
  } kCases[] = {{7, 3, 10, 4}, {-7, -3, -10, -4}, {0, 1, 0, 1}, {99, 99, 148, 148}};
  // Each expected value is one and a half times the stat, with the fraction dropped toward zero: 7
  // gives 10.5 → 10, -7 gives -10, 1 gives 1 and 99 gives 148.
  for (const auto& c : kCases) {
    m_Person.nStrength = c.nStrength;
    m_Person.nIntelligence = c.nIntelligence;
    // Initiate on the same record recomputes it with the new stats, so no Update is needed between
    // cases.
    ASSERT_EQ(m_Unit.Initiate(&m_Person), S_OK);
    EXPECT_EQ(m_Unit.GetPhysicalAttack(), c.nPhysicalAttack) << c.nStrength;
    EXPECT_EQ(m_Unit.GetMagicAttack(), c.nMagicAttack) << c.nIntelligence;
  }
}

TEST_F(ControlPersonTest, LinesOfEachSourceRunBeforeTheFormulas) {
  m_Person.nTitleNameID = 2;  // rate 50, +10 attack, +5 reaction
  m_Person.nWeapon = 1;       // +5 attack, fire
  m_Person.nArmor = 1;        // +8 defence, move cost at 50 percent
  m_Person.nWeapon_Red = 1;   // +3 hit
  m_Person.nWeapon_Blue = 1;  // +2 HP leech
  m_Person.nArmor_Red = 1;    // +4 magic defence
  m_Person.nArmor_Blue = 1;   // maximum HP doubled
  m_Person.nDexterity = 6;
  m_Person.fHPRate = 0.5;
  Bind();
  // Title 2's lines run before the formulas, so its rate 50 scales the whole sum: 10 from the
  // title, 5 from the sword and 15 from strength give 30 × 50 / 100 = 15. The title's +5 reaction
  // joins 100 + Agi 8.
  EXPECT_EQ(m_Unit.GetPhysicalAttack(), (10 + 5 + 15) * 50 / 100);
  EXPECT_EQ(m_Unit.GetReaction(), 100 + 5 + 8);
  EXPECT_EQ(m_Unit.GetPhysicalDefense(), 8);
  EXPECT_EQ(m_Unit.GetMagicDefense(), 4);
  // Hit is the ruby's 3 plus dexterity 6.
  EXPECT_EQ(m_Unit.GetHitRate(), 3 + 6);
  EXPECT_EQ(m_Unit.GetLeechHP(), 2);
  // The opal's fold 2 doubles the 220 maximum to 440, and fHPRate 0.5 leaves 220.
  EXPECT_DOUBLE_EQ(m_Unit.GetMaxHPFloat(), 440.0);
  EXPECT_DOUBLE_EQ(m_Unit.GetHPFloat(), 220.0);
  // The mail's move rate 50 halves the title's 1000, while the attack cost stays at title 2's 2 ×
  // 1000.
  EXPECT_EQ(m_Unit.GetRAPConsumeMove(), 500);
  EXPECT_EQ(m_Unit.GetRAPConsumeAttack(), 2000);
  EXPECT_EQ(m_Unit.GetPhysicalAttackElement(), Element_Fire);
  EXPECT_EQ(m_Unit.GetDataWeapon(), m_Things.GetWeaponUseID(1));

  // Nothing accumulates between two runs.
  ASSERT_EQ(m_Unit.Update(), S_OK);
  // The second run gives the same 15 and 440, so each source's lines are applied to fresh values,
  // not on top of the last run.
  EXPECT_EQ(m_Unit.GetPhysicalAttack(), 15);
  EXPECT_DOUBLE_EQ(m_Unit.GetMaxHPFloat(), 440.0);
}

TEST_F(ControlPersonTest, StateMapKeepsTheStrongerStateOfEachGroup) {
  const struct {
    std::vector<int32_t> Innate;
    std::vector<int32_t> Battle;
    int32_t nPhysicalAttack, nPhysicalDefense, nHitRate;
    DWORD dwMask;
  } kCases[] = {
      {{}, {3, 4}, 15 + 40, 0, 0, State_PowerUp},       // preference 5 replaces 2
      {{}, {4, 3}, 15 + 40, 0, 0, State_PowerUp},       // 2 does not replace 5
      {{}, {3, 5}, 15 + 20, 0, 0, State_PowerUp},       // equal preference: the first stays
      {{}, {5, 3}, 15, 0, -30, State_Blind},            // and its bits alone are in the mask
      {{1}, {7}, 15, -9, 0, 0},                         // battle poison replaces innate, adds no bits
      {{1}, {6}, 15, -5 + 50, 0, State_Stone},          // a battle state of a new group adds its bits
      {{7}, {1}, 15, -9, 0, 0},                         // weaker battle poison stays out
  };
  // In group 1, poison 1 has preference 1 and -5 defence, and poison 7 has preference 3 and -9. In
  // group 5, PowerUp 3 has preference 2 and +20, PowerUp 4 has preference 5 and +40, and Blind 5
  // has preference 2 and -30 hit. Stone 6 is alone in group 6. A later state replaces the kept one
  // of its group only with a higher preference, and innate states compete too. In these cases the
  // poison states put no bit into the mask.
  for (const auto& c : kCases) {
    m_Person.nInnateStateList = c.Innate;
    m_Person.m_BattleStateList.clear();
    // Each battle state is made from its ID written as text.
    for (int32_t nID : c.Battle) m_Person.m_BattleStateList.push_back(BattleStateInfo(std::to_string(nID).c_str()));
    // Bind also expects no report, so a state displaced within its group is not an error.
    Bind();
    const std::string strCase = testing::PrintToString(c.Innate) + testing::PrintToString(c.Battle);
    EXPECT_EQ(m_Unit.GetPhysicalAttack(), c.nPhysicalAttack) << strCase;
    EXPECT_EQ(m_Unit.GetPhysicalDefense(), c.nPhysicalDefense) << strCase;
    EXPECT_EQ(m_Unit.GetHitRate(), c.nHitRate) << strCase;
    EXPECT_EQ(m_Unit.GetStateTypeMask(), c.dwMask) << strCase;
  }
}

TEST_F(ControlPersonTest, EmblemAppliesTheListsUpToItsLevel) {
  const struct {
    int32_t nRedID, nRedLv, nLuck;
    XC_LongList Skills;
    bool bReported;
  } kCases[] = {
      {1, 0, 0, {}, false},
      {1, 3, 1 + 2 + 3, {10, 11, 12}, false},
      {2, 10, 55, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, false},
      {-1, 3, 0, {}, false},
      {2, 12, 55, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, true},
  };
  // Red emblem 1 levels to 5 and red emblem 2 to 10. Level L applies the first L ability and skill
  // lists, so luck is 1 + … + L and the skills run from 10 to 10 + L - 1. Level 0 and ID -1 apply
  // nothing. Level 12 is past the ten lists: it is reported, only the ten apply, and the item
  // still reads level 12.
  for (const auto& c : kCases) {
    // The three fields are ID, level and experience, as the checks of nID, nLv and nExp read them
    // back.
    m_Person.EmblemRed = {c.nRedID, c.nRedLv, 0};
    ASSERT_EQ(m_Unit.Initiate(&m_Person), S_OK);
    EXPECT_EQ(m_Unit.GetLuck(), c.nLuck) << c.nRedLv;
    EXPECT_EQ(m_Unit.GetEmblemSkillList(), c.Skills) << c.nRedLv;
    EXPECT_EQ(Logged("pContainerEmblem->GetLv() <= XD_EmblemLevelCount"), c.bReported) << Log();
    EXPECT_EQ(m_Unit.GetEmblemItemR()->nID, c.nRedID);
    EXPECT_EQ(m_Unit.GetEmblemItemR()->nLv, c.nRedLv);
  }
  // Red, green and blue add up, each by its own table.
  m_Person.EmblemRed = {1, 2, 0};
  m_Person.EmblemGreen = {1, 1, 0};
  m_Person.EmblemBlue = {1, 3, 40};
  ASSERT_EQ(m_Unit.Initiate(&m_Person), S_OK);
  EXPECT_EQ(m_Unit.GetLuck(), 3 + 1 + 6);
  EXPECT_EQ(m_Unit.GetEmblemSkillList(), (XC_LongList{10, 11, 10, 10, 11, 12}));
  EXPECT_EQ(m_Unit.GetEmblemItemB()->nExp, 40);
}

TEST_F(ControlPersonTest, HPRateIsCappedAndIdleOrDeadUnitsStopTheirGauge) {
  // An fHPRate of 1.2 is cut back to 1.0 in the record itself, and a unit whose commands are all
  // allowed keeps its gauge.
  m_Person.fHPRate = 1.2;
  m_Person.nRAP = 4000;
  Bind();
  EXPECT_DOUBLE_EQ(m_Person.fHPRate, 1.0);
  EXPECT_DOUBLE_EQ(m_Unit.GetHPFloat(), m_Unit.GetMaxHPFloat());
  EXPECT_EQ(m_Person.nRAP, 4000);

  // Sleep turns off move, attack, magic and item, which drops reaction to 0 and empties the
  // record's gauge.
  m_Person.m_BattleStateList = {BattleStateInfo("2R3")};  // sleep: no command left
  ASSERT_EQ(m_Unit.Update(), S_OK);
  EXPECT_EQ(m_Unit.GetReaction(), 0);
  EXPECT_EQ(m_Person.nRAP, 0);
  EXPECT_FALSE(m_Unit.IsEnableMove());

  m_Person.m_BattleStateList.clear();
  m_Person.nRAP = 4000;
  // A dead unit also gets reaction 0 and an empty gauge, yet its commands stay enabled.
  m_Person.nLifeState = DF_LifeState_Die;
  ASSERT_EQ(m_Unit.Update(), S_OK);
  EXPECT_EQ(m_Unit.GetReaction(), 0);
  EXPECT_EQ(m_Person.nRAP, 0);
  EXPECT_TRUE(m_Unit.IsEnableMove());
}

TEST_F(ControlPersonTest, MissingTitleEndsTheRecomputeAndKeepsThePreviousValues) {
  Bind();
  m_Person.nStrength = 50;
  // Without the thing manager the title cannot be found. Update fails, the stats keep the values
  // from Bind (attack 15, not the value Str 50 would give), and the title name reads null.
  g_pDataThingManager = nullptr;
  EXPECT_EQ(m_Unit.Update(), E_FAIL);
  EXPECT_TRUE(Logged("( pTitle ) failed")) << Log();
  EXPECT_EQ(m_Unit.GetPhysicalAttack(), 15);
  EXPECT_EQ(m_Unit.GetTitleName(), nullptr);
}

TEST_F(ControlPersonTest, AbilityLinesSetAddAndAppend) {
  Bind();
  // A line is a verb, a column and a value separated by spaces. Adding 2.5 to the integer 10 gives
  // 12, and extra spaces are allowed.
  EXPECT_EQ(m_Unit.ExecuteAbility("Add nStrength 2.5"), S_OK);
  EXPECT_EQ(m_Unit.GetStrength(), 12);
  EXPECT_EQ(m_Unit.ExecuteAbility("  Add   fMaxHP  -0.5 "), S_OK);
  EXPECT_DOUBLE_EQ(m_Unit.GetMaxHPFloat(), 219.5);
  EXPECT_EQ(m_Unit.ExecuteAbility("Set bImmuneMagic TRUE"), S_OK);
  EXPECT_TRUE(m_Unit.IsImmuneMagic());
  // A team column takes a team name and reads back as that team.
  EXPECT_EQ(m_Unit.ExecuteAbility("Set strConfuseTeamName Enemy2"), S_OK);
  EXPECT_EQ(m_Unit.GetConfuseTeam(), Team_Enemy2);
  // An unknown verb and a lowercase set both return S_OK without changing anything or reporting,
  // and so does an empty line.
  EXPECT_EQ(m_Unit.ExecuteAbility("Mul nStrength 2"), S_OK);
  EXPECT_EQ(m_Unit.ExecuteAbility("set nStrength 2"), S_OK);
  EXPECT_EQ(m_Unit.ExecuteAbility(""), S_OK);
  EXPECT_EQ(m_Unit.GetStrength(), 12);
  EXPECT_EQ(ReportCount(), 0) << Log();

  // A verb without a column, or a column without a value, fails with E_FAIL and a report. An
  // unknown column fails inside SetVariable, and that E_FAIL (80004005) is passed on.
  EXPECT_EQ(m_Unit.ExecuteAbility("Set"), E_FAIL);
  EXPECT_TRUE(Logged("( szColumn ) failed")) << Log();
  EXPECT_EQ(m_Unit.ExecuteAbility("Add nStrength"), E_FAIL);
  EXPECT_TRUE(Logged("( szValue ) failed")) << Log();
  EXPECT_LT(m_Unit.ExecuteAbility("Set nPower 3"), 0);
  EXPECT_TRUE(Logged("( m_pAccessDataObj->SetVariable( this , szColumn , szValue ) ) failed , hr = 80004005"))
      << Log();
  // None of the failed lines touched strength.
  EXPECT_EQ(m_Unit.GetStrength(), 12);
}

TEST_F(ControlPersonTest, AddListAppendsWordsToTheAttackEffects) {
  Bind();
  // An empty list reads as nil. AddList appends the words after the column, joined by spaces and
  // closed with ';'. From empty this gives " A B;", and after "X" a ';' is put between, giving "X;
  // A B;".
  EXPECT_EQ(Column(m_Unit, "strPhysicalAttackEffectList"), "nil");
  EXPECT_EQ(m_Unit.ExecuteAbility("AddList strPhysicalAttackEffectList A B"), S_OK);
  EXPECT_EQ(Column(m_Unit, "strPhysicalAttackEffectList"), " A B;");
  EXPECT_EQ(m_Unit.GetAccessData()->SetVariable(&m_Unit, "strPhysicalAttackEffectList", "X"), S_OK);
  EXPECT_EQ(m_Unit.ExecuteAbility("AddList strPhysicalAttackEffectList A B"), S_OK);
  EXPECT_EQ(Column(m_Unit, "strPhysicalAttackEffectList"), "X; A B;");
  // AddList on a numeric column still returns S_OK, while AddList without a column fails the same
  // way Set does.
  EXPECT_EQ(m_Unit.ExecuteAbility("AddList nMove 3"), S_OK);
  EXPECT_EQ(m_Unit.ExecuteAbility("AddList"), E_FAIL);
  EXPECT_TRUE(Logged("( szColumn ) failed")) << Log();

  // Lines of a weapon build the plain attack's effects at the recompute.
  m_Person.nWeapon = 5;
  m_Things.GetWeaponUseID(5)->strAbilityList = {"AddList strPhysicalAttackEffectList Attack Magic Fire nAtk(20)",
                                                "Set strPhysicalAttackRace Darkfog"};
  ASSERT_EQ(m_Unit.Update(), S_OK);
  ASSERT_EQ(m_Unit.GetPhysicalAttackSkillEffectList().size(), 1u);
  EXPECT_EQ(m_Unit.GetPhysicalAttackRace(), Race_Darkfog);
  EXPECT_EQ(Column(m_Unit, "strPhysicalAttackEffectList"), " Attack Magic Fire nAtk(20);");
}

TEST_F(ControlPersonTest, ColumnTableHoldsEveryAttributeInOrder) {
  const XC_AccessData& Map = *m_Unit.GetAccessData();
  // The table has 106 columns in a fixed order, and the pairs pin the index of each listed name.
  ASSERT_EQ(Map.GetColumnCount(), 106);
  const std::pair<int32_t, const char*> kColumns[] = {
      {0, "nRAPConsumeMove"},       {9, "nRAPConsumeRateItem"},     {10, "fRAPRemainCoefficient"},
      {14, "fMaxSPFold"},           {15, "nStrength"},             {21, "nLuck"},
      {22, "nReaction"},            {27, "nPhysicalAttack"},       {38, "nBackMagic"},
      {46, "bEnableMove"},          {49, "bEnableItem"},           {54, "strConfuseTeamName"},
      {58, "nRestoreMOR"},          {61, "nEnhanceNil"},           {68, "nEnhanceMoney"},
      {69, "nResistNil"},           {77, "nRaceEnhanceNil"},       {86, "nRaceResistUnknown"},
      {87, "nAntibodyFreeze"},      {102, "nAntibodyMove"},        {103, "strPhysicalAttackElement"},
      {105, "strPhysicalAttackEffectList"}};
  for (const auto& [nIndex, szName] : kColumns) EXPECT_STREQ(Map.GetColumnName(nIndex), szName) << nIndex;
  // The attributes without getters are reached through it.
  Bind();
  EXPECT_EQ(Column(m_Unit, "bEnableAttack"), "TRUE");
  EXPECT_EQ(Column(m_Unit, "nBackMagic"), "0");
  EXPECT_EQ(Column(m_Unit, "fRAPRemainCoefficient"), "0.100000");
  EXPECT_EQ(Column(m_Unit, "strPhysicalAttackRace"), "Nil");
}

TEST_F(ControlPersonTest, CampFollowsTeamOrConfusion) {
  const struct {
    int32_t nTeam;
    const char* szConfuse;
    int32_t nCamp;
  } kCases[] = {{Team_Player, nullptr, 0},    {Team_Ally, nullptr, 0},          {Team_Enemy1, nullptr, 1},
                {Team_Enemy2, nullptr, 2},    {Team_Enemy3, nullptr, 3},        {Team_Static, nullptr, 0},
                {Team_Enemy2, "Player", 0},   {Team_Enemy2, "Ally", 0},         {Team_Player, "Enemy1", 1},
                {Team_Player, "Enemy3", 3},   {Team_Enemy2, "Confuse", 4}};
  // Camp follows the team: Player, Ally and Static give 0, and the three enemies give 1 to 3. A
  // confusion team set after the bind overrides this, with Player and Ally again giving 0 and
  // Confuse giving 4. GetCamp sees the line at once, without an Update.
  for (const auto& c : kCases) {
    m_Person.m_nTeamID = c.nTeam;
    ASSERT_EQ(m_Unit.Initiate(&m_Person), S_OK);
    if (c.szConfuse) m_Unit.ExecuteAbility((std::string("Set strConfuseTeamName ") + c.szConfuse).c_str());
    EXPECT_EQ(m_Unit.GetCamp(), c.nCamp) << c.nTeam << " " << (c.szConfuse ? c.szConfuse : "");
  }
}

TEST_F(ControlPersonTest, IndexedGettersReportPastTheirBounds) {
  // Values written into the record's arrays reach the getters through the recompute. The bounds
  // are 9 elements, 5 races and 16 antibodies, and any index outside them, -1 included, returns 0
  // and reports.
  m_Person.nElementEnhance[8] = 77;
  m_Person.nElementResist[3] = 12;
  m_Person.nRaceResist[4] = 5;
  m_Person.nAntibody[15] = 9;
  Bind();
  EXPECT_EQ(m_Unit.GetElementEnhance(8), 77);
  EXPECT_EQ(m_Unit.GetElementResist(3), 12);
  EXPECT_EQ(m_Unit.GetRaceResist(4), 5);
  EXPECT_EQ(m_Unit.GetAntibody(15), 9);
  EXPECT_EQ(ReportCount(), 0) << Log();
  EXPECT_EQ(m_Unit.GetElementEnhance(9), 0);
  EXPECT_TRUE(Logged("( nElementIndex < 9 ) failed")) << Log();
  EXPECT_EQ(m_Unit.GetRaceEnhance(5), 0);
  EXPECT_TRUE(Logged("( nRaceIndex < 5 ) failed")) << Log();
  EXPECT_EQ(m_Unit.GetAntibody(-1), 0);
  EXPECT_EQ(m_Unit.GetAntibody(16), 0);
  EXPECT_TRUE(Logged("( nAntibodyIndex < 16 ) failed")) << Log();
}

TEST_F(ControlPersonTest, FailedInitiateKeepsTheBinding) {
  Bind();
  // Initiate(nullptr) fails before the binding changes, so the unit still points at m_Person with
  // its old values.
  EXPECT_EQ(m_Unit.Initiate(nullptr), E_FAIL);
  EXPECT_TRUE(Logged("( pDataPerson ) failed")) << Log();
  EXPECT_EQ(m_Unit.GetDataPerson(), &m_Person);
  EXPECT_EQ(m_Unit.GetPhysicalAttack(), 15);
}

TEST_F(ControlPersonTest, ResetBattleDataRestoresTheRecordOnly) {
  m_Person.nLifeState = DF_LifeState_Die;
  m_Person.fHPRate = 0.0;
  m_Person.fSPRate = 0.25;
  m_Person.nRAP = 70000;
  m_Person.nMorale = 30;
  m_Person.nFloorID = 44;
  m_Person.nWorkState = 5;
  m_Person.m_BattleStateList = {BattleStateInfo("1R2")};
  Bind();
  // ResetBattleData writes defaults into the record: alive, full HP and SP shares, an empty gauge,
  // morale 100, floor 0, work state 1 and no battle states. The unit's own values stay those
  // computed at fHPRate 0.
  m_Unit.ResetBattleData();
  EXPECT_EQ(m_Person.nLifeState, DF_LifeState_Live);
  EXPECT_DOUBLE_EQ(m_Person.fHPRate, 1.0);
  EXPECT_DOUBLE_EQ(m_Person.fSPRate, 1.0);
  EXPECT_EQ(m_Person.nRAP, 0);
  EXPECT_EQ(m_Person.nMorale, 100);
  EXPECT_EQ(m_Person.nFloorID, 0);
  EXPECT_EQ(m_Person.nWorkState, 1);
  EXPECT_TRUE(m_Person.m_BattleStateList.empty());
  EXPECT_DOUBLE_EQ(m_Unit.GetHPFloat(), 0.0);  // no recompute
}

}  // namespace

// Every ability line of the sample's tables names a value of the unit: a misnamed one is reported
// each time a unit wearing it is recomputed.
TEST_F(ControlPersonTest, EveryAbilityLineOfTheSampleRunsOnAUnit) {
  // All lines run one after another on the same unit, so each sees the values the earlier ones
  // left.
  Bind();
  int nLines = 0;
  const std::filesystem::path Data = TestSupport::FixturePath("../../sample/Data");
  // Every .csv under the sample data is split on ',' into cells, and each cell on ';' into lines.
  // Only lines starting with "Add " or "Set " are tried.
  for (const auto& Entry : std::filesystem::recursive_directory_iterator(Data)) {
    if (Entry.path().extension() != ".csv") continue;
    std::istringstream Cells(TestSupport::ReadFile(Entry.path().string()));
    std::string strCell;
    while (std::getline(Cells, strCell, ',')) {
      std::istringstream Lines(strCell);
      std::string strLine;
      while (std::getline(Lines, strLine, ';')) {
        if (strLine.rfind("Add ", 0) != 0 && strLine.rfind("Set ", 0) != 0) continue;
        ++nLines;
        EXPECT_EQ(m_Unit.ExecuteAbility(strLine.c_str()), S_OK) << Entry.path() << ": " << strLine;
      }
    }
  }
  // At least one line must be found, so an empty or missing sample directory cannot pass
  // unnoticed.
  EXPECT_GT(nLines, 0);
  EXPECT_EQ(ReportCount(), 0) << Log();
}
