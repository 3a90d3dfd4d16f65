// The warehouse list view on the sample's things, writing into the explanation line of a frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Code/Data/XC_DataContainerBase.h"
#include "Code/Data/XC_DataContainerThing.h"
#include "Code/Data/XC_DataWarehouseThing.h"
#include "Code/Ui/XC_UIFrame.h"
#include "Code/Ui/XC_ViewWarehouse.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "tests/Code/Ui/PointerFixture.h"

using namespace WidgetTest;

namespace {

// Seven rows a page: eight containers fill page 0 and put one on page 1, so the last page is 1.
constexpr UINT kViewRows = 7;

// The flags a derived list sets in its constructor.
class TestView : public XC_ViewWarehouse {
public:
  // These protected flags are set directly, as a derived list's constructor would set them, before
  // Fill and Visible read them.
  void Configure(BOOL bClickable, BOOL bUnequip) {
    m_bRowClickable = bClickable;
    m_bShowUnequipRow = bUnequip;
  }
};

// The frame is initiated and pushed so that g_pUIFrame exists and the view has an explanation line
// to write into.
class ViewWarehouseTest : public DataScreenTest {
protected:
  void SetUp() override {
    DataScreenTest::SetUp();
    m_pFrame = std::make_unique<XC_UIFrame>();
    ASSERT_EQ(m_pFrame->Initiate(&m_Modules, "ui\\statebg.ant"), S_OK);
    ASSERT_EQ(m_pView->Initiate(m_pFrame->GetEnvironmentOfRender(), "none.ant", kViewRows), S_OK);
    m_pView->SetDefaultExplain("Pick one");
    ASSERT_EQ(m_pFrame->PushModule(), S_OK);
  }
  void TearDown() override {
    m_Modules.RemoveAllModules();
    // The view is finished and destroyed before the frame.
    m_pView->Finish();
    m_pView.reset();
    m_pFrame.reset();
    DataScreenTest::TearDown();
  }
  // Items of the sample's item table, one container each.
  void Fill(std::initializer_list<int32_t> IDs) {
    // Each ID becomes one container of count 2. SetWarehouse is called again after adding, so the
    // view takes up the new contents.
    for (int32_t nID : IDs) m_Stock.AddThing(nID, 2);
    m_pView->SetWarehouse(&m_Stock);
  }
  std::string Explain() { return TextOf(m_pFrame->GetExplainObj()); }
  XC_ListControl* List() { return m_pView->GetListControl(); }

