// Every damaging sample skill the player can aim, used on an enemy in range in the real game: the
// enemy flinches in the show and loses exactly the HP that the hit preview showed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/Code/Battle/BattleController/AimingFixture.h"

namespace {

struct XS_SkillUse {
  const char* szSkill;
  int32_t nSkillID;
  LONG lEnemyFloor;
  LONG lAimFloor;
};

// The user stands on column 3 of row 5.
constexpr LONG kEast = AimingGameTest::Index(4, 5), kEast2 = AimingGameTest::Index(5, 5);
constexpr XS_SkillUse kUses[] = {
    {"slash", 1, kEast, kEast},
    {"thrust", 2, kEast, kEast2},
    {"fireball on the enemy", 3, kEast, kEast},
    {"fireball beside the enemy", 3, kEast2, kEast},
    {"fireball at range", 3, AimingGameTest::Index(6, 4), AimingGameTest::Index(6, 5)},
    {"sweep", 15, kEast, kEast},
    {"charge", 16, kEast2, kEast},
    {"javelin", 17, kEast2, kEast2},
    {"whirlwind", 19, kEast, kEast},
    {"bell strike", 20, kEast, kEast},
};

// The pose of a unit that takes a blow.
constexpr DWORD kHurtPose = 4;

using PlayerSkillDamageGameTest = AimingGameTest;

TEST_F(PlayerSkillDamageGameTest, EachDamagingSkillTakesTheShownHPFromTheEnemy) {
  // The uses take some 1100 frames: a use that goes wrong fails the test soon.
  m_Game.nMaxFrames = 4000;
  Start({{kUser, kUserFloor}, {kAlly, Index(0, 7)}, {kEnemyA, kEast}, {kEnemyB, Index(7, 0)}});
  auto pShown = std::make_shared<std::string>();
  auto pHP = std::make_shared<int32_t>(0);
  auto pFlinched = std::make_shared<bool>(false);
  for (const XS_SkillUse& Use : kUses) {
    Then(Use.szSkill, [this, Use, pHP, pFlinched] {
      ASSERT_EQ(Unit(kEnemyA)->SetFloorIndex(static_cast<DWORD>(Use.lEnemyFloor), 1), S_OK);
      // A sure strike, never deadly, at the morale the preview assumes; the enemy neither dodges
      // nor answers, and stands full.
      for (const char* szWord : {"Set nHitRate 200", "Set nDeadlyStrikeRate 0", "Set nDexterity 0", "Set nLuck 0"}) {
        ASSERT_EQ(Control(kUser)->ExecuteAbility(szWord), S_OK);
      }
      for (const char* szWord : {"Set nDodgeRate 0", "Set nDodgeCounterRate 0", "Set nCounterRate 0",
                                 "Set nBackPhysical 0", "Set nBackMagic 0"}) {
        ASSERT_EQ(Control(kEnemyA)->ExecuteAbility(szWord), S_OK);
      }
      Control(kUser)->SetMorale(100);
      Control(kUser)->SetSP(Control(kUser)->GetMaxSP());
      Control(kEnemyA)->SetHP(Control(kEnemyA)->GetMaxHPFloat());
      *pHP = Control(kEnemyA)->GetHP();
      *pFlinched = false;
      m_Game.OnFrame = [this, pFlinched] { *pFlinched = *pFlinched || Unit(kEnemyA)->GetPose() == kHurtPose; };
      m_pController->Aim(Use.nSkillID);
      // Off the range first: the aim follows the mouse only when it moves.
      PointAtFloor(kUserFloor);
    });
    After(2, "pointed", [this, Use] { PointAtFloor(Use.lAimFloor); });
    After(2, "aimed", [this, Use, pShown] {
      ASSERT_EQ(m_pController->GetTargetFloorIndex(), Use.lAimFloor) << Use.szSkill;
      EXPECT_EQ(PassivePanelPerson(), Control(kEnemyA)) << Use.szSkill;
      EXPECT_EQ(PreviewRate(), "100%") << Use.szSkill;
      *pShown = WidgetTest::TextOf(Menus()->m_pDisplayHitDmg->GetDmgValueObj());
    });
    ClickUntil("confirmed", [this, Use] { PointAtFloor(Use.lAimFloor); },
               [this] { return m_pController->GetState() == PCS_Command; });
    WhenPlayed("played", [this, Use, pShown, pHP, pFlinched] {
      EXPECT_TRUE(*pFlinched) << Use.szSkill << ": the blow reached the enemy's show";
      EXPECT_EQ(" " + std::to_string(*pHP - Control(kEnemyA)->GetHP()), *pShown) << Use.szSkill;
    });
  }
  Then("done", [&] {
    m_Game.OnFrame = nullptr;
    m_Game.Close();
  });
  Run({"LinePoint"});
}

}  // namespace
