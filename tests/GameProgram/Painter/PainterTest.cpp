/*
 * Tests XC_Painter's draw order, counts, draw window and depth clears using TestObject drawables
 * that log their names. kObjects registers thirteen objects over groups 10, 30, 70 and 99 in a
 * scrambled order. Two decline with a negative key, so eleven draw as in kDrawOrder: groups by
 * ascending id, world before screen within a group, opaque objects by ascending key, then alpha
 * objects by descending key. The draw window and frame statistics are static on XC_Painter, so the
 * fixture resets the window in SetUp and TearDown and starts each draw with BeginFrame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/Painter/XC_Painter.h"
#include "GameProgram/Painter/XC_RenderQueueGroup.h"
#include "GameProgram/RenderingObject/XC_RenderingObject.h"
#include "tests/GameProgram/D3DCommon/MemoryDevice.h"
#include "tests/ReportLog.h"
#include "tests/TestSupport.h"

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

std::vector<std::string> g_Drawn;

// A drawable with a fixed sort key that logs its drawing; a key below 0 declines to be drawn.
class TestObject : public XC_RenderingObject {
public:
  TestObject(const char* szName, DWORD dwGroupID, XE_CoordinateSystem eCS, BOOL bAlpha, float fKey)
      : m_bAlpha(bAlpha), m_fKey(fKey) {
    SetName(szName);
    SetRenderQueueGroup(dwGroupID);
    SetCoordinateSystem(eCS);
  }
  BOOL GetSortKey(float* pfKey) override {
    // A negative key makes this object decline to give a key; such objects count in the totals but
    // are not drawn.
    if (m_fKey < 0.0f) return FALSE;
    *pfKey = m_fKey;
    return TRUE;
  }
  BOOL IsAlphaBlend() override { return m_bAlpha; }
  void Render() override { g_Drawn.push_back(GetName()); }

private:
  BOOL m_bAlpha;
  float m_fKey;
};

struct ObjectRow {
  const char* szName;
  DWORD dwGroupID;
  XE_CoordinateSystem eCS;
  BOOL bAlpha;
  float fKey;
};

// Registered in this order; drawn in the order of kDrawOrder.
const ObjectRow kObjects[] = {
    {"mouse", 99, CS_Screen, FALSE, 0.0f},
    {"main alpha 1", 30, CS_World, TRUE, 1.0f},
    {"main opaque 3", 30, CS_World, FALSE, 3.0f},
    {"menu", 70, CS_Screen, TRUE, 0.0f},
    {"main alpha 3", 30, CS_World, TRUE, 3.0f},
    {"main opaque 1", 30, CS_World, FALSE, 1.0f},
    {"main culled", 30, CS_World, FALSE, -1.0f},
    {"background screen", 10, CS_Screen, FALSE, 0.0f},
    {"main opaque 2", 30, CS_World, FALSE, 2.0f},
    {"background far", 10, CS_World, FALSE, 50.0f},
    {"main alpha 2", 30, CS_World, TRUE, 2.0f},
    {"background near", 10, CS_World, FALSE, 5.0f},
    {"menu culled", 70, CS_Screen, TRUE, -1.0f},
};

// The eleven names of kObjects that draw, which excludes the two with a key of -1.
const char* const kDrawOrder[] = {
    "background near", "background far", "background screen", "main opaque 1", "main opaque 2", "main opaque 3",
    "main alpha 3",    "main alpha 2",   "main alpha 1",      "menu",          "mouse",
};

class Painter : public testing::Test {
protected:
  void SetUp() override {
    // A window from 0 with length 1000 lets every object through. It is static, so it is reset
    // here and in TearDown to stop one test's window reaching the next.
    XC_Painter::SetDrawWindow(0, 1000);
    XC_Painter::BeginFrame();
    g_Drawn.clear();
    for (const ObjectRow& Row : kObjects) {
      m_Objects.push_back(std::make_unique<TestObject>(Row.szName, Row.dwGroupID, Row.eCS, Row.bAlpha, Row.fKey));
      EXPECT_TRUE(m_Painter.AddRenderObj(m_Objects.back().get()));
    }
  }
  void TearDown() override {
    // m_Objects is destroyed before m_Painter, in reverse declaration order, so the objects are
    // removed here first. A painter destroyed with objects still joined reports them, as the last
    // painter test shows.
    for (auto& pObject : m_Objects) m_Painter.RemoveRenderObj(pObject.get());
    XC_Painter::SetDrawWindow(0, 1000);
  }
  std::vector<std::string> DrawFrame() {
    XC_Painter::BeginFrame();
    g_Drawn.clear();
    m_Painter.Render();
    return g_Drawn;
  }

  XC_Painter m_Painter;
  std::vector<std::unique_ptr<TestObject>> m_Objects;
};

}  // namespace

TEST_F(Painter, GroupsDrawInIdOrderWorldBeforeScreenOpaqueNearToFarThenAlphaFarToNear) {
  EXPECT_THAT(DrawFrame(), ElementsAreArray(kDrawOrder));
  // Thirteen objects are registered and eleven drawn; the running render index also stands at 11.
  EXPECT_EQ(m_Painter.GetRenderObjCount_Total(), 13u);
  EXPECT_EQ(m_Painter.GetRenderObjCount_Render(), 11u);
  EXPECT_EQ(XC_Painter::GetFrameRenderObjCount_Total(), 13);
  EXPECT_EQ(XC_Painter::GetFrameRenderObjCount_Render(), 11);
  EXPECT_EQ(XC_Painter::GetRenderIndex(), 11);
  // A second painter drawn in the same frame adds to the statistics and continues the running index.
  XC_Painter Second;
  TestObject Extra("extra", 5, CS_World, FALSE, 0.0f);
  Second.AddRenderObj(&Extra);
  // Drawing a second painter without a new BeginFrame raises the frame total from 13 to 14 and the
  // index from 11 to 12.
  Second.Render();
  EXPECT_EQ(XC_Painter::GetFrameRenderObjCount_Total(), 14);
  EXPECT_EQ(XC_Painter::GetRenderIndex(), 12);
  Second.RemoveRenderObj(&Extra);
}

// Objects of one key draw in the order they joined, whatever their addresses (which change from run
// to run): opaque ones first joined first, alpha ones, drawn far to near, first joined last.
TEST_F(Painter, ObjectsOfOneKeyDrawInTheOrderTheyJoined) {
  XC_Painter Tying;
  const auto Draw = [&Tying] {
    XC_Painter::BeginFrame();
    g_Drawn.clear();
    Tying.Render();
    return g_Drawn;
  };
  // Built from the last slot to the first: the later one lies lower in memory.
  alignas(TestObject) unsigned char Storage[4][sizeof(TestObject)];
  std::vector<TestObject*> Tied;
  // i runs 3, 2, 1, 0, so "tied 0" sits in Storage[3] and "tied 3" in Storage[0]. Objects joined
  // third and later (tied 2 and 3) are alpha. Opaque ones draw in join order: tied 0, tied 1.
  // Alpha ones draw in reverse join order: tied 3, tied 2.
  for (int i = 4; i-- > 0;) {
    const int nJoined = static_cast<int>(Tied.size());
    Tied.push_back(new (Storage[i]) TestObject(("tied " + std::to_string(nJoined)).c_str(), 30, CS_World, nJoined >= 2, 1.0f));
    Tying.AddRenderObj(Tied.back());
  }
  EXPECT_THAT(Draw(), ElementsAre("tied 0", "tied 1", "tied 3", "tied 2"));
  Tying.RemoveRenderObj(Tied[0]);
  Tying.AddRenderObj(Tied[0]);  // joined again: now the last
  EXPECT_THAT(Draw(), ElementsAre("tied 1", "tied 0", "tied 3", "tied 2"));
  for (TestObject* pObject : Tied) {
    Tying.RemoveRenderObj(pObject);
    // The objects were built with placement new in local storage, so they are destroyed explicitly
    // and not deleted.
    pObject->~TestObject();
  }
}

TEST_F(Painter, TheDrawWindowLetsThroughOnlyTheObjectsItCovers) {
  struct WindowCase {
    int32_t nFirst, nLength;
    size_t nFrom, nCount;  // the slice of the full order that is drawn
  };
  const WindowCase Cases[] = {
      {0, 1000, 0, 11}, {5, 1000, 5, 6}, {0, 0, 0, 0}, {0, 3, 0, 3}, {2, 3, 2, 3}, {10, 1, 10, 1}, {11, 5, 0, 0},
  };
  for (const WindowCase& Each : Cases) {
    XC_Painter::SetDrawWindow(Each.nFirst, Each.nLength);
    const std::vector<std::string> Expected(kDrawOrder + Each.nFrom, kDrawOrder + Each.nFrom + Each.nCount);
    EXPECT_EQ(DrawFrame(), Expected) << "first " << Each.nFirst << " length " << Each.nLength;
  }
  // Negative values are stored as 0 for both the start and the length.
  XC_Painter::SetDrawWindow(-3, -1);
  EXPECT_EQ(XC_Painter::GetDrawWindowFirst(), 0);
  EXPECT_EQ(XC_Painter::GetDrawWindowLength(), 0);
}

TEST_F(Painter, ObjectsAreFiledByTheGroupTheyReportAtEachCall) {
  TestSupport::ReportLog Log;
  TestObject Twice("twice", 40, CS_World, FALSE, 0.0f);
  EXPECT_TRUE(m_Painter.AddRenderObj(&Twice));
  // A second add of the same object returns TRUE but does not raise the count, which goes from 13
  // to 14 only once.
  EXPECT_TRUE(m_Painter.AddRenderObj(&Twice));
  EXPECT_EQ(m_Painter.GetRenderObjCount_Total(), 14u);
  EXPECT_TRUE(m_Painter.RemoveRenderObj(&Twice));
  EXPECT_EQ(m_Painter.GetRenderObjCount_Total(), 13u);
  EXPECT_FALSE(m_Painter.RemoveRenderObj(&Twice));  // its group is gone with its last object

  // The group changed behind the painter's back: the object is looked for under the new one.
  m_Objects[0]->SetRenderQueueGroup(98);
  EXPECT_FALSE(m_Painter.RemoveRenderObj(m_Objects[0].get()));
  m_Objects[0]->SetRenderQueueGroup(99);

  TestObject Bad("bad", RQG_None, CS_World, FALSE, 0.0f);
  // Building an object with RQG_None is reported. Adding it is reported again but still succeeds.
  EXPECT_THAT(Log.Text(), HasSubstr("( dwRenderQueueGroupID < RQG_None ) failed"));
  EXPECT_TRUE(m_Painter.AddRenderObj(&Bad));
  EXPECT_THAT(Log.Text(), HasSubstr("( dwGroupID < RQG_None ) failed"));
  std::vector<std::string> Drawn = DrawFrame();
  EXPECT_EQ(Drawn.back(), "bad");  // its key lies above every valid one
  EXPECT_TRUE(m_Painter.RemoveRenderObj(&Bad));
}

TEST_F(Painter, APainterGoneWithObjectsStillRegisteredNamesThemAndLeavesThemAlone) {
  // The variable is set only while stderr is captured; the expected lines are then read from that
  // capture.
  setenv("GAME_DEBUG_OUTPUT", "1", 1);
  TestSupport::ReportLog Log;
  TestObject First("first", 30, CS_World, FALSE, 0.0f);
  TestObject Second("second", 30, CS_World, FALSE, 0.0f);
  testing::internal::CaptureStderr();
  {
    XC_Painter Leaking;
    Leaking.AddRenderObj(&First);
    Leaking.AddRenderObj(&Second);
  }
  {
    XC_RenderQueueGroup WithNull;
    // A null object in a group is reported by the group with its number but no name.
    WithNull.AddRenderObj(nullptr);
  }
  const std::string strOutput = testing::internal::GetCapturedStderr();
  unsetenv("GAME_DEBUG_OUTPUT");
  // In the order they joined.
  const std::string strLines = TestSupport::Utf8Of(Com_FormatString(
      " \r\n繪圖物件未從場景移除 ,%d , %s \r\n \r\n繪圖物件未從場景移除 ,%d , %s \r\n", 1, "first", 2, "second"));
  EXPECT_THAT(strOutput, HasSubstr(strLines));
  EXPECT_THAT(strOutput, HasSubstr(TestSupport::Utf8Of(" \r\n繪圖物件未從場景移除 ,1 \r\n")));
  EXPECT_THAT(Log.Text(), HasSubstr("( m_ROMap_Joined.size() == 0 ) failed"));
  // The painter only reports the leftovers; the objects themselves still work afterwards.
  EXPECT_STREQ(First.GetName(), "first");  // not deleted
}

// Default names are "RO" plus five digits counting up by one per object. The base class refuses
// Clone and reports it. Defaults are group 30, world coordinates and an opaque white colour, and a
// null environment is refused.
TEST(RenderingObject, NamesCountUpAndTheBaseCannotBeCloned) {
  TestSupport::ReportLog Log;
  XC_RenderingObject A;
  XC_RenderingObject B;
  unsigned int nA = 0;
  unsigned int nB = 0;
  ASSERT_EQ(sscanf(A.GetName(), "RO%05u", &nA), 1);
  ASSERT_EQ(sscanf(B.GetName(), "RO%05u", &nB), 1);
  EXPECT_EQ(nB, nA + 1);
  EXPECT_EQ(A.Clone(), nullptr);
  EXPECT_THAT(Log.Text(), HasSubstr("不能複製出此物件"));
  EXPECT_EQ(A.GetRenderQueueGroup(), 30u);
  EXPECT_EQ(A.GetCoordinateSystem(), CS_World);
  EXPECT_EQ(A.GetColor(), 0xFFFFFFFFu);
  EXPECT_EQ(A.SetEnvironmentOfRender(nullptr), E_FAIL);
}

namespace {

// Notes each depth clear among the drawn objects.
class ClearLoggingDevice : public MemoryDevice {
public:
  HRESULT Clear(DWORD Count, const D3DRECT* pRects, DWORD Flags, D3DCOLOR Color, float Z, DWORD Stencil) override {
    g_Drawn.push_back(Com_FormatString("clear %u %u %08X %.1f %u", static_cast<unsigned>(Count), static_cast<unsigned>(Flags),
                                       static_cast<unsigned>(Color), Z, static_cast<unsigned>(Stencil)));
    // Only a clear of the whole target, with no rectangles, succeeds.
    return pRects ? E_FAIL : S_OK;
  }
};

}  // namespace

// A depth clear (flags 2, D3DCLEAR_ZBUFFER, to 1.0) comes before each group-and-coordinate-system
// layer that draws something. Here those layers are background world, background screen, main
// world, menu screen and mouse screen. Group 50 holds only a culled object, so it gets no clear.
TEST_F(Painter, EachLayerWithSomethingToDrawStartsWithADepthClear) {
  ClearLoggingDevice Device;
  // The painter clears through the global device, which is put back to null once the frame is
  // checked.
  g_pVar->g_pD3DDevice = &Device;
  TestObject AllCulled("all culled", 50, CS_World, FALSE, -1.0f);
  m_Painter.AddRenderObj(&AllCulled);
  const std::string strClear = "clear 0 2 FFFFFFFF 1.0 0";
  EXPECT_THAT(DrawFrame(),
              ElementsAre(strClear, "background near", "background far", strClear, "background screen", strClear,
                          "main opaque 1", "main opaque 2", "main opaque 3", "main alpha 3", "main alpha 2",
                          "main alpha 1", strClear, "menu", strClear, "mouse"));
  g_pVar->g_pD3DDevice = nullptr;
  m_Painter.RemoveRenderObj(&AllCulled);
}