  std::unique_ptr<XC_UIFrame> m_pFrame;
  // Made with the fixture, so SetUp can initiate it straight away.
  std::unique_ptr<TestView> m_pView = std::make_unique<TestView>();
  XC_DataWarehouseThing m_Stock{TK_Item};
};

TEST_F(ViewWarehouseTest, AnEmptyWarehouseShowsTheDefaultExplanation) {
  m_pView->SetWarehouse(&m_Stock);
  ASSERT_EQ(m_pView->Visible(), S_OK);
  EXPECT_EQ(List()->GetItemCount(), 0);
  EXPECT_EQ(List()->GetLastPage(), 0);
  // With nothing listed, the first row button is disabled, so it cannot be pointed or clicked.
  EXPECT_FALSE(List()->GetRowButton(0)->IsEnable());
  EXPECT_EQ(Explain(), "Pick one");
}

TEST_F(ViewWarehouseTest, EightContainersAtSevenRowsMakeTwoPagesInTheWarehousesOrder) {
  Fill({1005, 1, 2, 3, 4, 42, 1001, 1002});
  m_pView->Visible();
  EXPECT_EQ(List()->GetItemCount(), 8);
  EXPECT_EQ(List()->GetLastPage(), 1);
  // Row 0 holds ID 1, not 1005, which was added first, so the list follows the warehouse's order
  // rather than the order of AddThing calls.
  Glide(RowOf(List(), 0));
  // Pointing at a row gives XD_ListRowPointed from Update and moves the focus data to that row's
  // container.
  Frame([&] { EXPECT_EQ(m_pView->Update(0.02f), XD_ListRowPointed); });
  const XC_DataContainerBase* pFocus = static_cast<const XC_DataContainerBase*>(List()->GetFocusData());
  ASSERT_NE(pFocus, nullptr);
  EXPECT_EQ(pFocus->nID, 1);
}

TEST_F(ViewWarehouseTest, AContainerOfNothingIsTheUnequipRowOnlyWhenAsked) {
  // The stock lists of the shops hold a container of nothing; AddThing refuses one.
  auto* pNothing = new XC_DataContainerThing(TK_Item);
  pNothing->nCount = 1;
  ASSERT_EQ(m_Stock.AddData(pNothing), S_OK);
  for (const BOOL bUnequip : {FALSE, TRUE}) {
    m_pView->Configure(TRUE, bUnequip);
    // Fill with no IDs only hands the warehouse over again, so the list is rebuilt under the new
    // flag.
    Fill({});
    m_pView->Visible();
    ASSERT_EQ(List()->GetItemCount(), bUnequip ? 1 : 0) << bUnequip;
  }
  EXPECT_EQ(TextOf(List()->GetRowButton(0)->GetTextObj()), "卸下裝備");
  Glide(RowOf(List(), 0));
  Frame([&] { m_pView->Update(0.02f); });
  // Pointing at the unequip row writes its own label into the explanation line.
  EXPECT_EQ(Explain(), "卸下裝備");
}

// With rows unclickable, Update returns 3 in the hover, press and release frames alike. The
// pointed row still takes the focus and replaces the default explanation.
TEST_F(ViewWarehouseTest, UnclickableRowsStillExplainThemselvesButNeverAnswerAClick) {
  m_pView->Configure(FALSE, FALSE);
  Fill({1, 2});
  m_pView->Visible();
  std::vector<int> Answers;
  const auto ViewFrame = [&] { Frame([&] { Answers.push_back(m_pView->Update(0.02f)); }); };
  Glide(RowOf(List(), 1));
  ViewFrame();
  LeftButton(true);
  ViewFrame();
  LeftButton(false);
  ViewFrame();
  EXPECT_EQ(Answers, (std::vector<int>{3, 3, 3}));
  EXPECT_EQ(List()->GetFocusIndex(), 1);
  EXPECT_NE(Explain(), "Pick one");
}

TEST_F(ViewWarehouseTest, ANullWarehouseIsReportedAndListsNothing) {
  const size_t nMark = ReportMark();
  // Visible with no warehouse reports "m_pWarehouse" and lists nothing.
  m_pView->Visible();
  EXPECT_NE(ReportsSince(nMark).find("m_pWarehouse"), std::string::npos);
  EXPECT_EQ(List()->GetItemCount(), 0);
  // Kind 13 returns S_OK but leaves the view with a null warehouse. TK_Item takes the manager's
  // item warehouse.
  EXPECT_EQ(m_pView->SetWarehouseKind(13), S_OK);
  EXPECT_EQ(m_pView->GetWarehouse(), nullptr);
  EXPECT_EQ(m_pView->SetWarehouseKind(TK_Item), S_OK);
  EXPECT_EQ(m_pView->GetWarehouse(), g_pDataWarehouseManager->GetItemWarehouse());
}

TEST_F(ViewWarehouseTest, WithoutACurrentFrameTheExplanationIsSkipped) {
  m_pView->SetWarehouse(&m_Stock);
  // The frame is popped, then a throwaway frame is made and destroyed, which clears g_pUIFrame.
  // Visible must still return S_OK with no line to write into.
  m_pFrame->PopModule();
  auto pGone = std::make_unique<XC_UIFrame>();
  pGone.reset();
  ASSERT_EQ(g_pUIFrame, nullptr);
  EXPECT_EQ(m_pView->Visible(), S_OK);
}

}  // namespace
