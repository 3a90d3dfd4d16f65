/*
 * Computes a unit's battle values from its XC_DataPerson record. Update rebuilds every value in a
 * fixed order. It starts from the record and the unit's title, then runs the ability scripts of
 * the equipment, emblems and states, then works out the derived values. Last it rebuilds HP and SP
 * from the shares of their maximum that the record keeps. Ability scripts reach fields by name
 * through a column table that all objects share; it maps each name to the field's byte offset in
 * this object. Battle events, state changes, level-ups and equipment swaps change the record first
 * and then call Update.
 */
#include "Code/ControlData/XC_ControlPerson.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "Code/Data/XC_DataCommon.h"
#include "Code/Data/XC_DataSkill.h"
#include "Code/Data/XC_DataStateManager.h"
#include "Code/Data/XC_DataThingManager.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/Strtok.h"
#include "GameProgram/Common/XC_ErrorReport.h"

namespace {

// The column table shared by every unit statistics object; made on first use, so that objects
// built during start-up find it.
XC_AccessData& SharedAccessData() {
  static XC_AccessData s_AccessData;
  return s_AccessData;
}

// Signed 32-bit arithmetic as the game's formulas have it: a product wraps around.
int32_t Mul32(int32_t a, int32_t b) { return static_cast<int32_t>(int64_t{a} * b); }

// The second operand is 64-bit, so a negated INT32_MIN or a wide product fits before the sum is
// cut to 32 bits; Add32(INT32_MAX, 1) wraps to INT32_MIN.
int32_t Add32(int32_t a, int64_t b) { return static_cast<int32_t>(a + b); }

// The share a value is of its maximum; 0 for a maximum that is not positive.
double ShareOf(double fValue, double fMax) { return fMax > 0.0 ? fValue / fMax : 0.0; }

// A double truncated toward zero into a long; values outside its range are held at its bounds.
int32_t TruncateToLong(double fValue) {
  // NaN would make the clamp meaningless, so it maps to 0; the clamp bounds are the int32 limits.
  if (std::isnan(fValue)) return 0;
  return static_cast<int32_t>(std::clamp(fValue, -2147483648.0, 2147483647.0));
}

// Suffixes of the column names, in the index order of the arrays they label: "nRAPConsume" +
// kRAPConsumeNames[1] names m_nRAPConsume[1] as "nRAPConsumeAttack".
constexpr const char* kRAPConsumeNames[RC_Count] = {"Move", "Attack", "Magic", "Emblem", "Item"};
constexpr const char* kAbilityNames[] = {"nStrength", "nVitality", "nDexterity", "nAgile",
                                         "nIntelligence", "nSpirit", "nLuck"};
constexpr const char* kElementNames[XC_DataPerson::kElementSlots - 1] = {"Nil",  "Earth", "Water", "Fire",
                                                                         "Vorl", "Light", "Dark",  "Money"};
constexpr const char* kRaceNames[Race_Count] = {"Nil", "Armor", "Darkfog", "Nature", "Unknown"};
constexpr const char* kAntibodyNames[XC_DataPerson::Antibody_Count] = {
    "Freeze", "Stone", "Coma",  "Numb",  "Sleep",     "Disorder", "Confuse", "Poison",
    "Silent", "Fear",  "Blind", "Curse", "PowerDown", "Hurt",     "Change",  "Move"};
constexpr const char* kCommandNames[PC_Count] = {"bEnableMove", "bEnableAttack", "bEnableMagic", "bEnableItem"};

// Null when the state manager does not exist yet; the callers assert on the result.
XC_DataState* FindState(int32_t nStateID) {
  return g_pDataStateManager ? g_pDataStateManager->GetStateUseID(nStateID) : nullptr;
}

XC_DataTitle* FindTitle(int32_t nTitleID) {
  return g_pDataThingManager ? g_pDataThingManager->GetTitleUseID(nTitleID) : nullptr;
}

}  // namespace

// Only the first object finds the shared table empty and fills it. Columns hold offsets from the
// object start, not addresses, so the one table serves every object of this class.
XC_ControlPerson::XC_ControlPerson() {
  m_pAccessDataObj = &SharedAccessData();
  if (m_pAccessDataObj->GetColumnCount() == 0) RegisterAttributes();
}

XC_ControlPerson::~XC_ControlPerson() { XC_DataSkill::ClearSkillEffectList(&m_PhysicalAttackSkillEffectList); }

