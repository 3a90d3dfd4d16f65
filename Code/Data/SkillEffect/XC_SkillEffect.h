// What a skill or a plain attack does, one object per effect text ("Attack nHit(10) Fire").  The
// objects hold data only; the battle applies them through one handler per kind.
#pragma once

#include <cstdint>
#include <vector>

#include "Platform/Win32/Windows.h"

class CStrtok;

// The kind numbers choose the battle's handler.
enum XE_SkillEffectKind : DWORD {
  SEK_Attack = 1,
  SEK_Hurt = 2,
  SEK_Cure = 3,
  SEK_AttachState = 4,
  SEK_RemoveState = 5,
  SEK_Change = 6,
  SEK_Steal = 7,
  SEK_Purify = 8,
  SEK_Summon = 9,
  SEK_Catch = 10,
  SEK_AddAttribute = 11
};

// The attributes AddAttribute may raise.
enum XE_AttributeType : int32_t {
  AT_MaxHP = 0,
  AT_MaxSP = 1,
  AT_Strength = 2,
  AT_Vitality = 3,
  AT_Dexterity = 4,
  AT_Agile = 5,
  AT_Intelligence = 6,
  AT_Spirit = 7,
  AT_Luck = 8,
  AT_Move = 9
};

class XI_SkillEffect {
 public:
  explicit XI_SkillEffect(DWORD dwKind) : m_dwKind(dwKind) {}
  XI_SkillEffect(const XI_SkillEffect&) = delete;
  XI_SkillEffect& operator=(const XI_SkillEffect&) = delete;
  virtual ~XI_SkillEffect() = default;

  // Reads the parameters from the tokens after the keyword; 0 accepts the effect, anything else
  // rejects it.
  virtual HRESULT Load(CStrtok* pStrtok) = 0;

  DWORD GetKind() const { return m_dwKind; }

  const DWORD m_dwKind;
};

// Owns its effects; XC_DataSkill::ClearSkillEffectList deletes them.
using XC_SkillEffectList = std::vector<XI_SkillEffect*>;

// A new effect of the kind named by the keyword (exact, case-sensitive); null for any other word.
XI_SkillEffect* SkillEffect_Create(const char* szKeyword);

class XC_SkillEffect_Attack : public XI_SkillEffect {
 public:
  XC_SkillEffect_Attack() : XI_SkillEffect(SEK_Attack) {}
  HRESULT Load(CStrtok* pStrtok) override;

  BOOL bMagic = 0;
  BOOL bAbsHit = 0;
  BOOL bAbsAtk = 0;
  BOOL bUnCorpse = 0;
  BOOL bUnCounter = 0;
  BOOL bUnDirection = 0;
  int32_t nElement = 0;
  int32_t nRace = 0;
  int32_t nHit = 0;
  int32_t nAtk = 0;
  float nAtkFold = 100.0f;
  int32_t nAtkExtra = 0;
  int32_t nMasteryHit = 0;
  int32_t nMasteryAtk = 0;
  float fMasteryAtkFold = 0.0f;
  int32_t nMasteryAtkExtra = 0;
  int32_t nLeechHP = 0;
  int32_t nLeechSP = 0;
};

// HP, SP and morale amounts, shared by Hurt, Cure and Purify.
struct XS_RecoverAmount {
  int32_t nHP1 = 0;
  int32_t nHP2 = 0;
  int32_t nHP3 = 0;
  int32_t nHP4 = 0;
  int32_t nSP1 = 0;
  int32_t nSP2 = 0;
  int32_t nSP3 = 0;
  int32_t nSP4 = 0;
  int32_t nMOR = 0;
};

class XC_SkillEffect_Hurt : public XI_SkillEffect, public XS_RecoverAmount {
 public:
  XC_SkillEffect_Hurt() : XI_SkillEffect(SEK_Hurt) {}
  HRESULT Load(CStrtok* pStrtok) override;

  int32_t nHit = 100;
  int32_t nLeech = 0;
};

class XC_SkillEffect_Cure : public XI_SkillEffect, public XS_RecoverAmount {
 public:
  XC_SkillEffect_Cure() : XI_SkillEffect(SEK_Cure) {}
  HRESULT Load(CStrtok* pStrtok) override;
};

class XC_SkillEffect_AttachState : public XI_SkillEffect {
 public:
  XC_SkillEffect_AttachState() : XI_SkillEffect(SEK_AttachState) {}
  HRESULT Load(CStrtok* pStrtok) override;

  int32_t nRate = 0;
  int32_t nStateID = 0;
  // Lifetimes in rounds, attacks, defences and waits; -1 is no limit of that kind.
  int32_t nRound = -1;
  int32_t nAttack = -1;
  int32_t nDefense = -1;
  int32_t nWait = -1;
};

class XC_SkillEffect_RemoveState : public XI_SkillEffect {
 public:
  XC_SkillEffect_RemoveState() : XI_SkillEffect(SEK_RemoveState) {}
  HRESULT Load(CStrtok* pStrtok) override;

  DWORD dwStateMask = 0;
};

class XC_SkillEffect_Change : public XI_SkillEffect {
 public:
  XC_SkillEffect_Change() : XI_SkillEffect(SEK_Change) {}
  HRESULT Load(CStrtok* pStrtok) override;

  int32_t nRate = 0;
};

class XC_SkillEffect_Steal : public XI_SkillEffect {
 public:
  XC_SkillEffect_Steal() : XI_SkillEffect(SEK_Steal) {}
  HRESULT Load(CStrtok* pStrtok) override;

  int32_t nRate = 0;
};

class XC_SkillEffect_Purify : public XI_SkillEffect, public XS_RecoverAmount {
 public:
  XC_SkillEffect_Purify() : XI_SkillEffect(SEK_Purify) {}
  HRESULT Load(CStrtok* pStrtok) override;
};

class XC_SkillEffect_Summon : public XI_SkillEffect {
 public:
  XC_SkillEffect_Summon() : XI_SkillEffect(SEK_Summon) {}
  HRESULT Load(CStrtok* pStrtok) override;

  int32_t nStaticID = 0;
  int32_t nSummonTime = 0;
};

class XC_SkillEffect_Catch : public XI_SkillEffect {
 public:
  XC_SkillEffect_Catch() : XI_SkillEffect(SEK_Catch) {}
  HRESULT Load(CStrtok* pStrtok) override;
};

class XC_SkillEffect_AddAttribute : public XI_SkillEffect {
 public:
  XC_SkillEffect_AddAttribute() : XI_SkillEffect(SEK_AddAttribute) {}
  HRESULT Load(CStrtok* pStrtok) override;

  int32_t nAttributeType = AT_Strength;
  int32_t nAmount = 0;
};
