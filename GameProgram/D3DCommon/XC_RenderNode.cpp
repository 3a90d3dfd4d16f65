/*
 * Keeps each scene-graph node's local position, Euler angles and scale, and derives its world
 * position, quaternion, scale and matrix from its parent's world values. Those values are computed
 * only when read or when the per-frame update reaches the node. A change marks the node dirty and
 * puts it into its parent's m_DirtyChildren, which queues the parent in turn, up to a parentless
 * node held in the static registry. UpdateDirtyNodes works down from those roots: a node that
 * changed recomputes its whole subtree, while a mere ancestor of changes visits only its dirty
 * children.
 */
#include "GameProgram/D3DCommon/XC_RenderNode.h"

#include <cmath>
#include <iterator>
#include <vector>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"

namespace {

// Queued nodes without a parent. Never freed, so that nodes living in static storage may still leave it
// while the program exits.
std::set<XC_RenderNode*>& DirtyRegistry() {
  static std::set<XC_RenderNode*>* s_pRegistry = new std::set<XC_RenderNode*>;
  return *s_pRegistry;
}

// Three angles (x pitch, y yaw, z roll) of a rotation quaternion; straight up or down has no roll.
D3DXVECTOR3* QuaternionToEuler(D3DXVECTOR3* pOut, const D3DXQUATERNION& q) {
  // s equals -sin(pitch) for the quaternion D3DXQuaternionRotationYawPitchRoll builds; a pure
  // pitch p gives s = -2·cos(p/2)·sin(p/2) = -sin p. Once |s| passes 0.999999 the pitch is within
  // a hair of ±90° and yaw and roll can no longer be told apart.
  const float s = 2.0f * (q.z * q.y - q.w * q.x);
  if (std::fabs(s) <= 0.999999f) {
    pOut->x = std::asin(-s);
    pOut->y = std::atan2(2.0f * (q.z * q.x + q.w * q.y), q.w * q.w + q.z * q.z - q.x * q.x - q.y * q.y);
    pOut->z = std::atan2(2.0f * (q.x * q.y + q.w * q.z), q.w * q.w - q.z * q.z - q.x * q.x + q.y * q.y);
  } else {
    pOut->x = -D3DX_PI / 2.0f * s / std::fabs(s);
    pOut->y = std::atan2(-2.0f * (q.z * q.x - q.w * q.y), -s * 2.0f * (q.z * q.y + q.w * q.x));
    pOut->z = 0.0f;
  }
  return pOut;
}

// D3DX takes yaw, pitch, roll, so the stored y angle is yaw, x is pitch and z is roll, the same
// slots QuaternionToEuler fills.
D3DXQUATERNION AnglesToQuaternion(const D3DXVECTOR3& vAngles) {
  D3DXQUATERNION q;
  D3DXQuaternionRotationYawPitchRoll(&q, vAngles.y, vAngles.x, vAngles.z);
  return q;
}

}  // namespace

// A new node needs no update: with no parent and identity locals, the world values already equal
// the local ones, so it starts neither dirty nor queued.
XC_RenderNode::XC_RenderNode()
    : m_bQueued(0),
      m_bSelfDirty(0),
      m_bSubtreeDirty(0),
      m_vPosition(0.0f, 0.0f, 0.0f),
      m_vRotation(0.0f, 0.0f, 0.0f),
      m_vScale(1.0f, 1.0f, 1.0f),
      m_pParent(nullptr),
      m_bInheritPosition(1),
      m_bInheritRotation(1),
      m_bInheritScale(0),
      m_vWorldScale(1.0f, 1.0f, 1.0f),
      m_vWorldPosition(0.0f, 0.0f, 0.0f),
      m_qWorldQuaternion(0.0f, 0.0f, 0.0f, 1.0f) {
  D3DXMatrixIdentity(&m_matWorld);
}

// Turns every child into a queued root, then drops this node from the registry, so that no set or
// registry entry keeps a pointer to it.
XC_RenderNode::~XC_RenderNode() {
  RemoveFromParent();
  RemoveAllChildren();
  LeaveDirtyQueue();
}

