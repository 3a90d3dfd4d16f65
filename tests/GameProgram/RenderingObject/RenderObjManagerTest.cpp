/*
 * Tests for XC_RenderObjManager and the XC_RenderObjAnalyzer factory. They cover loading objects
 * from text nodes by type name, linking objects to earlier ones by name, and adding, removing and
 * deleting objects. They also check picking the nearest hit, inheriting a parent's scale, and
 * cloning a whole collection. SetUp hands the manager the scene's environment before each test,
 * and every added object takes that environment from the manager. Names() and Reported() read back
 * the held order and the log so far, which is how each test checks its results.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameProgram/RenderingObject/XC_RenderBackground.h"
#include "GameProgram/RenderingObject/XC_RenderObjAnalyzer.h"
#include "GameProgram/RenderingObject/XC_RenderObjManager.h"
#include "GameProgram/RenderingObject/XC_RenderPic.h"
#include "tests/GameProgram/RenderingObject/DrawableTestSupport.h"
#include "tests/ReportLog.h"
#include "tests/TestSupport.h"

using namespace DrawableTest;
using testing::ElementsAre;

namespace {

// Joins the painter once shown, is hit by every ray at its own distance and can be copied.
class PickProbeObject : public XC_RenderingObject {
public:
  // The negative default makes Pick miss every ray, as the object "missed" does in the picking
  // test.
  explicit PickProbeObject(const char* szName, float fPickDistance = -1.0f) : m_fPickDistance(fPickDistance) {
    SetName(szName);
    SetRenderable(TRUE);
  }
  XC_RenderingObject* Clone() override {
    // The copy keeps the name and distance, and CopyRenderingObject brings over the base state;
    // the collection-copy test reads this back as the clone's shown state.
    auto* pCopy = new PickProbeObject(GetName(), m_fPickDistance);
    pCopy->CopyRenderingObject(this);
    return pCopy;
  }
  // The ray itself is ignored, and the distance is written only on a hit.
  BOOL Pick(const D3DXVECTOR3*, const D3DXVECTOR3*, float* pfDistance) override {
    if (m_fPickDistance < 0.0f) return FALSE;
    *pfDistance = m_fPickDistance;
    return TRUE;
  }

private:
  float m_fPickDistance;
};

class RenderObjManagerTest : public testing::Test {
protected:
  // Without an environment, adding still holds the object but reports m_pEnvironmentOfRender, as
  // the unset manager in the added-objects test shows.
  void SetUp() override { m_Manager.SetEnvironmentOfRender(&m_Scene.m_Environment); }

  // Searches the whole log of the test so far, so a message from any earlier step also counts.
  bool Reported(const std::string& strText) const { return m_Log.Text().find(strText) != std::string::npos; }
  // One object node: its type and name, then any further leaves.
  static void AddObjectNode(XC_TextNode* pTNode, const char* szType, const char* szName, const Leaves& more = {}) {
    // Further leaves, such as LinkTarget, go after Type and Name in the same child node.
    XC_TextNode* pChild = AddChild(pTNode, "[RenderObj]", {{"Type", szType}, {"Name", szName}});
    for (const auto& Leaf : more) pChild->AddLeaf(Leaf.first.c_str(), Leaf.second.c_str());
  }
  // Space-separated, in index order, e.g. "a b c d e"; an empty manager gives an empty string.
  std::string Names() {
    std::string strNames;
    for (DWORD i = 0; i < m_Manager.GetRenderingObjectCount(); ++i) {
      strNames += std::string(i ? " " : "") + m_Manager.GetRenderingObject(i)->GetName();
    }
    return strNames;
  }

  TestSupport::ReportLog m_Log;
  Scene m_Scene;
  XC_RenderObjManager m_Manager;
};

TEST_F(RenderObjManagerTest, TypeNamesAreMatchedInAnyCase) {
  auto pTNode = MakeNode({}, "[Objects]");
  AddObjectNode(pTNode.get(), "pic", "a");
  AddObjectNode(pTNode.get(), "PIC", "b");
  AddObjectNode(pTNode.get(), "Pic", "c");
  AddObjectNode(pTNode.get(), "Background", "d");
  AddObjectNode(pTNode.get(), "bAcKgRoUnD", "e");
  // Type lookup ignores case, so "pic", "PIC" and "Pic" all give pictures, and both spellings of
  // background give backgrounds.
  ASSERT_EQ(m_Manager.LoadRenderingObjects(pTNode.get()), S_OK);
  EXPECT_EQ(Names(), "a b c d e");
  for (const char* szName : {"a", "b", "c"}) {
    EXPECT_NE(dynamic_cast<XC_RenderPic*>(m_Manager.FindRenderingObject(szName)), nullptr) << szName;
  }
  for (const char* szName : {"d", "e"}) {
    EXPECT_NE(dynamic_cast<XC_RenderBackground*>(m_Manager.FindRenderingObject(szName)), nullptr) << szName;
  }
  EXPECT_TRUE(Reported("lpctstrGetStr")) << "no texture named: reported, the object made all the same";
}

TEST_F(RenderObjManagerTest, AnUnknownOrMissingTypeEndsTheLoadAndKeepsTheObjectsBefore) {
  auto pTNode = MakeNode({}, "[Objects]");
  AddObjectNode(pTNode.get(), "pic", "a");
  AddObjectNode(pTNode.get(), "background", "b");
  AddObjectNode(pTNode.get(), "Teapot", "c");
  AddObjectNode(pTNode.get(), "pic", "d");
  // Loading stops at "Teapot" with E_FAIL; "a" and "b" stay held and "d" is never made.
  EXPECT_EQ(m_Manager.LoadRenderingObjects(pTNode.get()), E_FAIL);
  EXPECT_EQ(Names(), "a b");
  EXPECT_TRUE(Reported("無法分析繪圖物件\" Teapot \""));

  auto pUntyped = MakeNode({}, "[Objects]");
  AddChild(pUntyped.get(), "[RenderObj]", {{"Name", "x"}});
  // A node with no Type fails too, and the failed load adds nothing, so the names stay "a b".
  EXPECT_EQ(m_Manager.LoadRenderingObjects(pUntyped.get()), E_FAIL);
  EXPECT_TRUE(Reported("無法分析繪圖物件 找不到繪圖物件類型名稱"));
  EXPECT_EQ(g_pRenderObjAnalyzer->AnalyzeRenderObj(nullptr), nullptr);
  // A 5000-character type name yields no object rather than a match.
  EXPECT_EQ(g_pRenderObjAnalyzer->AnalyzeRenderObj(MakeNode({{"Type", std::string(5000, 'T')}}).get()), nullptr);
  EXPECT_EQ(Names(), "a b");
}

TEST_F(RenderObjManagerTest, RegistrationsAddOrReplaceEntriesByTheirExactName) {
  static int s_nMade = 0;
  // The lambda captures nothing so it converts to the XF_AnalyzeRenderObj function pointer, which
  // is why the call count lives in a static.
  const XF_AnalyzeRenderObj fpProbe = [](XC_TextNode* pTNode) -> XC_RenderingObject* {
    ++s_nMade;
    return XC_RenderObjAnalyzer::LoadNewRenderObj(new PickProbeObject("probe"), pTNode);
  };
  XC_RenderObjAnalyzer Analyzer;
  EXPECT_EQ(Analyzer.RegisterRenderObjType("probe", fpProbe), S_OK);
  EXPECT_EQ(Analyzer.RegisterRenderObjType("Upper", fpProbe), S_OK);
  // A null name or a null factory is refused, and the log names the parameter that was missing.
  EXPECT_EQ(Analyzer.RegisterRenderObjType(nullptr, fpProbe), E_FAIL);
  EXPECT_EQ(Analyzer.RegisterRenderObjType("probe", nullptr), E_FAIL);
  EXPECT_TRUE(Reported("lpctstrType"));
  EXPECT_TRUE(Reported("fpAnalyzeRenderObj"));

  // "PROBE" is lowered before lookup, so it finds the "probe" entry and runs the factory once.
  std::unique_ptr<XC_RenderingObject> pObject(Analyzer.AnalyzeRenderObj(MakeNode({{"Type", "PROBE"}}).get()));
  EXPECT_NE(pObject, nullptr);
  EXPECT_EQ(s_nMade, 1);
  EXPECT_EQ(Analyzer.AnalyzeRenderObj(MakeNode({{"Type", "Upper"}}).get()), nullptr)
      << "look-ups are lower case, so an entry with capitals is never found";
  // This local analyzer holds only what was registered here, not the "pic" entry the global one
  // has.
  EXPECT_EQ(Analyzer.AnalyzeRenderObj(MakeNode({{"Type", "pic"}}).get()), nullptr) << "a factory of its own";
}

TEST_F(RenderObjManagerTest, LinkTargetsNameEarlierObjects) {
  auto pTNode = MakeNode({}, "[Objects]");
  AddObjectNode(pTNode.get(), "pic", "body");
  AddObjectNode(pTNode.get(), "pic", "body");
  // "body" occurs twice and both are kept; "hat" links to the first.
  AddObjectNode(pTNode.get(), "pic", "hat", {{"LinkTarget", "body"}});
  // "feet" comes later, so the lookup fails, is reported, and "shadow" falls back to the manager
  // as parent.
  AddObjectNode(pTNode.get(), "pic", "shadow", {{"LinkTarget", "feet"}});
  AddObjectNode(pTNode.get(), "pic", "feet", {{"LinkTarget", "<none>"}});
  ASSERT_EQ(m_Manager.LoadRenderingObjects(pTNode.get()), S_OK);
  XC_RenderingObject* pFirstBody = m_Manager.GetRenderingObject(0);
  EXPECT_EQ(m_Manager.FindRenderingObject("body"), pFirstBody) << "the first of two names";
  EXPECT_EQ(m_Manager.FindRenderingObject("hat")->GetParent(), pFirstBody);
  EXPECT_EQ(m_Manager.FindRenderingObject("shadow")->GetParent(), &m_Manager);
  EXPECT_TRUE(Reported("繪圖物件 shadow , 找不到連結目標 feet"));
  EXPECT_TRUE(Reported("pRenderingObjectLinkTarget"));
  EXPECT_EQ(m_Manager.FindRenderingObject("feet")->GetParent(), &m_Manager);
  EXPECT_FALSE(Reported("<none>"));
  EXPECT_EQ(m_Manager.FindRenderingObject("Body"), nullptr) << "names are matched exactly";

  // Deleting by name takes the first match, so the count drops from 5 to 4.
  EXPECT_EQ(m_Manager.DelRenderingObject("body"), S_OK);
  EXPECT_EQ(m_Manager.GetRenderingObject(0)->GetName(), std::string("body"));
  EXPECT_EQ(m_Manager.GetRenderingObjectCount(), 4u) << "the first body went, the second stays";
}

TEST_F(RenderObjManagerTest, AddedObjectsTakeTheEnvironmentAndTheShownState) {
  auto* pShown = new PickProbeObject("shown");
  ASSERT_EQ(m_Manager.AddRenderingObject(pShown), S_OK);
  EXPECT_EQ(pShown->GetParent(), &m_Manager);
  EXPECT_EQ(pShown->GetEnvironmentOfRender(), &m_Scene.m_Environment);
  EXPECT_TRUE(m_Scene.m_Painter.Has(pShown)) << "a collection starts shown";

  // Hiding the collection takes its objects out of the painter, and objects added later start
  // hidden.
  m_Manager.SetShow(FALSE);
  EXPECT_FALSE(m_Manager.IsShow());
  EXPECT_FALSE(m_Scene.m_Painter.Has(pShown));
  auto* pHidden = new PickProbeObject("hidden");
  m_Manager.AddRenderingObject(pHidden);
  EXPECT_FALSE(pHidden->IsShow());

  // Coordinate system and queue group are pushed to every held object, hidden or shown.
  m_Manager.SetCoordinateSystem(CS_Screen);
  m_Manager.SetRenderQueueGroup(75);
  for (XC_RenderingObject* pObject : {static_cast<XC_RenderingObject*>(pShown), static_cast<XC_RenderingObject*>(pHidden)}) {
    EXPECT_EQ(pObject->GetCoordinateSystem(), CS_Screen);
    EXPECT_EQ(pObject->GetRenderQueueGroup(), 75u);
  }
  // A null object is refused and the count stays at 2.
  EXPECT_EQ(m_Manager.AddRenderingObject(nullptr), E_FAIL);
  EXPECT_EQ(m_Manager.GetRenderingObjectCount(), 2u);

  XC_RenderObjManager Unset;
  auto* pOrphan = new PickProbeObject("orphan");
  Unset.AddRenderingObject(pOrphan);
  EXPECT_TRUE(Reported("m_pEnvironmentOfRender"));
  EXPECT_EQ(Unset.GetRenderingObjectCount(), 1u) << "held, though it cannot be drawn yet";
}

TEST_F(RenderObjManagerTest, RemovingLetsGoWhileDeletingDestroys) {
  for (const char* szName : {"a", "b", "c", "d"}) m_Manager.AddRenderingObject(new PickProbeObject(szName));
  m_Scene.m_Painter.TakeLog();
  XC_RenderingObject* pB = m_Manager.FindRenderingObject("b");
  // Removing only drops the object from the list, so it stays parented and drawn; the caller owns
  // it from here.
  EXPECT_EQ(m_Manager.RemovelRenderingObject("b"), S_OK);
  EXPECT_EQ(Names(), "a c d");
  EXPECT_EQ(pB->GetParent(), &m_Manager) << "still linked in the scene graph";
  EXPECT_TRUE(m_Scene.m_Painter.Has(pB));
  std::unique_ptr<XC_RenderingObject> pOwnedB(pB);

  // Deleting, by pointer or by index, destroys the object, and the painter logs each removal in
  // call order.
  EXPECT_EQ(m_Manager.DelRenderingObject(m_Manager.FindRenderingObject("c")), S_OK);
  EXPECT_EQ(m_Manager.DelRenderingObject(0u), S_OK);
  EXPECT_THAT(m_Scene.m_Painter.TakeLog(), ElementsAre("remove c", "remove a"));
  EXPECT_EQ(Names(), "d");

  EXPECT_EQ(m_Manager.DelRenderingObject("nobody"), E_FAIL);
  EXPECT_EQ(m_Manager.RemovelRenderingObject("nobody"), E_FAIL);
  EXPECT_EQ(m_Manager.DelRenderingObject(pB), E_FAIL) << "no longer held";
  EXPECT_EQ(m_Manager.RemovelRenderingObject(pB), E_FAIL);
  // With one object left, index 1 is out of range for delete, remove and get alike.
  EXPECT_EQ(m_Manager.DelRenderingObject(1u), E_FAIL);
  EXPECT_EQ(m_Manager.RemovelRenderingObject(1u), E_FAIL);
  EXPECT_EQ(m_Manager.GetRenderingObject(1u), nullptr);
  EXPECT_TRUE(Reported("GetRenderingObject( 1 ) , 傳入索引值大於內部數量 1"));

  XC_RenderingObject* pD = m_Manager.GetRenderingObject(0u);
  EXPECT_EQ(m_Manager.RemovelRenderingObject(pD), S_OK);
  std::unique_ptr<XC_RenderingObject> pOwnedD(pD);
  m_Manager.AddRenderingObject(new PickProbeObject("e"));
  // ClearAll deletes whatever is held, so the log shows e added and then removed.
  EXPECT_EQ(m_Manager.ClearAll(), S_OK);
  EXPECT_EQ(m_Manager.GetRenderingObjectCount(), 0u);
  EXPECT_THAT(m_Scene.m_Painter.TakeLog(), ElementsAre("add e 30", "remove e"));
}

TEST_F(RenderObjManagerTest, PickingFindsTheNearestHit) {
  float fDistance = 0.0f;
  const D3DXVECTOR3 vOrigin(0, 0, 0), vDirection(0, 0, 1);
  // With nothing held, Pick fails but still sets the distance to its start value of 1000.
  EXPECT_FALSE(m_Manager.Pick(&vOrigin, &vDirection, &fDistance));
  EXPECT_EQ(fDistance, 1000.0f);

  m_Manager.AddRenderingObject(new PickProbeObject("missed"));
  m_Manager.AddRenderingObject(new PickProbeObject("beyond", 2000.0f));
  // Any hit makes Pick succeed, but only a distance below the current one replaces it: 2000 does
  // not, 12.5 beats 30.
  EXPECT_TRUE(m_Manager.Pick(&vOrigin, &vDirection, &fDistance));
  EXPECT_EQ(fDistance, 1000.0f) << "a hit beyond the start distance writes nothing nearer";
  m_Manager.AddRenderingObject(new PickProbeObject("far", 30.0f));
  m_Manager.AddRenderingObject(new PickProbeObject("near", 12.5f));
  EXPECT_TRUE(m_Manager.Pick(&vOrigin, &vDirection, &fDistance));
  EXPECT_EQ(fDistance, 12.5f);
}

TEST_F(RenderObjManagerTest, ACollectionTakesOnTheScaleOfItsParent) {
  XC_RenderNode Parent;
  Parent.SetScale(2.0f, 3.0f, 4.0f);
  m_Manager.SetParent(&Parent);
  EXPECT_TRUE(m_Manager.GetInheritScale());
  const D3DXVECTOR3 vScale = m_Manager.GetWorldScale();
  EXPECT_FLOAT_EQ(vScale.x, 2.0f);
  EXPECT_FLOAT_EQ(vScale.y, 3.0f);
  EXPECT_FLOAT_EQ(vScale.z, 4.0f);
  // Detached so the manager keeps no parent pointer to Parent once it goes out of scope.
  m_Manager.SetParent(nullptr);
}

TEST_F(RenderObjManagerTest, ACopyHoldsClonesLinkedAsTheirSourcesWere) {
  auto pTNode = MakeNode({}, "[Objects]");
  AddObjectNode(pTNode.get(), "pic", "picture");
  ASSERT_EQ(m_Manager.LoadRenderingObjects(pTNode.get()), S_OK);
  auto* pBody = new PickProbeObject("body", 5.0f);
  m_Manager.AddRenderingObject(pBody);
  auto* pHat = new PickProbeObject("hat");
  pHat->SetParent(pBody);
  m_Manager.AddRenderingObject(pHat);
  XC_RenderNode Elsewhere;
  auto* pLoose = new PickProbeObject("loose");
  pLoose->SetParent(&Elsewhere);
  m_Manager.AddRenderingObject(pLoose);
  m_Manager.SetPosition(1.0f, 2.0f, 3.0f);

  // The picture has no clone, so it is reported and left out: 3 of the 4 objects are copied.
  std::unique_ptr<XC_RenderObjManager> pCopy(m_Manager.Clone());
  ASSERT_NE(pCopy, nullptr);
  EXPECT_TRUE(Reported("不能複製出此物件")) << "the picture cannot be copied";
  EXPECT_TRUE(Reported("pNewRenderObj"));
  ASSERT_EQ(pCopy->GetRenderingObjectCount(), 3u);
  XC_RenderingObject* pBodyCopy = pCopy->FindRenderingObject("body");
  ASSERT_NE(pBodyCopy, nullptr);
  EXPECT_NE(pBodyCopy, pBody);
  // A clone whose source hung on the manager hangs on the copy, one that hung on a held object
  // hangs on that object's clone, and any other parent is kept as is.
  EXPECT_EQ(pBodyCopy->GetParent(), pCopy.get());
  EXPECT_EQ(pCopy->FindRenderingObject("hat")->GetParent(), pBodyCopy);
  EXPECT_EQ(pCopy->FindRenderingObject("loose")->GetParent(), &Elsewhere);
  EXPECT_EQ(pCopy->GetEnvironmentOfRender(), &m_Scene.m_Environment);
  EXPECT_TRUE(pCopy->IsShow());
  EXPECT_EQ(pCopy->GetLocalPosition().y, 2.0f);
  EXPECT_TRUE(pBodyCopy->IsShow());
  EXPECT_TRUE(m_Scene.m_Painter.Has(pBodyCopy)) << "the clone copied its source's shown state";
  float fDistance = 0.0f;
  const D3DXVECTOR3 vOrigin(0, 0, 0), vDirection(0, 0, 1);
  EXPECT_TRUE(pCopy->Pick(&vOrigin, &vDirection, &fDistance));
  EXPECT_EQ(fDistance, 5.0f);

  // Copying a manager onto itself succeeds and leaves its 4 objects unchanged.
  EXPECT_EQ(m_Manager.Copy(&m_Manager), S_OK);
  EXPECT_EQ(m_Manager.GetRenderingObjectCount(), 4u) << "a copy of itself changes nothing";
  // Both loose objects are detached so neither points at Elsewhere after it is destroyed.
  pCopy->FindRenderingObject("loose")->SetParent(nullptr);
  pLoose->SetParent(nullptr);
}

}  // namespace
