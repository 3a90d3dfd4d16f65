/*
 * Turns the text after an effect keyword into the fields of one effect object. SkillEffect_Create
 * picks the class from the keyword table, and that object's Load reads the remaining tokens from
 * the tokenizer. Most kinds take named "name(value)" parameters matched against per-class tables
 * of member pointers; the rest take a fixed count of positional tokens or a keyword list. Numbers
 * go through checked readers that report a value that does not fit and hold it at the nearest
 * bound instead of wrapping. An unknown parameter name is reported and skipped, while a wrong
 * token count or an unknown keyword makes Load return E_FAIL.
 */
#include "Code/Data/SkillEffect/XC_SkillEffect.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "Code/Data/XC_DataCommon.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/Strtok.h"
#include "GameProgram/Common/XC_ErrorReport.h"

namespace {

// One report text for every number that had to be held at a bound, with the offending text quoted.
void ReportOutOfRange(const char* szText) {
  XC_REPORT(Com_FormatString("XC_SkillEffect , number out of range , szText = \"%s\"", szText));
}

// The C atoi rules, except that a number beyond 32 bits is reported and held at the nearest bound
// instead of wrapping.
int32_t ReadInt(const char* szText) {
  // strtoll sets ERANGE only on overflow and never clears it, so without this reset a stale ERANGE
  // would clamp a good number.
  errno = 0;
  // Base 10 with no end pointer: leading spaces and a sign are accepted and reading stops at the
  // first non-digit, so "12)" gives 12 and "abc" gives 0.
  const long long nValue = std::strtoll(szText, nullptr, 10);
  if (errno != ERANGE && nValue >= INT32_MIN && nValue <= INT32_MAX) return static_cast<int32_t>(nValue);
  ReportOutOfRange(szText);
  // Covers both overflow cases: strtoll's own LLONG_MAX or LLONG_MIN on ERANGE, and a value such
  // as 3000000000 that fits in long long but not in 32 bits; each is held at INT32_MAX or
  // INT32_MIN by its sign.
  return nValue < 0 ? INT32_MIN : INT32_MAX;
}

// The next token as an integer; a missing one reads 0 with the tokenizer's own report.
int32_t ReadIntToken(CStrtok& Strtok) { return Strtok.HasToken() ? ReadInt(Strtok.GetToken()) : Strtok.GetInt(); }

// A float field keeps the number as atof reads it; what a float cannot hold is reported and held
// at the nearest bound (not a number reads 0).
float ToFloatField(double fValue, const char* szText) {
  // NaN is tested first because it fails every comparison below and would otherwise fall through
  // to the positive FLT_MAX bound.
  if (std::isnan(fValue)) {
    ReportOutOfRange(szText);
    return 0.0f;
  }
  // Infinity and doubles above FLT_MAX, such as 1e39, fail this test and are held at the bound;
  // smaller values only lose precision in the cast.
  if (std::fabs(fValue) <= FLT_MAX) return static_cast<float>(fValue);
  ReportOutOfRange(szText);
  return fValue < 0 ? -FLT_MAX : FLT_MAX;
}

// An integer field keeps the number truncated toward zero, held within 32 bits.
int32_t ToIntField(double fValue, const char* szText) {
  if (std::isnan(fValue)) {
    ReportOutOfRange(szText);
    return 0;
  }
  // Truncating before the range test means 2147483647.9 counts as in range, and -3.7 becomes -3.
  const double fWhole = std::trunc(fValue);
  if (fWhole >= INT32_MIN && fWhole <= INT32_MAX) return static_cast<int32_t>(fWhole);
  ReportOutOfRange(szText);
  return fWhole < 0 ? INT32_MIN : INT32_MAX;
}

// A parameter token "name" or "name(value)"; the value text runs to the end of the token and the
// number reading stops at its ")".
struct XS_Parameter {
  // The part before the first "(", or the whole token when there is none.
  std::string strName;
  const char* szValue;  // null without "("
};

XS_Parameter SplitParameter(const char* szToken) {
  // Only the first "(" splits the token: "nHit(10)" gives the name "nHit" and the value text
  // "10)", which both ReadInt and atof read as 10.
  const char* pOpen = std::strchr(szToken, '(');
  if (!pOpen) return {szToken, nullptr};
  return {std::string(szToken, pOpen), pOpen + 1};
}

// A name without "(" reads 0, so a bare "nHP1" sets that amount to 0.
int32_t IntValue(const XS_Parameter& Param) { return Param.szValue ? ReadInt(Param.szValue) : 0; }
// atof also stops at ")": "fMasteryAtkFold(1.5)" gives 1.5, and text that is not a number gives 0.
double FloatValue(const XS_Parameter& Param) { return Param.szValue ? std::atof(Param.szValue) : 0.0; }

// Pairs a parameter name with a member pointer of type Field in T, so one loader can set any
// listed field by its name.
template <class T, class Field>
struct XS_FieldName {
  const char* szName;
  Field T::*pField;
};

// The entry of that name in a table of entries with a szName, or null.
template <class Entry>
const Entry* FindByName(std::span<const Entry> Entries, std::string_view Name) {
  // A linear search where the first entry with the name wins, so if a table lists a name twice,
  // the later entry is never found.
  for (const Entry& rEntry : Entries) {
    if (Name == rEntry.szName) return &rEntry;
  }
  return nullptr;
}

// Null when the name is not in the table, which the loaders take to mean that the parameter is not
// of this field type.
template <class T, class Field>
Field T::*FindField(std::span<const XS_FieldName<T, Field>> Fields, std::string_view Name) {
  const XS_FieldName<T, Field>* pEntry = FindByName(Fields, Name);
  return pEntry ? pEntry->pField : nullptr;
}

// Every token is "name" or "name(value)"; a name the kind does not know is reported and passed
// over.  SetParameter gives false for such a name.
template <class SetParameter>
void ReadParameters(CStrtok& Strtok, const char* szKindName, SetParameter Set) {
  // Tokens are handled one at a time, so a later token that repeats a name overwrites the earlier
  // value.
  while (const char* szToken = Strtok.GetToken()) {
    const XS_Parameter Param = SplitParameter(szToken);
    if (Set(Param)) continue;
    // Only the part before "(" is reported, not the value text.
    XC_REPORT(Com_FormatString("%s Load Error , szToken = \"%s\"", szKindName, Param.strName.c_str()));
  }
}

// The tokens not read yet, for the kinds that want an exact count; any other count is reported.
bool TakeTokens(CStrtok& Strtok, size_t nCount, const char* szReport, std::vector<const char*>& Tokens) {
  while (const char* szToken = Strtok.GetToken()) Tokens.push_back(szToken);
  // Every leftover token is collected before the count is checked, so for Summon the text "12 30
  // 7" gives three tokens and fails the exact count of two.
  if (Tokens.size() == nCount) return true;
  XC_REPORT(szReport);
  return false;
}

// Exactly one token: the chance in percent.
HRESULT LoadRate(CStrtok& Strtok, int32_t& nRate, const char* szReport) {
  std::vector<const char*> Tokens;
  if (!TakeTokens(Strtok, 1, szReport, Tokens)) return E_FAIL;
  // No percent bound is applied here; ReadInt only holds the value within 32 bits.
  nRate = ReadInt(Tokens[0]);
  return S_OK;
}

using XS_AttackInt = XS_FieldName<XC_SkillEffect_Attack, int32_t>;
// Attack's integer parameters are read as floats and then truncated, so "nAtk(12.9)" sets nAtk to
// 12.
constexpr XS_AttackInt g_AttackInts[] = {{"nHit", &XC_SkillEffect_Attack::nHit},
                                         {"nAtk", &XC_SkillEffect_Attack::nAtk},
                                         {"nAtkExtra", &XC_SkillEffect_Attack::nAtkExtra},
                                         {"nMasteryHit", &XC_SkillEffect_Attack::nMasteryHit},
                                         {"nMasteryAtk", &XC_SkillEffect_Attack::nMasteryAtk},
                                         {"nMasteryAtkExtra", &XC_SkillEffect_Attack::nMasteryAtkExtra},
                                         {"nLeechHP", &XC_SkillEffect_Attack::nLeechHP},
                                         {"nLeechSP", &XC_SkillEffect_Attack::nLeechSP}};

using XS_AttackFloat = XS_FieldName<XC_SkillEffect_Attack, float>;
// These values keep their fractions; they are read by atof and held within the float range.
constexpr XS_AttackFloat g_AttackFloats[] = {{"nAtkFold", &XC_SkillEffect_Attack::nAtkFold},
                                             {"fMasteryAtkFold", &XC_SkillEffect_Attack::fMasteryAtkFold}};

using XS_AttackFlag = XS_FieldName<XC_SkillEffect_Attack, BOOL>;
// Flag names take no value: their presence sets the field to 1, and nothing in this parser clears
// a flag once it is set.
constexpr XS_AttackFlag g_AttackFlags[] = {{"AbsHit", &XC_SkillEffect_Attack::bAbsHit},
                                           {"AbsAtk", &XC_SkillEffect_Attack::bAbsAtk},
                                           {"UnCorpse", &XC_SkillEffect_Attack::bUnCorpse},
                                           {"UnCounter", &XC_SkillEffect_Attack::bUnCounter},
                                           {"UnDirection", &XC_SkillEffect_Attack::bUnDirection}};

using XS_HurtInt = XS_FieldName<XC_SkillEffect_Hurt, int32_t>;
// Lists the fields inherited from XS_RecoverAmount alongside Hurt's own nHit and nLeech; all of
// them are read with IntValue, so "nHP1(2.5)" gives 2.
constexpr XS_HurtInt g_HurtInts[] = {{"nHit", &XC_SkillEffect_Hurt::nHit}, {"nLeech", &XC_SkillEffect_Hurt::nLeech},
                                     {"nHP1", &XC_SkillEffect_Hurt::nHP1}, {"nHP2", &XC_SkillEffect_Hurt::nHP2},
                                     {"nHP3", &XC_SkillEffect_Hurt::nHP3}, {"nHP4", &XC_SkillEffect_Hurt::nHP4},
                                     {"nSP1", &XC_SkillEffect_Hurt::nSP1}, {"nSP2", &XC_SkillEffect_Hurt::nSP2},
                                     {"nSP3", &XC_SkillEffect_Hurt::nSP3}, {"nSP4", &XC_SkillEffect_Hurt::nSP4},
                                     {"nMOR", &XC_SkillEffect_Hurt::nMOR}};

using XS_RecoverInt = XS_FieldName<XS_RecoverAmount, int32_t>;
// Used by Cure and Purify, which load only through their XS_RecoverAmount base.
constexpr XS_RecoverInt g_RecoverInts[] = {
    {"nHP1", &XS_RecoverAmount::nHP1}, {"nHP2", &XS_RecoverAmount::nHP2}, {"nHP3", &XS_RecoverAmount::nHP3},
    {"nHP4", &XS_RecoverAmount::nHP4}, {"nSP1", &XS_RecoverAmount::nSP1}, {"nSP2", &XS_RecoverAmount::nSP2},
    {"nSP3", &XS_RecoverAmount::nSP3}, {"nSP4", &XS_RecoverAmount::nSP4}, {"nMOR", &XS_RecoverAmount::nMOR}};

HRESULT LoadRecoverAmount(XS_RecoverAmount& Amount, CStrtok& Strtok, const char* szKindName) {
  // Each name these kinds accept is an integer field; any other name is reported and skipped, and
  // the load still returns S_OK.
  ReadParameters(Strtok, szKindName, [&](const XS_Parameter& Param) {
    int32_t XS_RecoverAmount::*pField = FindField<XS_RecoverAmount, int32_t>(g_RecoverInts, Param.strName);
    if (pField) Amount.*pField = IntValue(Param);
    return pField != nullptr;
  });
  return S_OK;
}

// RemoveState's keywords: the harmful states, the two group masks and ALL; no power changes.
struct XS_StateMaskKeyword {
  const char* szName;
  DWORD dwMask;
};
// ALL sets every bit, and the other words OR in their own bits, so "Poison Blind" removes both
// states.
constexpr XS_StateMaskKeyword g_RemoveStateKeywords[] = {
    {"Good", State_Good},         {"Bad", State_Bad},         {"ALL", 0xFFFFFFFF},      {"Freeze", State_Freeze},
    {"Stone", State_Stone},       {"Coma", State_Coma},       {"Numb", State_Numb},     {"Sleep", State_Sleep},
    {"Disorder", State_Disorder}, {"Confuse", State_Confuse}, {"Poison", State_Poison}, {"Silent", State_Silent},
    {"Fear", State_Fear},         {"Blind", State_Blind},     {"Curse", State_Curse}};

// AddAttribute's first token must match one of these exact names; the entry's value becomes
// nAttributeType.
constexpr XS_EnumKeyword g_AttributeKeywords[] = {
    {"MaxHP", AT_MaxHP},         {"MaxSP", AT_MaxSP}, {"Strength", AT_Strength},         {"Vitality", AT_Vitality},
    {"Dexterity", AT_Dexterity}, {"Agile", AT_Agile}, {"Intelligence", AT_Intelligence}, {"Spirit", AT_Spirit},
    {"Luck", AT_Luck},           {"Move", AT_Move}};

// Each kind gets one creator, so the keyword table can hold plain function pointers; the caller
// owns the new object.
template <class Effect>
XI_SkillEffect* CreateEffect() {
  return new Effect;
}

struct XS_EffectKeyword {
  const char* szKeyword;
  XI_SkillEffect* (*pCreate)();
};
// Each class passes its own SEK_ kind to the base constructor, so GetKind on the new object
// matches the word it was made from.
constexpr XS_EffectKeyword g_EffectKeywords[] = {{"Attack", CreateEffect<XC_SkillEffect_Attack>},
                                                 {"Hurt", CreateEffect<XC_SkillEffect_Hurt>},
                                                 {"Cure", CreateEffect<XC_SkillEffect_Cure>},
                                                 {"AttachState", CreateEffect<XC_SkillEffect_AttachState>},
                                                 {"RemoveState", CreateEffect<XC_SkillEffect_RemoveState>},
                                                 {"Change", CreateEffect<XC_SkillEffect_Change>},
                                                 {"Steal", CreateEffect<XC_SkillEffect_Steal>},
                                                 {"Purify", CreateEffect<XC_SkillEffect_Purify>},
                                                 {"Summon", CreateEffect<XC_SkillEffect_Summon>},
                                                 {"Catch", CreateEffect<XC_SkillEffect_Catch>},
                                                 {"AddAttribute", CreateEffect<XC_SkillEffect_AddAttribute>}};

}  // namespace