// Registers each scripted field under its script name. Offset is the field's distance in bytes
// from this, which GetVariable and SetVariable later apply to whichever object they are given.
void XC_ControlPerson::RegisterAttributes() {
  XC_AccessData& Map = *m_pAccessDataObj;
  const auto Offset = [this](const void* pField) {
    return static_cast<int32_t>(static_cast<const char*>(pField) - reinterpret_cast<const char*>(this));
  };
  // Registers nCount consecutive array elements, each named by prefix plus its suffix.
  const auto AddLongs = [&](const char* szPrefix, const char* const* pNames, int32_t* pFirst, int32_t nCount) {
    for (int32_t i = 0; i < nCount; ++i) Map.AddLONG(Offset(pFirst + i), (std::string(szPrefix) + pNames[i]).c_str());
  };
  AddLongs("nRAPConsume", kRAPConsumeNames, m_nRAPConsume, RC_Count);
  AddLongs("nRAPConsumeRate", kRAPConsumeNames, m_nRAPConsumeRate, RC_Count);
  Map.AddDouble(Offset(&m_fRAPRemainCoefficient), "fRAPRemainCoefficient");
  Map.AddDouble(Offset(&m_fMaxHP), "fMaxHP");
  Map.AddDouble(Offset(&m_fMaxHPFold), "fMaxHPFold");
  Map.AddDouble(Offset(&m_fMaxSP), "fMaxSP");
  Map.AddDouble(Offset(&m_fMaxSPFold), "fMaxSPFold");
  int32_t* const pAbilities[] = {&m_nStrength, &m_nVitality, &m_nDexterity, &m_nAgile,
                                 &m_nIntelligence, &m_nSpirit, &m_nLuck};
  for (size_t i = 0; i < std::size(pAbilities); ++i) Map.AddLONG(Offset(pAbilities[i]), kAbilityNames[i]);
  const std::pair<int32_t*, const char*> LongList[] = {
      {&m_nReaction, "nReaction"},
      {&m_nMove, "nMove"},
      {&m_nJumpDown, "nJumpDown"},
      {&m_nJumpUp, "nJumpUp"},
      {&m_nMoveType, "nMoveType"},
      {&m_nPhysicalAttack, "nPhysicalAttack"},
      {&m_nPhysicalAttackRate, "nPhysicalAttackRate"},
      {&m_nPhysicalDefense, "nPhysicalDefense"},
      {&m_nPhysicalDefenseRate, "nPhysicalDefenseRate"},
      {&m_nMagicAttack, "nMagicAttack"},
      {&m_nMagicAttackRate, "nMagicAttackRate"},
      {&m_nMagicDefense, "nMagicDefense"},
      {&m_nMagicDefenseRate, "nMagicDefenseRate"},
      {&m_nLeechHP, "nLeechHP"},
      {&m_nLeechSP, "nLeechSP"},
      {&m_nBackPhysical, "nBackPhysical"},
      {&m_nBackMagic, "nBackMagic"},
      {&m_nHitRate, "nHitRate"},
      {&m_nDodgeRate, "nDodgeRate"},
      {&m_nDodgeCounterRate, "nDodgeCounterRate"},
      {&m_nCounterRate, "nCounterRate"},
      {&m_nDeadlyStrikeRate, "nDeadlyStrikeRate"},
      {&m_nExpRate, "nExpRate"},
      {&m_nMoneyRate, "nMoneyRate"}};
  for (const auto& [pField, szName] : LongList) Map.AddLONG(Offset(pField), szName);
  for (int32_t i = 0; i < PC_Count; ++i) Map.AddBOOL(Offset(&m_bEnableCommand[i]), kCommandNames[i]);
  Map.AddBOOL(Offset(&m_bImmunePhysical), "bImmunePhysical");
  Map.AddBOOL(Offset(&m_bImmuneMagic), "bImmuneMagic");
  Map.AddBOOL(Offset(&m_bAbsoluteHit), "bAbsoluteHit");
  Map.AddBOOL(Offset(&m_bAbsoluteDodge), "bAbsoluteDodge");
  // The confuse team is read and written by its enum item name, not by number.
  Map.AddEnum(Offset(&m_nConfuseTeam), "strConfuseTeamName", DataCom_CreateEnumItem(KT_ConfuseTeam));
  Map.AddBOOL(Offset(&m_bAutoRevive), "bAutoRevive");
  Map.AddLONG(Offset(&m_nRestoreHP), "nRestoreHP");
  Map.AddLONG(Offset(&m_nRestoreSP), "nRestoreSP");
  Map.AddLONG(Offset(&m_nRestoreMOR), "nRestoreMOR");
  Map.AddLONG(Offset(&m_nCostRateSP), "nCostRateSP");
  Map.AddLONG(Offset(&m_nThrowDistance), "nThrowDistance");
  // Element columns read like "nEnhanceFire" for m_nElementEnhance[3] and "nResistFire" for
  // m_nElementResist[3].
  AddLongs("nEnhance", kElementNames, m_nElementEnhance, Element_Count);
  AddLongs("nResist", kElementNames, m_nElementResist, Element_Count);
  AddLongs("nRaceEnhance", kRaceNames, m_nRaceEnhance, Race_Count);
  AddLongs("nRaceResist", kRaceNames, m_nRaceResist, Race_Count);
  AddLongs("nAntibody", kAntibodyNames, m_nAntibody, XC_DataPerson::Antibody_Count);
  Map.AddEZString(Offset(&m_strPhysicalAttackElement), "strPhysicalAttackElement");
  Map.AddEZString(Offset(&m_strPhysicalAttackRace), "strPhysicalAttackRace");
  Map.AddEZStringList(Offset(&m_strPhysicalAttackEffectList), "strPhysicalAttackEffectList");
}

// The record is required and only its pointer is kept. The three emblem containers must exist
// before Update, because Update copies the record's emblems into them and looks them up.
HRESULT XC_ControlPerson::Initiate(XC_DataPerson* pDataPerson) {
  if (!XC_ASSERT(pDataPerson)) return E_FAIL;
  m_pDataPerson = pDataPerson;
  m_pEmblemItemR = std::make_unique<XC_DataContainerEmblem>(TK_EmblemRed);
  m_pEmblemItemB = std::make_unique<XC_DataContainerEmblem>(TK_EmblemBlue);
  m_pEmblemItemG = std::make_unique<XC_DataContainerEmblem>(TK_EmblemGreen);
  Update();
  return S_OK;
}

// Puts a record back to its battle-start values: full HP and SP shares, alive, empty gauge, morale
// 100, no battle states. It touches only the record, so a control object on that record shows the
// change only after its next Update.
void XC_ControlPerson::ResetBattleData(XC_DataPerson& Person) {
  Person.m_BattleStateList.clear();
  Person.fHPRate = 1.0;
  Person.fSPRate = 1.0;
  Person.nLifeState = DF_LifeState_Live;
  Person.nWorkState = 1;
  Person.nRAP = 0;
  Person.nMorale = 100;
  Person.nFloorID = 0;
}

void XC_ControlPerson::ExecuteAbilityList(const XC_EZStringList& AbilityList) {
  for (const EasyString& strLine : AbilityList) ExecuteAbility(strLine.GetString());
}

// One line has the form "Set <column> <value>", "Add <column> <number>" or "AddList <column>
// <words...>". An empty line or any other command is ignored with S_OK. A missing column or value
// is asserted and fails. For example, "Add nStrength 5" goes to AddToColumn.
HRESULT XC_ControlPerson::ExecuteAbility(const char* szScript) {
  CStrtok Tokens;
  if (FAILED(Tokens.SetData(szScript, " "))) return E_FAIL;
  const char* szCommand = Tokens.GetToken();
  if (!szCommand) return S_OK;
  const bool bSet = std::strcmp(szCommand, "Set") == 0;
  const bool bAdd = std::strcmp(szCommand, "Add") == 0;
  if (!bSet && !bAdd && std::strcmp(szCommand, "AddList") != 0) return S_OK;
  const char* szColumn = Tokens.GetToken();
  if (!XC_ASSERT(szColumn)) return E_FAIL;
  if (!bSet && !bAdd) return AddListToColumn(szColumn, Tokens);
  const char* szValue = Tokens.GetToken();
  if (!XC_ASSERT(szValue)) return E_FAIL;
  if (bAdd) return AddToColumn(szColumn, szValue);
  XC_FAILED_RETURN(m_pAccessDataObj->SetVariable( this , szColumn , szValue ));
  return S_OK;
}

// The sum is taken as doubles from the column's text and written back as the text std::to_string
// makes. For example, nStrength "10" plus "5" is written as "15.000000", which SetVariable then
// parses for the column's own type.
HRESULT XC_ControlPerson::AddToColumn(const char* szColumn, const char* szValue) {
  XC_String strVar;
  XC_FAILED_RETURN(m_pAccessDataObj->GetVariable( this , szColumn , strVar ));
  const double fSum = std::atof(strVar.c_str()) + std::atof(szValue);
  XC_FAILED_RETURN(m_pAccessDataObj->SetVariable( this , szColumn , std::to_string( fSum ).c_str( ) ));
  return S_OK;
}

