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
  EXPECT_EQ(m_pButton->GetTextObj()->GetLocalPosition(), D3DXVECTOR3(45.0f, -18.0f, -20.0f));
  m_pButton->SetIconPosition(5.0f, 0.0f, 0.0f);
  m_pButton->SetIconPosition(5.0f, 0.0f, 0.0f);
  EXPECT_EQ(m_pButton->GetIconObj()->GetLocalPosition(), D3DXVECTOR3(25.0f, -11.0f, -10.0f));
  m_pButton->SetTextPosition(0.0f, -2.0f, 0.0f);
  EXPECT_EQ(m_pButton->GetTextObj()->GetLocalPosition(), D3DXVECTOR3(45.0f, -20.0f, -20.0f));
}

TEST_F(IconButtonTest, AColourFadesPictureIconAndCaptionButNotTheHighlight) {
  EXPECT_EQ(m_pButton->SetText("OK", 0xFFFFFFFF), S_OK);
  m_pButton->SetColor(0x80FFFFFF);
  EXPECT_EQ(m_pButton->GetColor(), 0x80FFFFFFu);
  EXPECT_EQ(m_pButton->GetButtonAnimation()->GetColor(), 0x80FFFFFFu);
  EXPECT_EQ(m_pButton->GetIconObj()->GetColor(), 0x80FFFFFFu);
  EXPECT_EQ(m_pButton->GetTextObj()->GetColor(), 0x80FFFFFFu);
  EXPECT_EQ(m_pButton->GetEffectAnimation()->GetColor(), 0x00FFFFFFu);
}

TEST_F(IconButtonTest, AMissingIconIsReportedAndTheButtonStaysUsable) {
  EXPECT_LT(m_pButton->SetIcon("no such icon.bmp"), 0);
  EXPECT_NE(m_Log.Text().find("m_pRP_Icon->SetTexture( szIconBmp )"), std::string::npos) << m_Log.Text();
  EXPECT_EQ(m_pButton->SetText("#Color 0xFFFF0000#A", 0xFFFFFFFF), S_OK);
  EXPECT_EQ(m_pButton->GetTextObj()->GetWordCount(), 1u);
}
