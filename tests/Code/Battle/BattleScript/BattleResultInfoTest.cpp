/*
 * Checks XC_BattleResultInfo on units whose records are initiated on chosen floors. It covers the
 * defaults of a new record and an empty info, the order records are kept in, the acting floor
 * taken from the latest BRP_Active record, what Clear resets and what it keeps, Copy, and a lookup
 * past the end. UnitOn must run on a unit before that unit is recorded, so the info has a floor to
 * read.
 */
#include <gtest/gtest.h>

#include "Code/Battle/BattleScript/XC_BattleResultInfo.h"
#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "tests/Code/ControlData/ControlFixture.h"

namespace {

// Units that stand on a cell of the record's floor; nothing is drawn.
class BattleResultInfoTest : public ControlPersonTest {
protected:
  // Starts from the fixture's m_Person, changes only the floor, and initiates the unit's control
  // person from that record.
  XC_GamePerson* UnitOn(XC_GamePerson& Unit, XC_DataPerson& Record, int32_t nFloorID) {
    Record = m_Person;
    Record.nFloorID = nFloorID;
    EXPECT_EQ(Unit.GetControlPerson()->Initiate(&Record), S_OK);
    return &Unit;
  }
  // nHpChange defaults to 0, so cases that check only floors or counts can leave it out.
  static XS_BattleResultPerson Record(XC_GamePerson* pUnit, DWORD dwKind, int32_t nHpChange = 0) {
    XS_BattleResultPerson Person;
    Person.pPersonObj = pUnit;
    Person.dwPersonKind = dwKind;
    Person.nHpChange = nHpChange;
    return Person;
  }

  XC_GamePerson m_UnitA, m_UnitB;
  XC_DataPerson m_RecordA, m_RecordB;
};

TEST_F(BattleResultInfoTest, ANewRecordIsUnsetAndAFreshInfoEmpty) {
  const XS_BattleResultPerson Person;
  EXPECT_EQ(Person.pPersonObj, nullptr);
  EXPECT_EQ(Person.dwPersonKind, 0xFFFFFFFFu);
  EXPECT_EQ(Person.dwHitType | Person.dwResultType | Person.bCounter | Person.bHaveExpChange, 0u);

  XC_BattleResultInfo Info;
  // The second pass checks that Clear on an info that is already empty returns S_OK and leaves the
  // same zeros.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Info.GetBattleResultPersonCount(), 0u);
    EXPECT_EQ(Info.GetTargetFloorIndex(), 0u);
    EXPECT_EQ(Info.GetActivePersonFloorIndex(), 0u);
    EXPECT_EQ(Info.Clear(), S_OK);
  }
}

TEST_F(BattleResultInfoTest, RecordsAreKeptInOrderAndTheLastActingOneFixesTheFloor) {
  XC_BattleResultInfo Info;
  Info.AddBattleResultPerson(Record(UnitOn(m_UnitA, m_RecordA, 12), BRP_Active, -1));
  Info.AddBattleResultPerson(Record(UnitOn(m_UnitB, m_RecordB, 30), BRP_Passive, -2));
  // Only the acting record on floor 12 has set the floor; the passive one on floor 30 did not move
  // it.
  EXPECT_EQ(Info.GetActivePersonFloorIndex(), 12u);
  // Unit B again, now acting: the floor becomes 30, so the latest acting record wins, and one unit
  // may be recorded twice.
  Info.AddBattleResultPerson(Record(&m_UnitB, BRP_Active, -3));
  EXPECT_EQ(Info.GetActivePersonFloorIndex(), 30u);
  ASSERT_EQ(Info.GetBattleResultPersonCount(), 3u);
  // Records keep insertion order: indexes 0, 1 and 2 hold -1, -2 and -3, that is -i - 1.
  for (DWORD i = 0; i < 3; ++i) EXPECT_EQ(Info.GetBattleResultPerson(i)->nHpChange, -static_cast<int32_t>(i) - 1);

  Info.SetTargetFloorIndex(7);
  Info.GetBattleResultMain()->nMoney = 5;
  // Clear empties the records and the target floor but keeps acting floor 30 and the main record's
  // nMoney of 5.
  Info.Clear();
  EXPECT_EQ(Info.GetBattleResultPersonCount(), 0u);
  EXPECT_EQ(Info.GetTargetFloorIndex(), 0u);
  EXPECT_EQ(Info.GetActivePersonFloorIndex(), 30u);
  EXPECT_EQ(Info.GetBattleResultMain()->nMoney, 5);
}

TEST_F(BattleResultInfoTest, CopyReproducesMessagesScriptRecordsAndTarget) {
  XC_BattleResultInfo Source;
  XS_BattleResultMain Main;
  Main.dwSkillKind = 1;
  Main.nMoney = 42;
  Main.strMessageList = {"\xA8\xFA\xB1\x6F a", "b"};
  Main.stringScriptName = "BattleScript\\1000.txt";
  Source.SetBattleResultMain(Main);
  Source.AddBattleResultPerson(Record(UnitOn(m_UnitB, m_RecordB, 30), BRP_Passive, -9));
  Source.SetTargetFloorIndex(30);

  XC_BattleResultInfo Copy;
  // The copy starts with its own acting record on floor 12, so the test can see what Copy replaces
  // and what it keeps.
  Copy.AddBattleResultPerson(Record(UnitOn(m_UnitA, m_RecordA, 12), BRP_Active));
  ASSERT_EQ(Copy.Copy(Source), S_OK);
  EXPECT_EQ(Copy.GetBattleResultMain()->strMessageList, Main.strMessageList);
  EXPECT_EQ(Copy.GetBattleResultMain()->stringScriptName, "BattleScript\\1000.txt");
  EXPECT_EQ(Copy.GetBattleResultMain()->nMoney, 42);
  ASSERT_EQ(Copy.GetBattleResultPersonCount(), 1u);
  EXPECT_EQ(Copy.GetBattleResultPerson(0)->nHpChange, -9);
  // The copied record is a separate object, not the source's pointer.
  EXPECT_NE(Copy.GetBattleResultPerson(0), Source.GetBattleResultPerson(0));
  EXPECT_EQ(Copy.GetTargetFloorIndex(), 30u);
  // No acting record in the source: the acting floor stays as it was.
  EXPECT_EQ(Copy.GetActivePersonFloorIndex(), 12u);
}

TEST_F(BattleResultInfoTest, ABadIndexIsReportedAndGivesNull) {
  XC_BattleResultInfo Info;
  Info.AddBattleResultPerson(Record(UnitOn(m_UnitA, m_RecordA, 3), BRP_Passive));
  // With one record, index 1 is out of range: the lookup gives null and logs the failed bound
  // check.
  EXPECT_EQ(Info.GetBattleResultPerson(1), nullptr);
  EXPECT_TRUE(Logged("( dwBattleResultPersoIndex < m_PAL_BattleResultPerson.Count() ) failed")) << Log();
}

}  // namespace