// A column holding "nil" counts as an empty list; otherwise ';' separates the old entries from the
// new. Each new word is preceded by a space. For example, "A 1" plus words B, 2 becomes "A 1; B
// 2", and "nil" plus the same words becomes " B 2".
HRESULT XC_ControlPerson::AddListToColumn(const char* szColumn, CStrtok& Words) {
  XC_String strVar;
  XC_FAILED_RETURN(m_pAccessDataObj->GetVariable( this , szColumn , strVar ));
  if (strVar == "nil") {
    strVar.clear();
  } else {
    strVar += ';';
  }
  while (const char* szWord = Words.GetToken()) {
    strVar += ' ';
    strVar += szWord;
  }
  XC_FAILED_RETURN(m_pAccessDataObj->SetVariable( this , szColumn , strVar.c_str( ) ));
  return S_OK;
}

// A confuse team set by a state overrides the unit's own team. The enemy teams give camps 1 to 3,
// player and ally give 0. Any other team gives 0 without a confuse team and 4 with one.
int32_t XC_ControlPerson::GetCamp() const {
  const int32_t nTeam = m_nConfuseTeam == kNoConfuseTeam ? GetTeamID() : m_nConfuseTeam;
  switch (nTeam) {
    case Team_Enemy1: return 1;
    case Team_Enemy2: return 2;
    case Team_Enemy3: return 3;
    case Team_Player:
    case Team_Ally: return 0;
    default: return m_nConfuseTeam == kNoConfuseTeam ? 0 : 4;
  }
}

// Null, with an assertion, when the record's title ID finds no title.
const char* XC_ControlPerson::GetTitleName() const {
  const XC_DataTitle* pTitle = FindTitle(GetTitleNameID());
  if (!XC_ASSERT(pTitle)) return nullptr;
  return pTitle->strName.GetString();
}

// HP and SP are held as doubles so that shares and fractional regeneration add up; the getters
// truncate them toward zero.
int32_t XC_ControlPerson::GetHP() const { return TruncateToLong(m_fHP); }
int32_t XC_ControlPerson::GetSP() const { return TruncateToLong(m_fSP); }
int32_t XC_ControlPerson::GetMaxHP() const { return TruncateToLong(m_fMaxHP); }
int32_t XC_ControlPerson::GetMaxSP() const { return TruncateToLong(m_fMaxSP); }

// bInBound: the caller's own check of the upper bound, reported with its text.
int32_t XC_ControlPerson::ValueAt(const int32_t* pValues, int32_t nIndex, bool bInBound) {
  // The caller's bound check and a negative index both yield 0 rather than reading outside the
  // array.
  if (!bInBound || !XC_ASSERT(nIndex >= 0)) return 0;
  return pValues[nIndex];
}

int32_t XC_ControlPerson::GetElementEnhance(int32_t nElementIndex) const {
  // Element index 0 to 8, race 0 to 4, antibody 0 to 15; any other index gives 0.
  return ValueAt(m_nElementEnhance, nElementIndex, XC_ASSERT(nElementIndex < 9));
}

int32_t XC_ControlPerson::GetElementResist(int32_t nElementIndex) const {
  return ValueAt(m_nElementResist, nElementIndex, XC_ASSERT(nElementIndex < 9));
}

int32_t XC_ControlPerson::GetRaceEnhance(int32_t nRaceIndex) const {
  return ValueAt(m_nRaceEnhance, nRaceIndex, XC_ASSERT(nRaceIndex < 5));
}

int32_t XC_ControlPerson::GetRaceResist(int32_t nRaceIndex) const {
  return ValueAt(m_nRaceResist, nRaceIndex, XC_ASSERT(nRaceIndex < 5));
}

int32_t XC_ControlPerson::GetAntibody(int32_t nAntibodyIndex) const {
  return ValueAt(m_nAntibody, nAntibodyIndex, XC_ASSERT(nAntibodyIndex < 16));
}

// The order matters. Scripts add to the reset base values, and the derived values need the final
// abilities. HP and SP are rebuilt from the record's shares only once the new maxima are known,
// and the consume rates apply to the title costs last. If no title is found, the rebuild stops
// with E_FAIL after the emblems are copied.
HRESULT XC_ControlPerson::Update() {
  if (!XC_ASSERT(m_pDataPerson)) return E_FAIL;
  // Reset before the scripts run, because any of them may set these columns again.
  m_strPhysicalAttackElement = "Nil";
  m_strPhysicalAttackRace = "Nil";
  m_strPhysicalAttackEffectList.clear();
  CopyEmblemsFromRecord();
  const XC_DataTitle* pTitle = FindTitle(GetTitleNameID());
  if (!XC_ASSERT(pTitle)) return E_FAIL;
  ResetAttributes(*pTitle);
  UpdateEquipment();
  UpdateState();
  UpdateDerivedValues();
  UpdatePhysicalAttack();
  UpdateHPFromRate();
  UpdateSPFromRate();
  UpdateRAPConsume();
  StopGaugeWhenIdle();
  return S_OK;
}

void XC_ControlPerson::CopyEmblemsFromRecord() {
  const std::pair<XC_DataContainerEmblem*, const EmblemInfo*> EmblemList[] = {
      {m_pEmblemItemR.get(), &m_pDataPerson->EmblemRed},
      {m_pEmblemItemG.get(), &m_pDataPerson->EmblemGreen},
      {m_pEmblemItemB.get(), &m_pDataPerson->EmblemBlue}};
  for (const auto& [pItem, pInfo] : EmblemList) {
    pItem->nID = pInfo->nID;
    pItem->nLv = pInfo->nLv;
    pItem->nExp = pInfo->nExp;
  }
}

