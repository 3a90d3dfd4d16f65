/*
 * Checks how XC_DataSkill::LoadSkillEffectList turns skill-effect texts into effect objects, at
 * most one per text, and how it reports what it cannot use. EffectList loads its texts in its
 * constructor and clears the effects in its destructor, so each case builds one on the stack and
 * the effects live only for that block. Each test runs under ReportLogTest, whose Logged, Log,
 * Count and ReportCount read the reports the parser writes. Report counts add up over a whole
 * test, so a later ReportCount includes every report made earlier in the same test.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "Code/Data/SkillEffect/XC_SkillEffect.h"
#include "Code/Data/XC_DataSkill.h"
#include "tests/Code/Data/ReportLog.h"

namespace {

// The effects built from a list of texts, deleted at the end.
class EffectList {
 public:
  // Loads at once and expects S_OK even when texts are refused, because refused texts are only
  // left out of m_Effects. Tests with a size of 0 rely on this.
  explicit EffectList(std::initializer_list<const char*> Texts) {
    for (const char* szText : Texts) m_Texts.emplace_back(szText);
    EXPECT_EQ(XC_DataSkill::LoadSkillEffectList(&m_Texts, &m_Effects), S_OK);
  }
  // ClearSkillEffectList releases everything LoadSkillEffectList put in the list, so no case has
  // to free effects itself.
  ~EffectList() { XC_DataSkill::ClearSkillEffectList(&m_Effects); }

  size_t size() const { return m_Effects.size(); }
  XI_SkillEffect* operator[](size_t i) const { return m_Effects[i]; }
  // The only effect, as its class; null when the text was refused.
  template <class T>
  T* Only() const {
    // A list of more than one effect fails the expectation but still returns the first.
    // dynamic_cast gives null for a different kind, so a wrong kind looks the same as a refusal to
    // the caller's ASSERT_TRUE.
    EXPECT_LE(m_Effects.size(), 1u);
    return m_Effects.empty() ? nullptr : dynamic_cast<T*>(m_Effects[0]);
  }

 private:
  XC_EZStringList m_Texts;
  XC_SkillEffectList m_Effects;
};

using SkillEffectTest = ReportLogTest;

TEST_F(SkillEffectTest, EveryKeywordMakesItsKindWithItsDefaults) {
  EffectList List({"Attack", "Hurt", "Cure", "AttachState 1 2 R1", "RemoveState Bad", "Change 1", "Steal 1", "Purify",
                   "Summon 1 1", "Catch", "AddAttribute Luck 1"});
  ASSERT_EQ(List.size(), 11u);
  // The eleven keywords are listed in kind order, so entry i must report kind i + 1. For example,
  // "Attack" at index 0 is kind 1 and "AddAttribute Luck 1" at index 10 is kind 11. Reordering the
  // texts breaks the test.
  for (size_t i = 0; i < List.size(); ++i) EXPECT_EQ(List[i]->GetKind(), i + 1);
  EXPECT_EQ(ReportCount(), 0) << Log();

  const XC_SkillEffect_Attack Attack;
  EXPECT_EQ(Attack.nAtkFold, 100.0f);
  EXPECT_EQ(Attack.fMasteryAtkFold, 0.0f);
  EXPECT_EQ(Attack.nElement + Attack.nRace + Attack.nHit + Attack.bMagic + Attack.bAbsHit, 0);
  const XC_SkillEffect_Hurt Hurt;
  EXPECT_EQ(Hurt.nHit, 100);
  EXPECT_EQ(Hurt.nLeech + Hurt.nHP1 + Hurt.nSP4 + Hurt.nMOR, 0);
  const XC_SkillEffect_AttachState Attach;
  // The four AttachState lifetimes start at -1. The AttachStateLifetimes cases expect this for
  // every A, D or W the text leaves unset.
  EXPECT_EQ(Attach.nRound, -1);
  EXPECT_EQ(Attach.nAttack, -1);
  EXPECT_EQ(Attach.nDefense, -1);
  EXPECT_EQ(Attach.nWait, -1);
  // A default-built AddAttribute targets Strength until a text names another attribute.
  EXPECT_EQ(XC_SkillEffect_AddAttribute().nAttributeType, AT_Strength);
}

// Attack reads name(value) pairs, bare flag words, and one word each for element and race, in any
// order.
TEST_F(SkillEffectTest, AttackNamesFlagsElementsAndRaces) {
  {
    EffectList List({"Attack nHit(10) nAtk(150) Fire Magic"});
    const auto* p = List.Only<XC_SkillEffect_Attack>();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->nHit, 10);
    EXPECT_EQ(p->nAtk, 150);
    EXPECT_EQ(p->nElement, Element_Fire);
    // "Magic" turns on more than bMagic. The expected sum of 4 takes in bMagic, bAbsHit,
    // bUnCounter and bUnDirection, while the other two flags stay 0.
    EXPECT_EQ(p->bMagic + p->bAbsHit + p->bUnCounter + p->bUnDirection, 4);
    EXPECT_EQ(p->bAbsAtk + p->bUnCorpse, 0);
    EXPECT_EQ(p->nAtkFold, 100.0f);
  }
  {
    // Every flag is named except Magic, so bMagic stays 0. "Money" and "Unknown" show that element
    // and race words are taken anywhere after the values.
    EffectList List(
        {"Attack AbsHit AbsAtk UnCorpse UnCounter UnDirection nHit(1) nAtk(2) nAtkFold(3.5) "
         "nAtkExtra(4) nMasteryHit(5) nMasteryAtk(6) fMasteryAtkFold(7.25) nMasteryAtkExtra(8) "
         "nLeechHP(9) nLeechSP(10) Money Unknown"});
    const auto* p = List.Only<XC_SkillEffect_Attack>();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->bMagic, 0);
    EXPECT_EQ(p->bAbsHit + p->bAbsAtk + p->bUnCorpse + p->bUnCounter + p->bUnDirection, 5);
    const std::vector<int32_t> Ints = {
        p->nHit, p->nAtk, p->nAtkExtra, p->nMasteryHit, p->nMasteryAtk, p->nMasteryAtkExtra, p->nLeechHP, p->nLeechSP};
    EXPECT_EQ(Ints, (std::vector<int32_t>{1, 2, 4, 5, 6, 8, 9, 10}));
    // nAtkFold and fMasteryAtkFold are floats, so 3.5 and 7.25 come through whole. The other
    // fields above are integers.
    EXPECT_EQ(p->nAtkFold, 3.5f);
    EXPECT_EQ(p->fMasteryAtkFold, 7.25f);
    EXPECT_EQ(p->nElement, Element_Money);
    EXPECT_EQ(p->nRace, Race_Unknown);
  }
  EXPECT_EQ(ReportCount(), 0) << Log();
}

// Numbers are read as floats and then truncated toward zero for integer fields: 12.9 gives 12 and
// -12.9 gives -12.
TEST_F(SkillEffectTest, AttackValuesAreFloatsTruncatedForIntegerFields) {
  struct Case {
    const char* szText;
    int32_t nAtk;
    float fFold;
    int32_t nElement;
    int32_t nRace;
  };
  // A bare "nAtk" keeps the default. Empty parentheses set the field to 0, so nAtkFold falls from
  // 100 to 0. In "nAtk(3)(4)" only the first value counts. "Fire(9)" still sets the element and
  // ignores its value. Nil clears element and race, and words after it set them again, as in "Nil
  // Dark Nature" giving 6 and 3. Extra spaces change nothing.
  const Case kCases[] = {{"Attack nAtk(12.9)", 12, 100.0f, 0, 0},        {"Attack nAtk(-12.9)", -12, 100.0f, 0, 0},
                         {"Attack nAtkFold(1.5)", 0, 1.5f, 0, 0},        {"Attack nAtk", 0, 100.0f, 0, 0},
                         {"Attack nAtk(7 )", 7, 100.0f, 0, 0},           {"Attack nAtk() nAtkFold()", 0, 0.0f, 0, 0},
                         {"Attack nAtk(3)(4)", 3, 100.0f, 0, 0},         {"Attack Fire(9) Armor", 0, 100.0f, 3, 1},
                         {"Attack Fire Armor Nil", 0, 100.0f, 0, 0},     {"Attack Nil Dark Nature", 0, 100.0f, 6, 3},
                         {"Attack   nAtk(5)    Vorl  ", 5, 100.0f, 4, 0}};
  for (const Case& c : kCases) {
    EffectList List({c.szText});
    const auto* p = List.Only<XC_SkillEffect_Attack>();
    ASSERT_TRUE(p) << c.szText;
    EXPECT_EQ(p->nAtk, c.nAtk) << c.szText;
    EXPECT_EQ(p->nAtkFold, c.fFold) << c.szText;
    EXPECT_EQ(p->nElement, c.nElement) << c.szText;
    EXPECT_EQ(p->nRace, c.nRace) << c.szText;
  }
  // "nAtk(7 )" is two tokens: the lone ")" is an unknown name.
  EXPECT_TRUE(Logged("\r\nXC_SkillEffect_Attack Load Error , szToken = \")\"\r\n")) << Log();
  // Across the eleven cases only "nAtk(7 )" is reported, so bare names, empty parentheses and
  // doubled parentheses all pass without a report.
  EXPECT_EQ(ReportCount(), 1) << Log();
}

// An unknown name is reported with the class and the token, and the rest of the text still
// applies. Names are case-sensitive ("fire"), a name valid for one kind counts as unknown for
// another (nAtk on Hurt, nHit on Cure, nLeech on Purify), and "(5)" with no name reports an empty
// token.
TEST_F(SkillEffectTest, UnknownParameterNamesAreReportedAndPassedOver) {
  EffectList List({"Attack Heavy(3) nHit(5) fire", "Hurt nHP3(10) nAtk(4)", "Cure nHit(1) nMOR(6)",
                   "Purify nLeech(2) nHP2(8)", "Hurt (5)"});
  ASSERT_EQ(List.size(), 5u);
  EXPECT_EQ(static_cast<XC_SkillEffect_Attack*>(List[0])->nHit, 5);
  EXPECT_EQ(static_cast<XC_SkillEffect_Attack*>(List[0])->nElement, 0);
  EXPECT_EQ(static_cast<XC_SkillEffect_Hurt*>(List[1])->nHP3, 10);
  EXPECT_EQ(static_cast<XC_SkillEffect_Cure*>(List[2])->nMOR, 6);
  EXPECT_EQ(static_cast<XC_SkillEffect_Purify*>(List[3])->nHP2, 8);
  for (const char* szReport :
       {"XC_SkillEffect_Attack Load Error , szToken = \"Heavy\"",
        "XC_SkillEffect_Attack Load Error , szToken = \"fire\"", "XC_SkillEffect_Hurt Load Error , szToken = \"nAtk\"",
        "XC_SkillEffect_Cure Load Error , szToken = \"nHit\"",
        "XC_SkillEffect_Purify Load Error , szToken = \"nLeech\"", "XC_SkillEffect_Hurt Load Error , szToken = \"\""})
    EXPECT_TRUE(Logged("\r\n" + std::string(szReport) + "\r\n")) << szReport << "\n" << Log();
  // Exactly one report per unknown token, and all five texts are still accepted.
  EXPECT_EQ(ReportCount(), 6);
}

// The integer kinds read values the same way as Attack: 12.9 truncates to 12, negatives are kept,
// and unset fields keep their defaults (nHit 100, nHP3 0).
TEST_F(SkillEffectTest, HurtCureAndPurifyReadIntegers) {
  EffectList List({"Hurt nHit(60) nLeech(50) nHP1(1) nHP2(2) nHP3(3) nHP4(30) nSP1(5) nSP2(6) nSP3(7) nSP4(8) nMOR(9)",
                   "Hurt nHP4(30) nHP1(12.9)", "Cure nSP4(10) nHP1(-20)",
                   "Purify nHP1(1) nHP2(2) nHP3(3) nHP4(4) nSP1(5) nSP2(6) nSP3(7) nSP4(8) nMOR(9)"});
  ASSERT_EQ(List.size(), 4u);
  const auto& Full = *static_cast<XC_SkillEffect_Hurt*>(List[0]);
  EXPECT_EQ((std::vector<int32_t>{Full.nHit, Full.nLeech, Full.nHP1, Full.nHP2, Full.nHP3, Full.nHP4, Full.nSP1,
                                  Full.nSP2, Full.nSP3, Full.nSP4, Full.nMOR}),
            (std::vector<int32_t>{60, 50, 1, 2, 3, 30, 5, 6, 7, 8, 9}));
  const auto& Hurt = *static_cast<XC_SkillEffect_Hurt*>(List[1]);
  EXPECT_EQ(Hurt.nHP4, 30);
  EXPECT_EQ(Hurt.nHP3, 0);
  EXPECT_EQ(Hurt.nHP1, 12);
  EXPECT_EQ(Hurt.nHit, 100);
  const auto& Cure = *static_cast<XC_SkillEffect_Cure*>(List[2]);
  EXPECT_EQ(Cure.nSP4, 10);
  EXPECT_EQ(Cure.nHP1, -20);
  const auto& Purify = *static_cast<XC_SkillEffect_Purify*>(List[3]);
  EXPECT_EQ((std::vector<int32_t>{Purify.nHP1, Purify.nHP2, Purify.nHP3, Purify.nHP4, Purify.nSP1, Purify.nSP2,
                                  Purify.nSP3, Purify.nSP4, Purify.nMOR}),
            (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(ReportCount(), 0) << Log();
}

TEST_F(SkillEffectTest, AttachStateLifetimes) {
  struct Case {
    const char* szText;
    bool bAccepted;
    int32_t nRate = 0, nStateID = 0, nRound = 0, nAttack = 0, nDefense = 0, nWait = 0;
  };
  // The text is rate, state ID, then R, A, D or W words, each followed by its number, and a later
  // word of the same letter wins (W2 then W4 gives 4). A letter with no number, or with a
  // non-number such as "Rx3", reads 0, and unknown words such as "x5" pass silently. Every
  // accepted case ends with at least one lifetime above zero, and every refused case with none.
  const Case kCases[] = {
      {"AttachState 60 12 R3", true, 60, 12, 3, -1, -1, -1},
      {"AttachState 50 7 R A2 D1 W9", true, 50, 7, 0, 2, 1, 9},
      {"AttachState 50 7 W2 R-1 x5 W4", true, 50, 7, -1, -1, -1, 4},
      {"AttachState 50 7 Rx3 A4", true, 50, 7, 0, 4, -1, -1},
      {"AttachState 100 5", false},
      {"AttachState 100 5 X4", false},
      {"AttachState 100 5 R", false},
      {"AttachState 100 5 R0 A-3", false},
  };
  for (const Case& c : kCases) {
    EffectList List({c.szText});
    const auto* p = List.Only<XC_SkillEffect_AttachState>();
    ASSERT_EQ(p != nullptr, c.bAccepted) << c.szText;
    if (!p) continue;
    EXPECT_EQ((std::vector<int32_t>{p->nRate, p->nStateID, p->nRound, p->nAttack, p->nDefense, p->nWait}),
              (std::vector<int32_t>{c.nRate, c.nStateID, c.nRound, c.nAttack, c.nDefense, c.nWait}))
        << c.szText;
  }
  // Each of the four refusals writes the same report once, and nothing else in these cases
  // reports.
  EXPECT_EQ(Count(Log(), "\r\nAttachState::Load()\r\n"), 4) << Log();
  EXPECT_EQ(ReportCount(), 4);

  // Missing rate and state read 0, each with the tokenizer's report.
  EffectList Bare({"AttachState"});
  EXPECT_EQ(Bare.size(), 0u);
  // 7 is the 4 earlier reports plus 3 from this text. The two missing numbers account for two of
  // them, and the third comes with the refusal.
  EXPECT_EQ(ReportCount(), 7) << Log();
}

TEST_F(SkillEffectTest, RemoveStateMasks) {
  struct Case {
    const char* szText;
    bool bAccepted;
    DWORD dwMask = 0;
  };
  // Words OR their bits into dwStateMask, so "Poison Sleep" gives 0x90 from two separate bits.
  // Good fills the upper 16 bits and Bad the lower 16, so "Bad Curse" stays 0xFFFF because Curse's
  // bit already lies inside it. PowerDown and PowerUp are not accepted here. One wrong-case word
  // ("poison") refuses the whole text even after a valid word, and an empty list is refused.
  const Case kCases[] = {{"RemoveState Poison Sleep", true, 0x90},
                         {"RemoveState Good", true, 0xFFFF0000},
                         {"RemoveState Bad Curse", true, 0xFFFF},
                         {"RemoveState ALL", true, 0xFFFFFFFF},
                         {"RemoveState Freeze Stone Coma Numb Disorder Confuse Silent Fear Blind", true, 0x76F},
                         {"RemoveState PowerDown", false},
                         {"RemoveState PowerUp", false},
                         {"RemoveState Poison poison", false},
                         {"RemoveState", false}};
  for (const Case& c : kCases) {
    EffectList List({c.szText});
    const auto* p = List.Only<XC_SkillEffect_RemoveState>();
    ASSERT_EQ(p != nullptr, c.bAccepted) << c.szText;
    if (p) {
      EXPECT_EQ(p->dwStateMask, c.dwMask) << c.szText;
    }
  }
  EXPECT_TRUE(Logged("\r\nRemoveState::Load()\r\n")) << Log();
  // One report for each of the four refused texts.
  EXPECT_EQ(ReportCount(), 4) << Log();
}

TEST_F(SkillEffectTest, KindsThatCountTheirTokens) {
  struct Case {
    const char* szText;
    bool bAccepted;
  };
  // Change and Steal need exactly one number, Summon exactly two, and AddAttribute an attribute
  // name and one number. Catch takes anything after its keyword. "Speed" is not an attribute name,
  // and it gets its own report that names the word.
  const Case kCases[] = {{"Change", false},
                         {"Change 30 40", false},
                         {"Change 30", true},
                         {"Steal", false},
                         {"Steal 1 2", false},
                         {"Steal 45", true},
                         {"Summon 9", false},
                         {"Summon 9 3 1", false},
                         {"Summon 9 3", true},
                         {"Catch", true},
                         {"Catch 5", true},
                         {"AddAttribute Move", false},
                         {"AddAttribute Move 1 2", false},
                         {"AddAttribute Speed 1", false},
                         {"AddAttribute Move 1", true}};
  for (const Case& c : kCases) {
    EffectList List({c.szText});
    EXPECT_EQ(List.size(), c.bAccepted ? 1u : 0u) << c.szText;
  }
  for (const char* szReport :
       {"XC_SkillEffect_Change::Load()", "XC_SkillEffect_Steal::Load()", "XC_SkillEffect_Summon::Load()",
        "XC_SkillEffect_AddAttribute::Load()", "XC_SkillEffect_AddAttribute::Load , AttributeType = \"Speed\" "})
    EXPECT_TRUE(Logged("\r\n" + std::string(szReport) + "\r\n")) << szReport << "\n" << Log();
  // Nine refused cases give nine reports: two each for Change, Steal and Summon, and three for
  // AddAttribute.
  EXPECT_EQ(ReportCount(), 9);

  // The accepted forms store their numbers in order, and AddAttribute keeps a negative amount such
  // as -4.
  EffectList List({"Change 30", "Steal 45", "Summon 9 3", "AddAttribute Move 1", "AddAttribute MaxSP -4"});
  ASSERT_EQ(List.size(), 5u);
  EXPECT_EQ(static_cast<XC_SkillEffect_Change*>(List[0])->nRate, 30);
  EXPECT_EQ(static_cast<XC_SkillEffect_Steal*>(List[1])->nRate, 45);
  EXPECT_EQ(static_cast<XC_SkillEffect_Summon*>(List[2])->nStaticID, 9);
  EXPECT_EQ(static_cast<XC_SkillEffect_Summon*>(List[2])->nSummonTime, 3);
  EXPECT_EQ(static_cast<XC_SkillEffect_AddAttribute*>(List[3])->nAttributeType, AT_Move);
  EXPECT_EQ(static_cast<XC_SkillEffect_AddAttribute*>(List[3])->nAmount, 1);
  EXPECT_EQ(static_cast<XC_SkillEffect_AddAttribute*>(List[4])->nAttributeType, AT_MaxSP);
  EXPECT_EQ(static_cast<XC_SkillEffect_AddAttribute*>(List[4])->nAmount, -4);
}

TEST_F(SkillEffectTest, AttributeKeywords) {
  // The ten names are in the order of the attribute type values, so name i must give type i:
  // "MaxHP" gives 0 and "Move" gives 9.
  const char* kNames[] = {"MaxHP", "MaxSP",        "Strength", "Vitality", "Dexterity",
                          "Agile", "Intelligence", "Spirit",   "Luck",     "Move"};
  for (int32_t i = 0; i < 10; ++i) {
    EffectList List({("AddAttribute " + std::string(kNames[i]) + " 2").c_str()});
    const auto* p = List.Only<XC_SkillEffect_AddAttribute>();
    ASSERT_TRUE(p) << kNames[i];
    EXPECT_EQ(p->nAttributeType, i);
  }
  // Attribute names are case-sensitive, so "move" is refused.
  EffectList Lower({"AddAttribute move 2"});
  EXPECT_EQ(Lower.size(), 0u);
}

TEST_F(SkillEffectTest, UnusableTextsAreLeftOutAndTheRestKeepTheirOrder) {
  // Refused texts are dropped and the survivors keep their input order: the unknown "Heal", the
  // blank text, lowercase "attack" and Change without its number go, leaving Cure, Catch and
  // Attack.
  EffectList List({"Heal nHP1(10)", "Cure nHP1(5)", "   ", "attack", "Change", "Catch", "Attack Fire"});
  ASSERT_EQ(List.size(), 3u);
  EXPECT_EQ(List[0]->GetKind(), SEK_Cure);
  EXPECT_EQ(List[1]->GetKind(), SEK_Catch);
  EXPECT_EQ(List[2]->GetKind(), SEK_Attack);
  EXPECT_TRUE(Logged("\r\nLoadSkillEffectList() error , Effect = \"Heal nHP1(10)\"\r\n")) << Log();
  EXPECT_TRUE(Logged("\r\nLoadSkillEffectList() error , Effect = \"attack\"\r\n")) << Log();
  EXPECT_TRUE(Logged("\r\nLoadSkillEffectList() error\r\n")) << Log();
  // The four refused texts produce four reports between them.
  EXPECT_EQ(ReportCount(), 4);

  // Null lists are turned away with E_FAIL and a failed-check report instead of being
  // dereferenced.
  EXPECT_EQ(XC_DataSkill::LoadSkillEffectList(nullptr, nullptr), E_FAIL);
  EXPECT_EQ(XC_DataSkill::ClearSkillEffectList(nullptr), E_FAIL);
  EXPECT_TRUE(Logged("( pSkillEffectList ) failed")) << Log();
}

TEST_F(SkillEffectTest, AbsurdNumbersAreHeldAtTheirBoundsAndReported) {
  // Values too large for their field are clamped and reported. 1e300 is beyond any float, so
  // nAtkFold becomes FLT_MAX. 4294967296 (2^32) gives INT32_MAX rather than wrapping. nan becomes
  // 0. 2147483647 fits exactly and is kept.
  EffectList List({"Attack nHit(99999999999) nAtk(-1e30) nAtkFold(1e300) fMasteryAtkFold(-1e300) nLeechHP(nan)",
                   "Hurt nHP1(-99999999999) nHP2(2147483647)", "AttachState 99999999999 -99999999999 R99999999999",
                   "Summon 4294967296 1"});
  ASSERT_EQ(List.size(), 4u);
  const auto& Attack = *static_cast<XC_SkillEffect_Attack*>(List[0]);
  EXPECT_EQ(Attack.nHit, INT32_MAX);
  EXPECT_EQ(Attack.nAtk, INT32_MIN);
  EXPECT_EQ(Attack.nAtkFold, FLT_MAX);
  EXPECT_EQ(Attack.fMasteryAtkFold, -FLT_MAX);
  EXPECT_EQ(Attack.nLeechHP, 0);
  const auto& Hurt = *static_cast<XC_SkillEffect_Hurt*>(List[1]);
  EXPECT_EQ(Hurt.nHP1, INT32_MIN);
  EXPECT_EQ(Hurt.nHP2, INT32_MAX);
  const auto& Attach = *static_cast<XC_SkillEffect_AttachState*>(List[2]);
  EXPECT_EQ(Attach.nRate, INT32_MAX);
  EXPECT_EQ(Attach.nStateID, INT32_MIN);
  EXPECT_EQ(Attach.nRound, INT32_MAX);
  EXPECT_EQ(static_cast<XC_SkillEffect_Summon*>(List[3])->nStaticID, INT32_MAX);
  // The report quotes the text from the bad number onward, closing parenthesis included.
  EXPECT_TRUE(Logged("XC_SkillEffect , number out of range , szText = \"99999999999)\"")) << Log();
  // Ten reports in all come from the four texts.
  EXPECT_EQ(ReportCount(), 10) << Log();
}

// Random soups of keywords, names, numbers and bytes: every text is taken or refused, never more.
TEST_F(SkillEffectTest, RandomTextsNeverBreakTheParser) {
  const char* kWords[] = {"Attack",
                          "Hurt",
                          "Cure",
                          "AttachState",
                          "RemoveState",
                          "Change",
                          "Steal",
                          "Purify",
                          "Summon",
                          "Catch",
                          "AddAttribute",
                          "nHit(",
                          "nAtk(1.5)",
                          "(",
                          ")",
                          "R",
                          "A7",
                          "W",
                          "Poison",
                          "ALL",
                          "Move",
                          "-",
                          "1e999",
                          "99999999999",
                          "nan",
                          "\xA4\x40",
                          "\xFF",
                          "0x10",
                          "Magic",
                          "nHP4(",
                          "nAtkFold(-inf)",
                          ""};
  // The fixed seed makes the 500 texts the same on every run, so a failure can be repeated.
  std::mt19937 Random(12);
  for (int nRound = 0; nRound < 500; ++nRound) {
    std::string strText;
    const int nWords = static_cast<int>(Random() % 7);
    for (int i = 0; i < nWords; ++i)
      strText += std::string(kWords[Random() % std::size(kWords)]) + (Random() % 3 ? " " : "");
    EffectList List({strText.c_str()});
    // The only property checked is at most one effect per text. Anything else the parser does
    // wrong only shows up as a crash or a failed check inside the load.
    EXPECT_LE(List.size(), 1u);
  }
}

}  // namespace
