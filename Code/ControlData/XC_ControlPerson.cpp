#include "Code/ControlData/XC_ControlPerson.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "Code/Data/XC_DataCommon.h"
#include "Code/Data/XC_DataSkill.h"
#include "Code/Data/XC_DataStateManager.h"
#include "Code/Data/XC_DataThingManager.h"
#include "GameProgram/Common/Strtok.h"
#include "GameProgram/Common/XC_ErrorReport.h"

namespace {

// The shared column table of every unit statistics object.
XC_AccessData g_ControlPersonAccessData;

// Signed 32-bit arithmetic as the game's formulas have it: a product wraps around.
int32_t Mul32(int32_t a, int32_t b) { return static_cast<int32_t>(int64_t{a} * b); }

// A double truncated toward zero into a long; values outside its range are held at its bounds.
int32_t TruncateToLong(double fValue) {
  if (!(fValue == fValue)) return 0;
  return static_cast<int32_t>(std::clamp(fValue, -2147483648.0, 2147483647.0));
}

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

}  // namespace

XC_ControlPerson::XC_ControlPerson() {
  m_pAccessDataObj = &g_ControlPersonAccessData;
  if (m_pAccessDataObj->GetColumnCount() == 0) RegisterAttributes();
}

XC_ControlPerson::~XC_ControlPerson() { XC_DataSkill::ClearSkillEffectList(&m_PhysicalAttackSkillEffectList); }

void XC_ControlPerson::RegisterAttributes() {
  XC_AccessData& Map = *m_pAccessDataObj;
  const auto Offset = [this](const void* pField) {
    return static_cast<int32_t>(static_cast<const char*>(pField) - reinterpret_cast<const char*>(this));
  };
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
  Map.AddEnum(Offset(&m_nConfuseTeam), "strConfuseTeamName", DataCom_CreateEnumItem(KT_ConfuseTeam));
  Map.AddBOOL(Offset(&m_bAutoRevive), "bAutoRevive");
  Map.AddLONG(Offset(&m_nRestoreHP), "nRestoreHP");
  Map.AddLONG(Offset(&m_nRestoreSP), "nRestoreSP");
  Map.AddLONG(Offset(&m_nRestoreMOR), "nRestoreMOR");
  Map.AddLONG(Offset(&m_nCostRateSP), "nCostRateSP");
  Map.AddLONG(Offset(&m_nThrowDistance), "nThrowDistance");
  AddLongs("nEnhance", kElementNames, m_nElementEnhance, Element_Count);
  AddLongs("nResist", kElementNames, m_nElementResist, Element_Count);
  AddLongs("nRaceEnhance", kRaceNames, m_nRaceEnhance, Race_Count);
  AddLongs("nRaceResist", kRaceNames, m_nRaceResist, Race_Count);
  AddLongs("nAntibody", kAntibodyNames, m_nAntibody, XC_DataPerson::Antibody_Count);
  Map.AddEZString(Offset(&m_strPhysicalAttackElement), "strPhysicalAttackElement");
  Map.AddEZString(Offset(&m_strPhysicalAttackRace), "strPhysicalAttackRace");
  Map.AddEZStringList(Offset(&m_strPhysicalAttackEffectList), "strPhysicalAttackEffectList");
}

HRESULT XC_ControlPerson::Initiate(XC_DataPerson* pDataPerson) {
  if (!XC_ASSERT(pDataPerson)) return E_FAIL;
  m_pDataPerson = pDataPerson;
  m_pEmblemItemR = std::make_unique<XC_DataContainerEmblem>(TK_EmblemRed);
  m_pEmblemItemB = std::make_unique<XC_DataContainerEmblem>(TK_EmblemBlue);
  m_pEmblemItemG = std::make_unique<XC_DataContainerEmblem>(TK_EmblemGreen);
  Update();
  return S_OK;
}