// Sets every scripted field to its base value from the record and title. Rates of 100 stand for
// one hundred percent, and each element, race and antibody array is copied whole.
void XC_ControlPerson::ResetAttributes(const XC_DataTitle& Title) {
  const XC_DataPerson& Person = *m_pDataPerson;
  const int32_t nTitleCosts[RC_Count] = {Title.nRAPConsumeMove, Title.nRAPConsumeAttack, Title.nRAPConsumeMagic,
                                         Title.nRAPConsumeEmblem, Title.nRAPConsumeItem};
  std::copy(std::begin(nTitleCosts), std::end(nTitleCosts), m_nRAPConsume);
  std::fill(std::begin(m_nRAPConsumeRate), std::end(m_nRAPConsumeRate), 100);
  m_fRAPRemainCoefficient = 0.1;
  m_fMaxHP = Person.fMaxHP;
  m_fMaxHPFold = 1.0;
  m_fMaxSP = Person.fMaxSP;
  m_fMaxSPFold = 1.0;
  m_nStrength = Person.nStrength;
  m_nVitality = Person.nVitality;
  m_nDexterity = Person.nDexterity;
  m_nAgile = Person.nAgile;
  m_nIntelligence = Person.nIntelligence;
  m_nSpirit = Person.nSpirit;
  m_nLuck = Person.nLuck;
  m_nReaction = 100;
  m_nMove = Person.nMove;
  m_nJumpDown = Person.nJumpDown;
  m_nJumpUp = Person.nJumpUp;
  m_nMoveType = Person.nMoveType;
  m_nPhysicalAttack = m_nPhysicalDefense = m_nMagicAttack = m_nMagicDefense = 0;
  m_nPhysicalAttackRate = m_nPhysicalDefenseRate = m_nMagicAttackRate = m_nMagicDefenseRate = 100;
  m_nLeechHP = m_nLeechSP = m_nBackPhysical = m_nBackMagic = 0;
  m_nHitRate = m_nDodgeRate = 0;
  m_nDodgeCounterRate = Person.nDodgeCounterRate;
  m_nCounterRate = Person.nCounterRate;
  m_nDeadlyStrikeRate = Person.nDeadlyStrikeRate;
  m_nExpRate = m_nMoneyRate = 100;
  std::copy(std::begin(Person.bEnableCommand), std::end(Person.bEnableCommand), m_bEnableCommand);
  m_bImmunePhysical = m_bImmuneMagic = m_bAbsoluteHit = m_bAbsoluteDodge = 0;
  m_nConfuseTeam = kNoConfuseTeam;
  m_bAutoRevive = 0;
  m_nRestoreHP = Person.nRestoreHP;
  m_nRestoreSP = Person.nRestoreSP;
  m_nRestoreMOR = Person.nRestoreMOR;
  m_nCostRateSP = 100;
  m_nThrowDistance = 1;
  std::copy(std::begin(Person.nElementEnhance), std::end(Person.nElementEnhance), m_nElementEnhance);
  std::copy(std::begin(Person.nElementResist), std::end(Person.nElementResist), m_nElementResist);
  std::copy(std::begin(Person.nAntibody), std::end(Person.nAntibody), m_nAntibody);
  std::copy(std::begin(Person.nRaceEnhance), std::end(Person.nRaceEnhance), m_nRaceEnhance);
  std::copy(std::begin(Person.nRaceResist), std::end(Person.nRaceResist), m_nRaceResist);
}

// Looks up every fitted thing again by its ID. It runs ability lists in this order: title, weapon,
// armor, then the weapon crystals' weapon lists and the armor crystals' armor lists. A thing that
// is not found is asserted and adds nothing.
void XC_ControlPerson::UpdateEquipment() {
  const XC_DataPerson& Person = *m_pDataPerson;
  XC_DataThingManager& Things = *g_pDataThingManager;
  m_pDataTitleObj = Things.GetTitleUseID(Person.nTitleNameID);
  m_pDataWeaponObj = Things.GetWeaponUseID(Person.nWeapon);
  m_pDataArmorObj = Things.GetArmorUseID(Person.nArmor);
  m_pDataCrystalWRObj = Things.GetCrystalRedUseID(Person.nWeapon_Red);
  m_pDataCrystalWBObj = Things.GetCrystalBlueUseID(Person.nWeapon_Blue);
  m_pDataCrystalARObj = Things.GetCrystalRedUseID(Person.nArmor_Red);
  m_pDataCrystalABObj = Things.GetCrystalBlueUseID(Person.nArmor_Blue);
  m_pDataEmblemRObj = Things.GetEmblemRedUseID(m_pEmblemItemR->nID);
  m_pDataEmblemGObj = Things.GetEmblemGreenUseID(m_pEmblemItemG->nID);
  m_pDataEmblemBObj = Things.GetEmblemBlueUseID(m_pEmblemItemB->nID);

  if (XC_ASSERT(m_pDataTitleObj)) ExecuteAbilityList(m_pDataTitleObj->strAbilityList);
  if (XC_ASSERT(m_pDataWeaponObj)) ExecuteAbilityList(m_pDataWeaponObj->strAbilityList);
  if (XC_ASSERT(m_pDataArmorObj)) ExecuteAbilityList(m_pDataArmorObj->strAbilityList);
  if (XC_ASSERT(m_pDataCrystalWRObj)) ExecuteAbilityList(m_pDataCrystalWRObj->strWeaponAbilityList);
  if (XC_ASSERT(m_pDataCrystalWBObj)) ExecuteAbilityList(m_pDataCrystalWBObj->strWeaponAbilityList);
  if (XC_ASSERT(m_pDataCrystalARObj)) ExecuteAbilityList(m_pDataCrystalARObj->strArmorAbilityList);
  if (XC_ASSERT(m_pDataCrystalABObj)) ExecuteAbilityList(m_pDataCrystalABObj->strArmorAbilityList);
  XC_ASSERT(m_pDataEmblemRObj);
  XC_ASSERT(m_pDataEmblemGObj);
  XC_ASSERT(m_pDataEmblemBObj);

  // Cleared here so repeated updates do not pile up the same emblem skills.
  m_EmblemSkillList.clear();
  UpdateEmblem(m_pEmblemItemR.get(), m_pDataEmblemRObj);
  UpdateEmblem(m_pEmblemItemG.get(), m_pDataEmblemGObj);
  UpdateEmblem(m_pEmblemItemB.get(), m_pDataEmblemBObj);
}

// An emblem record holds ten levels; a level past them keeps what the ten bring.
void XC_ControlPerson::UpdateEmblem(XC_DataContainerEmblem* pContainerEmblem, XC_DataEmblem* pDataEmblem) {
  // An empty slot (ID -1) or an emblem record that was not found adds nothing. Level n runs the
  // lists of levels 0 to n-1, so level 3 runs lists 0, 1 and 2, and level 0 runs none.
  if (pContainerEmblem->nID == -1 || !pDataEmblem) return;
  XC_ASSERT(pContainerEmblem->GetLv() <= XD_EmblemLevelCount);
  const int32_t nLevels = std::min(pContainerEmblem->GetLv(), XD_EmblemLevelCount);
  for (int32_t i = 0; i < nLevels; ++i) {
    ExecuteAbilityList(pDataEmblem->strAbilityList[i]);
    const XC_LongList& SkillIDList = pDataEmblem->nSkillIDList[i];
    m_EmblemSkillList.insert(m_EmblemSkillList.end(), SkillIDList.begin(), SkillIDList.end());
  }
}

// Innate states are inserted first, then battle states, and the scripts run only for the state
// that holds each group. Two states of one group never both apply.
void XC_ControlPerson::UpdateState() {
  m_StateMap.clear();
  for (int32_t nStateID : m_pDataPerson->nInnateStateList) InsertState(nStateID);
  m_dwStateTypeMask = 0;
  for (const BattleStateInfo& Info : m_pDataPerson->m_BattleStateList) InsertState(Info.m_nStateID);
  for (const auto& [nGroupID, pDataState] : m_StateMap) ExecuteAbilityList(pDataState->strAbilityList);
}

