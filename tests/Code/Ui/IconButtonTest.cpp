// The icon button's icon and caption on the button's face.
#include <gtest/gtest.h>

#include <memory>

#include "Code/Ui/XC_IconButton.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderPic.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "tests/Code/Ui/WidgetFixture.h"

using namespace WidgetTest;

namespace {

// Each test starts from an icon button built from UI\iconYES.ant on the widget screen, and the
// button is destroyed before the screen it was made on.
class IconButtonTest : public WidgetScreenTest {
protected:
  void SetUp() override {
    WidgetScreenTest::SetUp();
    m_pButton = std::make_unique<XC_IconButton>();
    ASSERT_EQ(m_pButton->Initiate(m_pScreen->GetEnvironmentOfRender(), "UI\\iconYES.ant"), S_OK);
  }
  void TearDown() override {
    m_pButton.reset();
    WidgetScreenTest::TearDown();
  }
  std::unique_ptr<XC_IconButton> m_pButton;
};

}  // namespace

TEST_F(IconButtonTest, IconAndCaptionSitOnThePictureAndMoveByWhatTheyAreGiven) {
  EXPECT_EQ(m_pButton->GetIconObj()->GetParent(), m_pButton->GetButtonAnimation());
  EXPECT_EQ(m_pButton->GetTextObj()->GetParent(), m_pButton->GetButtonAnimation());
  // The caption starts at (45, -18, -20) on the picture. SetIconPosition adds to where the icon is
  // rather than placing it, so two calls of 5 take it from (15, -11, -10) to (25, -11, -10).
  // SetTextPosition works the same way: -2 takes the caption's y from -18 to -20.
  EXPECT_EQ(m_pButton->GetTextObj()->GetLocalPosition(), D3DXVECTOR3(45.0f, -18.0f, -20.0f));
  m_pButton->SetIconPosition(5.0f, 0.0f, 0.0f);
  m_pButton->SetIconPosition(5.0f, 0.0f, 0.0f);
  EXPECT_EQ(m_pButton->GetIconObj()->GetLocalPosition(), D3DXVECTOR3(25.0f, -11.0f, -10.0f));
  m_pButton->SetTextPosition(0.0f, -2.0f, 0.0f);
  EXPECT_EQ(m_pButton->GetTextObj()->GetLocalPosition(), D3DXVECTOR3(45.0f, -20.0f, -20.0f));
}

TEST_F(IconButtonTest, AColourFadesPictureIconAndCaptionButNotTheHighlight) {
  EXPECT_EQ(m_pButton->SetText("OK", 0xFFFFFFFF), S_OK);
  // One colour reaches the picture, the icon and the caption alike, while the highlight keeps an
  // alpha of zero, so it stays unseen until the button is pointed at.
  m_pButton->SetColor(0x80FFFFFF);
  EXPECT_EQ(m_pButton->GetColor(), 0x80FFFFFFu);
  EXPECT_EQ(m_pButton->GetButtonAnimation()->GetColor(), 0x80FFFFFFu);
  EXPECT_EQ(m_pButton->GetIconObj()->GetColor(), 0x80FFFFFFu);
  EXPECT_EQ(m_pButton->GetTextObj()->GetColor(), 0x80FFFFFFu);
  EXPECT_EQ(m_pButton->GetEffectAnimation()->GetColor(), 0x00FFFFFFu);
}

TEST_F(IconButtonTest, AMissingIconShowsTheLoadersPlaceholderAndTheButtonStaysUsable) {
  // The missing file is only logged: SetIcon still returns S_OK, and the icon object stays
  // renderable with the loader's placeholder.
  EXPECT_EQ(m_pButton->SetIcon("no such icon.bmp"), S_OK);
  EXPECT_NE(m_Log.Text().find("no such icon.bmp"), std::string::npos) << m_Log.Text();
  EXPECT_TRUE(m_pButton->GetIconObj()->IsRenderable());
  // The #Color markup is not part of the drawn text, so only A is left.
  EXPECT_EQ(m_pButton->SetText("#Color 0xFFFF0000#A", 0xFFFFFFFF), S_OK);
  EXPECT_EQ(TextOf(m_pButton->GetTextObj()), "A");
}

