// The attribute page of the party status screen on the sample party: spending points, the base
// attributes at the cap, the state icons, the skill rows and their explanations, the right click,
// and the bars read back.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Code/ControlData/XC_ControlPerson.h"
#include "Code/ControlData/XC_ControlSkill.h"
#include "Code/Data/XC_DataSkill.h"
#include "Code/Data/XC_DataSkillManager.h"
#include "Code/Data/XC_DataText.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/RenderingObject/XC_RenderPercentageBar.h"
#include "GameProgram/RenderingObject/XC_RenderPic.h"
#include "GameProgram/Resource/XC_Texture.h"
#include "tests/Code/Ui/PersonState/PersonStateFixture.h"

using namespace WidgetTest;

namespace {

// The gauge colour that pixel searches look for.
constexpr DWORD kBarColour = 0xE6B428;
// The words the sample draws on the resistance and state fields.
constexpr DWORD kFieldWords = 0x3C2814;

// Gives skills 2, 3 and 19 short names and explanations with a %d. Tests can then find the cost
// printed into both explanation texts.
class AbilityPageTest : public PersonStateTest {
protected:
  void SetUp() override {
    PersonStateTest::SetUp();
    // The explanation strings are built from the name, e.g. "Fireball costs %d".
    for (auto [nID, szName] : {std::pair{2, "Stab"}, {3, "Fireball"}, {19, "Gale2"}}) {
      XC_DataSkill* pSkill = g_pDataSkillManager->GetSkillUseID(nID);
      pSkill->strName = szName;
      pSkill->strExplain = (std::string(szName) + " costs %d").c_str();
      pSkill->strExplainEx = "then %d";
    }
  }
  XC_UIPageAbility* Page() { return m_pScreen->GetPageAbility(); }
  XC_ControlPerson* Shown() { return m_pScreen->GetControlPerson(); }
  // The buttons the player can see.
  int ShownButtons() {
    int n = 0;
    // Counts only the add buttons that are visible.
    for (int i = 0; i < XC_UIPageAbility::RaisableCount; ++i) n += Page()->GetAddButton(i)->IsVisible() ? 1 : 0;
    return n;
  }
  std::string Row(UINT nRow) { return TextOf(Page()->GetSkillList()->GetRowButton(nRow)->GetTextObj()); }
};

// With no points there are no add buttons, and pointing at blank space gives an explanation with
// no "(" for points left.
TEST_F(AbilityPageTest, APointIsSpentByAClickAndTheButtonsGoWithTheLastPoint) {
  Person(1)->nPowerPoint = 0;
  Open(1, PSM_Town);
  EXPECT_EQ(ShownButtons(), 0);
  Glide({300.0f, -250.0f});
  StackFrame();
  EXPECT_EQ(Explain().find("("), std::string::npos) << "no note of points";

  // One point: every raisable line gets a button, and luck is not among them.
  Person(1)->nPowerPoint = 1;
  Person(1)->nStrength = 20;
  m_pScreen->UpdateUI();
  EXPECT_EQ(ShownButtons(), XC_UIPageAbility::RaisableCount) << "luck has none";
  const int32_t nStrength = Shown()->GetStrength();
  // The click raises the base 20 to 21 and spends the only point. The line ends in the shown value
  // as "%3d", its bar reads value / 99, and the buttons go.
  ClickButton(Page()->GetAddButton(0));
  EXPECT_EQ(Person(1)->nStrength, 21);
  EXPECT_EQ(Person(1)->nPowerPoint, 0);
  EXPECT_EQ(Shown()->GetStrength(), nStrength + 1);
  EXPECT_EQ(TextOf(Page()->GetAbilityText(0)).substr(TextOf(Page()->GetAbilityText(0)).size() - 3),
            Com_FormatString("%3d", nStrength + 1));
  EXPECT_FLOAT_EQ(Page()->GetBar(0)->GetPercentage(), static_cast<float>(nStrength + 1) / 99.0f);
  EXPECT_EQ(ShownButtons(), 0);
}

// A base of 120 above the cap stays as stored. Strength at 120 and vitality at 99 get no button,
// while dexterity does.
TEST_F(AbilityPageTest, AStoredValueAboveTheCapIsLeftAsItIsAndHasNoButton) {
  Person(1)->nPowerPoint = 3;
  Person(1)->nStrength = 120;
  Person(1)->nVitality = 99;
  Open(1, PSM_Town);
  EXPECT_EQ(Person(1)->nStrength, 120) << "looking changes nothing";
  EXPECT_FALSE(Page()->GetAddButton(0)->IsVisible());
  EXPECT_FALSE(Page()->GetAddButton(1)->IsVisible());
  EXPECT_TRUE(Page()->GetAddButton(2)->IsVisible());
  // The add button's explanation is the text T162; blank space shows the points left, " (3)".
  Glide(CentreOf(Page()->GetAddButton(2)));
  StackFrame();
  EXPECT_EQ(Explain(), "T162");
  Glide({300.0f, -250.0f});
  StackFrame();
  EXPECT_NE(Explain().find(" (3)"), std::string::npos);
}

// Twenty innate states fill more map entries than there are icons; only sixteen icons show.
TEST_F(AbilityPageTest, TwentyStatesShowTheirFirstSixteenAndExplainThemselves) {
  XC_DataPerson* pPerson = Person(1);
  pPerson->nInnateStateList.clear();
  for (int32_t nState = 1; nState <= 20; ++nState) pPerson->nInnateStateList.push_back(nState);
  Open(1, PSM_Town);
  // The map is read in group order; the fourth entry feeds icon 3.
  ASSERT_GT(Shown()->GetStateMap().size(), 16u);
  int nShown = 0;
  for (int i = 0; i < XC_UIPageAbility::StateIconCount; ++i) nShown += Page()->GetStateIcon(i)->IsShow() ? 1 : 0;
  EXPECT_EQ(nShown, 16);
  // The fourth in group order: group 4, state 4.
  auto It = std::next(Shown()->GetStateMap().begin(), 3);
  It->second->strExplain = "Blinded";
  m_pScreen->UpdateUI();
  StackFrame();
  // The pointer goes 4 right of and 4 below icon 3's world position.
  const D3DXVECTOR3 vIcon = *Page()->GetStateIcon(3)->GetWorldPositionPtr();
  Glide({vIcon.x + 4.0f, vIcon.y - 4.0f});
  StackFrame();
  EXPECT_EQ(Explain(), "Blinded");
}

// The skill list has five entries but only three become rows: skill 999 is missing and reported,
// and skill 1 at mastery 0 is not listed either. The rest keep their order.
TEST_F(AbilityPageTest, SkillRowsShowNameAndMasteryAndAMissingSkillIsLeftOut) {
  Person(1)->SkillList = {{1, 0}, {19, 99}, {2, 100}, {3, 37}, {999, 5}};
  const size_t nMark = ReportMark();
  Open(1, PSM_Town);
  EXPECT_NE(ReportsSince(nMark), "") << "skill 999";
  EXPECT_EQ(Page()->GetSkillList()->GetItemCount(), 3);
  std::string strGale = "Gale2";
  // "Gale2" (5 bytes) plus ten full-width blanks and one plain blank makes the 26 name bytes.
  for (int i = 0; i < 10; ++i) strGale += XD_FullWidthSpace;
  EXPECT_EQ(Row(0), strGale + " " + "  99%") << "26 bytes of name, the odd one filled with a blank";
  // Mastery 100 shows as MAX instead of a percentage.
  EXPECT_EQ(Row(1).substr(26), "  MAX");
  EXPECT_EQ(Row(2).substr(0, 8), "Fireball");
  EXPECT_EQ(Row(2).substr(26), "  37%");
}

// The same skill at mastery 37 and at 100, for two members. The cost from an XC_ControlSkill for
// that member and mastery must appear in both explanation texts.
TEST_F(AbilityPageTest, APointedSkillShowsItsTextsWithTheMembersOwnCost) {
  Person(1)->SkillList = {{19, 37}};
  Person(2)->SkillList = {{19, 100}};
  for (int32_t nNumber : {1, 2}) {
    Open(nNumber, PSM_Town);
    XC_ControlSkill Skill;
    ASSERT_EQ(Skill.Initiate(Shown(), 19, nNumber == 1 ? 37 : 100), S_OK);
    Glide(RowOf(Page()->GetSkillList(), 0));
    StackFrame();
    const std::string strCost = std::to_string(Skill.GetCostSP());
    EXPECT_NE(Explain().find("Gale2 costs " + strCost), std::string::npos) << Explain();
    EXPECT_NE(Explain().find("then " + strCost), std::string::npos) << Explain();
    // Closes the screen so the next member opens it afresh.
    m_pScreen->PopModule();
  }
}

// The press lands on the add button. The left release and the right press then fall in one frame,
// so the dialog opens and the point is not spent.
TEST_F(AbilityPageTest, ARightClickAsksToCloseAndTheRestOfItsFrameIsIgnored) {
  Person(1)->nPowerPoint = 1;
  Open(1, PSM_Town);
  Glide(CentreOf(Page()->GetAddButton(0)));
  StackFrame();
  LeftButton(true);
  StackFrame();
  LeftButton(false);
  RightButton(true);
  StackFrame();
  RightButton(false);
  EXPECT_EQ(Stack().back(), m_pDialog.get());
  EXPECT_EQ(Person(1)->nPowerPoint, 1) << "the click in the same frame is not seen";
}

// The drawn boxes of a line's characters that are not blanks, centre-origin, y up.
std::vector<Box> InkedWords(XC_RenderString* pText) {
  // Refreshes world positions before reading them.
  XC_RenderNode::UpdateDirtyNodes();
  const D3DXVECTOR3 vWorld = *pText->GetWorldPositionPtr();
  std::vector<Box> Words;
  for (DWORD i = 0; i < pText->GetWordCount(); ++i) {
    const XC_RenderString::XC_RenderWord* pWord = pText->GetRenderWord(i);
    // Only glyphs named as a single plain blank are skipped.
    if (pWord->m_pWord->GetName() == std::string(" ")) continue;
    const float fX = vWorld.x + pWord->m_vPosition.x, fY = vWorld.y + pWord->m_vPosition.y;
    // A box with y up: its top is the glyph's y plus its height.
    Words.push_back({fX, fY + pWord->m_pWord->GetHeight(), fX + pWord->m_pWord->GetWidth(), fY});
  }
  return Words;
}

// The base is moved by the difference, so the shown values become 99 and 50 whatever the shown
// value adds to the base.
TEST_F(AbilityPageTest, ABarOf99IsFullAndOneOf50AboutHalf) {
  Open(1, PSM_Town);
  Person(1)->nStrength += 99 - Shown()->GetStrength();
  Person(1)->nVitality += 50 - Shown()->GetVitality();
  m_pScreen->UpdateUI();
  ASSERT_EQ(Shown()->GetStrength(), 99);
  ASSERT_EQ(Shown()->GetVitality(), 50);
  Glide({300.0f, -250.0f});
  StackFrame();
  // World y becomes a pixel row as 300 − y; the search covers columns 0 to 400.
  const auto Rows = [](const Box& Line) {
    return PixelBox{0, static_cast<int>(300.0f - Line.fTop), 400, static_cast<int>(300.0f - Line.fBottom)};
  };
  const PixelBox Full = BoxOf(kBarColour, Rows(TextBox(Page()->GetAbilityText(0))));
  const PixelBox Half = BoxOf(kBarColour, Rows(TextBox(Page()->GetAbilityText(1))));
  const int nFull = Full.nRight - Full.nLeft, nHalf = Half.nRight - Half.nLeft;
  EXPECT_GE(nFull, 60) << Full;
  // The 50 gauge is within 3 pixels of half the 99 gauge, and both start at the same column.
  EXPECT_NEAR(nHalf, nFull / 2, 3) << Half;
  EXPECT_EQ(Full.nLeft, Half.nLeft);
}

// Read as drawn, with points to spend and every gauge full: each line's gauge lies on the row of
// its own words, between its name and its value and on none of its characters, none of it in the
// gap down to the next line; each raisable line's add button stands on its words; luck has a
// gauge and no button.
TEST_F(AbilityPageTest, EachGaugeAndAddButtonStandsOnTheLineItBelongsTo) {
  // Three points so that the add buttons show.
  Person(1)->nPowerPoint = 3;
  Open(1, PSM_Town);
  using Column = std::pair<int32_t XC_DataPerson::*, int32_t (XC_ControlPerson::*)() const>;
  // Each pair is a base field and the shown value it feeds, luck last.
  const Column Columns[] = {{&XC_DataPerson::nStrength, &XC_ControlPerson::GetStrength},
                            {&XC_DataPerson::nVitality, &XC_ControlPerson::GetVitality},
                            {&XC_DataPerson::nDexterity, &XC_ControlPerson::GetDexterity},
                            {&XC_DataPerson::nAgile, &XC_ControlPerson::GetAgile},
                            {&XC_DataPerson::nIntelligence, &XC_ControlPerson::GetIntelligence},
                            {&XC_DataPerson::nSpirit, &XC_ControlPerson::GetSpirit},
                            {&XC_DataPerson::nLuck, &XC_ControlPerson::GetLuck}};
  // The UI is refreshed before each read so the shown value reflects the base changes made so far.
  for (const auto& [pBase, pShown] : Columns) {
    m_pScreen->UpdateUI();
    Person(1)->*pBase += 99 - (Shown()->*pShown)();
  }
  m_pScreen->UpdateUI();
  Glide({300.0f, -250.0f});
  StackFrame();
  // Turns a world y into a pixel row, as 300 − y.
  const auto Row = [](float fY) { return static_cast<int>(300.0f - fY); };
  for (int i = 0; i < XC_UIPageAbility::AbilityCount; ++i) {
    const Box Line = TextBox(Page()->GetAbilityText(i));
    // The last line's neighbour below is the power-point text.
    const Box Next = TextBox(i + 1 < XC_UIPageAbility::AbilityCount ? Page()->GetAbilityText(i + 1) : Page()->GetPowerPointText());
    const PixelBox Gauge = BoxOf(kBarColour, {0, Row(Line.fTop), 400, Row(Line.fBottom)});
    ASSERT_NE(Gauge, PixelBox{}) << "no gauge on the row of line " << i;
    // The band from this line's bottom to the next line's top holds no gauge colour.
    EXPECT_EQ(BoxOf(kBarColour, {0, Row(Line.fBottom), 400, Row(Next.fTop)}), PixelBox{}) << "a gauge under line " << i;
    // The pixel box turned back into world coordinates (x − 400, 300 − y) to compare with glyph
    // boxes.
    const Box Drawn = {Gauge.nLeft - 400.0f, 300.0f - Gauge.nTop, Gauge.nRight - 400.0f, 300.0f - Gauge.nBottom};
    for (const Box& Word : InkedWords(Page()->GetAbilityText(i)))
      EXPECT_FALSE(Overlap(Drawn, Word)) << "gauge " << i << " " << Gauge << " on a character of its line";
    // Luck, the last line, has no add button.
    if (i == XC_UIPageAbility::AbilityCount - 1) break;
    const Box Button = PictureBox(Page()->GetAddButton(i)->GetButtonAnimation());
    // The button's vertical middle must lie inside its own line's height.
    const float fMiddle = (Button.fTop + Button.fBottom) / 2.0f;
    EXPECT_TRUE(fMiddle < Line.fTop && fMiddle > Line.fBottom) << "button " << i << " at " << fMiddle << ", line from "
                                                                  << Line.fBottom << " to " << Line.fTop;
    EXPECT_FALSE(Overlap(Button, Next)) << i;
  }
}

// What the page's figures and squares are is written beside them: each resistance value has its
// element's name left of it, the state icons their heading above them, and the outline's race
// icon its race's word.
TEST_F(AbilityPageTest, TheResistancesTheStatesAndTheRaceSayWhatTheyAre) {
  // Looks in a 32-pixel strip ending 2 pixels left of each resistance value for the field's word
  // colour.
  Open(1, PSM_Town);
  StackFrame();
  for (int i = 0; i < XC_UIPageAbility::ResistCount; ++i) {
    const Box Value = TextBox(Page()->GetResistText(i));
    const PixelBox Left{static_cast<int>(400.0f + Value.fLeft) - 34, static_cast<int>(300.0f - Value.fTop),
                        static_cast<int>(400.0f + Value.fLeft) - 2, static_cast<int>(300.0f - Value.fBottom)};
    EXPECT_NE(BoxOf(kFieldWords, Left), PixelBox{}) << "no name left of resistance " << i;
  }
  XC_RenderNode::UpdateDirtyNodes();
  // A band 22 pixels tall and 100 wide directly above icon 0's position must hold the heading's
  // words.
  const D3DXVECTOR3 vIcon = *Page()->GetStateIcon(0)->GetWorldPositionPtr();
  const PixelBox Above{static_cast<int>(400.0f + vIcon.x), static_cast<int>(300.0f - vIcon.y) - 22,
                       static_cast<int>(400.0f + vIcon.x) + 100, static_cast<int>(300.0f - vIcon.y)};
  EXPECT_NE(BoxOf(kFieldWords, Above), PixelBox{}) << "no heading above the state icons";
  // The race icon stands centred on its place: its inner pixels, away from its edges.
  const D3DXVECTOR3 vRace = *m_pScreen->GetPersonOutline()->GetRace()->GetWorldPositionPtr();
  // A 12 × 12 pixel patch around the race icon's position must hold at least two colours.
  std::set<DWORD> Colours;
  for (int y = -6; y < 6; ++y) {
    for (int x = -6; x < 6; ++x) Colours.insert(PixelAt(vRace.x + static_cast<float>(x), vRace.y + static_cast<float>(y)));
  }
  EXPECT_GE(Colours.size(), 2u) << "the race icon is a flat square";
}

// The state icons' heading is read on the drawn page, wherever the icons a unit holds are drawn:
// its words meet none of them, whether one row is begun or both are full.
TEST_F(AbilityPageTest, TheStatesHeadingStandsClearOfEveryDrawnIcon) {
  // The state field, below the resistance field's words.
  constexpr PixelBox kStateField{34, 485, 294, 570};
  // Sixteen states of sixteen groups fill both rows (5 and 6 share a group).
  const std::vector<int32_t> kHeld[] = {{1, 9}, {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}};
  // Two holdings: two states on one row begun, and sixteen filling both rows.
  for (const std::vector<int32_t>& States : kHeld) {
    Person(1)->nInnateStateList = States;
    Open(1, PSM_Town);
    StackFrame();
    // The heading is whatever field-word colour lies within kStateField.
    const PixelBox Heading = BoxOf(kFieldWords, kStateField);
    ASSERT_NE(Heading, PixelBox{}) << "no heading on the state field";
    int nDrawn = 0;
    for (int i = 0; i < XC_UIPageAbility::StateIconCount; ++i) {
      XC_Texture* pTexture = nullptr;
      if (!Page()->GetStateIcon(i)->IsShow() || FAILED(Page()->GetStateIcon(i)->GetTextureObj(&pTexture))) continue;
      // The icon's box is taken as its texture's size centred on its world position.
      const int nHalfWidth = static_cast<int>(pTexture->GetImageWidth()) / 2;
      const int nHalfHeight = static_cast<int>(pTexture->GetImageHeight()) / 2;
      pTexture->Release();
      const D3DXVECTOR3 v = *Page()->GetStateIcon(i)->GetWorldPositionPtr();
      const int nX = static_cast<int>(400.0f + v.x), nY = static_cast<int>(300.0f - v.y);
      const PixelBox Icon{nX - nHalfWidth, nY - nHalfHeight, nX + nHalfWidth, nY + nHalfHeight};
      // Standard open-interval overlap test between the heading and the icon.
      EXPECT_FALSE(Heading.nLeft < Icon.nRight && Icon.nLeft < Heading.nRight && Heading.nTop < Icon.nBottom &&
                   Icon.nTop < Heading.nBottom)
          << "the heading " << Heading << " meets icon " << i << " " << Icon << " of " << States.size() << " states";
      ++nDrawn;
    }
    // Every state held is drawn as an icon.
    EXPECT_EQ(nDrawn, static_cast<int>(States.size()));
  }
}

}  // namespace