void XC_ControlPerson::InsertState(int32_t nStateID) {
  XC_DataState* pDataState = FindState(nStateID);
  if (!XC_ASSERT(pDataState)) return;
  // A later state of the same group replaces the held one only with a strictly higher preference;
  // on equal preference the first one stays.
  const auto [It, bInserted] = m_StateMap.try_emplace(pDataState->nGroupID, pDataState);
  if (bInserted) {
    m_dwStateTypeMask |= pDataState->StateType;
  } else if (pDataState->nPreference > It->second->nPreference) {
    It->second = pDataState;
  }
}

// Strength and intelligence add 1.5 per point before the rates apply, so a rate scales both. For
// example, strength 20 with attack 0 and rate 150 gives 30 * 150 / 100 = 45. Max HP with vitality
// 12, base 100, level 5 and fold 1.0 is (120 + 100 + 100) * 1.0 = 320. The divisions truncate
// toward zero.
void XC_ControlPerson::UpdateDerivedValues() {
  m_nPhysicalAttack += Mul32(m_nStrength, 15) / 10;
  m_nMagicAttack += Mul32(m_nIntelligence, 15) / 10;
  m_nHitRate += m_nDexterity;
  m_nDodgeRate += m_nAgile;
  m_nPhysicalAttack = Mul32(m_nPhysicalAttack, m_nPhysicalAttackRate) / 100;
  m_nPhysicalDefense = Mul32(m_nPhysicalDefense, m_nPhysicalDefenseRate) / 100;
  m_nMagicAttack = Mul32(m_nMagicAttack, m_nMagicAttackRate) / 100;
  m_nMagicDefense = Mul32(m_nMagicDefense, m_nMagicDefenseRate) / 100;
  m_nReaction += m_nAgile;
  const int32_t nLevel = m_pDataPerson->nLevel;
  m_fMaxHP = (Mul32(m_nVitality, 10) + m_fMaxHP + Mul32(nLevel, 20)) * m_fMaxHPFold;
  m_fMaxSP = (Mul32(m_nSpirit, 10) + m_fMaxSP + Mul32(nLevel, 20)) * m_fMaxSPFold;
}

// Turns the element and race names the scripts left into IDs, and rebuilds the effect list from
// scratch so effects from the previous update are dropped.
void XC_ControlPerson::UpdatePhysicalAttack() {
  m_nPhysicalAttackElement = DataCom_GetElementID(m_strPhysicalAttackElement.GetString());
  m_nPhysicalAttackRace = DataCom_GetRaceID(m_strPhysicalAttackRace.GetString());
  XC_FAILED_REPORT(XC_DataSkill::ClearSkillEffectList( &m_PhysicalAttackSkillEffectList ));
  XC_FAILED_REPORT(XC_DataSkill::LoadSkillEffectList( &m_strPhysicalAttackEffectList , &m_PhysicalAttackSkillEffectList ));
}

// The record's share outlasts each update, so a new maximum keeps the same share: share 0.5 with
// max 320 gives 160 HP. A share above 1 is capped and written back.
void XC_ControlPerson::UpdateHPFromRate() {
  if (m_pDataPerson->fHPRate > 1.0) m_pDataPerson->fHPRate = 1.0;
  m_fHP = m_pDataPerson->fHPRate * m_fMaxHP;
}

void XC_ControlPerson::UpdateSPFromRate() {
  if (m_pDataPerson->fSPRate > 1.0) m_pDataPerson->fSPRate = 1.0;
  m_fSP = m_pDataPerson->fSPRate * m_fMaxSP;
}

// The title costs are scaled by rates the scripts may have changed: cost 500 at rate 80 becomes
// 400.
void XC_ControlPerson::UpdateRAPConsume() {
  for (int32_t i = 0; i < RC_Count; ++i) m_nRAPConsume[i] = Mul32(m_nRAPConsume[i], m_nRAPConsumeRate[i]) / 100;
}

// A dead unit, or one that may do nothing at all, never fills its gauge.
void XC_ControlPerson::StopGaugeWhenIdle() {
  const bool bAnyCommand = std::any_of(std::begin(m_bEnableCommand), std::end(m_bEnableCommand),
                                       [](BOOL bEnable) { return bEnable != 0; });
  if (m_pDataPerson->nLifeState != DF_LifeState_Die && bAnyCommand) return;
  m_pDataPerson->nRAP = 0;
  m_nReaction = 0;
}

// Duplicates are allowed: each call adds its own entry with its own counters for rounds, attacks,
// defenses and waits, and Update applies it at once.
void XC_ControlPerson::AttachState(int32_t nStateID, int32_t nRound, int32_t nAttack, int32_t nDefense,
                                   int32_t nWait) {
  BattleStateInfo Info;
  Info.m_nStateID = nStateID;
  Info.m_nRound = nRound;
  Info.m_nAttack = nAttack;
  Info.m_nDefense = nDefense;
  Info.m_nWait = nWait;
  m_pDataPerson->m_BattleStateList.push_back(Info);
  XC_FAILED_REPORT(Update( ));
}

void XC_ControlPerson::RemoveState(DWORD dwStateMask) {
  if (!HasAnyState(dwStateMask)) return;
  // Every battle state sharing any bit with the mask goes; an entry whose state ID no longer
  // resolves stays.
  std::erase_if(m_pDataPerson->m_BattleStateList, [dwStateMask](const BattleStateInfo& Info) {
    const XC_DataState* pDataState = FindState(Info.m_nStateID);
    return pDataState && (pDataState->StateType & dwStateMask) != 0;
  });
  XC_FAILED_REPORT(Update( ));
}

int32_t XC_ControlPerson::GetStateAntibody(int32_t nStateID) const {
  const XC_DataState* pDataState = FindState(nStateID);
  if (!XC_ASSERT(pDataState)) return 0;
  // The single harmful state bits, lowest first, are the antibody indices 0 to 12.
  const DWORD dwType = pDataState->StateType;
  if (!std::has_single_bit(dwType) || dwType > State_PowerDown) return 0;
  // For example, a type of 8 (bit 3 alone) reads antibody 3; a type with several bits gives 0.
  return GetAntibody(std::countr_zero(dwType));
}

// Setting the same state again does nothing. Dying empties the gauge and every battle state and
// starts the body's countdown: kBodyRounds when the body stays, 0 otherwise. Returning to life
// restores no HP by itself.
void XC_ControlPerson::SetLifeState(int32_t nLifeState) {
  XC_DataPerson& Person = *m_pDataPerson;
  if (Person.nLifeState == nLifeState) return;
  Person.nLifeState = nLifeState;
  if (nLifeState == DF_LifeState_Die) {
    Person.nRAP = 0;
    m_nReaction = 0;
    Person.nDieTime = Person.bLegacyBody ? kBodyRounds : 0;
    Person.m_BattleStateList.clear();
  }
  Update();
}

