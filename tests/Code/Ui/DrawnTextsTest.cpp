// The check the campaign runs on every screen: texts covering one another, cut by the screen's
// edge, run past the picture they are drawn on or crossed by a picture's edge are found, floating
// numbers among them; texts a player cannot see, or that only touch, are not.
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>

#include "tests/Code/Ui/DrawnTexts.h"

namespace {

using WidgetTest::DrawnTexts;
using WidgetTest::TextFaults;

// A text of the test screen: large font, at a point of the screen, centre origin, y up.
std::unique_ptr<XC_RenderString> MakeText(XC_RenderModule* pScreen, const char* szText, float fX, float fY) {
  auto pText = std::make_unique<XC_RenderString>(2);
  pText->SetEnvironmentOfRender(pScreen->GetEnvironmentOfRender());
  pText->SetCoordinateSystem(CS_Screen);
  pText->SetString(szText, 0xFFFFFFFF);
  pText->SetPosition(fX, fY, 0.0f);
  // Joins the screen's painter.
  pText->SetShow(TRUE);
  return pText;
}

// A picture of the test screen laid out in a node, its top-left corner at the node's origin.
std::unique_ptr<XC_RenderAnimation> MakePicture(XC_RenderModule* pScreen, XC_RenderNode* pNode) {
  auto pPicture = std::make_unique<XC_RenderAnimation>();
  pPicture->SetEnvironmentOfRender(pScreen->GetEnvironmentOfRender());
  pPicture->SetCoordinateSystem(CS_Screen);
  EXPECT_EQ(pPicture->LoadAnimation("ui\\statemessage.ant"), S_OK);
  pPicture->SetParent(pNode);
  pPicture->SetShow(TRUE);
  return pPicture;
}

// No fault, or exactly one that says szFault.
void ExpectFault(const std::vector<std::string>& Found, const char* szFault) {
  if (!szFault) {
    EXPECT_TRUE(Found.empty()) << Found.front();
    return;
  }
  ASSERT_EQ(Found.size(), 1u);
  EXPECT_NE(Found[0].find(szFault), std::string::npos) << Found[0];
}

class DrawnTextsTest : public WidgetTest::WidgetScreenTest {
protected:
  void SetUp() override {
    WidgetScreenTest::SetUp();
    ASSERT_EQ(m_pScreen->PushModule(), S_OK);
    m_pFixed = MakeText(m_pScreen.get(), "購買", -100.0f, 0.0f);
  }
  void TearDown() override {
    m_pFixed.reset();
    WidgetScreenTest::TearDown();
  }
  std::vector<std::string> Faults() {
    StackFrame();
    return TextFaults(DrawnTexts(WidgetTest::DrawnPainters(&m_Modules, nullptr)));
  }
  float Width() { return WidgetTest::TextBox(m_pFixed.get()).fRight - WidgetTest::TextBox(m_pFixed.get()).fLeft; }