// Children and world values are not copied. The node moves under the source's parent only when the
// source has one; otherwise it keeps its own. It is then marked dirty so the world values are
// rebuilt from the copied locals.
HRESULT XC_RenderNode::CopyRenderNode(const XC_RenderNode* pSource) {
  if (!pSource) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  m_vScale = pSource->m_vScale;
  m_vRotation = pSource->m_vRotation;
  m_vPosition = pSource->m_vPosition;
  m_bInheritPosition = pSource->m_bInheritPosition;
  m_bInheritRotation = pSource->m_bInheritRotation;
  m_bInheritScale = pSource->m_bInheritScale;
  if (pSource->m_pParent) SetParent(pSource->m_pParent);
  SetTransformDirty();
  return S_OK;
}

void XC_RenderNode::SetParent(XC_RenderNode* pParent) {
  // EnterDirtyQueue chose the node's queue place by m_pParent, so the node must leave the old
  // parent's dirty set or the registry before that pointer changes. Clearing the flags here also
  // lets SetTransformDirty requeue it; a null pParent leaves it a root in the registry.
  LeaveDirtyQueue();
  if (m_pParent) RemoveFromParent();
  if (pParent) {
    m_pParent = pParent;
    pParent->m_Children.insert(this);
  }
  SetTransformDirty();
}

void XC_RenderNode::AddChild(XC_RenderNode* pChild) { pChild->SetParent(this); }

BOOL XC_RenderNode::RemoveFromParent() {
  if (!m_pParent) return 1;
  LeaveDirtyQueue();
  if (m_pParent->m_Children.erase(this) != 1) {
    XC_REPORT("XC_RenderNode::RemoveChild 發生錯誤");
    return 0;
  }
  m_pParent = nullptr;
  return 1;
}

void XC_RenderNode::RemoveChild(XC_RenderNode* pChild) {
  XC_ASSERT(pChild && pChild->m_pParent == this);
  if (pChild) pChild->RemoveFromParent();
}

void XC_RenderNode::RemoveAllChildren() {
  // Copies the children out and empties both sets first, so detaching never walks a set that is
  // being changed.
  const std::vector<XC_RenderNode*> detached(m_Children.begin(), m_Children.end());
  m_Children.clear();
  m_DirtyChildren.clear();
  for (XC_RenderNode* pChild : detached) {
    XC_ASSERT(pChild->m_pParent);
    MarkDetached(pChild);
  }
}

void XC_RenderNode::MarkDetached(XC_RenderNode* pChild) {
  pChild->m_pParent = nullptr;
  // It sat in this node's dirty-child set, which is gone; its old world values are now wrong even when
  // it was clean, and a stale child must not be left out of the registry.
  pChild->m_bQueued = 0;
  pChild->m_bSelfDirty = 0;
  pChild->SetTransformDirty();
}

XC_RenderNode* XC_RenderNode::GetParent() { return m_pParent; }

DWORD XC_RenderNode::GetChildCount() { return static_cast<DWORD>(m_Children.size()); }

// std::set orders children by pointer value, so an index follows memory addresses, not the order
// of AddChild, and it may shift when siblings come or go. Reaching index n walks n steps.
XC_RenderNode* XC_RenderNode::GetChild(DWORD dwIndex) {
  if (dwIndex >= m_Children.size()) {
    XC_REPORT(nullptr);
    return nullptr;
  }
  return *std::next(m_Children.begin(), dwIndex);
}

void XC_RenderNode::SetInheritPosition(BOOL bInherit) { m_bInheritPosition = bInherit; }
BOOL XC_RenderNode::GetInheritPosition() { return m_bInheritPosition; }
void XC_RenderNode::SetInheritRotation(BOOL bInherit) { m_bInheritRotation = bInherit; }
BOOL XC_RenderNode::GetInheritRotation() { return m_bInheritRotation; }
void XC_RenderNode::SetInheritScale(BOOL bInherit) { m_bInheritScale = bInherit; }
BOOL XC_RenderNode::GetInheritScale() { return m_bInheritScale; }