XI_SkillEffect* SkillEffect_Create(const char* szKeyword) {
  // A null keyword is accepted here and simply gives null, just like an unknown word.
  if (!szKeyword) return nullptr;
  for (const XS_EffectKeyword& Entry : g_EffectKeywords) {
    if (std::strcmp(Entry.szKeyword, szKeyword) == 0) return Entry.pCreate();
  }
  return nullptr;
}

HRESULT XC_SkillEffect_Attack::Load(CStrtok* pStrtok) {
  // A null tokenizer fails the assert and rejects the effect before anything is read.
  if (!XC_ASSERT(pStrtok)) return E_FAIL;
  ReadParameters(*pStrtok, "XC_SkillEffect_Attack", [this](const XS_Parameter& Param) {
    // Names are checked in this order: Magic, Nil, element, race, flag, integer field, float
    // field. A word found both as an element and as a race name therefore sets only the element.
    if (Param.strName == "Magic") {
      // Magic turns on four flags at once, so also listing AbsHit, UnCounter or UnDirection
      // changes nothing.
      bMagic = bAbsHit = bUnCounter = bUnDirection = 1;
    } else if (Param.strName == "Nil") {
      // Nil resets both the element and the race, whereas an element or race name sets only one of
      // them.
      nElement = Element_Nil;
      nRace = Race_Nil;
    } else if (const XS_EnumKeyword* pElement = FindByName(DataCom_GetKeywords(KT_Element), Param.strName)) {
      nElement = pElement->nValue;
    } else if (const XS_EnumKeyword* pRace = FindByName(DataCom_GetKeywords(KT_Race), Param.strName)) {
      nRace = pRace->nValue;
    } else if (BOOL XC_SkillEffect_Attack::*pFlag =
                   FindField<XC_SkillEffect_Attack, BOOL>(g_AttackFlags, Param.strName)) {
      this->*pFlag = 1;
    } else if (int32_t XC_SkillEffect_Attack::*pInt =
                   FindField<XC_SkillEffect_Attack, int32_t>(g_AttackInts, Param.strName)) {
      // Going through atof means an exponent also loads: "nAtk(1e3)" gives 1000.
      this->*pInt = ToIntField(FloatValue(Param), Param.szValue);
    } else if (float XC_SkillEffect_Attack::*pFloat =
                   FindField<XC_SkillEffect_Attack, float>(g_AttackFloats, Param.strName)) {
      this->*pFloat = ToFloatField(FloatValue(Param), Param.szValue);
    } else {
      // Returning false makes ReadParameters report the name and move on to the next token.
      return false;
    }
    return true;
  });
  return S_OK;
}

