/*
 * Checks the render-node tree: how a child's world position, rotation and scale follow its parent
 * under each inherit flag, and when world transforms are rebuilt. A change to a node queues the
 * root of its chain in a static dirty registry shared by every node. UpdateDirtyNodes rebuilds the
 * queued subtrees once per frame. A read of a dirty node may rebuild that node alone and leave it
 * queued. Because the registry is shared, the fixture drains it around each test, and counting
 * tests reset their counts after a first update. Other cases cover re-parenting, detaching,
 * destruction, child order, copying and the component setters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "GameProgram/D3DCommon/XC_RenderNode.h"
#include "tests/ReportLog.h"
#include "tests/TestSupport.h"

namespace {

// A quarter turn in radians, used as the parent's yaw in the inherit cases.
constexpr float kHalfPi = D3DX_PI / 2.0f;

::testing::AssertionResult VecNear(const D3DXVECTOR3& actual, const D3DXVECTOR3& expected) {
  // Each component must lie within 1e-4 of its expected value; on failure the message shows both
  // vectors.
  if (std::fabs(actual.x - expected.x) < 1e-4f && std::fabs(actual.y - expected.y) < 1e-4f &&
      std::fabs(actual.z - expected.z) < 1e-4f)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Counts how often its world transform is rebuilt.
class CountingNode : public XC_RenderNode {
public:
  void BuildWorldMatrix(const D3DXVECTOR3* pPosition, const D3DXQUATERNION* pQuaternion,
                        const D3DXVECTOR3* pScale) override {
    // Counts before delegating, so every call that reaches the node is counted, whether it comes
    // from a frame's update or from a lazy read.
    ++m_nBuilds;
    XC_RenderNode::BuildWorldMatrix(pPosition, pQuaternion, pScale);
  }
  // Tests reset this to 0 after their wiring update, so only rebuilds caused by later changes
  // count.
  int m_nBuilds = 0;
};

// Every test starts from an empty registry and keeps the reports in a log of its own.
class RenderNodeTest : public testing::Test {
protected:
  // Drains the static registry so each test starts with nothing queued.
  void SetUp() override { XC_RenderNode::UpdateDirtyNodes(); }
  // Drained again so nothing this test queued is left for the next one.
  void TearDown() override { XC_RenderNode::UpdateDirtyNodes(); }
  // Text of the reports raised during this test, searched for file names and failed checks.
  std::string Log() const { return m_ReportLog.Text(); }

  TestSupport::ReportLog m_ReportLog;
};

}  // namespace

TEST_F(RenderNodeTest, InheritFlagsUnderATurnedScaledParent) {
  // Each case sets the three flags and gives the expected world values. The child sits at local
  // (1, 0, 0) with yaw 0.25. Its parent is at (10, 0, 0), yawed a quarter turn and scaled (2, 1,
  // 1).
  struct Case {
    const char* szName;
    BOOL bPosition, bRotation, bScale;
    D3DXVECTOR3 vWorldPosition;
    D3DXVECTOR3 vWorldScale;
    float fWorldYaw;
  } cases[] = {
      // A quarter turn about y takes the offset (1, 0, 0) to (0, 0, -1).
      {"defaults", 1, 1, 0, D3DXVECTOR3(10, 0, -1), D3DXVECTOR3(1, 1, 1), kHalfPi + 0.25f},
      {"position off: translated, not turned", 0, 1, 0, D3DXVECTOR3(11, 0, 0), D3DXVECTOR3(1, 1, 1),
       kHalfPi + 0.25f},
      {"rotation off", 1, 0, 0, D3DXVECTOR3(10, 0, -1), D3DXVECTOR3(1, 1, 1), 0.25f},
      // The parent's x scale of 2 acts along world x, which the turned offset no longer uses.
      {"scale on: along world axes", 1, 1, 1, D3DXVECTOR3(10, 0, -1), D3DXVECTOR3(2, 1, 1), kHalfPi + 0.25f},
      {"scale on, position off", 0, 1, 1, D3DXVECTOR3(12, 0, 0), D3DXVECTOR3(2, 1, 1), kHalfPi + 0.25f},
  };
  // Traced: the defaults give (10, 0, 0) plus the turned offset (0, 0, -1). With position off, the
  // offset is added unturned, giving (11, 0, 0). With scale also on, it is stretched by the
  // parent's x scale as well, giving 10 + 2 * 1 = 12.
  for (const Case& c : cases) {
    XC_RenderNode parent;
    XC_RenderNode child;
    parent.SetPosition(10, 0, 0);
    parent.SetRotation(0, kHalfPi, 0);
    parent.SetScale(2, 1, 1);
    child.SetInheritPosition(c.bPosition);
    child.SetInheritRotation(c.bRotation);
    child.SetInheritScale(c.bScale);
    parent.AddChild(&child);
    child.SetPosition(1, 0, 0);
    child.SetRotationY(0.25f);
    // One update resolves everything the setters above queued, before any world value is read.
    XC_RenderNode::UpdateDirtyNodes();
    EXPECT_TRUE(VecNear(child.GetPosition(), c.vWorldPosition)) << c.szName;
    EXPECT_TRUE(VecNear(child.GetWorldScale(), c.vWorldScale)) << c.szName;
    D3DXVECTOR3 vAngles;
    child.GetWorldRotation(&vAngles);
    // With rotation inherited, the world yaw is the parent's quarter turn plus the child's 0.25;
    // with it off, only the 0.25 remains.
    EXPECT_TRUE(VecNear(vAngles, D3DXVECTOR3(0, c.fWorldYaw, 0))) << c.szName;
    // The matrix is scaling, then rotation, with the world position as its translation row.
    D3DXMATRIX matScale, matRotation, matExpected;
    const D3DXQUATERNION q = child.GetWorldQuaternion();
    D3DXMatrixScaling(&matScale, c.vWorldScale.x, c.vWorldScale.y, c.vWorldScale.z);
    D3DXMatrixRotationQuaternion(&matRotation, &q);
    D3DXMatrixMultiply(&matExpected, &matScale, &matRotation);
    const D3DXMATRIX& matWorld = *child.GetWorldMatrix();
    for (int r = 0; r < 3; ++r)
      EXPECT_TRUE(VecNear(D3DXVECTOR3(matWorld.m[r][0], matWorld.m[r][1], matWorld.m[r][2]),
                          D3DXVECTOR3(matExpected.m[r][0], matExpected.m[r][1], matExpected.m[r][2])))
          << c.szName << " row " << r;
    EXPECT_TRUE(VecNear(D3DXVECTOR3(matWorld._41, matWorld._42, matWorld._43), c.vWorldPosition)) << c.szName;
  }
}

// A node without a parent shows its local values as world values, whatever its inherit flags say.
TEST_F(RenderNodeTest, RootIgnoresItsInheritFlags) {
  XC_RenderNode node;
  node.SetInheritScale(1);
  node.SetInheritPosition(0);
  node.SetPosition(1, 2, 3);
  node.SetScale(2, 3, 4);
  node.SetRotation(0.5f, 0, 0);
  EXPECT_TRUE(VecNear(node.GetPosition(), D3DXVECTOR3(1, 2, 3)));
  EXPECT_TRUE(VecNear(node.GetWorldScale(), D3DXVECTOR3(2, 3, 4)));
  D3DXVECTOR3 vAngles;
  EXPECT_TRUE(VecNear(*node.GetWorldRotation(&vAngles), D3DXVECTOR3(0.5f, 0, 0)));  // the local angles
}

// Repeated changes before an update are queued once, and one frame's update rebuilds each affected
// node once.
TEST_F(RenderNodeTest, ChangesAreQueuedOnceAndUpdatedOncePerFrame) {
  CountingNode root, child, grandchild, other;
  root.AddChild(&child);
  child.AddChild(&grandchild);
  root.AddChild(&other);
  XC_RenderNode::UpdateDirtyNodes();
  EXPECT_EQ(XC_RenderNode::GetDirtyRegistrySize(), 0u);
  root.m_nBuilds = child.m_nBuilds = grandchild.m_nBuilds = other.m_nBuilds = 0;

  // A deep change queues the chain of ancestors: the root lands in the registry, once.
  grandchild.SetPosition(0, 1, 0);
  grandchild.SetPosition(0, 2, 0);
  // Two moves of the grandchild leave a single entry, the root, not one per move or per ancestor.
  EXPECT_EQ(XC_RenderNode::GetDirtyRegistrySize(), 1u);
  XC_RenderNode::UpdateDirtyNodes();
  EXPECT_EQ(grandchild.m_nBuilds, 1);
  // Only the changed node is rebuilt; its ancestors and the unrelated branch are not.
  EXPECT_EQ(root.m_nBuilds + child.m_nBuilds + other.m_nBuilds, 0);

  // The child changes, then the root: the root's full update reaches the child and everything below once.
  child.MoveX(1);
  root.SetPosition(5, 0, 0);
  root.SetPosition(6, 0, 0);
  EXPECT_EQ(XC_RenderNode::GetDirtyRegistrySize(), 1u);
  // Read before the frame's update, a descendant still shows last frame's values.
  EXPECT_TRUE(VecNear(grandchild.GetPosition(), D3DXVECTOR3(0, 2, 0)));
  XC_RenderNode::UpdateDirtyNodes();
  EXPECT_EQ(root.m_nBuilds, 1);
  EXPECT_EQ(child.m_nBuilds, 1);
  // The grandchild's count is cumulative: 1 from the first update and 1 now.
  EXPECT_EQ(grandchild.m_nBuilds, 2);
  EXPECT_EQ(other.m_nBuilds, 1);
  // (7, 2, 0) is the root's (6, 0, 0) plus the child's (1, 0, 0) plus the grandchild's own (0, 2,
  // 0).
  EXPECT_TRUE(VecNear(grandchild.GetPosition(), D3DXVECTOR3(7, 2, 0)));

  // A clean frame does nothing; clean reads do nothing.
  XC_RenderNode::UpdateDirtyNodes();
  grandchild.GetWorldMatrix();
  // 5 is 1 + 1 + 2 + 1 from the two updates above, so the clean frame and the clean read added
  // nothing.
  EXPECT_EQ(root.m_nBuilds + child.m_nBuilds + grandchild.m_nBuilds + other.m_nBuilds, 5);
}

// A read of a dirty node rebuilds it at once but keeps its registry entry. The frame's update
// still reaches the children, without rebuilding the node a second time.
TEST_F(RenderNodeTest, LazyReadRecomputesOnlyTheNodeAndKeepsItQueued) {
  CountingNode root, child;
  root.AddChild(&child);
  XC_RenderNode::UpdateDirtyNodes();
  root.m_nBuilds = child.m_nBuilds = 0;
  root.SetPosition(3, 0, 0);
  EXPECT_TRUE(VecNear(root.GetPosition(), D3DXVECTOR3(3, 0, 0)));
  EXPECT_EQ(root.m_nBuilds, 1);
  EXPECT_EQ(child.m_nBuilds, 0);
  EXPECT_EQ(XC_RenderNode::GetDirtyRegistrySize(), 1u);
  XC_RenderNode::UpdateDirtyNodes();
  EXPECT_EQ(root.m_nBuilds, 1);  // not rebuilt: its own values were fresh
  EXPECT_EQ(child.m_nBuilds, 1);
  // The child follows the root's (3, 0, 0) once the update has run.
  EXPECT_TRUE(VecNear(child.GetPosition(), D3DXVECTOR3(3, 0, 0)));
}

// The root is queued both through a dirty child and for its own change, is read lazily, then loses
// that child. It must stay queued so the remaining child still follows it.
TEST_F(RenderNodeTest, ParentReadLazilyStaysQueuedWhenADirtyChildLeaves) {
  XC_RenderNode root, leaving, staying;
  root.AddChild(&leaving);
  root.AddChild(&staying);
  XC_RenderNode::UpdateDirtyNodes();
  leaving.MoveX(1);               // queues the root through its dirty-child set
  root.SetPosition(4, 0, 0);      // now the whole subtree waits
  root.GetPosition();             // a lazy read of the root alone
  leaving.SetParent(nullptr);     // the old dirty child leaves the root's set
  XC_RenderNode::UpdateDirtyNodes();
  EXPECT_TRUE(VecNear(staying.GetPosition(), D3DXVECTOR3(4, 0, 0)));
  // Once detached, the leaving node is a root and shows the local (1, 0, 0) from MoveX.
  EXPECT_TRUE(VecNear(leaving.GetPosition(), D3DXVECTOR3(1, 0, 0)));
}

TEST_F(RenderNodeTest, SetParentNullAndMovingToAnotherParent) {
  XC_RenderNode first, second, node;
  first.SetPosition(10, 0, 0);
  second.SetPosition(0, 20, 0);
  first.AddChild(&node);
  node.SetPosition(1, 1, 1);
  XC_RenderNode::UpdateDirtyNodes();
  EXPECT_TRUE(VecNear(node.GetPosition(), D3DXVECTOR3(11, 1, 1)));

  node.MoveX(1);  // dirty under the first parent
  // AddChild on a node that already has a parent moves it; the first parent's child count drops to
  // 0.
  second.AddChild(&node);
  EXPECT_EQ(first.GetChildCount(), 0u);
  EXPECT_EQ(node.GetParent(), &second);
  XC_RenderNode::UpdateDirtyNodes();
  // (2, 21, 1) is the second parent's (0, 20, 0) plus the local (2, 1, 1) left by MoveX, so the
  // pending change survives the move.
  EXPECT_TRUE(VecNear(node.GetPosition(), D3DXVECTOR3(2, 21, 1)));

  node.SetParent(nullptr);
  EXPECT_EQ(second.GetChildCount(), 0u);
  // Detaching queues the node itself and marks it dirty, since its world values must lose the
  // parent's offset.
  EXPECT_EQ(XC_RenderNode::GetDirtyRegistrySize(), 1u);
  EXPECT_TRUE(node.IsTransformDirty());
  XC_RenderNode::UpdateDirtyNodes();
  // Without a parent, the world position is the local (2, 1, 1).
  EXPECT_TRUE(VecNear(node.GetPosition(), D3DXVECTOR3(2, 1, 1)));
  EXPECT_FALSE(node.IsTransformDirty());
}

// Runs once with the parent destroyed and once with RemoveAllChildren. Both must clear the
// children's parent links. A child that was still dirty must then be recomputed as a root.
TEST_F(RenderNodeTest, ChildrenCutLooseAreRecomputedFromTheirOwnPlace) {
  for (const bool bDestroyParent : {false, true}) {
    auto pParent = std::make_unique<XC_RenderNode>();
    XC_RenderNode clean, dirty, grandchild;
    pParent->SetPosition(100, 0, 0);
    pParent->AddChild(&clean);
    pParent->AddChild(&dirty);
    dirty.AddChild(&grandchild);
    clean.SetPosition(1, 0, 0);
    dirty.SetPosition(2, 0, 0);
    grandchild.SetPosition(0, 3, 0);
    XC_RenderNode::UpdateDirtyNodes();
    // (102, 3, 0) is the parent's 100 plus the dirty child's 2 on x, plus the grandchild's 3 on y.
    EXPECT_TRUE(VecNear(grandchild.GetPosition(), D3DXVECTOR3(102, 3, 0)));

    dirty.MoveZ(5);  // still waiting for the frame's update when it is cut loose
    if (bDestroyParent)
      pParent.reset();
    else
      pParent->RemoveAllChildren();
    EXPECT_EQ(clean.GetParent(), nullptr);
    EXPECT_EQ(dirty.GetParent(), nullptr);
    EXPECT_EQ(grandchild.GetParent(), &dirty);
    // Read at once, and after the frame's update for what lies below.
    EXPECT_TRUE(VecNear(clean.GetPosition(), D3DXVECTOR3(1, 0, 0))) << bDestroyParent;
    // (2, 0, 5) is the local (2, 0, 0) after MoveZ(5), no longer offset by the parent's 100.
    EXPECT_TRUE(VecNear(dirty.GetPosition(), D3DXVECTOR3(2, 0, 5))) << bDestroyParent;
    XC_RenderNode::UpdateDirtyNodes();
    // The grandchild stays under the detached node and follows it: (2, 0, 5) plus (0, 3, 0).
    EXPECT_TRUE(VecNear(grandchild.GetPosition(), D3DXVECTOR3(2, 3, 5))) << bDestroyParent;
    if (pParent) {
      EXPECT_EQ(pParent->GetChildCount(), 0u);
    }
  }
}

// Destroying a dirty node must unlink it from its parent and drop registry entries that were there
// only because of it.
TEST_F(RenderNodeTest, DestroyedNodesLeaveNoTrace) {
  XC_RenderNode root;
  {
    XC_RenderNode child;
    root.AddChild(&child);
    child.MoveY(1);
  }
  EXPECT_EQ(root.GetChildCount(), 0u);
  {
    XC_RenderNode lonely;
    lonely.MoveY(1);
  }
  // The root was queued only for its child; nothing dangles in the registry.
  EXPECT_EQ(XC_RenderNode::GetDirtyRegistrySize(), 0u);
  XC_RenderNode::UpdateDirtyNodes();
}

// Children are ordered by address, not by insertion. Array elements lie at rising addresses, so
// GetChild(i) returns children[i] although they were added as 2, 0, 1.
TEST_F(RenderNodeTest, ChildrenInPointerOrderAndOutOfRangeIndex) {
  XC_RenderNode parent;
  XC_RenderNode children[3];
  parent.AddChild(&children[2]);
  parent.AddChild(&children[0]);
  parent.AddChild(&children[1]);
  parent.AddChild(&children[1]);  // held once
  ASSERT_EQ(parent.GetChildCount(), 3u);
  for (DWORD i = 0; i < 3; ++i) EXPECT_EQ(parent.GetChild(i), &children[i]);
  // An index past the last child gives nullptr.
  EXPECT_EQ(parent.GetChild(3), nullptr);
  // Some call above leaves a report naming the node's source file in this test's log.
  EXPECT_NE(Log().find("XC_RenderNode.cpp"), std::string::npos);
}

TEST_F(RenderNodeTest, RemoveChildChecksItsArgument) {
  XC_RenderNode parent, stranger, strangersChild;
  stranger.AddChild(&strangersChild);
  // A null child is rejected with a failed-check report.
  parent.RemoveChild(nullptr);
  EXPECT_NE(Log().find("( pChild && pChild->m_pParent == this ) failed"), std::string::npos) << Log();
  // A node of another parent is still detached from that parent.
  parent.RemoveChild(&strangersChild);
  EXPECT_EQ(strangersChild.GetParent(), nullptr);
  EXPECT_EQ(stranger.GetChildCount(), 0u);
}

// CopyRenderNode takes the source's local position, rotation and scale, its inherit flags and its
// parent.
TEST_F(RenderNodeTest, CopyTakesLocalValuesFlagsAndParent) {
  XC_RenderNode parent, source, copy;
  parent.SetPosition(0, 10, 0);
  parent.AddChild(&source);
  source.SetPosition(1, 2, 3);
  source.SetRotation(0.1f, 0.2f, 0.3f);
  source.SetScale(4, 5, 6);
  source.SetInheritPosition(0);
  source.SetInheritScale(1);
  EXPECT_EQ(copy.CopyRenderNode(&source), S_OK);
  EXPECT_EQ(copy.GetParent(), &parent);
  EXPECT_EQ(copy.GetInheritPosition(), 0);
  // Rotation inheritance was never changed on the source, so the copy shows the value 1.
  EXPECT_EQ(copy.GetInheritRotation(), 1);
  EXPECT_EQ(copy.GetInheritScale(), 1);
  EXPECT_TRUE(VecNear(*copy.GetScale(), D3DXVECTOR3(4, 5, 6)));
  EXPECT_TRUE(VecNear(*copy.GetRotation(), D3DXVECTOR3(0.1f, 0.2f, 0.3f)));
  // (1, 12, 3) is the parent's (0, 10, 0) plus the copied local (1, 2, 3), since the copy joined
  // the same parent.
  EXPECT_TRUE(VecNear(copy.GetPosition(), D3DXVECTOR3(1, 12, 3)));

  // A null source returns E_FAIL and leaves the copy's values as they were.
  EXPECT_EQ(copy.CopyRenderNode(nullptr), E_FAIL);
  EXPECT_TRUE(VecNear(copy.GetLocalPosition(), D3DXVECTOR3(1, 2, 3)));
}

TEST_F(RenderNodeTest, MoversAndSettersOfEachComponent) {
  XC_RenderNode node;
  node.Move(D3DXVECTOR3(1, 1, 1));
  node.MoveX(1);
  node.MoveY(2);
  node.MoveZ(3);
  // Move and MoveX/Y/Z add: (1, 1, 1) plus (1, 2, 3) gives (2, 3, 4).
  EXPECT_TRUE(VecNear(node.GetLocalPosition(), D3DXVECTOR3(2, 3, 4)));
  node.SetPositionX(-1);
  node.SetPositionY(-2);
  node.SetPositionZ(-3);
  // The SetPosition components replace; for a root, world position equals local position.
  EXPECT_TRUE(VecNear(node.GetPosition(), D3DXVECTOR3(-1, -2, -3)));
  node.SetRotation(1, 1, 1);
  node.RotateX(0.5f);
  node.RotateY(-0.5f);
  node.SetRotationZ(0.25f);
  // RotateX and RotateY add to the angles and SetRotationZ replaces: (1 + 0.5, 1 - 0.5, 0.25).
  EXPECT_TRUE(VecNear(node.GetLocalRotation(), D3DXVECTOR3(1.5f, 0.5f, 0.25f)));
  node.SetScaleX(2);
  node.ScaleX(3);
  node.ScaleY(0.5f);
  node.SetScaleZ(4);
  // ScaleX multiplies the set 2 by 3 to give 6, ScaleY multiplies the starting 1 by 0.5, and
  // SetScaleZ sets 4.
  EXPECT_TRUE(VecNear(node.GetWorldScale(), D3DXVECTOR3(6, 0.5f, 4)));
}
