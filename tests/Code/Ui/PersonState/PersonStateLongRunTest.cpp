// Thousands of frames of the party status screen: members, pages and item kinds switched by
// pointer with the explanation line rewritten every frame, and a monster fitted out of the
// warehouses, released, and another added a hundred times.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "Code/ControlData/XC_ControlPerson.h"
#include "Code/Data/XC_DataContainerEmblem.h"
#include "Code/Data/XC_DataContainerThing.h"
#include "Code/Data/XC_DataWarehouseManager.h"
#include "Code/Data/XC_DataWarehouseThing.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Painter/XC_Painter.h"
#include "tests/Code/Ui/PersonState/PersonStateFixture.h"

using namespace WidgetTest;

namespace {

// Adds to the party fixture a count of each warehouse's contents and a fox fitted only from those
// warehouses, so that the long run can check that a release gives back exactly what was fitted.
class PersonStateLongRunTest : public PersonStateTest {
protected:
  // Every container of a kind: the things' counts, or one for each emblem.
  static int32_t Total(int32_t nKind) {
    XC_DataWarehouseBase* pWarehouse = g_pDataWarehouseManager->GetWarehouse(nKind);
    int32_t nTotal = 0;
    for (int32_t i = 0; i < pWarehouse->GetContainerCount(); ++i) {
      const XC_DataContainerBase* pContainer = pWarehouse->GetContainer(i);
      // A container whose ID is -1 holds nothing and counts for nothing.
      if (pContainer->nID == -1) continue;
      // Kinds from TK_EmblemRed to TK_EmblemBlue count one for each filled container, even where
      // two hold the same emblem; any other kind adds the container's count, so crystal containers
      // holding 3 and 2 give 5.
      nTotal += nKind >= TK_EmblemRed && nKind <= TK_EmblemBlue
                    ? 1
                    : static_cast<const XC_DataContainerThing*>(pContainer)->nCount;
    }
    return nTotal;
  }
  // The first thing of a kind in the party's warehouse, or null.
  static const XC_DataContainerBase* FirstOf(int32_t nKind) {
    XC_DataWarehouseBase* pWarehouse = g_pDataWarehouseManager->GetWarehouse(nKind);
    for (int32_t i = 0; i < pWarehouse->GetContainerCount(); ++i) {
      // Warehouse order decides which thing is first; empty places with ID -1 are skipped.
      if (pWarehouse->GetContainer(i)->nID != -1) return pWarehouse->GetContainer(i);
    }
    return nullptr;
  }
  // A new fox, its sockets and emblems fitted out of the party's warehouses.
  void AddFittedMonster() {
    XC_DataPerson* pFox = AddMonster(kMonsters[1]);
    // The copy of member 1 arrives with member 1's crystals and emblems; emptying the sockets
    // first means everything on the fox comes out of a warehouse, so the totals after its release
    // can equal the totals before.
    pFox->nWeapon_Red = pFox->nWeapon_Blue = pFox->nArmor_Red = pFox->nArmor_Blue = -1;
    pFox->EmblemRed = pFox->EmblemGreen = pFox->EmblemBlue = {-1, 0, 0};
    XC_ControlPerson Fox;
    ASSERT_EQ(Fox.Initiate(pFox), S_OK);
    // A kind with nothing in the warehouse leaves its socket at -1.
    if (const XC_DataContainerBase* pRed = FirstOf(TK_CrystalRed)) Fox.ChangeCrystalWR(pRed->nID, FALSE, TRUE);
    if (const XC_DataContainerBase* pBlue = FirstOf(TK_CrystalBlue)) Fox.ChangeCrystalAB(pBlue->nID, FALSE, TRUE);
    using EmblemChange = HRESULT (XC_ControlPerson::*)(int32_t, int32_t, int32_t, BOOL, BOOL);
    const std::pair<int32_t, EmblemChange> kEmblems[] = {{TK_EmblemRed, &XC_ControlPerson::ChangeEmblemR},
                                                         {TK_EmblemGreen, &XC_ControlPerson::ChangeEmblemG},
                                                         {TK_EmblemBlue, &XC_ControlPerson::ChangeEmblemB}};
    for (const auto& [nKind, pfnChange] : kEmblems) {
      const auto* pEmblem = static_cast<const XC_DataContainerEmblem*>(FirstOf(nKind));
      // The emblem goes on with its own level and experience, so the one that comes back on
      // release matches what was taken.
      if (pEmblem) (Fox.*pfnChange)(pEmblem->nID, pEmblem->nLv, pEmblem->nExp, FALSE, TRUE);
    }
  }
};

TEST_F(PersonStateLongRunTest, SwitchingAndReleasingLeaveNothingBehindAndEveryThingCounted) {
  // The kinds whose totals must be unchanged after a hundred cycles of fitting and releasing.
  const int32_t kKinds[] = {TK_CrystalRed, TK_CrystalBlue, TK_EmblemRed, TK_EmblemGreen, TK_EmblemBlue};
  int32_t anBefore[std::size(kKinds)];
  for (size_t k = 0; k < std::size(kKinds); ++k) anBefore[k] = Total(kKinds[k]);

  Open(1, PSM_Town);
  XC_RenderString* pExplain = m_pScreen->GetExplainObj();
  int nObjectsEarly = -1;
  DWORD dwWordsEarly = 0;
  int nReleases = 0;
  // Sixty frames to a cycle, so the loop runs 6000 frames.
  constexpr int kCycle = 60;
  for (int nFrame = 0; nFrame < 100 * kCycle; ++nFrame) {
    const int nPhase = nFrame % kCycle;
    const int nCycle = nFrame / kCycle;
    // At the start of each cycle the screen leaves the stack, a fitted fox is added, and the
    // screen opens again on member 1000; a no or a right click posts wParam 0, so wParam 1 here
    // asks for the release itself.
    if (nPhase == 0) {
      m_pScreen->PopModule();
      AddFittedMonster();
      ASSERT_EQ(m_pScreen->Enable(Team_Player, 1000, PSM_Town), S_OK);
      m_Modules.MsgProc(m_hWnd, XD_MsgReleasePerson, 1, 0);
      // A cycle counts only if no member numbered 1000 is left after the message.
      nReleases += Person(1000) == nullptr;
    }
    // The item tab, a kind, the next member, the attribute tab, each clicked.
    XC_Button* const apTargets[] = {m_pScreen->GetTabControl()->GetTab(2),
                                    m_pScreen->GetPageItem()->GetSelItemKind()->GetButton(nCycle % 8),
                                    m_pScreen->GetPersonOutline()->GetArrowRight(), m_pScreen->GetTabControl()->GetTab(0)};
    // Each quarter of a cycle aims at one target: frames 3, 4 and 5 of the quarter glide, press
    // and release, so the press and the release fall in separate frames; phase 33 is target 1 of 4
    // at step 3, a glide onto the right arrow.
    const int nStep = nPhase % 15;
    if (nStep == 3) Glide(CentreOf(apTargets[nPhase / 15]));
    if (nStep == 4) LeftButton(true);
    if (nStep == 5) LeftButton(false);
    // A new string each frame, with a colour tag, makes the explanation rebuild its words every
    // frame.
    ASSERT_EQ(m_pScreen->SetExplainText(Com_FormatString("Frame %05d #Color 0xFF707070#grey", nFrame)), S_OK);
    // Frames 602 and 5942 both stand at phase 2 of a cycle, before any glide, so the screen shows
    // the same thing at each; equal counts there mean nothing piled up over the 89 cycles between.
    const bool bReadBack = nFrame == 10 * kCycle + 2 || nFrame == 99 * kCycle + 2;
    StackFrame(0.02f, bReadBack);
    if (nFrame == 10 * kCycle + 2) {
      nObjectsEarly = XC_Painter::GetFrameRenderObjCount_Total();
      dwWordsEarly = pExplain->GetWordCount();
    }
  }
  EXPECT_EQ(nReleases, 100);
  EXPECT_EQ(XC_Painter::GetFrameRenderObjCount_Total(), nObjectsEarly);
  EXPECT_EQ(pExplain->GetWordCount(), dwWordsEarly);
  // Each kind's total is back where it began.
  for (size_t k = 0; k < std::size(kKinds); ++k) EXPECT_EQ(Total(kKinds[k]), anBefore[k]) << "kind " << kKinds[k];
}

}  // namespace