// Lazy read. UpdateWorldTransform fetches the parent's values through these same getters, so a
// stale ancestor chain is refreshed top-down. The queue entry and m_bSubtreeDirty are left for the
// next UpdateTransform.
void XC_RenderNode::RefreshIfStale() {
  if (!m_bSelfDirty) return;
  UpdateWorldTransform();
  m_bSelfDirty = 0;
}

D3DXVECTOR3* XC_RenderNode::GetWorldPositionPtr() {
  RefreshIfStale();
  return &m_vWorldPosition;
}

D3DXVECTOR3* XC_RenderNode::GetWorldScalePtr() {
  RefreshIfStale();
  return &m_vWorldScale;
}

D3DXQUATERNION* XC_RenderNode::GetWorldQuaternionPtr() {
  RefreshIfStale();
  return &m_qWorldQuaternion;
}

D3DXVECTOR3 XC_RenderNode::GetPosition() { return *GetWorldPositionPtr(); }

D3DXVECTOR3* XC_RenderNode::GetWorldRotation(D3DXVECTOR3* pOut) {
  // Without a parent, or without inherited rotation, the world quaternion is built from the local
  // angles alone, so the angles are returned as stored and not converted back.
  if (m_pParent && m_bInheritRotation) return QuaternionToEuler(pOut, *GetWorldQuaternionPtr());
  *pOut = m_vRotation;
  return pOut;
}

D3DXVECTOR3 XC_RenderNode::GetWorldScale() { return *GetWorldScalePtr(); }
D3DXQUATERNION XC_RenderNode::GetWorldQuaternion() { return *GetWorldQuaternionPtr(); }
void XC_RenderNode::DoNothing() {}
D3DXVECTOR3* XC_RenderNode::GetRotation() { return &m_vRotation; }
D3DXVECTOR3* XC_RenderNode::GetScale() { return &m_vScale; }

D3DXMATRIX* XC_RenderNode::GetWorldMatrix() {
  RefreshIfStale();
  return &m_matWorld;
}

void XC_RenderNode::Move(const D3DXVECTOR3& vDelta) {
  m_vPosition += vDelta;
  MarkTransformDirty();
}

void XC_RenderNode::MoveX(float fDelta) {
  m_vPosition.x += fDelta;
  MarkTransformDirty();
}

void XC_RenderNode::MoveY(float fDelta) {
  m_vPosition.y += fDelta;
  MarkTransformDirty();
}

void XC_RenderNode::MoveZ(float fDelta) {
  m_vPosition.z += fDelta;
  MarkTransformDirty();
}

void XC_RenderNode::SetPositionX(float fX) {
  m_vPosition.x = fX;
  MarkTransformDirty();
}

void XC_RenderNode::SetPositionY(float fY) {
  m_vPosition.y = fY;
  MarkTransformDirty();
}

void XC_RenderNode::SetPositionZ(float fZ) {
  m_vPosition.z = fZ;
  MarkTransformDirty();
}

void XC_RenderNode::RotateX(float fAngle) {
  m_vRotation.x += fAngle;
  MarkTransformDirty();
}

void XC_RenderNode::RotateY(float fAngle) {
  m_vRotation.y += fAngle;
  MarkTransformDirty();
}

void XC_RenderNode::RotateZ(float fAngle) {
  m_vRotation.z += fAngle;
  MarkTransformDirty();
}

void XC_RenderNode::SetRotationX(float fAngle) {
  m_vRotation.x = fAngle;
  MarkTransformDirty();
}

void XC_RenderNode::SetRotationY(float fAngle) {
  m_vRotation.y = fAngle;
  MarkTransformDirty();
}

void XC_RenderNode::SetRotationZ(float fAngle) {
  m_vRotation.z = fAngle;
  MarkTransformDirty();
}

void XC_RenderNode::ScaleX(float fFactor) {
  m_vScale.x *= fFactor;
  MarkTransformDirty();
}

void XC_RenderNode::ScaleY(float fFactor) {
  m_vScale.y *= fFactor;
  MarkTransformDirty();
}

