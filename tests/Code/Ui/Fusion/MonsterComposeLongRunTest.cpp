// The fusion screen over a long session: thousands of frames cycling both sides through the pool
// with their shows and previews, then fifty fusions in a row, each with a new monster joining.
// Team numbers stay unique, no crystal or emblem is lost or made, and the loaded animations do not
// grow past what the cycling loaded.
#include <gtest/gtest.h>

#include <set>

#include "Code/Data/XC_DataWarehouseManager.h"
#include "GameProgram/Resource/XC_AnimationManager.h"
#include "tests/Code/Ui/Fusion/FusionFixture.h"

using namespace FusionTest;

namespace {

class MonsterComposeLongRunTest : public FusionScreenTest {
protected:
  // A monster carrying red crystal 1 on its weapon and red emblem 1.
  static void AddFittedMonster(int32_t nStaticID) {
    XC_DataPerson* pMonster = AddMonster(nStaticID);
    ASSERT_NE(pMonster, nullptr);
    pMonster->nWeapon_Red = 1;
    pMonster->EmblemRed = {1, 1, 0};
  }
  // Crystals 1 and red emblems 1 in the warehouses and on the party.
  static int32_t Total() {
    int32_t nTotal = g_pDataWarehouseManager->GetCrystalRedWarehouse()->GetThingCount(1);
    XC_DataWarehouseEmblem* pEmblems = g_pDataWarehouseManager->GetEmblemRedWarehouse();
    for (int32_t i = 0; i < pEmblems->GetDataCount(); ++i) nTotal += pEmblems->GetContainerEmblem(i)->nID == 1;
    for (int32_t i = 0; i < Party()->GetPersonCount(); ++i) {
      const XC_DataPerson* pPerson = Party()->GetPerson(i);
      nTotal += (pPerson->nWeapon_Red == 1) + (pPerson->nWeapon_Blue == 1) + (pPerson->nArmor_Red == 1) +
                (pPerson->nArmor_Blue == 1) + (pPerson->EmblemRed.nID == 1);
    }
    return nTotal;
  }
  static bool NumbersUnique() {
    std::set<int32_t> Numbers;
    for (int32_t i = 0; i < Party()->GetPersonCount(); ++i) Numbers.insert(Party()->GetPerson(i)->nTeamNumber);
    return static_cast<int32_t>(Numbers.size()) == Party()->GetPersonCount();
  }
  void RunShows() {
    for (int i = 0; i < 200 && m_pCompose->GetScriptSet()->GetWorkCount() > 0; ++i) StackFrame(0.05f, false);
  }
};

TEST_F(MonsterComposeLongRunTest, CyclingThenFiftyFusionsKeepsThePartyAndWarehousesWhole) {
  for (int32_t nStaticID : {40, 41, 44, 40}) AddFittedMonster(nStaticID);
  const int32_t nTotal = Total();
  OpenCompose();
  ASSERT_EQ(m_pCompose->GetState(), 3u) << m_Log.Text();

  int nFrames = 0;
  for (int nChange = 0; nChange < 200; ++nChange) {
    ASSERT_EQ(m_pCompose->ChangeMonster(nChange % 3 == 0, nChange % 2 == 0), S_OK) << m_Log.Text();
    for (int i = 0; i < 15; ++i, ++nFrames) StackFrame(0.02f, false);
    RunShows();
    EXPECT_EQ(m_pCompose->BeforehandResult(), S_OK);
    ASSERT_NE(Side(0), Side(1));
    ASSERT_EQ(m_pCompose->GetCandidates().size(), 2u);
  }
  EXPECT_GE(nFrames, 3000);
  const DWORD dwAnimations = g_pAnimationManager->GetResourceCount();

  for (int nFusion = 0; nFusion < 50; ++nFusion) {
    m_Modules.MsgProc(m_hWnd, XM_MONSTERCOMPOSE_FUSE, 1, 0);
    Settle();
    ASSERT_EQ(m_pCompose->GetState(), 7u) << nFusion << m_Log.Text();
    ClickButton(m_pCompose->GetTextButton(XC_MonsterCompose::TB_Leave));
    AddFittedMonster(41);
    Settle();
    ASSERT_EQ(m_pCompose->GetState(), 3u) << nFusion;
    ASSERT_TRUE(NumbersUnique()) << nFusion;
  }
  // Each fusion turned two monsters into one and one joined.
  EXPECT_EQ(MonsterCount(), 4);
  // Fifty monsters joined with a crystal and an emblem each; the fused ones came without.
  EXPECT_EQ(Total(), nTotal + 50 * 2);
  EXPECT_LE(g_pAnimationManager->GetResourceCount(), dwAnimations);
  EXPECT_EQ(m_pCompose->GetScriptSet()->GetWorkCount(), 0u);
}

}  // namespace