HRESULT XC_SkillEffect_Hurt::Load(CStrtok* pStrtok) {
  if (!XC_ASSERT(pStrtok)) return E_FAIL;
  ReadParameters(*pStrtok, "XC_SkillEffect_Hurt", [this](const XS_Parameter& Param) {
    int32_t XC_SkillEffect_Hurt::*pField = FindField<XC_SkillEffect_Hurt, int32_t>(g_HurtInts, Param.strName);
    if (pField) this->*pField = IntValue(Param);
    return pField != nullptr;
  });
  return S_OK;
}

HRESULT XC_SkillEffect_Cure::Load(CStrtok* pStrtok) {
  if (!XC_ASSERT(pStrtok)) return E_FAIL;
  // Cure passes itself as its XS_RecoverAmount base, so only the nine amount names are accepted.
  return LoadRecoverAmount(*this, *pStrtok, "XC_SkillEffect_Cure");
}

HRESULT XC_SkillEffect_Purify::Load(CStrtok* pStrtok) {
  if (!XC_ASSERT(pStrtok)) return E_FAIL;
  return LoadRecoverAmount(*this, *pStrtok, "XC_SkillEffect_Purify");
}

// "AttachState rate stateID R3 A2 D1 W4": lifetimes by letter; a letter without a number reads 0.
HRESULT XC_SkillEffect_AttachState::Load(CStrtok* pStrtok) {
  if (!XC_ASSERT(pStrtok)) return E_FAIL;
  // The rate and the state ID are positional and read first; a missing one reads 0 with the
  // tokenizer's report, and the load carries on.
  nRate = ReadIntToken(*pStrtok);
  nStateID = ReadIntToken(*pStrtok);
  // Only a token's first character picks the lifetime, and the rest is read as an integer: "R3"
  // sets nRound to 3, and a token starting with any other character is ignored.
  const std::pair<char, int32_t*> Lifetimes[] = {{'R', &nRound}, {'A', &nAttack}, {'D', &nDefense}, {'W', &nWait}};
  while (const char* szToken = pStrtok->GetToken()) {
    for (const auto& [chLetter, pLifetime] : Lifetimes) {
      // A repeated letter overwrites the earlier lifetime.
      if (szToken[0] == chLetter) *pLifetime = szToken[1] ? ReadInt(szToken + 1) : 0;
    }
  }
  // Lifetimes that are not given stay at -1, so "AttachState 50 7" with no letters, or with only
  // "R0", is refused.
  if (nRound > 0 || nAttack > 0 || nDefense > 0 || nWait > 0) return S_OK;
  XC_REPORT("AttachState::Load()");
  return E_FAIL;
}