// Returns the change left after clamping: HP 90 of max 100 at rate 0.2 asks for 110, gets 100, and
// returns 10.
int32_t XC_ControlPerson::RestoreHP(float fRate) {
  const double fBefore = m_fHP;
  SetHP(m_fHP + fRate * m_fMaxHP);
  return TruncateToLong(m_fHP - fBefore);
}

int32_t XC_ControlPerson::RestoreSP(float fRate) {
  const double fBefore = m_fSP;
  SetSP(m_fSP + fRate * m_fMaxSP);
  return TruncateToLong(m_fSP - fBefore);
}

// The share is of the current morale, not of a maximum: morale 80 at 0.1 adds 8.
int32_t XC_ControlPerson::RestoreMorale(float fRate) {
  const int32_t nMorale = GetMorale();
  return ChangeMorale(TruncateToLong(nMorale * fRate));
}

// A dead unit only counts down its body time and is gone once it is 0. A summoned unit whose time
// runs out dies and is gone at once. Any other unit regenerates, dies if that left 0 HP, and then
// counts down its round counters.
HRESULT XC_ControlPerson::Event_Rount(XS_PersonEvent& PersonEvent) {
  PersonEvent = {};
  XC_DataPerson& Person = *m_pDataPerson;
  if (Person.nLifeState == DF_LifeState_Die) {
    Person.nDieTime = std::max(Person.nDieTime - 1, 0);
    if (Person.nDieTime == 0) PersonEvent.bGone = 1;
    return S_OK;
  }
  if (Person.bSummonRole) {
    Person.nSummonTime = std::max(Person.nSummonTime - 1, 0);
    if (Person.nSummonTime == 0) {
      SetLifeState(DF_LifeState_Die);
      SetDieTime(0);
      PersonEvent.bGone = 1;
      return S_OK;
    }
  }
  Regenerate(PersonEvent);
  if (GetHP() == 0) {
    SetLifeState(DF_LifeState_Die);
    PersonEvent.bDied = 1;
  }
  // Death clears the battle states, so a unit that dies this round ends none here.
  CountDownStates(&BattleStateInfo::m_nRound, PersonEvent);
  return S_OK;
}

// A share of the maximum each round; a negative share drains.
void XC_ControlPerson::Regenerate(XS_PersonEvent& PersonEvent) {
  if (m_nRestoreHP != 0) {
    PersonEvent.bHPRestored = 1;
    // nRestoreHP 5 restores 5% of max HP; -5 drains it. The morale change is not reported in the
    // event.
    PersonEvent.nHP = RestoreHP(m_nRestoreHP / 100.0f);
  }
  if (m_nRestoreSP != 0) {
    PersonEvent.bSPRestored = 1;
    PersonEvent.nSP = RestoreSP(m_nRestoreSP / 100.0f);
  }
  if (m_nRestoreMOR != 0) RestoreMorale(m_nRestoreMOR / 100.0f);
}

HRESULT XC_ControlPerson::Event_Attack(XS_PersonEvent& PersonEvent) {
  PersonEvent = {};
  // An attack counts down only the attack counters; rounds, defenses and waits are counted by
  // their own events.
  CountDownStates(&BattleStateInfo::m_nAttack, PersonEvent);
  return S_OK;
}

HRESULT XC_ControlPerson::Event_Defense(XS_PersonEvent& PersonEvent) {
  PersonEvent = {};
  CountDownStates(&BattleStateInfo::m_nDefense, PersonEvent);
  return S_OK;
}

// Waiting turns the gauge it keeps into HP and SP, then keeps only a share of it.
HRESULT XC_ControlPerson::Event_Wait(XS_PersonEvent& PersonEvent) {
  PersonEvent = {};
  CountDownStates(&BattleStateInfo::m_nWait, PersonEvent);
  const int32_t nRAP = GetRAP();
  // The share is nRAP / 1,000,000. For example, a gauge of 50000 gives 50000 * 10 / 100 / 100 /
  // 1000 = 0.05, that is 5% of max HP and SP. With coefficient 0.1 the gauge then keeps 5000.
  const float fRate = static_cast<float>(nRAP) * 10.0f / 100.0f / 100.0f / 1000.0f;
  PersonEvent.nHP = RestoreHP(fRate);
  PersonEvent.bHPRestored = PersonEvent.nHP != 0;
  PersonEvent.nSP = RestoreSP(fRate);
  PersonEvent.bSPRestored = PersonEvent.nSP != 0;
  SetRAP(TruncateToLong(nRAP * m_fRAPRemainCoefficient));
  return S_OK;
}

// Only a counter that a decrement brings to exactly 0 ends its state; no-limit counters run on
// below 0.
void XC_ControlPerson::CountDownStates(int32_t BattleStateInfo::*pCounter, XS_PersonEvent& PersonEvent) {
  // A counter of 1 ends at 0, while one already at 0 goes to -1 and keeps its state. The decrement
  // goes through 64 bits so it wraps instead of overflowing. Update runs once, after all removals.
  const auto nEnded = std::erase_if(m_pDataPerson->m_BattleStateList, [pCounter](BattleStateInfo& Info) {
    int32_t& nCounter = Info.*pCounter;
    nCounter = static_cast<int32_t>(int64_t{nCounter} - 1);
    return nCounter == 0;
  });
  if (nEnded == 0) return;
  PersonEvent.bStateChanged = 1;
  XC_FAILED_REPORT(Update( ));
}

void XC_ControlPerson::SetHP(double fHP) {
  // Clamped to 0..max and stored as a share, so the next Update keeps it. A maximum of 0 or less
  // gives HP 0 and share 0.
  m_fHP = std::max(std::min(fHP, m_fMaxHP), 0.0);
  m_pDataPerson->fHPRate = ShareOf(m_fHP, m_fMaxHP);
}

void XC_ControlPerson::SetSP(double fSP) {
  m_fSP = std::max(std::min(fSP, m_fMaxSP), 0.0);
  m_pDataPerson->fSPRate = ShareOf(m_fSP, m_fMaxSP);
}

int32_t XC_ControlPerson::ChangeHP(int32_t nDelta) {
  const double fBefore = m_fHP;
  SetHP(m_fHP + nDelta);
  return TruncateToLong(m_fHP - fBefore);
}

int32_t XC_ControlPerson::ChangeSP(int32_t nDelta) {
  const double fBefore = m_fSP;
  SetSP(m_fSP + nDelta);
  return TruncateToLong(m_fSP - fBefore);
}

// Capped at kMoraleMax only; there is no lower bound here.
void XC_ControlPerson::SetMorale(int32_t nMorale) { m_pDataPerson->nMorale = std::min(nMorale, kMoraleMax); }

