// Two persons of 100 HP and SP, A the attacker and P the target, as units off the grid: their
// statistics are set word by word, and one Attack effect strikes P through a handler context.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "Code/Battle/BattleWork/HandleSkillEffect/XC_HandleSkillEffect_Attack.h"
#include "Code/Battle/BattleWork/HandleSkillEffect/XS_HandleSkillEffectInfo.h"
#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "GameProgram/Common/Strtok.h"
#include "tests/Code/ControlData/ControlFixture.h"

class AttackEffectTest : public ControlPersonTest {
protected:
  void SetUp() override {
    ControlPersonTest::SetUp();
    m_Person.nLegacyExp = 100;
    Bind(m_UnitA, m_RecordA);
    Bind(m_UnitP, m_RecordP);
    // A plain strike that always lands and never turns deadly, on a target that never answers.
    SetStats(A(), {"nPhysicalAttack 50", "nMagicAttack 50", "nHitRate 100", "nDeadlyStrikeRate 0", "nDexterity 0",
                   "nLuck 0", "nLeechHP 0", "nLeechSP 0"});
    SetStats(P(), {"nPhysicalDefense 20", "nVitality 5", "nMagicDefense 20", "nSpirit 5", "nDodgeRate 0",
                   "nDodgeCounterRate 0", "nCounterRate 0", "nBackPhysical 0", "nBackMagic 0"});
    for (XC_ControlPerson* pPerson : {&A(), &P()}) {
      SetStats(*pPerson, {"fMaxHP 100", "fMaxSP 100"});
      pPerson->SetHP(100);
      pPerson->SetSP(100);
    }
    m_ActiveRecord.pPersonObj = &m_UnitA;
    m_ActiveRecord.dwPersonKind = 0;
    m_PassiveRecord.pPersonObj = &m_UnitP;
    m_PassiveRecord.dwPersonKind = 1;
    m_Info.pBattleResultMain = &m_Main;
    m_Info.pBattleResultActivePerson = &m_ActiveRecord;
    m_Info.pBattleResultPassivePerson = &m_PassiveRecord;
    srand(7);
  }

  XC_ControlPerson& A() { return *m_UnitA.GetControlPerson(); }
  XC_ControlPerson& P() { return *m_UnitP.GetControlPerson(); }

  // "Set <word>" for each entry; the values hold until the next recompute.
  static void SetStats(XC_ControlPerson& Person, std::initializer_list<const char*> Words) {
    for (const char* szWord : Words) ASSERT_EQ(Person.ExecuteAbility((std::string("Set ") + szWord).c_str()), S_OK);
  }
  // An Attack effect from the words after its keyword ("nAtk(10) Fire").
  static std::unique_ptr<XC_SkillEffect_Attack> Effect(const char* szWords) {
    auto pAttack = std::make_unique<XC_SkillEffect_Attack>();
    CStrtok Strtok;
    EXPECT_EQ(Strtok.SetData(szWords, " "), S_OK);
    EXPECT_EQ(pAttack->Load(&Strtok), S_OK);
    return pAttack;
  }
  HRESULT Strike(const XC_SkillEffect_Attack& Attack) {
    return g_HandleSkillEffect_AttackObj.HandleSkillEffect(&m_Info, &Attack);
  }
  // The previewed HP change.
  int32_t Preview(const XC_SkillEffect_Attack& Attack, int32_t* pnHitRate = nullptr) {
    int32_t nHitRate = -1, nHpChange = 1;
    BOOL bHaveHpChange = 0;
    EXPECT_EQ(
        g_HandleSkillEffect_AttackObj.ComputeHitRateHpChange(&m_Info, &Attack, nHitRate, bHaveHpChange, nHpChange),
        S_OK);
    EXPECT_EQ(bHaveHpChange, 1);
    if (pnHitRate) *pnHitRate = nHitRate;
    return nHpChange;
  }

  XC_GamePerson m_UnitA, m_UnitP;
  XC_DataPerson m_RecordA, m_RecordP;
  XS_BattleResultMain m_Main;
  XS_BattleResultPerson m_ActiveRecord, m_PassiveRecord;
  XS_HandleSkillEffectInfo m_Info;

private:
  void Bind(XC_GamePerson& Unit, XC_DataPerson& Record) {
    Record = m_Person;
    ASSERT_EQ(Unit.GetControlPerson()->Initiate(&Record), S_OK);
  }
};
