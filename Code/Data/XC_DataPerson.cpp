/*
 * Parses and writes the battle-state texts a person row keeps, binds each person field to a
 * column, and raises a person's level and spends its power points. LoadDate and SaveDate keep the
 * parsed state list and its text column in step around the base class's row transfer. LevelUp adds
 * a level's points, and AutoPowerUp spends them one at a time on attributes drawn by grow-rate
 * weight through PrepareWeights and SpendPoints, zeroing the rate of an attribute found full and
 * drawing again. Grow rates can therefore be rewritten as a side effect.
 */
#include "Code/Data/XC_DataPerson.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"

namespace {

// "%d" at the start of szText: blanks, a sign, digits.  False, with nValue untouched, when no
// number stands there.
bool ReadNumber(const char* szText, int32_t& nValue) {
  char* pEnd = nullptr;
  const long long nRead = std::strtoll(szText, &pEnd, 10);
  // strtoll leaves pEnd at szText when no digit follows the blanks and sign, so "R3" gives false.
  if (pEnd == szText) return false;
  nValue = static_cast<int32_t>(nRead);
  return true;
}

// Only uppercase A, D, R and W name counters; any other character, digits included, gives null and
// is skipped by the scan.
int32_t* CounterOfTag(BattleStateInfo& Info, char chTag) {
  switch (chTag) {
    case 'A': return &Info.m_nAttack;
    case 'D': return &Info.m_nDefense;
    case 'R': return &Info.m_nRound;
    case 'W': return &Info.m_nWait;
    default: return nullptr;
  }
}

// Column-name suffixes in slot order of the arrays they name; the static_asserts fail the build
// when an enum count and its name list differ.
constexpr const char* kElementNames[] = {"Nil", "Earth", "Water", "Fire", "Vorl", "Light", "Dark", "Money"};
constexpr const char* kRaceNames[] = {"Nil", "Armor", "Darkfog", "Nature", "Unknown"};
constexpr const char* kAntibodyNames[] = {"Freeze",    "Stone",  "Coma",   "Numb", "Sleep", "Disorder",
                                          "Confuse",   "Poison", "Silent", "Fear", "Blind", "Curse",
                                          "PowerDown", "Hurt",   "Change", "Move"};
constexpr const char* kCommandNames[] = {"bEnableMove", "bEnableAttack", "bEnableMagic", "bEnableItem"};
static_assert(std::size(kElementNames) == Element_Count);
static_assert(std::size(kRaceNames) == Race_Count);
static_assert(std::size(kAntibodyNames) == XC_DataPerson::Antibody_Count);
static_assert(std::size(kCommandNames) == PC_Count);

// A restart follows a point drawn on a full attribute.  Weights that are not negative need at
// most five before and five after the grow rates are taken from the attributes; more means the
// draws can never land on an attribute that grows.
constexpr int32_t kMaxRestart = 2 * PA_Count;

}  // namespace

// Example "12R3A5": the leading 12 becomes the state ID, then the scan meets 'R' and reads 3 into
// m_nRound and 'A' and reads 5 into m_nAttack, while digits match no tag. Text not starting with a
// number leaves the ID as it was.
BattleStateInfo::BattleStateInfo(const char* szText) {
  // Null text leaves every field as initialized.
  if (!szText) return;
  ReadNumber(szText, m_nStateID);
  // A tag with no number after it leaves its counter alone, and a repeated tag's last number wins.
  for (const char* p = szText; *p; ++p) {
    if (int32_t* pCounter = CounterOfTag(*this, *p)) ReadNumber(p + 1, *pCounter);
  }
}

void BattleStateInfo::ToString(XC_String& strText) const {
  strText = std::to_string(m_nStateID);
  // With no positive counter only the ID is written, after the assert reports.
  if (!XC_ASSERT(m_nRound > 0 || m_nAttack > 0 || m_nDefense > 0 || m_nWait > 0)) return;
  const struct {
    char chTag;
    int32_t nCounter;
  } TagList[] = {{'R', m_nRound}, {'A', m_nAttack}, {'D', m_nDefense}, {'W', m_nWait}};
  for (const auto& Tag : TagList) {
    if (Tag.nCounter > 0) strText += Tag.chTag + std::to_string(Tag.nCounter);
  }
}