int32_t XC_ControlPerson::ChangeMorale(int32_t nDelta) {
  const int32_t nBefore = GetMorale();
  SetMorale(Add32(nBefore, nDelta));
  // The actual change after the cap, which can be smaller than nDelta.
  return static_cast<int32_t>(int64_t{GetMorale()} - nBefore);
}

// Negated in 64 bits so that INT32_MIN does not overflow; the sum then wraps to 32 bits.
void XC_ControlPerson::ReduceRAP(int32_t nRAP) { SetRAP(Add32(GetRAP(), -int64_t{nRAP})); }

int32_t XC_ControlPerson::AdvanceRAP(int32_t nTime) {
  // The gauge grows by reaction per time unit: reaction 120 over 5 units adds 600.
  SetRAP(Add32(GetRAP(), Mul32(m_nReaction, nTime)));
  return GetRAP();
}

float XC_ControlPerson::GetRAPFullTime() const {
  // A unit without reaction never fills, so it gets a very large time. Otherwise, for example,
  // 1000 short of full at reaction 100 gives 10; a gauge already past full gives a negative time.
  if (m_nReaction < 1) return 1.0e14f;
  return static_cast<float>(int64_t{kRAPFull} - GetRAP()) / m_nReaction;
}

bool XC_ControlPerson::CanAct(int32_t nConsume, int32_t nCommand) const {
  return GetRAP() >= m_nRAPConsume[nConsume] && m_bEnableCommand[nCommand];
}

// Every emblem gets the whole experience. The levels and experience are copied back to the record,
// and Update runs only when some emblem gained a level.
void XC_ControlPerson::AddEXP(int32_t nEXP) {
  XC_DataPerson& Person = *m_pDataPerson;
  Person.nEXP = Add32(Person.nEXP, nEXP);
  m_dwEmblemChanged = 0;
  AddEmblemExp(nEXP, m_pEmblemItemR.get(), m_pDataEmblemRObj);
  AddEmblemExp(nEXP, m_pEmblemItemG.get(), m_pDataEmblemGObj);
  AddEmblemExp(nEXP, m_pEmblemItemB.get(), m_pDataEmblemBObj);
  const std::pair<const XC_DataContainerEmblem*, EmblemInfo*> EmblemList[] = {
      {m_pEmblemItemR.get(), &Person.EmblemRed},
      {m_pEmblemItemG.get(), &Person.EmblemGreen},
      {m_pEmblemItemB.get(), &Person.EmblemBlue}};
  for (const auto& [pItem, pInfo] : EmblemList) {
    pInfo->nLv = pItem->nLv;
    pInfo->nExp = pItem->nExp;
  }
  if (m_dwEmblemChanged) Update();
}

// Experience past one level's worth raises the level, and what is left over counts toward the
// next; an emblem without experience per level never rises.
void XC_ControlPerson::AddEmblemExp(int32_t nEXP, XC_DataContainerEmblem* pContainerEmblem,
                                    const XC_DataEmblem* pDataEmblem) {
  // An empty slot, an unknown emblem or one at its top level gains nothing. For example, with 100
  // per level, level 2 with 30 plus 250 gives 280 and becomes level 4 with 80. Exactly 100 does
  // not yet raise, because the test is strict. Reaching the top level caps the level and drops the
  // experience to 0.
  if (pContainerEmblem->nID == -1 || !pDataEmblem || pContainerEmblem->nLv == pDataEmblem->nLvMax) return;
  int32_t nLevel = pContainerEmblem->nLv;
  int32_t nExp = Add32(pContainerEmblem->nExp, nEXP);
  const int32_t nNextLvExp = pDataEmblem->nNextLvExp;
  if (XC_ASSERT(nNextLvExp > 0) && nExp > nNextLvExp) {
    nLevel = Add32(nLevel, nExp / nNextLvExp);
    nExp %= nNextLvExp;
    m_dwEmblemChanged = 1;
  }
  if (nLevel >= pDataEmblem->nLvMax) {
    nLevel = pDataEmblem->nLvMax;
    nExp = 0;
  }
  pContainerEmblem->nLv = nLevel;
  pContainerEmblem->nExp = nExp;
}

HRESULT XC_ControlPerson::ChangeTitle(int32_t nNewID, BOOL bPutOldBack, BOOL bTakeNew) {
  // Each Change call passes ChangeThing its slot in the record and the getter for the matching
  // warehouse; the red and blue crystals of weapon and armor share a warehouse per colour.
  return ChangeThing(m_pDataPerson->nTitleNameID, &XC_DataWarehouseManager::GetTitleWarehouse, nNewID, bPutOldBack,
                     bTakeNew);
}

HRESULT XC_ControlPerson::ChangeWeapon(int32_t nNewID, BOOL bPutOldBack, BOOL bTakeNew) {
  return ChangeThing(m_pDataPerson->nWeapon, &XC_DataWarehouseManager::GetWeaponWarehouse, nNewID, bPutOldBack,
                     bTakeNew);
}

HRESULT XC_ControlPerson::ChangeArmor(int32_t nNewID, BOOL bPutOldBack, BOOL bTakeNew) {
  return ChangeThing(m_pDataPerson->nArmor, &XC_DataWarehouseManager::GetArmorWarehouse, nNewID, bPutOldBack,
                     bTakeNew);
}

HRESULT XC_ControlPerson::ChangeCrystalWR(int32_t nNewID, BOOL bPutOldBack, BOOL bTakeNew) {
  return ChangeThing(m_pDataPerson->nWeapon_Red, &XC_DataWarehouseManager::GetCrystalRedWarehouse, nNewID,
                     bPutOldBack, bTakeNew);
}

HRESULT XC_ControlPerson::ChangeCrystalWB(int32_t nNewID, BOOL bPutOldBack, BOOL bTakeNew) {
  return ChangeThing(m_pDataPerson->nWeapon_Blue, &XC_DataWarehouseManager::GetCrystalBlueWarehouse, nNewID,
                     bPutOldBack, bTakeNew);
}

HRESULT XC_ControlPerson::ChangeCrystalAR(int32_t nNewID, BOOL bPutOldBack, BOOL bTakeNew) {
  return ChangeThing(m_pDataPerson->nArmor_Red, &XC_DataWarehouseManager::GetCrystalRedWarehouse, nNewID,
                     bPutOldBack, bTakeNew);
}

HRESULT XC_ControlPerson::ChangeCrystalAB(int32_t nNewID, BOOL bPutOldBack, BOOL bTakeNew) {
  return ChangeThing(m_pDataPerson->nArmor_Blue, &XC_DataWarehouseManager::GetCrystalBlueWarehouse, nNewID,
                     bPutOldBack, bTakeNew);
}