  std::unique_ptr<XC_RenderString> m_pFixed;
};

TEST_F(DrawnTextsTest, FindsTextsMovedOverOneAnotherOrPastTheEdgeAndNothingElse) {
  struct Case {
    const char* szName;
    // Where the second text stands, and what is done to it.
    float fX, fY;
    std::function<void(XC_RenderString*)> Change;
    const char* szFault;
  };
  const float fRight = -100.0f + Width();
  const auto Nothing = [](XC_RenderString*) {};
  const Case Cases[] = {
      {"beside it", fRight + 4.0f, 0.0f, Nothing, nullptr},
      {"touching it by a pixel", fRight - 1.0f, 0.0f, Nothing, nullptr},
      {"moved over it", fRight - 10.0f, 3.0f, Nothing, "cover each other"},
      {"moved over it and hidden", fRight - 10.0f, 3.0f, [](XC_RenderString* p) { p->SetShow(FALSE); }, nullptr},
      {"moved over it and faded out", fRight - 10.0f, 3.0f, [](XC_RenderString* p) { p->SetColor(0x00FFFFFF); },
       nullptr},
      {"moved over it, its words blank", fRight - 10.0f, 3.0f,
       [](XC_RenderString* p) { p->SetString("\xA1\x40\xA1\x40 ", 0xFFFFFFFF); }, nullptr},
      {"moved over it, its words not shown yet", fRight - 10.0f, 3.0f,
       [](XC_RenderString* p) { p->SetShowWordCount(0); }, nullptr},
      {"cut by the right edge", 390.0f, 0.0f, Nothing, "cut by the screen's edge"},
      {"cut by the bottom edge", 0.0f, -306.0f, Nothing, "cut by the screen's edge"},
      {"put away above the screen", 0.0f, 320.0f, Nothing, nullptr},
  };
  for (const Case& Case : Cases) {
    SCOPED_TRACE(Case.szName);
    auto pMoved = MakeText(m_pScreen.get(), "販賣", Case.fX, Case.fY);
    Case.Change(pMoved.get());
    ExpectFault(Faults(), Case.szFault);
  }
}

// A text that wraps within its line's length leaves no closing mark alone at a line's start.
TEST_F(DrawnTextsTest, FindsALineThatBeginsWithAClosingMark) {
  const struct {
    const char* szText;
    const char* szFault;
  } kCases[] = {{"購買購買", nullptr}, {"購買。", "begins a line with"}, {"購買，購", "begins a line with"}, {"購。買購", nullptr}};
  for (const auto& Each : kCases) {
    SCOPED_TRACE(Each.szText);
    auto pText = MakeText(m_pScreen.get(), "", -100.0f, -100.0f);
    pText->SetAutoLineFeed(TRUE);
    pText->SetLineMaxLength(Width() - 1.0f);
    pText->SetString(Each.szText, 0xFFFFFFFF);
    ExpectFault(Faults(), Each.szFault);
  }
}

// A text on a picture (a description on its box) stays on it; its words may be pictures too, as
// a floating number's digits are.
TEST_F(DrawnTextsTest, FindsATextRunPastThePictureItIsDrawnOnAndPictureWordsOverAText) {
  XC_RenderAnimation Box;
  Box.SetEnvironmentOfRender(m_pScreen->GetEnvironmentOfRender());
  Box.SetCoordinateSystem(CS_Screen);
  ASSERT_EQ(Box.LoadAnimation("ui\\statemessage.ant"), S_OK);
  Box.SetPosition(0.0f, 200.0f, 0.0f);
  Box.SetShow(TRUE);
  const WidgetTest::Box Drawn = WidgetTest::PictureBox(&Box);
  ASSERT_GT(Drawn.fTop - Drawn.fBottom, 30.0f);
  struct Case {
    const char* szName;
    // The place of the text's top left corner from the picture's.
    float fX, fY;
    const char* szFault;
  };
  const float fHeight = Drawn.fTop - Drawn.fBottom;
  const Case Cases[] = {
      {"within it", 10.0f, -10.0f, nullptr},
      {"its second line below the bottom", 10.0f, -(fHeight - 10.0f), "runs past the picture"},
      {"wholly below it, a label placed there", 10.0f, -(fHeight + 40.0f), nullptr},
  };
  for (const Case& Case : Cases) {
    SCOPED_TRACE(Case.szName);
    auto pText = MakeText(m_pScreen.get(), "販賣購買", 0.0f, 0.0f);
    pText->SetParent(&Box);
    pText->SetPosition(0.0f, 0.0f, 0.0f);
    const WidgetTest::Box AtOrigin = WidgetTest::TextBox(pText.get());
    pText->SetPosition(Drawn.fLeft + Case.fX - AtOrigin.fLeft, Drawn.fTop + Case.fY - AtOrigin.fTop, 0.0f);
    ExpectFault(Faults(), Case.szFault);
  }
  auto pNumber = MakeText(m_pScreen.get(), "", -95.0f, 0.0f);
  ASSERT_EQ(pNumber->AddPicWord("JumpString\\Num1.bmp", 0, 0, 0xFFFFFFFF), S_OK);
  const std::vector<std::string> Found = Faults();
  ASSERT_EQ(Found.size(), 1u) << "a picture word is not a blank";
  EXPECT_NE(Found[0].find("cover each other"), std::string::npos) << Found[0];
}

// Floating numbers are read on every frame: a number over another is a fault, of one blow or not,
// but for two hit counts (the later stands in front); a number under a text is one only while a
// show's words are to stand clear of them.
TEST_F(DrawnTextsTest, FindsFloatingNumbersOverEachOtherAndUnderAShowsWords) {
  auto pNumber = MakeText(m_pScreen.get(), "", 100.0f, 100.0f);
  ASSERT_EQ(pNumber->AddPicWord("JumpString\\Num1.bmp", 0, 0, 0xFFFFFFFF), S_OK);
  auto pOther = MakeText(m_pScreen.get(), "", 105.0f, 105.0f);
  ASSERT_EQ(pOther->AddPicWord("JumpString\\Num2.bmp", 0, 0, 0xFFFFFFFF), S_OK);
  using WidgetTest::ENumbersClearOf;
  struct Case {
    const char* szName;
    // The kinds of the two, where they are numbers, and the words after their digits.
    std::optional<std::string> Kind, OtherKind;
    const char* szAfter;
    size_t nClearOfNumbers, nClearOfTexts;
  };
  const Case Cases[] = {
      {"two numbers", "[FloatHP]", "[FloatHP]", "", 1, 1},
      {"a number and a number of another kind", "[FloatExp]", "[FloatHP]", "", 1, 1},
      {"two hit counts", "[FloatHit]", "[FloatHit]", " HIT", 0, 0},
      {"a number under a text", "[FloatHP]", std::nullopt, "", 0, 1},
      {"two texts that are no numbers", std::nullopt, std::nullopt, "", 0, 0},
  };
  for (const Case& Case : Cases) {
    SCOPED_TRACE(Case.szName);
    WidgetTest::NumberKinds Kinds;
    if (Case.Kind) Kinds[pNumber.get()] = *Case.Kind;
    if (Case.OtherKind) Kinds[pOther.get()] = *Case.OtherKind;
    StackFrame();
    std::vector<WidgetTest::DrawnText> Texts = DrawnTexts(WidgetTest::DrawnPainters(&m_Modules, nullptr), Kinds);
    // A hit count reads as its digits and " HIT".
    for (WidgetTest::DrawnText& Text : Texts) Text.strText += Case.szAfter;
    EXPECT_EQ(WidgetTest::NumberFaults(Texts, ENumbersClearOf::Numbers).size(), Case.nClearOfNumbers);
    EXPECT_EQ(WidgetTest::NumberFaults(Texts, ENumbersClearOf::Texts).size(), Case.nClearOfTexts);
  }
}

// A picture laid out beside a text in one node (a portrait beside its person's lines) must not
// run its edge through the text; a picture of another node, or one the text stands wholly on, may.
TEST_F(DrawnTextsTest, FindsATextCrossedByTheEdgeOfAPictureOfItsNode) {
  XC_RenderNode Panel;
  const auto pPortrait = MakePicture(m_pScreen.get(), &Panel);
  const WidgetTest::Box Drawn = WidgetTest::PictureBox(pPortrait.get());
  auto pLine = MakeText(m_pScreen.get(), "EXP.482", 0.0f, 0.0f);
  const float fWidth = WidgetTest::TextBox(pLine.get()).fRight - WidgetTest::TextBox(pLine.get()).fLeft;
  struct Case {
    const char* szName;
    XC_RenderNode* pParent;
    // Where the line begins, from the picture's top-left corner.
    float fX, fY;
    size_t nFaults;
  };
  XC_RenderNode Other;
  const Case Cases[] = {
      {"running under the picture's left edge", &Panel, -fWidth / 2.0f, -20.0f, 1},
      {"beside the picture", &Panel, -fWidth - 10.0f, -20.0f, 0},
      {"on the picture", &Panel, 10.0f, -20.0f, 0},
      {"of another node", &Other, -fWidth / 2.0f, -20.0f, 0},
  };
  for (const Case& Case : Cases) {
    SCOPED_TRACE(Case.szName);
    pLine->SetParent(Case.pParent);
    pLine->SetPosition(Drawn.fLeft + Case.fX, Drawn.fTop + Case.fY, 0.0f);
    StackFrame();
    const std::vector<XC_Painter*> Painters = WidgetTest::DrawnPainters(&m_Modules, nullptr);
    EXPECT_EQ(WidgetTest::EdgeFaults(DrawnTexts(Painters), WidgetTest::DrawnPictures(Painters)).size(), Case.nFaults);
  }
  pLine->SetParent(nullptr);
}

// A panel that waits for the floating numbers has none under its pictures; the pictures of
// another node may cover them.
TEST_F(DrawnTextsTest, FindsAFloatingNumberUnderThePicturesOfAPanel) {
  XC_RenderNode Panel;
  const auto pIcon = MakePicture(m_pScreen.get(), &Panel);
  const WidgetTest::Box Drawn = WidgetTest::PictureBox(pIcon.get());
  auto pNumber = MakeText(m_pScreen.get(), "", (Drawn.fLeft + Drawn.fRight) / 2.0f, (Drawn.fTop + Drawn.fBottom) / 2.0f);
  ASSERT_EQ(pNumber->AddPicWord("JumpString\\Num1.bmp", 0, 0, 0xFFFFFFFF), S_OK);
  const auto Found = [&](const XC_RenderNode* pPanel, bool bNumber) {
    StackFrame();
    WidgetTest::NumberKinds Kinds;
    if (bNumber) Kinds[pNumber.get()] = "[FloatHP]";
    const std::vector<XC_Painter*> Painters = WidgetTest::DrawnPainters(&m_Modules, nullptr);
    return WidgetTest::NumbersUnder(DrawnTexts(Painters, Kinds), WidgetTest::DrawnPictures(Painters), pPanel).size();
  };
  EXPECT_EQ(Found(&Panel, true), 1u);
  EXPECT_EQ(Found(&Panel, false), 0u) << "a text that is no number";
  XC_RenderNode Other;
  EXPECT_EQ(Found(&Other, true), 0u) << "a picture of another node";
  pNumber->SetPosition(Drawn.fRight + 40.0f, Drawn.fTop, 0.0f);
  EXPECT_EQ(Found(&Panel, true), 0u) << "beside the picture";
}

// A floating number is read whole: a picture or a text drawn after it over its digits hides them,
// what is drawn before it does not; the screen's edge cuts it, and one wholly off the screen is
// not drawn to be read.
TEST_F(DrawnTextsTest, FindsAFloatingNumberUnderWhatIsDrawnAfterItOrCutByTheEdge) {
  XC_RenderNode Menu;
  const auto pMenu = MakePicture(m_pScreen.get(), &Menu);
  const WidgetTest::Box Drawn = WidgetTest::PictureBox(pMenu.get());
  const float fMiddleX = (Drawn.fLeft + Drawn.fRight) / 2.0f, fMiddleY = (Drawn.fTop + Drawn.fBottom) / 2.0f;
  auto pNumber = MakeText(m_pScreen.get(), "", fMiddleX, fMiddleY);
  ASSERT_EQ(pNumber->AddPicWord("JumpString\\Num1.bmp", 0, 0, 0xFFFFFFFF), S_OK);
  struct Case {
    const char* szName;
    // Where the number stands, and the render-queue groups of the number and of the menu.
    float fX, fY;
    DWORD dwNumberGroup, dwMenuGroup;
    const char* szFault;
  };
  const Case Cases[] = {
      {"under a menu drawn after it", fMiddleX, fMiddleY, 30, 70, "is under"},
      {"over a menu drawn before it", fMiddleX, fMiddleY, 75, 70, nullptr},
      {"beside the menu", Drawn.fLeft - 60.0f, fMiddleY, 30, 70, nullptr},
      {"across the screen's top", 0.0f, 295.0f, 30, 70, "cut by the screen's edge"},
      {"wholly above the screen", 0.0f, 400.0f, 30, 70, nullptr},
  };
  for (const Case& Case : Cases) {
    SCOPED_TRACE(Case.szName);
    pNumber->SetPosition(Case.fX, Case.fY, 0.0f);
    pNumber->SetRenderQueueGroup(Case.dwNumberGroup);
    pMenu->SetRenderQueueGroup(Case.dwMenuGroup);
    StackFrame();
    const std::vector<XC_Painter*> Painters = WidgetTest::DrawnPainters(&m_Modules, nullptr);
    const WidgetTest::NumberKinds Kinds{{pNumber.get(), "[FloatHP]"}};
    ExpectFault(WidgetTest::NumbersNotWhole(DrawnTexts(Painters, Kinds), WidgetTest::DrawnPictures(Painters)), Case.szFault);
  }
}

// A floating number reads over other words only with a dark ring round its strokes, and never over
// another number: over a text drawn before it, or over a picture that carries its words, a number
// without one is found, one with a ring wide enough on the screen is not; over another number drawn
// before it, a number is found ring or not; what is drawn after the number, a plain picture and the
// field beside the words are none of this check's.
TEST_F(DrawnTextsTest, FindsAFloatingNumberOverOtherWordsWithoutARingRoundItsStrokes) {
  XC_RenderNode Menu;
  const auto pLabel = MakePicture(m_pScreen.get(), &Menu);
  const WidgetTest::Box Label = WidgetTest::PictureBox(pLabel.get());
  const WidgetTest::Box Words = WidgetTest::TextBox(m_pFixed.get());
  auto pNumber = MakeText(m_pScreen.get(), "", 0.0f, 0.0f);
  ASSERT_EQ(pNumber->AddPicWord("JumpString\\Num1.bmp", 0, 0, 0xFFFFFFFF), S_OK);
  auto pOther = MakeText(m_pScreen.get(), "", 200.0f, -200.0f);
  ASSERT_EQ(pOther->AddPicWord("JumpString\\Num2.bmp", 0, 0, 0xFFFFFFFF), S_OK);
  const std::set<std::string> Labels{WidgetTest::NameKey(WidgetTest::NameOf(pLabel.get()))};
  // The test screen draws a word a pixel to a unit of its size.
  const WidgetTest::NumberOutline None{0.0f}, Narrow{1.0f}, Ringed{2.0f};
  struct Case {
    const char* szName;
    // Where the number's top-left corner stands, its group (the words' and the label's are 70),
    // its ring, whether it and the other number are hit counts, and the fault.
    float fX, fY;
    DWORD dwGroup;
    WidgetTest::NumberOutline Outline;
    bool bHitCounts;
    const char* szFault;
  };
  const Case Cases[] = {
      {"over a text drawn before it", Words.fLeft + 4.0f, Words.fTop - 2.0f, 75, None, false, "lies over the words of \""},
      {"over it with a ring too narrow", Words.fLeft + 4.0f, Words.fTop - 2.0f, 75, Narrow, false, "lies over the words of"},
      {"over it with a ring", Words.fLeft + 4.0f, Words.fTop - 2.0f, 75, Ringed, false, nullptr},
      {"under a text drawn after it", Words.fLeft + 4.0f, Words.fTop - 2.0f, 30, None, false, nullptr},
      {"beside the text", Words.fRight + 10.0f, Words.fTop, 75, None, false, nullptr},
      {"over a label", Label.fLeft + 4.0f, Label.fTop - 4.0f, 75, None, false, "lies over the label"},
      {"over a label with a ring", Label.fLeft + 4.0f, Label.fTop - 4.0f, 75, Ringed, false, nullptr},
      {"over another number", 210.0f, -195.0f, 75, None, false, "lies over the number [FloatHP]"},
      {"over another number with a ring", 210.0f, -195.0f, 75, Ringed, false, "lies over the number [FloatHP]"},
      {"a hit count over the count before it", 210.0f, -195.0f, 75, None, true, nullptr},
  };
  for (const Case& Case : Cases) {
    SCOPED_TRACE(Case.szName);
    pNumber->SetPosition(Case.fX, Case.fY - 27.0f, 0.0f);
    pNumber->SetRenderQueueGroup(Case.dwGroup);
    for (XC_RenderingObject* pBehind : std::initializer_list<XC_RenderingObject*>{m_pFixed.get(), pLabel.get(), pOther.get()})
      pBehind->SetRenderQueueGroup(70);
    StackFrame();
    const std::vector<XC_Painter*> Painters = WidgetTest::DrawnPainters(&m_Modules, nullptr);
    std::vector<WidgetTest::DrawnText> Texts =
        DrawnTexts(Painters, {{pNumber.get(), "[FloatHP]"}, {pOther.get(), "[FloatHP]"}});
    // A hit count reads as its digits and " HIT".
    if (Case.bHitCounts)
      for (WidgetTest::DrawnText& Text : Texts) Text.strText += " HIT";
    const std::vector<WidgetTest::DrawnPicture> Drawn = WidgetTest::LabelPictures(WidgetTest::DrawnPictures(Painters), Labels);
    ExpectFault(WidgetTest::NumbersNotReadable(Texts, Drawn, Case.Outline), Case.szFault);
  }
}

// The numbers a round's start floats read on their own: one that runs into another number, into a
// text or into any picture of the screens, in front or behind and ring or not, is found; one
// standing clear, or a number that is not of the round's start, is not.
TEST_F(DrawnTextsTest, FindsARoundsNumberThatRunsIntoAnotherOrIntoABox) {
  XC_RenderNode Panel;
  const auto pBox = MakePicture(m_pScreen.get(), &Panel);
  const WidgetTest::Box Box = WidgetTest::PictureBox(pBox.get());
  auto pNumber = MakeText(m_pScreen.get(), "", 0.0f, 0.0f);
  ASSERT_EQ(pNumber->AddPicWord("JumpString\\Num1.bmp", 0, 0, 0xFFFFFFFF), S_OK);
  auto pOther = MakeText(m_pScreen.get(), "", 200.0f, -200.0f);
  ASSERT_EQ(pOther->AddPicWord("JumpString\\Num2.bmp", 0, 0, 0xFFFFFFFF), S_OK);
  const WidgetTest::Box Words = WidgetTest::TextBox(m_pFixed.get());
  struct Case {
    const char* szName;
    // Where the number's top-left corner stands, whether the other number is of the round's start
    // too, and the faults.
    float fX, fY;
    bool bOtherOfTheRound;
    size_t nFaults;
  };
  const Case Cases[] = {
      {"into a box", Box.fLeft + 4.0f, Box.fTop - 4.0f, false, 1},
      {"into a text", Words.fLeft + 4.0f, Words.fTop - 2.0f, false, 1},
      {"into another number", 210.0f, -195.0f, false, 1},
      {"into another of the round's numbers, one fault", 210.0f, -195.0f, true, 1},
      {"clear of them all", 100.0f, 250.0f, false, 0},
  };
  for (const Case& Case : Cases) {
    SCOPED_TRACE(Case.szName);
    pNumber->SetPosition(Case.fX, Case.fY - 27.0f, 0.0f);
    StackFrame();
    const std::vector<XC_Painter*> Painters = WidgetTest::DrawnPainters(&m_Modules, nullptr);
    const std::vector<WidgetTest::DrawnText> Texts =
        DrawnTexts(Painters, {{pNumber.get(), "[FloatSP]"}, {pOther.get(), "[FloatHP]"}});
    const auto OfTheRound = [&Case](const WidgetTest::DrawnText& Number) {
      return Number.NumberKind == "[FloatSP]" || (Case.bOtherOfTheRound && Number.NumberKind == "[FloatHP]");
    };
    EXPECT_EQ(WidgetTest::NumbersRunInto(Texts, WidgetTest::DrawnPictures(Painters), OfTheRound).size(), Case.nFaults);
    EXPECT_TRUE(WidgetTest::NumbersRunInto(Texts, WidgetTest::DrawnPictures(Painters), [](const auto&) { return false; }).empty())
        << "numbers that are not of the round's start";
  }
}

// A module that hides those beneath it hides their texts; a see-through one does not.
TEST_F(DrawnTextsTest, TextsOfAModuleBeneathCountOnlyWhileTheModuleAboveIsSeeThrough) {
  WidgetTest::TestScreen Above;
  Above.SetModuleManager(&m_Modules);
  ASSERT_EQ(Above.PushModule(), S_OK);
  auto pOver = MakeText(&Above, "販賣", -90.0f, 3.0f);
  EXPECT_TRUE(Faults().empty());
  Above.SetSeeThrough(TRUE);
  EXPECT_EQ(Faults().size(), 1u);
  pOver.reset();
  EXPECT_EQ(Above.PopModule(), S_OK);
}

}  // namespace