void XC_ControlPerson::ResetBattleData() {
  XC_DataPerson& Person = *m_pDataPerson;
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

HRESULT XC_ControlPerson::AddToColumn(const char* szColumn, const char* szValue) {
  XC_String strVar;
  XC_FAILED_RETURN(m_pAccessDataObj->GetVariable( this , szColumn , strVar ));
  const double fSum = std::atof(strVar.c_str()) + std::atof(szValue);
  XC_FAILED_RETURN(m_pAccessDataObj->SetVariable( this , szColumn , std::to_string( fSum ).c_str( ) ));
  return S_OK;
}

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

const char* XC_ControlPerson::GetTitleName() const {
  const XC_DataTitle* pTitle = g_pDataThingManager ? g_pDataThingManager->GetTitleUseID(GetTitleNameID()) : nullptr;
  if (!XC_ASSERT(pTitle)) return nullptr;
  return pTitle->strName.GetString();
}

int32_t XC_ControlPerson::GetHP() const { return TruncateToLong(m_fHP); }
int32_t XC_ControlPerson::GetSP() const { return TruncateToLong(m_fSP); }
int32_t XC_ControlPerson::GetMaxHP() const { return TruncateToLong(m_fMaxHP); }
int32_t XC_ControlPerson::GetMaxSP() const { return TruncateToLong(m_fMaxSP); }

// bInBound: the caller's own check of the upper bound, reported with its text.
int32_t XC_ControlPerson::ValueAt(const int32_t* pValues, int32_t nIndex, bool bInBound) {
  if (!bInBound || !XC_ASSERT(nIndex >= 0)) return 0;
  return pValues[nIndex];
}

int32_t XC_ControlPerson::GetElementEnhance(int32_t nElementIndex) const {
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

HRESULT XC_ControlPerson::Update() {
  if (!XC_ASSERT(m_pDataPerson)) return E_FAIL;
  m_strPhysicalAttackElement = "Nil";
  m_strPhysicalAttackRace = "Nil";
  m_strPhysicalAttackEffectList.clear();
  CopyEmblemsFromRecord();
  const XC_DataTitle* pTitle = g_pDataThingManager ? g_pDataThingManager->GetTitleUseID(GetTitleNameID()) : nullptr;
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

  m_EmblemSkillList.clear();
  UpdateEmblem(m_pEmblemItemR.get(), m_pDataEmblemRObj);
  UpdateEmblem(m_pEmblemItemG.get(), m_pDataEmblemGObj);
  UpdateEmblem(m_pEmblemItemB.get(), m_pDataEmblemBObj);
}

// An emblem record holds ten levels; a level past them keeps what the ten bring.
void XC_ControlPerson::UpdateEmblem(XC_DataContainerEmblem* pContainerEmblem, XC_DataEmblem* pDataEmblem) {
  if (pContainerEmblem->nID == -1 || !pDataEmblem) return;
  XC_ASSERT(pContainerEmblem->GetLv() <= XD_EmblemLevelCount);
  const int32_t nLevels = std::min(pContainerEmblem->GetLv(), XD_EmblemLevelCount);
  for (int32_t i = 0; i < nLevels; ++i) {
    ExecuteAbilityList(pDataEmblem->strAbilityList[i]);
    const XC_LongList& SkillIDList = pDataEmblem->nSkillIDList[i];
    m_EmblemSkillList.insert(m_EmblemSkillList.end(), SkillIDList.begin(), SkillIDList.end());
  }
}

void XC_ControlPerson::UpdateState() {
  m_StateMap.clear();
  for (int32_t nStateID : m_pDataPerson->nInnateStateList) InsertState(nStateID);
  m_dwStateTypeMask = 0;
  for (const BattleStateInfo& Info : m_pDataPerson->m_BattleStateList) InsertState(Info.m_nStateID);
  for (const auto& [nGroupID, pDataState] : m_StateMap) ExecuteAbilityList(pDataState->strAbilityList);
}

void XC_ControlPerson::InsertState(int32_t nStateID) {
  XC_DataState* pDataState = g_pDataStateManager ? g_pDataStateManager->GetStateUseID(nStateID) : nullptr;
  if (!XC_ASSERT(pDataState)) return;
  const auto [It, bInserted] = m_StateMap.try_emplace(pDataState->nGroupID, pDataState);
  if (bInserted) {
    m_dwStateTypeMask |= pDataState->StateType;
  } else if (pDataState->nPreference > It->second->nPreference) {
    It->second = pDataState;
  }
}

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

void XC_ControlPerson::UpdatePhysicalAttack() {
  m_nPhysicalAttackElement = DataCom_GetElementID(m_strPhysicalAttackElement.GetString());
  m_nPhysicalAttackRace = DataCom_GetRaceID(m_strPhysicalAttackRace.GetString());
  XC_FAILED_REPORT(XC_DataSkill::ClearSkillEffectList( &m_PhysicalAttackSkillEffectList ));
  XC_FAILED_REPORT(XC_DataSkill::LoadSkillEffectList( &m_strPhysicalAttackEffectList , &m_PhysicalAttackSkillEffectList ));
}

void XC_ControlPerson::UpdateHPFromRate() {
  if (m_pDataPerson->fHPRate > 1.0) m_pDataPerson->fHPRate = 1.0;
  m_fHP = m_pDataPerson->fHPRate * m_fMaxHP;
}

void XC_ControlPerson::UpdateSPFromRate() {
  if (m_pDataPerson->fSPRate > 1.0) m_pDataPerson->fSPRate = 1.0;
  m_fSP = m_pDataPerson->fSPRate * m_fMaxSP;
}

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