HRESULT XC_SkillEffect_RemoveState::Load(CStrtok* pStrtok) {
  if (!XC_ASSERT(pStrtok)) return E_FAIL;
  // An empty keyword list is reported and refused.
  if (!pStrtok->HasToken()) {
    XC_REPORT("RemoveState::Load()");
    return E_FAIL;
  }
  // The mask is cleared so it holds only the words of this text.
  dwStateMask = 0;
  while (const char* szToken = pStrtok->GetToken()) {
    const XS_StateMaskKeyword* pFound = FindByName<XS_StateMaskKeyword>(g_RemoveStateKeywords, szToken);
    if (!pFound) {
      // One unknown word rejects the whole effect and leaves the mask at 0, even when earlier
      // words matched.
      XC_REPORT(nullptr);
      dwStateMask = 0;
      return E_FAIL;
    }
    dwStateMask |= pFound->dwMask;
  }
  return S_OK;
}

HRESULT XC_SkillEffect_Change::Load(CStrtok* pStrtok) {
  if (!XC_ASSERT(pStrtok)) return E_FAIL;
  // Change and Steal each take exactly one token, the rate.
  return LoadRate(*pStrtok, nRate, "XC_SkillEffect_Change::Load()");
}

HRESULT XC_SkillEffect_Steal::Load(CStrtok* pStrtok) {
  if (!XC_ASSERT(pStrtok)) return E_FAIL;
  return LoadRate(*pStrtok, nRate, "XC_SkillEffect_Steal::Load()");
}