// Index i of this list and of s_GrowRateList name the same attribute, in the order Strength,
// Vitality, Dexterity, Agile, Intelligence, Spirit.
const XC_DataPerson::AttributeMember XC_DataPerson::s_AttributeList[PA_Count] = {
    &XC_DataPerson::nStrength, &XC_DataPerson::nVitality,     &XC_DataPerson::nDexterity,
    &XC_DataPerson::nAgile,    &XC_DataPerson::nIntelligence, &XC_DataPerson::nSpirit};
const XC_DataPerson::AttributeMember XC_DataPerson::s_GrowRateList[PA_Count] = {
    &XC_DataPerson::nGrowRateStrength, &XC_DataPerson::nGrowRateVitality,     &XC_DataPerson::nGrowRateDexterity,
    &XC_DataPerson::nGrowRateAgile,    &XC_DataPerson::nGrowRateIntelligence, &XC_DataPerson::nGrowRateSpirit};

XC_DataPerson::XC_DataPerson() {
  static XC_AccessData s_AccessData;
  m_pAccessDataObj = &s_AccessData;
  // m_pAccessDataObj must point at the shared map first, because RegisterColumns fills the map
  // through it.
  if (s_AccessData.GetColumnCount() == 0) RegisterColumns();
}

void XC_DataPerson::RegisterColumns() {
  XC_AccessData& Map = *m_pAccessDataObj;
  Map.AddELONG(FieldOffset(&nTeamNumber), "nTeamNumber");
  Map.AddELONG(FieldOffset(&nStaticID), "nStaticID");
  Map.AddEZString(FieldOffset(&strName), "strName");
  Map.AddELONG(FieldOffset(&nWorkState), "nWorkState");
  Map.AddELONG(FieldOffset(&nSurfaceID), "nSurfaceID");
  Map.AddEZString(FieldOffset(&strExternalsScript), "strExternalsScript");
  Map.AddEZString(FieldOffset(&strDieScript), "strDieScript");
  Map.AddEZString(FieldOffset(&strRace), "strRace");
  Map.AddELONG(FieldOffset(&nLevel), "nLevel");
  Map.AddELONG(FieldOffset(&nEXP), "nEXP");
  Map.AddELONG(FieldOffset(&nPointPerLV), "nPointPerLV");
  Map.AddELONG(FieldOffset(&nPowerPoint), "nPowerPoint");
  Map.AddLONG(FieldOffset(&nDirection), "nDirection");
  Map.AddLONG(FieldOffset(&nFloorID), "nFloorID");
  Map.AddLONG(FieldOffset(&nSize), "nSize");
  Map.AddLONG(FieldOffset(&nShadowSize), "nShadowSize");
  Map.AddLONG(FieldOffset(&nLifeState), "nLifeState");
  Map.AddBOOL(FieldOffset(&bLegacyBody), "bLegacyBody");
  Map.AddLONG(FieldOffset(&nDieTime), "nDieTime");
  Map.AddBOOL(FieldOffset(&bSummonRole), "bSummonRole");
  Map.AddLONG(FieldOffset(&nSummonTime), "nSummonTime");
  Map.AddLONG(FieldOffset(&nSummonerID), "nSummonerID");
  Map.AddLongList(FieldOffset(&nInnateStateList), "nInnateStateList");
  Map.AddEZStringList(FieldOffset(&strBattleStateList), "strBattleStateList");
  Map.AddIdArgList(FieldOffset(&SkillList), "SkillList");
  Map.AddELONG(FieldOffset(&nTitleNameID), "nTitleNameID");
  Map.AddELONG(FieldOffset(&nWeapon), "nWeapon");
  Map.AddELONG(FieldOffset(&nArmor), "nArmor");
  const struct {
    EmblemInfo* pEmblem;
    const char* szName;
  } EmblemList[] = {{&EmblemRed, "EmblemRed"}, {&EmblemBlue, "EmblemBlue"}, {&EmblemGreen, "EmblemGreen"}};
  // Each emblem gives three columns named after its members, e.g. "EmblemRed.nID", "EmblemRed.nLv"
  // and "EmblemRed.nExp".
  for (const auto& Emblem : EmblemList) {
    const std::string strPrefix = Emblem.szName;
    Map.AddELONG(FieldOffset(&Emblem.pEmblem->nID), (strPrefix + ".nID").c_str());
    Map.AddELONG(FieldOffset(&Emblem.pEmblem->nLv), (strPrefix + ".nLv").c_str());
    Map.AddELONG(FieldOffset(&Emblem.pEmblem->nExp), (strPrefix + ".nExp").c_str());
  }
  Map.AddELONG(FieldOffset(&nWeapon_Red), "nWeapon_Red");
  Map.AddELONG(FieldOffset(&nWeapon_Blue), "nWeapon_Blue");
  Map.AddELONG(FieldOffset(&nArmor_Red), "nArmor_Red");
  Map.AddELONG(FieldOffset(&nArmor_Blue), "nArmor_Blue");
  Map.AddLONG(FieldOffset(&nAIType), "nAIType");
  Map.AddLONG(FieldOffset(&nAIHP), "nAIHP");
  Map.AddLONG(FieldOffset(&nAIMove), "nAIMove");
  Map.AddLONG(FieldOffset(&nAIPersonID), "nAIPersonID");
  Map.AddLONG(FieldOffset(&nAIPos), "nAIPos");
  Map.AddELONG(FieldOffset(&nLegacyExp), "nLegacyExp");
  Map.AddELONG(FieldOffset(&nLegacyMoney), "nLegacyMoney");
  Map.AddEZStringList(FieldOffset(&LegacyItemList), "LegacyItemList");
  Map.AddEZStringList(FieldOffset(&StealItemList), "StealItemList");
  Map.AddEZStringList(FieldOffset(&ChangeItemList), "ChangeItemList");
  Map.AddEDouble(FieldOffset(&fHPRate), "fHPRate");
  Map.AddEDouble(FieldOffset(&fMaxHP), "fMaxHP");
  Map.AddEDouble(FieldOffset(&fSPRate), "fSPRate");
  Map.AddEDouble(FieldOffset(&fMaxSP), "fMaxSP");
  Map.AddELONG(FieldOffset(&nRAP), "nRAP");
  Map.AddELONG(FieldOffset(&nMorale), "nMorale");
  Map.AddELONG(FieldOffset(&nStrength), "nStrength");
  Map.AddELONG(FieldOffset(&nVitality), "nVitality");
  Map.AddELONG(FieldOffset(&nDexterity), "nDexterity");
  Map.AddELONG(FieldOffset(&nAgile), "nAgile");
  Map.AddELONG(FieldOffset(&nIntelligence), "nIntelligence");
  Map.AddELONG(FieldOffset(&nSpirit), "nSpirit");
  Map.AddELONG(FieldOffset(&nLuck), "nLuck");
  Map.AddELONG(FieldOffset(&nMove), "nMove");
  Map.AddELONG(FieldOffset(&nJumpDown), "nJumpDown");
  Map.AddELONG(FieldOffset(&nJumpUp), "nJumpUp");
  Map.AddELONG(FieldOffset(&nMoveType), "nMoveType");
  Map.AddELONG(FieldOffset(&nGrowRateStrength), "nGrowRateStrength");
  Map.AddELONG(FieldOffset(&nGrowRateVitality), "nGrowRateVitality");
  Map.AddELONG(FieldOffset(&nGrowRateDexterity), "nGrowRateDexterity");
  Map.AddELONG(FieldOffset(&nGrowRateAgile), "nGrowRateAgile");
  Map.AddELONG(FieldOffset(&nGrowRateIntelligence), "nGrowRateIntelligence");
  Map.AddELONG(FieldOffset(&nGrowRateSpirit), "nGrowRateSpirit");
  Map.AddELONG(FieldOffset(&nDodgeCounterRate), "nDodgeCounterRate");
  Map.AddELONG(FieldOffset(&nCounterRate), "nCounterRate");
  Map.AddELONG(FieldOffset(&nDeadlyStrikeRate), "nDeadlyStrikeRate");
  // bEnableCommand[0] is the column "bEnableMove", and so on through kCommandNames.
  for (int32_t i = 0; i < PC_Count; ++i) Map.AddBOOL(FieldOffset(&bEnableCommand[i]), kCommandNames[i]);
  Map.AddELONG(FieldOffset(&nRestoreHP), "nRestoreHP");
  Map.AddELONG(FieldOffset(&nRestoreSP), "nRestoreSP");
  Map.AddELONG(FieldOffset(&nRestoreMOR), "nRestoreMOR");
  const struct {
    int32_t* pArray;
    const char* szPrefix;
    const char* const* pNames;
    int32_t nCount;
  } ArrayList[] = {{nElementEnhance, "nElementEnhance", kElementNames, Element_Count},
                   {nElementResist, "nElementResist", kElementNames, Element_Count},
                   {nRaceEnhance, "nRaceEnhance", kRaceNames, Race_Count},
                   {nRaceResist, "nRaceResist", kRaceNames, Race_Count},
                   {nAntibody, "nAntibody", kAntibodyNames, Antibody_Count}};
  // Each slot's column is the prefix plus its name: nElementEnhance[3] is "nElementEnhanceFire",
  // nAntibody[0] is "nAntibodyFreeze".
  for (const auto& Array : ArrayList) {
    for (int32_t i = 0; i < Array.nCount; ++i)
      Map.AddLONG(FieldOffset(&Array.pArray[i]), (std::string(Array.szPrefix) + Array.pNames[i]).c_str());
  }
  Map.AddEZString(FieldOffset(&strExplain), "strExplain");
}

