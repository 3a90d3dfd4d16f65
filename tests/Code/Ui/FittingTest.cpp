/*
 * Tests the fitting preview panel, which shows how a person's numbers would change under a
 * different armor, weapon, title or emblem. The fixture initiates and shows the panel on the
 * screen's render environment and builds a unit whose title is 3. Each test fits pieces through
 * the unit's control, then reads the panel's value texts or, in title mode, its cost texts, with
 * their colours and places. The tests cover four points: only the latest fit's differences are
 * shown, title mode swaps in the four costs, fits never write to the person, and hiding then
 * showing the panel empties it.
 */
#include "Code/Ui/XC_Fitting.h"

#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "tests/Code/Battle/Menu/PanelFixture.h"

namespace {

using WidgetTest::TextOf;

// Each test starts from a shown panel and a fresh unit wearing title 3, recomputed so its
// statistics already count that title before any fit is compared with them.
class FittingTest : public PanelTest {
protected:
  void SetUp() override {
    PanelTest::SetUp();
    ASSERT_EQ(m_Fitting.Initiate(m_pScreen->GetEnvironmentOfRender()), S_OK);
    m_Fitting.SetShow(TRUE);
    m_pUnit = NewUnit();
    m_pUnit->Person.nTitleNameID = 3;
    m_pUnit->Recompute();
  }
  void TearDown() override {
    // Torn down in the reverse of SetUp's order: the panel first, then the base fixture it was
    // initiated on.
    m_Fitting.Finish();
    PanelTest::TearDown();
  }
  // The texts of every value object in index order; an empty string means that value shows no
  // difference.
  std::vector<std::string> Values() {
    std::vector<std::string> Texts;
    for (int i = 0; i < XC_Fitting::kValueCount; ++i) Texts.push_back(TextOf(m_Fitting.GetValueObj(i)));
    return Texts;
  }
  // The colour of a single render word of a text, so one character's colour can be checked apart
  // from the rest.
  DWORD ColorOf(XC_RenderString* pText, DWORD dwWord) { return pText->GetRenderWord(dwWord)->m_dwColor; }