HRESULT XC_ControlPerson::ChangeEmblemR(int32_t nNewID, int32_t nLv, int32_t nExp, BOOL bPutOldBack, BOOL bTakeNew) {
  // The braces build the new EmblemInfo as ID, level and experience, which travel with the emblem
  // to and from the warehouse.
  return ChangeEmblem(m_pDataPerson->EmblemRed, &XC_DataWarehouseManager::GetEmblemRedWarehouse, {nNewID, nLv, nExp},
                      bPutOldBack, bTakeNew);
}

HRESULT XC_ControlPerson::ChangeEmblemG(int32_t nNewID, int32_t nLv, int32_t nExp, BOOL bPutOldBack, BOOL bTakeNew) {
  return ChangeEmblem(m_pDataPerson->EmblemGreen, &XC_DataWarehouseManager::GetEmblemGreenWarehouse,
                      {nNewID, nLv, nExp}, bPutOldBack, bTakeNew);
}

HRESULT XC_ControlPerson::ChangeEmblemB(int32_t nNewID, int32_t nLv, int32_t nExp, BOOL bPutOldBack, BOOL bTakeNew) {
  return ChangeEmblem(m_pDataPerson->EmblemBlue, &XC_DataWarehouseManager::GetEmblemBlueWarehouse,
                      {nNewID, nLv, nExp}, bPutOldBack, bTakeNew);
}

template <class Warehouse>
Warehouse* XC_ControlPerson::PartyWarehouse(Warehouse* (XC_DataWarehouseManager::*pGetWarehouse)()) {
  XC_DataWarehouseManager* pDataWarehouseManager = g_pDataWarehouseManager;
  if (!XC_ASSERT(pDataWarehouseManager)) return nullptr;
  // The member-function pointer picks which warehouse of the manager to return.
  return (pDataWarehouseManager->*pGetWarehouse)();
}

// The old thing goes back to the warehouse first. If that fails, the slot keeps it and E_FAIL is
// returned. Taking the new one out of the warehouse only reports a failure, and the slot still
// changes. With neither flag the old thing is simply replaced.
HRESULT XC_ControlPerson::ChangeThing(int32_t& nPosition,
                                      XC_DataWarehouseThing* (XC_DataWarehouseManager::*pGetWarehouse)(),
                                      int32_t nNewID, BOOL bPutOldBack, BOOL bTakeNew) {
  XC_DataWarehouseThing* pWarehouse = bPutOldBack || bTakeNew ? PartyWarehouse(pGetWarehouse) : nullptr;
  // A thing that cannot go back stays fitted rather than vanish.
  if (bPutOldBack && (!pWarehouse || FAILED(XC_FAILED_REPORT(pWarehouse->AddThing( nPosition , 1 ))))) return E_FAIL;
  nPosition = nNewID;
  if (bTakeNew && pWarehouse) XC_FAILED_REPORT(pWarehouse->DelThing( nNewID , 1 ));
  Update();
  return S_OK;
}

HRESULT XC_ControlPerson::ChangeEmblem(EmblemInfo& Position,
                                       XC_DataWarehouseEmblem* (XC_DataWarehouseManager::*pGetWarehouse)(),
                                       const EmblemInfo& NewEmblem, BOOL bPutOldBack, BOOL bTakeNew) {
  // As ChangeThing, but the emblem's level and experience go into and out of the warehouse with
  // its ID.
  XC_DataWarehouseEmblem* pWarehouse = bPutOldBack || bTakeNew ? PartyWarehouse(pGetWarehouse) : nullptr;
  if (bPutOldBack &&
      (!pWarehouse || FAILED(XC_FAILED_REPORT(pWarehouse->AddEmblem( Position.nID , Position.nLv , Position.nExp )))))
    return E_FAIL;
  Position = NewEmblem;
  if (bTakeNew && pWarehouse) XC_FAILED_REPORT(pWarehouse->DelEmblem( NewEmblem.nID , NewEmblem.nLv , NewEmblem.nExp ));
  Update();
  return S_OK;
}

// Entries are "<kind keyword> <thing ID> <weight>"; an entry is won with a chance of its weight in
// the sum of all weights, and at most once.
HRESULT XC_ControlPerson::HandleTrophy(XC_EZStringList& TrophyList, XC_String& strThingName) {
  // Cleared first, so the caller reads an empty name when nothing is won.
  strThingName.clear();
  std::vector<XS_Trophy> Trophies;
  int64_t nTotal = 0;
  for (const EasyString& strEntry : TrophyList) {
    Trophies.push_back(ReadTrophy(strEntry.GetString()));
    nTotal += Trophies.back().nWeight;
  }
  // No entries, or weights that sum to 0 or less, win nothing.
  if (nTotal <= 0) return S_OK;
  // Weights 3, 1 and 6 give a draw of 1 to 10. A draw of 5 passes the 3 (leaving 2) and the 1
  // (leaving 1), and stops on the third entry. The total is capped so the draw stays in int32
  // range.
  int32_t nDraw = Com_RandInt(1, static_cast<int32_t>(std::min<int64_t>(nTotal, INT32_MAX)));
  size_t nPicked = 0;
  while (nPicked < Trophies.size() && Trophies[nPicked].nWeight < nDraw) nDraw -= Trophies[nPicked++].nWeight;
  // With only positive weights the walk always stops on an entry, so this is reached only
  // otherwise.
  if (nPicked == Trophies.size()) return S_OK;
  const XS_Trophy* pTrophy = &Trophies[nPicked];
  // An entry with an unknown kind is reported and left in the list.
  if (pTrophy->nThingKind == TK_None) {
    XC_REPORT(nullptr);
    return S_OK;
  }
  XC_DataWarehouseBase* pDataWarehouse =
      g_pDataWarehouseManager ? g_pDataWarehouseManager->GetWarehouse(pTrophy->nThingKind) : nullptr;
  if (!XC_ASSERT(pDataWarehouse)) return S_OK;
  XC_String* pstrThingName = &strThingName;
  XC_FAILED_REPORT(pDataWarehouse->AddTrophy( pTrophy->m_nThingID , pstrThingName ));
  // The won entry is removed so the same list cannot give it again.
  TrophyList.erase(TrophyList.begin() + static_cast<std::ptrdiff_t>(nPicked));
  return S_OK;
}

XC_ControlPerson::XS_Trophy XC_ControlPerson::ReadTrophy(const char* szEntry) {
  XS_Trophy Trophy;
  // The buffer is as long as the whole entry, so the %s field cannot run past it.
  std::string strKind(std::strlen(szEntry) + 1, '\0');
  const int num = std::sscanf(szEntry, "%s %d %d", strKind.data(), &Trophy.m_nThingID, &Trophy.nWeight);
  // A malformed entry is asserted but still returned with whatever fields sscanf filled.
  XC_ASSERT(num == 3);
  Trophy.nThingKind = DataCom_GetThingKind(strKind.c_str());
  return Trophy;
}