HRESULT XC_DataPerson::LoadDate(CExcelRow* pRow) {
  XC_FAILED_RETURN(XC_DataBase::LoadDate( pRow ));
  // Cleared first so a row loaded again replaces the parsed states instead of adding to them.
  m_BattleStateList.clear();
  for (const EasyString& strState : strBattleStateList) m_BattleStateList.emplace_back(strState.GetString());
  return S_OK;
}

HRESULT XC_DataPerson::SaveDate(CExcelRow* pRow) const {
  // The text column is rebuilt from the parsed list before the base writes the row, so the row
  // holds the states as they stand; this changes strBattleStateList from a const method.
  strBattleStateList.clear();
  XC_String strState;
  for (const BattleStateInfo& Info : m_BattleStateList) {
    Info.ToString(strState);
    strBattleStateList.emplace_back(strState.c_str());
  }
  XC_FAILED_RETURN(XC_DataBase::SaveDate( pRow ));
  return S_OK;
}

HRESULT XC_DataPerson::LevelUp(int32_t nNewLevel, BOOL bAutoPowerUp) {
  // A lower level is ignored; the same level adds no points but still runs AutoPowerUp when asked.
  if (nNewLevel < nLevel) return S_OK;
  // Worked in 64 bits: 2 points, 5 per level, level 10 to 13 gives 2 + 5 * 3 = 17.
  const int64_t nPoints = nPowerPoint + int64_t{nPointPerLV} * (int64_t{nNewLevel} - nLevel);
  // Points beyond 32 bits come only from nonsense levels or rates: kept at the largest count.
  XC_ASSERT(nPoints >= INT32_MIN && nPoints <= INT32_MAX);
  nPowerPoint = static_cast<int32_t>(std::clamp<int64_t>(nPoints, INT32_MIN, INT32_MAX));
  nLevel = nNewLevel;
  if (bAutoPowerUp) XC_FAILED_RETURN(AutoPowerUp());
  return S_OK;
}