void XC_RenderNode::ScaleZ(float fFactor) {
  m_vScale.z *= fFactor;
  MarkTransformDirty();
}

void XC_RenderNode::SetScaleX(float fScale) {
  m_vScale.x = fScale;
  MarkTransformDirty();
}

void XC_RenderNode::SetScaleY(float fScale) {
  m_vScale.y = fScale;
  MarkTransformDirty();
}

void XC_RenderNode::SetScaleZ(float fScale) {
  m_vScale.z = fScale;
  MarkTransformDirty();
}

void XC_RenderNode::SetPosition(float fX, float fY, float fZ) {
  SetPositionFromVector(D3DXVECTOR3(fX, fY, fZ));
}

void XC_RenderNode::SetRotation(float fX, float fY, float fZ) {
  SetRotationFromVector(D3DXVECTOR3(fX, fY, fZ));
}

void XC_RenderNode::SetScaleFromVector(const D3DXVECTOR3& vScale) {
  m_vScale = vScale;
  MarkTransformDirty();
}

void XC_RenderNode::SetScale(float fX, float fY, float fZ) { SetScaleFromVector(D3DXVECTOR3(fX, fY, fZ)); }

// m_bSubtreeDirty makes the next update recompute every descendant, so the list of individually
// dirty children is no longer needed and is dropped.
void XC_RenderNode::SetTransformDirty() {
  if (m_bSelfDirty) return;
  if (!m_bQueued) EnterDirtyQueue();
  m_bSelfDirty = 1;
  m_bSubtreeDirty = 1;
  m_DirtyChildren.clear();
}

BOOL XC_RenderNode::IsTransformDirty() {
  if (m_bSelfDirty) return 1;
  return m_pParent ? m_pParent->IsTransformDirty() : 0;
}

// Every child of a node with a dirty subtree gets bForce 1, so one change recomputes its whole
// subtree exactly once. An ancestor that only holds dirty children recomputes nothing of its own.
void XC_RenderNode::UpdateTransform(BOOL bForce) {
  if (m_bSelfDirty || bForce) UpdateWorldTransform();
  m_bSelfDirty = 0;  // the children read this node's values next: no second recompute
  if (m_bSubtreeDirty || bForce) {
    for (XC_RenderNode* pChild : m_Children) pChild->UpdateTransform(1);
  } else {
    // A child's update clears its own flags only, so the set does not change under the loop.
    for (XC_RenderNode* pChild : m_DirtyChildren) pChild->UpdateTransform(0);
  }
  // The node is not erased from its parent's set here. The parent clears that whole set after its
  // loop, and a root was already taken out of the registry by the swap.
  m_bQueued = 0;
  m_bSubtreeDirty = 0;
  m_DirtyChildren.clear();
}

void XC_RenderNode::UpdateWorldTransform() {
  const D3DXQUATERNION qLocal = AnglesToQuaternion(m_vRotation);
  if (!m_pParent) {
    m_vWorldScale = m_vScale;
    m_vWorldPosition = m_vPosition;
    m_qWorldQuaternion = qLocal;
  } else {
    const D3DXVECTOR3 vParentPosition = *m_pParent->GetWorldPositionPtr();
    const D3DXVECTOR3 vParentScale = *m_pParent->GetWorldScalePtr();
    const D3DXQUATERNION qParent = *m_pParent->GetWorldQuaternionPtr();
    m_vWorldPosition = m_vPosition;
    // Only the direction of the offset depends on the flag; the parent's position is added below
    // in every case. Example: a parent at (10,0,0) with yaw 90° and a child at (1,0,0) turn the
    // offset to (0,0,-1), giving the world position (10,0,-1).
    if (m_bInheritPosition) {
      D3DXMATRIX matParentRotation;
      D3DXMatrixRotationQuaternion(&matParentRotation, &qParent);
      D3DXVec3TransformNormal(&m_vWorldPosition, &m_vPosition, &matParentRotation);
    }
    m_qWorldQuaternion = qLocal;
    // In D3DX order qLocal is applied first and qParent after it, so the child turns within the
    // parent's frame.
    if (m_bInheritRotation) D3DXQuaternionMultiply(&m_qWorldQuaternion, &qLocal, &qParent);
    m_vWorldScale = m_vScale;
    if (m_bInheritScale) {
      // Along the world axes: the offset is scaled after it has been turned.
      m_vWorldPosition = D3DXVECTOR3(m_vWorldPosition.x * vParentScale.x, m_vWorldPosition.y * vParentScale.y,
                                     m_vWorldPosition.z * vParentScale.z);
      m_vWorldScale = D3DXVECTOR3(m_vScale.x * vParentScale.x, m_vScale.y * vParentScale.y,
                                  m_vScale.z * vParentScale.z);
    }
    m_vWorldPosition += vParentPosition;
  }
  BuildWorldMatrix(&m_vWorldPosition, &m_qWorldQuaternion, &m_vWorldScale);
}

