/*
 * Drives XC_ControlPerson through the upkeep it does on each event, using the person of the
 * ControlPersonTest fixture. The events cover timed states counting down, a round regenerating or
 * killing, a summon expiring, a body lingering and a wait turning the gauge into HP. Each test
 * sets fields on m_Person, then calls Bind() or Initiate(&m_Person) before sending events.
 * Outcomes are read from the XS_PersonEvent each event fills and from the unit's getters. The
 * tables of cases reset the fields they rely on before each case, because m_Person carries over
 * between iterations.
 */
#include <gtest/gtest.h>

#include <string>

#include "Code/ControlData/XC_ControlPerson.h"
#include "Code/ControlData/XS_PersonEvent.h"
#include "tests/Code/ControlData/ControlFixture.h"

namespace {

using UpkeepTest = ControlPersonTest;

// The four events by name, for tables of cases.
HRESULT Send(XC_ControlPerson& Unit, char chEvent, XS_PersonEvent& Event) {
  // Maps 'R' to a round, 'A' to an attack and 'D' to a defense; any other character, such as 'W',
  // sends a wait.
  switch (chEvent) {
    case 'R': return Unit.Event_Rount(Event);
    case 'A': return Unit.Event_Attack(Event);
    case 'D': return Unit.Event_Defense(Event);
    default: return Unit.Event_Wait(Event);
  }
}

TEST_F(UpkeepTest, StatesEndWhenTheirOwnCounterReachesZero) {
  // Each counter given to AttachState counts down only on its own event, and the state ends on the
  // event that brings a counter to exactly zero. A counter that starts at or below zero never
  // reaches zero that way. In "AARA" with round 3 and attack 3, the attacks take the attack
  // counter to 2, 1 and then 0 while the round takes the round counter only to 2, so the state
  // ends at index 3.
  const struct {
    int32_t nRound, nAttack, nDefense, nWait;
    const char* szEvents;  // events sent in order
    int nEndsAt;           // index of the event that ends the state; -1: never
  } kCases[] = {
      {2, -1, -1, -1, "AADDWWRR", 7},
      {-1, 0, -1, -1, "AAAAAAAA", -1},  // 0 goes on to -1, -2 ...
      {-1, 1, -1, -1, "RA", 1},
      {-1, -1, 2, -1, "RADD", 3},
      {-1, -1, -1, 1, "W", 0},
      {3, 3, -1, -1, "AARA", 3},
  };
  for (const auto& c : kCases) {
    // Both fields are reset because m_Person still holds the previous case's state list, and
    // nRestoreHP is zeroed so the rounds in the strings restore nothing.
    m_Person.m_BattleStateList.clear();
    m_Person.nRestoreHP = 0;
    Bind();
    m_Unit.AttachState(3, c.nRound, c.nAttack, c.nDefense, c.nWait);
    // With state 3 attached, physical attack reads 35. Once the state ends it must read 15, so the
    // ending event recomputes the value without the state.
    ASSERT_EQ(m_Unit.GetPhysicalAttack(), 35);
    ASSERT_TRUE(m_Unit.HasAnyState(State_PowerUp));
    const std::string strEvents = c.szEvents;
    for (int i = 0; i < static_cast<int>(strEvents.size()); ++i) {
      XS_PersonEvent Event;
      EXPECT_EQ(Send(m_Unit, strEvents[i], Event), S_OK);
      // bStateChanged is set only on the one event that ends the state, never on later events sent
      // to the emptied list.
      EXPECT_EQ(Event.bStateChanged, i == c.nEndsAt) << strEvents << " " << i;
      EXPECT_EQ(m_Person.m_BattleStateList.empty(), c.nEndsAt >= 0 && i >= c.nEndsAt) << strEvents << " " << i;
    }
    // The recompute follows the end of a state.
    EXPECT_EQ(m_Unit.GetPhysicalAttack(), c.nEndsAt >= 0 ? 15 : 35) << strEvents;
  }
}

TEST_F(UpkeepTest, AttachAndRemoveStatesByTypeKeepInnateStates) {
  // State 1 is innate: it stays in nInnateStateList and never enters m_BattleStateList, which
  // holds only the four attached entries.
  m_Person.nInnateStateList = {1};
  Bind();
  m_Unit.AttachState(7, 5, -1, -1, -1);
  // Attaching the same ID again adds a second entry rather than refreshing the first, as the count
  // of four shows.
  m_Unit.AttachState(7, 5, -1, -1, -1);  // the same state stands twice
  m_Unit.AttachState(6, 5, -1, -1, -1);
  m_Unit.AttachState(8, 5, -1, -1, -1);
  EXPECT_EQ(m_Person.m_BattleStateList.size(), 4u);
  EXPECT_TRUE(m_Unit.HasAnyState(State_Stone | State_Silent));
  EXPECT_TRUE(m_Unit.HasAllStates(State_Stone | State_Fear));
  EXPECT_FALSE(m_Unit.HasAllStates(State_Stone | State_Poison));  // the poisons took the innate group

  m_Unit.RemoveState(State_Poison);  // not in the mask: nothing happens
  EXPECT_EQ(m_Person.m_BattleStateList.size(), 4u);
  // Removal by the Stone|Poison mask leaves only state 8, so 6 and both entries of 7 matched that
  // mask, while the innate list keeps its 1.
  m_Unit.RemoveState(State_Stone | State_Poison);
  ASSERT_EQ(m_Person.m_BattleStateList.size(), 1u);
  EXPECT_EQ(m_Person.m_BattleStateList[0].m_nStateID, 8);
  EXPECT_EQ(m_Unit.GetPhysicalDefense(), -5);  // the innate poison again
  EXPECT_EQ(m_Person.nInnateStateList, XC_LongList{1});
  EXPECT_EQ(ReportCount(), 0) << Log();
}

// GetStateAntibody maps a state ID to its type and returns nAntibody at that type's index: state 6
// reads index 1, state 1 reads index 7 and state 8 reads index 9.
TEST_F(UpkeepTest, StateAntibodyFollowsTheStateType) {
  m_Person.nAntibody[1] = 40;   // stone
  m_Person.nAntibody[7] = 25;   // poison
  m_Person.nAntibody[9] = 15;   // fear
  Bind();
  EXPECT_EQ(m_Unit.GetStateAntibody(6), 40);
  EXPECT_EQ(m_Unit.GetStateAntibody(1), 25);
  EXPECT_EQ(m_Unit.GetStateAntibody(8), 15);
  EXPECT_EQ(m_Unit.GetStateAntibody(3), 0);  // a helpful state has no antibody
  EXPECT_EQ(ReportCount(), 0) << Log();
}

TEST_F(UpkeepTest, RoundRegeneratesAndKills) {
  // The HP change reported in nHP stays within 0 and fMaxHP. At rate 0.05 the unit has 5 HP, so a
  // restore of -10 removes only 5 and it dies. At 0.95 it has 95, so +10 adds only 5. A unit
  // holding 0.4 HP dies on the round even with no restore. Morale is not held at 100: +20 gives
  // 120.
  const struct {
    double fHPRate;
    int32_t nRestoreHP, nRestoreSP, nRestoreMOR;
    int32_t nHP, nSP, bDied, nMorale;
  } kCases[] = {
      // fMaxHP 100: no vitality or level here.
      {0.05, -10, 0, 0, -5, 0, 1, 100},
      {0.004, 0, 0, 0, 0, 0, 1, 100},
      {0.5, 10, 0, 0, 10, 0, 0, 100},
      {0.95, 10, 0, 0, 5, 0, 0, 100},
      {0.5, 0, 0, 20, 0, 0, 0, 120},
      {0.5, 0, 0, -30, 0, 0, 0, 70},
  };
  for (const auto& c : kCases) {
    m_Person.nVitality = 0;
    m_Person.nLevel = 0;
    m_Person.fMaxHP = 100.0;
    m_Person.fHPRate = c.fHPRate;
    m_Person.nLifeState = DF_LifeState_Live;
    m_Person.nMorale = 100;
    m_Person.nRestoreHP = c.nRestoreHP;
    m_Person.nRestoreSP = c.nRestoreSP;
    m_Person.nRestoreMOR = c.nRestoreMOR;
    // Each case initiates the unit again after setting nLifeState back to Live, since an earlier
    // case may have left it dead.
    ASSERT_EQ(m_Unit.Initiate(&m_Person), S_OK);
    XS_PersonEvent Event;
    ASSERT_EQ(m_Unit.Event_Rount(Event), S_OK);
    EXPECT_EQ(Event.nHP, c.nHP) << c.fHPRate;
    // bHPRestored follows whether any restore is set, so a negative restore also sets it.
    EXPECT_EQ(Event.bHPRestored, c.nRestoreHP != 0) << c.fHPRate;
    EXPECT_EQ(Event.bDied, c.bDied) << c.fHPRate;
    EXPECT_EQ(m_Unit.GetLifeState(), c.bDied ? DF_LifeState_Die : DF_LifeState_Live);
    EXPECT_EQ(m_Unit.GetMorale(), c.nMorale);
  }
}

// A summon whose nSummonTime runs out on this round is gone at once. It dies with a die time of 0,
// its states are cleared, and neither an HP restore nor a state change is reported.
TEST_F(UpkeepTest, SummonedUnitExpiresAndBodiesGo) {
  m_Person.bSummonRole = 1;
  m_Person.nSummonTime = 1;
  m_Person.bLegacyBody = 1;
  m_Person.nRestoreHP = 10;
  m_Person.fHPRate = 0.5;
  m_Person.m_BattleStateList = {BattleStateInfo("3R1")};
  Bind();
  XS_PersonEvent Event;
  ASSERT_EQ(m_Unit.Event_Rount(Event), S_OK);
  EXPECT_EQ(Event.bGone, 1);
  EXPECT_EQ(Event.bHPRestored, 0);
  EXPECT_EQ(Event.bStateChanged, 0);
  EXPECT_EQ(m_Unit.GetLifeState(), DF_LifeState_Die);
  EXPECT_EQ(m_Unit.GetDieTime(), 0);
  EXPECT_TRUE(m_Person.m_BattleStateList.empty());

  // A body that stays lies three rounds, then reports gone every round.
  m_Person.bSummonRole = 0;
  m_Person.nLifeState = DF_LifeState_Live;
  // With bSummonRole cleared and life state Live, SetLifeState(Die) then gives the body a die time
  // of 3 and a gauge rate of 0.
  ASSERT_EQ(m_Unit.Update(), S_OK);
  m_Unit.SetLifeState(DF_LifeState_Die);
  EXPECT_EQ(m_Unit.GetDieTime(), 3);
  EXPECT_EQ(m_Unit.GetReaction(), 0);
  for (int nRound = 1; nRound <= 5; ++nRound) {
    ASSERT_EQ(m_Unit.Event_Rount(Event), S_OK);
    // With a die time of 3, rounds 1 and 2 report nothing and rounds 3 to 5 each report gone; a
    // dead body restores no HP.
    EXPECT_EQ(Event.bGone, nRound >= 3) << nRound;
    EXPECT_EQ(Event.bHPRestored, 0);
  }
  // Revival recomputes the gauge rate.
  m_Unit.SetLifeState(DF_LifeState_Live);
  EXPECT_EQ(m_Unit.GetReaction(), 108);
}

// fMaxHP 200 at rate 0.5 gives 100 HP. The wait adds 10, which is 0.05 of fMaxHP, and cuts nRAP
// from 50000 to a tenth, 5000. With fMaxSP 0, no SP is restored.
TEST_F(UpkeepTest, WaitTurnsTheGaugeIntoHPAndKeepsATenth) {
  m_Person.nVitality = 0;
  m_Person.nLevel = 0;
  m_Person.fMaxHP = 200.0;
  m_Person.fHPRate = 0.5;
  m_Person.nSpirit = 0;
  m_Person.fMaxSP = 0.0;
  m_Person.nRAP = 50000;
  Bind();
  XS_PersonEvent Event;
  ASSERT_EQ(m_Unit.Event_Wait(Event), S_OK);
  EXPECT_EQ(Event.nHP, 10);
  EXPECT_EQ(Event.bHPRestored, 1);
  EXPECT_EQ(Event.nSP, 0);
  EXPECT_EQ(Event.bSPRestored, 0);
  EXPECT_EQ(m_Unit.GetRAP(), 5000);
  // The gain is computed with the float 0.05f. The expected HP therefore adds 200 × (0.05f − 0.05)
  // to 110 so that it matches the double result exactly.
  EXPECT_DOUBLE_EQ(m_Unit.GetHPFloat(), 110.0 + 200.0 * (0.05f - 0.05));
}

}  // namespace
