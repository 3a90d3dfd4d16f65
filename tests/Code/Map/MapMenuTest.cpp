// The world map's menu in the real game on the sample: each icon clicked opens exactly its own
// screen in that frame; the pointer resting on the menu picture keeps the map from steering and
// opens nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Code/RecordModule/XC_RecordModule.h"
#include "Code/SystemModule/XC_SystemModule.h"
#include "Code/Ui/XC_MissionDescribeUI.h"
#include "Code/Ui/XC_PersonStateUI.h"
#include "Code/Ui/XC_SystemUI.h"
#include "GameProgram/Module/XC_ModuleManager.h"
#include "tests/Code/Map/MapFixture.h"
#include "tests/Code/Ui/PointerFixture.h"

namespace {

using MapTest::MapFixture;

// The menu picture's top-left corner, and a point of it away from the four icons.
constexpr float kMenuLeft = 247.0f, kMenuTop = 300.0f;
constexpr float kBareX = kMenuLeft + 130.0f, kBareY = kMenuTop - 100.0f;

class MapMenuTest : public MapFixture {
protected:
  // Turns coordinates with the origin at the screen's middle and y pointing up into window pixels;
  // the bare point (377, 200), for example, lands at pixel (777, 100).
  void PointAt(float fX, float fY) { m_pGame->MoveCursorTo(400.0f + fX, 300.0f - fY); }
  void ClickIcon(int nIndex) {
    // The button's centre is already in PointAt's coordinates, so the pointer moves there first
    // and the click then lands on that icon.
    const WidgetTest::Point At = WidgetTest::CentreOf(Map()->GetSystemUI()->GetButton(nIndex));
    PointAt(At.fX, At.fY);
    m_pGame->Click(WindowTestSupport::kLeftButton);
  }
  // Compared against the size read in the first step, this tells one screen pushed from none or
  // from two.
  size_t StackSize() { return g_pGame->GetModuleManager()->GetModules().size(); }
};

TEST_F(MapMenuTest, EachIconOpensItsOwnScreenAndThePictureOpensNone) {
  struct Icon {
    const char* szName;
    XC_ModuleBase* (*Screen)();
  };
  // Each row's position is the system UI's button index for that icon, and the lambdas read the
  // globals only when called.
  static const Icon Icons[] = {
      {"the party", [] { return static_cast<XC_ModuleBase*>(g_pPersonStateUI); }},
      {"the options", [] { return static_cast<XC_ModuleBase*>(g_pSystemModule); }},
      {"the records", [] { return static_cast<XC_ModuleBase*>(g_pRecordModule); }},
      {"the mission", [] { return static_cast<XC_ModuleBase*>(g_pMissionDescribeUI); }},
  };
  std::vector<MapTest::MapFixture::Step> Steps;
  size_t nStack = 0;
  // Capturing by reference is fine because nStack, Steps and Icons outlive Run, which is called at
  // the end of this scope.
  Steps.push_back(Next("the menu", [&] {
    nStack = StackSize();
    EXPECT_TRUE(Map()->GetSystemUI()->GetBaseMap()->IsShow());
    PointAt(kBareX, kBareY);
  }));
  // Three frames let the resting pointer reach the system UI, which should then report it as
  // pointed while nothing is pushed.
  Steps.push_back({"resting on the picture", FramesLater(3), [&] {
                     EXPECT_EQ(Map()->GetSystemUI()->Update(0.0f), XD_SystemUIPointed);
                     EXPECT_EQ(StackSize(), nStack);
                     EXPECT_TRUE(Map()->IsTopModule());
                   }});
  for (int i = 0; i < 4; ++i) {
    Steps.push_back({Icons[i].szName, FramesLater(3), [&, i] { ClickIcon(i); }});
    // The step waits until this icon's own screen is on top, then pops it and puts the pointer
    // back on the bare spot so the next click starts from rest.
    Steps.push_back({"opens", [&, i] { return Icons[i].Screen()->IsTopModule(); }, [&, i] {
                       EXPECT_EQ(StackSize(), nStack + 1) << Icons[i].szName << ": exactly one screen";
                       Icons[i].Screen()->PopModule();
                       PointAt(kBareX, kBareY);
                     }});
    Steps.push_back({"the map again", FramesLater(3), [&] {
                       EXPECT_TRUE(Map()->IsTopModule());
                       EXPECT_EQ(StackSize(), nStack);
                     }});
  }
  Run(std::move(Steps));
}

}  // namespace