namespace {

// "UI\askWindow.ant" makes a wide button; "plate.bmp" is a 64 x 32 icon of one colour and the
// texture loader's placeholder a 32 x 32 one.
constexpr DWORD kWideButtonColor = 0xC8BE96, kPlateColor = 0x3CC85A, kPlaceholderColor = 0xFF00FF;
// The pixel region searched for the icon's colours, taken round the button whose corner is at
// pixel (100, 100).
constexpr PixelBox kButtonArea = {50, 50, 350, 250};

class WideIconButtonTest : public IconButtonTest {
protected:
  void SetUp() override {
    IconButtonTest::SetUp();
    // The same button is initiated again over its iconYES.ant setup, now from the wide
    // askWindow.ant picture; screen units run from the centre with y up, so x -300 and y 200 land
    // 100 pixels in from the left and the top.
    ASSERT_EQ(m_pButton->Initiate(m_pScreen->GetEnvironmentOfRender(), "UI\\askWindow.ant"), S_OK);
    // Its top-left corner at pixel (100, 100).
    m_pButton->SetPosition(-300.0f, 200.0f, 0.0f);
    // Pushed so that each Frame draws the button on the screen.
    ASSERT_EQ(m_pScreen->PushModule(), S_OK);
  }
  // Blended by a's alpha over b, channel by channel.
  static DWORD Faded(DWORD dwColor, DWORD dwBeneath, DWORD dwAlpha) {
    // Only blue, green and red are mixed, in integers, so the result's alpha is 0; for example,
    // 0xFF over 0x00 at alpha 0x80 gives 255 * 128 / 255 = 128, which is 0x80.
    DWORD dwResult = 0;
    for (int nShift = 0; nShift <= 16; nShift += 8) {
      const DWORD a = (dwColor >> nShift) & 0xFF, b = (dwBeneath >> nShift) & 0xFF;
      dwResult |= ((a * dwAlpha + b * (255 - dwAlpha)) / 255) << nShift;
    }
    return dwResult;
  }
};

}  // namespace

TEST_F(WideIconButtonTest, TheFrameShowsTheIconWhereItWasMovedAndThePlaceholderForAMissingOne) {
  ASSERT_EQ(m_pButton->SetIcon("plate.bmp"), S_OK);
  Frame([] {});
  // BoxOf bounds the plate-coloured pixels inside the area, and the plate shows at its own 64 x 32
  // size.
  const PixelBox Icon = BoxOf(kPlateColor, kButtonArea);
  EXPECT_EQ(Icon.nRight - Icon.nLeft, 64) << Icon;
  EXPECT_EQ(Icon.nBottom - Icon.nTop, 32) << Icon;
  m_pButton->SetIconPosition(5.0f, 0.0f, 0.0f);
  m_pButton->SetIconPosition(5.0f, 0.0f, 0.0f);
  Frame([] {});
  // Two moves of 5 shift the plate 10 pixels right, since one screen unit is one pixel.
  EXPECT_EQ(BoxOf(kPlateColor, kButtonArea), Icon.Moved(10, 0));
  m_pButton->SetIcon("no such icon.bmp");
  Frame([] {});
  // With the file missing, no plate colour is left, and the 32-wide placeholder takes its place.
  EXPECT_EQ(BoxOf(kPlateColor, kButtonArea), PixelBox{});
  const PixelBox Placeholder = BoxOf(kPlaceholderColor, kButtonArea);
  EXPECT_EQ(Placeholder.nRight - Placeholder.nLeft, 32) << Placeholder;
}

TEST_F(WideIconButtonTest, AHalfTransparentColourFadesPictureAndIconButNotTheHighlight) {
  ASSERT_EQ(m_pButton->SetIcon("plate.bmp"), S_OK);
  m_pButton->SetColor(0x80FFFFFF);
  // The caption fades with the rest even though no text was set.
  EXPECT_EQ(m_pButton->GetTextObj()->GetColor(), 0x80FFFFFFu);
  // The icon check reads a point 10 right of and 5 below the icon's centre, which lies inside its
  // 64 x 32 plate.
  Frame([] {});
  // The picture lets the screen through, and the icon lets the faded picture through.
  const DWORD dwPicture = Faded(kWideButtonColor, kScreenColor, 0x80);
  // The icon is centred 15 right of and 11 below the picture's corner.
  EXPECT_COLOR(PixelAt(-300.0f + 25.0f, 200.0f - 16.0f), Faded(kPlateColor, dwPicture, 0x80));
  // A point 200 right of and 100 below the corner, on the picture and away from the icon.
  const float fPictureX = -300.0f + 200.0f, fPictureY = 200.0f - 100.0f;
  EXPECT_COLOR(PixelAt(fPictureX, fPictureY), dwPicture);
  // Pointed at, the highlight comes up at its own full colour over the faded picture.
  MoveToPoint(fPictureX, fPictureY);
  // Thirty frames of 0.02 s keep the pointer over the button for 0.6 s, time for the highlight to
  // come up.
  for (int n = 0; n < 30; ++n) Frame([&] { m_pButton->UpdateMouse(0.02f); });
  EXPECT_COLOR(PixelAt(fPictureX + 1.0f, fPictureY - 1.0f), kWideButtonColor);
}