HRESULT XC_SkillEffect_Summon::Load(CStrtok* pStrtok) {
  if (!XC_ASSERT(pStrtok)) return E_FAIL;
  std::vector<const char*> Tokens;
  // Exactly two tokens, in order: the static ID, then the summon time.
  if (!TakeTokens(*pStrtok, 2, "XC_SkillEffect_Summon::Load()", Tokens)) return E_FAIL;
  nStaticID = ReadInt(Tokens[0]);
  nSummonTime = ReadInt(Tokens[1]);
  return S_OK;
}

// Catch takes no parameters; any tokens after the keyword are left unread, and the load always
// succeeds.
HRESULT XC_SkillEffect_Catch::Load(CStrtok*) { return S_OK; }

HRESULT XC_SkillEffect_AddAttribute::Load(CStrtok* pStrtok) {
  if (!XC_ASSERT(pStrtok)) return E_FAIL;
  std::vector<const char*> Tokens;
  if (!TakeTokens(*pStrtok, 2, "XC_SkillEffect_AddAttribute::Load()", Tokens)) return E_FAIL;
  // The comparison is exact and case-sensitive, so "strength" or "Str" is refused.
  const XS_EnumKeyword* pAttribute = FindByName<XS_EnumKeyword>(g_AttributeKeywords, Tokens[0]);
  if (!pAttribute) {
    XC_REPORT(Com_FormatString("XC_SkillEffect_AddAttribute::Load , AttributeType = \"%s\" ", Tokens[0]));
    return E_FAIL;
  }
  nAttributeType = pAttribute->nValue;
  // The amount may be negative; ReadInt only holds it within 32 bits.
  nAmount = ReadInt(Tokens[1]);
  return S_OK;
}