bool XC_DataPerson::IsAllFull() {
  for (int32_t i = 0; i < PA_Count; ++i) {
    if (Attribute(i) < kAttributeFull) return false;
  }
  return true;
}

// True when an attribute below full has a positive rate, so a draw can still land where a point
// fits.
bool XC_DataPerson::CanAnyGrow() {
  for (int32_t i = 0; i < PA_Count; ++i) {
    if (Attribute(i) < kAttributeFull && GrowRate(i) > 0) return true;
  }
  return false;
}

// The weights are the grow rates; when they sum to zero, rates and cancelling rates alike, the
// attributes are copied into them, and when those also sum to zero every attribute and rate
// becomes 1 and the total is PA_Count. bFromAttributes is only ever set, so the caller starts it
// false.
int64_t XC_DataPerson::PrepareWeights(bool& bFromAttributes) {
  const auto Sum = [this] {
    int64_t nTotal = 0;
    for (int32_t i = 0; i < PA_Count; ++i) nTotal += GrowRate(i);
    return nTotal;
  };
  int64_t nTotal = Sum();
  if (nTotal != 0) return nTotal;
  bFromAttributes = true;
  // This rewrites the person's grow rates for good, not just for this draw.
  for (int32_t i = 0; i < PA_Count; ++i) GrowRate(i) = Attribute(i);
  nTotal = Sum();
  if (nTotal != 0) return nTotal;
  XC_REPORT(nullptr);
  for (int32_t i = 0; i < PA_Count; ++i) Attribute(i) = GrowRate(i) = 1;
  return PA_Count;
}