void XC_RenderNode::BuildWorldMatrix(const D3DXVECTOR3* pPosition, const D3DXQUATERNION* pQuaternion,
                                     const D3DXVECTOR3* pScale) {
  D3DXMATRIX matScale;
  D3DXMATRIX matRotation;
  D3DXMatrixScaling(&matScale, pScale->x, pScale->y, pScale->z);
  D3DXMatrixRotationQuaternion(&matRotation, pQuaternion);
  // In D3DX's row-vector order this scales first and then rotates. The product has 0 in _41.._43
  // and 1 in _44, so writing the position there equals multiplying by a translation matrix.
  D3DXMatrixMultiply(&m_matWorld, &matScale, &matRotation);
  m_matWorld._41 = pPosition->x;
  m_matWorld._42 = pPosition->y;
  m_matWorld._43 = pPosition->z;
}

// AddDirtyChild queues a parent that is not yet queued by calling back here, so one change marks
// the chain of ancestors up to a root.
void XC_RenderNode::EnterDirtyQueue() {
  if (m_pParent)
    m_pParent->AddDirtyChild(this);
  else
    AddToDirtyRegistry(this);
  m_bQueued = 1;
}

void XC_RenderNode::LeaveQueuePlace() {
  if (m_pParent)
    m_pParent->RemoveDirtyChild(this);
  else
    RemoveFromDirtyRegistry(this);
  m_bQueued = 0;
}

void XC_RenderNode::AddDirtyChild(XC_RenderNode* pChild) {
  // A parent with a dirty subtree already updates every child, so this child is not recorded; it
  // still counts itself queued until that update clears the flag.
  if (m_bSubtreeDirty) return;
  m_DirtyChildren.insert(pChild);
  if (!m_bQueued) EnterDirtyQueue();
}

void XC_RenderNode::RemoveDirtyChild(XC_RenderNode* pChild) {
  m_DirtyChildren.erase(pChild);
  // A node whose subtree still waits for its update stays queued, even after a lazy read of its own values.
  if (m_bQueued && !m_bSelfDirty && !m_bSubtreeDirty && m_DirtyChildren.empty()) LeaveQueuePlace();
}

void XC_RenderNode::LeaveDirtyQueue() {
  if (m_bQueued) LeaveQueuePlace();
  m_bSelfDirty = 0;
  m_bSubtreeDirty = 0;
  m_DirtyChildren.clear();
}

void XC_RenderNode::UpdateDirtyNodes() {
  // Nodes queued by an update's own hooks wait for the next frame instead of being lost.
  std::set<XC_RenderNode*> roots;
  roots.swap(DirtyRegistry());
  for (XC_RenderNode* pNode : roots) pNode->UpdateTransform(0);
}

void XC_RenderNode::AddToDirtyRegistry(XC_RenderNode* pNode) { DirtyRegistry().insert(pNode); }

void XC_RenderNode::RemoveFromDirtyRegistry(XC_RenderNode* pNode) { DirtyRegistry().erase(pNode); }

size_t XC_RenderNode::GetDirtyRegistrySize() { return DirtyRegistry().size(); }