  XC_Fitting m_Fitting;
  std::unique_ptr<PanelFixture::Unit> m_pUnit;
};

TEST_F(FittingTest, DifferencesShowOnlyWhatChanges) {
  m_Fitting.SetPerson(&m_pUnit->Control, FALSE);
  // With nothing fitted all kValueCount texts are empty; comparing with a vector of ten empty
  // strings also pins that count at ten.
  EXPECT_EQ(Values(), std::vector<std::string>(10));

  // Armor 2 changes only value 9 here, by -1, and that text is placed at its own spot on the
  // panel.
  ASSERT_EQ(m_Fitting.FitArmor(&m_pUnit->Control, 2), S_OK);
  EXPECT_EQ(TextOf(m_Fitting.GetValueObj(9)), "(-1)");
  EXPECT_EQ(ColorOf(m_Fitting.GetValueObj(9), 0), 0xFFFF0000u);
  EXPECT_EQ(m_Fitting.GetValueObj(9)->GetLocalPosition(), D3DXVECTOR3(305.0f, 182.0f, -100.0f));
  EXPECT_EQ(TextOf(m_Fitting.GetValueObj(2)), "");

  // The weapon preview replaces the armor one rather than adding to it: value 2 gets "(+5)" and
  // value 9 goes back to empty, since each fit is measured against the person's unchanged record.
  ASSERT_EQ(m_Fitting.FitWeapon(&m_pUnit->Control, 1), S_OK);
  EXPECT_EQ(TextOf(m_Fitting.GetValueObj(2)), "(+5)");
  EXPECT_EQ(ColorOf(m_Fitting.GetValueObj(2), 0), 0xFF00FF00u);
  EXPECT_EQ(TextOf(m_Fitting.GetValueObj(9)), "");
  // Armor and weapon fits leave title mode off; only FitTitle switches the panel to its cost
  // texts.
  EXPECT_FALSE(m_Fitting.IsTitleMode());
  EXPECT_EQ(ReportCount(), 0) << Log();
}

TEST_F(FittingTest, TitleModeShowsTheFourCostsColouredByWhetherTheyAreCheaper) {
  ASSERT_EQ(m_Fitting.FitTitle(&m_pUnit->Control, 4), S_OK);
  EXPECT_TRUE(m_Fitting.IsTitleMode());
  // Title 4 against 3: move 30 against 60, magic 80 against 40, emblem and item the same.
  const char* const aszTexts[4] = {"移動: 30%", "攻擊: 80%", "刻紋: 50%", "道具: 70%"};
  // The expected colour of each cost's value: one colour for the cheaper move cost, another for
  // the dearer second cost, and the plain label colour for the two that are unchanged.
  const DWORD adwColors[4] = {0xFF00A000, 0xFFFF0000, 0xFF000000, 0xFF000000};
  for (int i = 0; i < XC_Fitting::kCostCount; ++i) {
    XC_RenderString* pText = m_Fitting.GetCostObj(i);
    EXPECT_EQ(TextOf(pText), aszTexts[i]) << i;
    // The label's two characters, colon and blank in black, then the value.
    EXPECT_EQ(ColorOf(pText, 0), 0xFF000000u) << i;
    // The last render word belongs to the value, so its colour is the one that tells cheaper from
    // dearer.
    EXPECT_EQ(ColorOf(pText, pText->GetWordCount() - 1), adwColors[i]) << i;
  }
  EXPECT_EQ(m_Fitting.GetCostObj(1)->GetLocalPosition(), D3DXVECTOR3(-8.0f, -260.0f, -100.0f));
  EXPECT_EQ(ReportCount(), 0) << Log();
}

// Four fits in a row must all leave the record, the statistics and the control's link to its
// person as they were.
TEST_F(FittingTest, NoFitTouchesThePersonsOwnRecordOrStatistics) {
  const int32_t nMove = m_pUnit->Control.GetMove(), nAttack = m_pUnit->Control.GetPhysicalAttack();
  ASSERT_EQ(m_Fitting.FitArmor(&m_pUnit->Control, 2), S_OK);
  ASSERT_EQ(m_Fitting.FitWeapon(&m_pUnit->Control, 1), S_OK);
  ASSERT_EQ(m_Fitting.FitTitle(&m_pUnit->Control, 4), S_OK);
  ASSERT_EQ(m_Fitting.FitEmblemRed(&m_pUnit->Control, 1, 3, 0), S_OK);
  EXPECT_EQ(m_pUnit->Person.nArmor, -1);
  EXPECT_EQ(m_pUnit->Person.nWeapon, -1);
  EXPECT_EQ(m_pUnit->Person.nTitleNameID, 3);
  EXPECT_EQ(m_pUnit->Person.EmblemRed.nID, -1);
  EXPECT_EQ(m_pUnit->Control.GetMove(), nMove);
  EXPECT_EQ(m_pUnit->Control.GetPhysicalAttack(), nAttack);
  // The control still points at the unit's own record after the fits.
  EXPECT_EQ(m_pUnit->Control.GetDataPerson(), &m_pUnit->Person);
}

TEST_F(FittingTest, ShowingEmptiesEveryText) {
  ASSERT_EQ(m_Fitting.FitWeapon(&m_pUnit->Control, 1), S_OK);
  ASSERT_EQ(m_Fitting.FitTitle(&m_pUnit->Control, 4), S_OK);
  EXPECT_EQ(TextOf(m_Fitting.GetValueObj(2)), "(+5)");
  // Hiding reaches the panel's child texts as well.
  m_Fitting.SetShow(FALSE);
  EXPECT_FALSE(m_Fitting.GetValueObj(2)->IsShow());
  m_Fitting.SetShow(TRUE);
  EXPECT_TRUE(m_Fitting.GetValueObj(2)->IsShow());
  // After hiding and showing again, the texts come back empty, so a reopened panel never shows an
  // earlier preview.
  EXPECT_EQ(TextOf(m_Fitting.GetValueObj(2)), "");
  EXPECT_EQ(TextOf(m_Fitting.GetCostObj(0)), "");
}

}  // namespace