// True when a draw hit a full attribute: its rate is zeroed, no point is spent and the bounds are
// stale, so the caller must prepare weights again. False once the points are gone or were never
// positive.
bool XC_DataPerson::SpendPoints(int64_t nTotal, bool& bLossReported) {
  int64_t nBound[PA_Count];
  int64_t nSum = 0;
  // Running sums: rates 2, 0, 3, 0, 0, 1 give bounds 2, 2, 5, 5, 5, 6; a draw of 4 passes 2 and 2
  // and stops at Dexterity, draws 1 and 2 land on Strength, and a zero rate never wins because its
  // bound equals the one before.
  for (int32_t i = 0; i < PA_Count; ++i) nBound[i] = nSum += GrowRate(i);
  // Six 32-bit weights can sum past 32 bits; the draw covers what it can.
  const int32_t nLimit = static_cast<int32_t>(std::clamp<int64_t>(nTotal, INT32_MIN, INT32_MAX));
  while (nPowerPoint > 0) {
    const int32_t nDraw = Com_RandInt(1, nLimit);
    int32_t nChosen = 0;
    while (nChosen < PA_Count && nBound[nChosen] < nDraw) ++nChosen;
    if (nChosen == PA_Count) {
      // Only negative weights leave a draw beyond every bound.  Reported once: a report per point
      // would stall the game on a large count.
      if (!bLossReported) XC_REPORT(nullptr);
      bLossReported = true;
      --nPowerPoint;
      continue;
    }
    if (Attribute(nChosen) >= kAttributeFull) {
      GrowRate(nChosen) = 0;
      return true;
    }
    ++Attribute(nChosen);
    --nPowerPoint;
  }
  return false;
}

HRESULT XC_DataPerson::AutoPowerUp() {
  // Counts rounds since the last one that spent a point: reset when the count changed, then
  // raised, so a spending round leaves it at 1.
  int32_t nRestart = 0;
  int32_t nPointsBefore = nPowerPoint;
  bool bLossReported = false;
  // Negative points are kept unless every attribute is full, since SpendPoints spends nothing for
  // them.
  while (nPowerPoint != 0) {
    if (IsAllFull()) {
      // With every attribute full, leftover points are dropped.
      nPowerPoint = 0;
      break;
    }
    bool bFromAttributes = false;
    const int64_t nTotal = PrepareWeights(bFromAttributes);
    // Weights taken from the attributes that fall only on full ones would be dropped and taken
    // again without end: the points stay for the player to spend.
    if (bFromAttributes && !CanAnyGrow()) break;
    // False means the points are spent or negative; true means a rate was just zeroed, so the loop
    // rebuilds the weights.
    if (!SpendPoints(nTotal, bLossReported)) break;
    if (nPowerPoint != nPointsBefore) {
      nPointsBefore = nPowerPoint;
      nRestart = 0;
    }
    ++nRestart;
    if (!XC_ASSERT(nRestart <= kMaxRestart)) break;
  }
  // Always S_OK; points that could not be placed stay in nPowerPoint for the player.
  return S_OK;
}
