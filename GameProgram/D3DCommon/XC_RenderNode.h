// The scene-graph node: a parent, a set of children, a local transform with three inherit flags and a
// world transform that is brought up to date lazily. Changes queue the node (and the chain of its
// ancestors) so that UpdateDirtyNodes can refresh every changed subtree once per frame.
#pragma once

#include <set>

#include "Platform/D3DX/D3DX9Math.h"
#include "Platform/Win32/Windows.h"

class XC_RenderNode {
public:
  XC_RenderNode();
  XC_RenderNode(const XC_RenderNode&) = delete;
  XC_RenderNode& operator=(const XC_RenderNode&) = delete;

  // Drawables derive from this class and keep these operations in this order.
  virtual ~XC_RenderNode();
  virtual HRESULT CopyRenderNode(const XC_RenderNode* pSource);
  virtual void SetParent(XC_RenderNode* pParent);
  virtual void AddChild(XC_RenderNode* pChild);
  virtual BOOL RemoveFromParent();
  virtual void RemoveChild(XC_RenderNode* pChild);
  virtual void RemoveAllChildren();
  virtual XC_RenderNode* GetParent();
  virtual DWORD GetChildCount();
  virtual XC_RenderNode* GetChild(DWORD dwIndex);
  virtual void SetInheritPosition(BOOL bInherit);
  virtual BOOL GetInheritPosition();
  virtual void SetInheritRotation(BOOL bInherit);
  virtual BOOL GetInheritRotation();
  virtual void SetInheritScale(BOOL bInherit);
  virtual BOOL GetInheritScale();
  virtual D3DXVECTOR3* GetWorldPositionPtr();
  virtual D3DXVECTOR3* GetWorldScalePtr();
  virtual D3DXQUATERNION* GetWorldQuaternionPtr();
  virtual D3DXVECTOR3 GetPosition();
  virtual D3DXVECTOR3* GetWorldRotation(D3DXVECTOR3* pOut);
  virtual D3DXVECTOR3 GetWorldScale();
  virtual D3DXQUATERNION GetWorldQuaternion();
  virtual void DoNothing();
  virtual D3DXVECTOR3* GetRotation();
  virtual D3DXVECTOR3* GetScale();
  virtual D3DXMATRIX* GetWorldMatrix();
  virtual void Move(const D3DXVECTOR3& vDelta);
  virtual void MoveX(float fDelta);
  virtual void MoveY(float fDelta);
  virtual void MoveZ(float fDelta);
  virtual void SetPositionX(float fX);
  virtual void SetPositionY(float fY);
  virtual void SetPositionZ(float fZ);
  virtual void RotateX(float fAngle);
  virtual void RotateY(float fAngle);
  virtual void RotateZ(float fAngle);
  virtual void SetRotationX(float fAngle);
  virtual void SetRotationY(float fAngle);
  virtual void SetRotationZ(float fAngle);
  virtual void ScaleX(float fFactor);
  virtual void ScaleY(float fFactor);
  virtual void ScaleZ(float fFactor);
  virtual void SetScaleX(float fScale);
  virtual void SetScaleY(float fScale);
  virtual void SetScaleZ(float fScale);
  // Inline: the node works set them every frame, and a caller that sees no override sets the
  // fields in place instead of calling.
  virtual void SetPositionFromVector(const D3DXVECTOR3& vPosition) {
    m_vPosition = vPosition;
    MarkTransformDirty();
  }
  virtual void SetPosition(float fX, float fY, float fZ);
  virtual void SetRotationFromVector(const D3DXVECTOR3& vRotation) {
    m_vRotation = vRotation;
    MarkTransformDirty();
  }
  virtual void SetRotation(float fX, float fY, float fZ);
  virtual void SetScaleFromVector(const D3DXVECTOR3& vScale);
  virtual void SetScale(float fX, float fY, float fZ);
  virtual void SetTransformDirty();
  virtual BOOL IsTransformDirty();
  virtual void UpdateTransform(BOOL bForce);
  virtual void UpdateWorldTransform();
  virtual void BuildWorldMatrix(const D3DXVECTOR3* pPosition, const D3DXQUATERNION* pQuaternion,
                                const D3DXVECTOR3* pScale);
  virtual void AddDirtyChild(XC_RenderNode* pChild);
  virtual void RemoveDirtyChild(XC_RenderNode* pChild);
  virtual void LeaveDirtyQueue();

  // The local values as they were set; no update, no side effect.
  const D3DXVECTOR3& GetLocalPosition() const { return m_vPosition; }
  const D3DXVECTOR3& GetLocalRotation() const { return m_vRotation; }
  const D3DXVECTOR3& GetLocalScale() const { return m_vScale; }

  // Brings every queued subtree up to date; once per frame, before drawing.
  static void UpdateDirtyNodes();
  static void AddToDirtyRegistry(XC_RenderNode* pNode);
  static void RemoveFromDirtyRegistry(XC_RenderNode* pNode);
  static size_t GetDirtyRegistrySize();

protected:
  // Queues this node under its parent, or in the registry when it has none.
  void EnterDirtyQueue();
  // Leaves the parent's dirty-child set or the registry.
  void LeaveQueuePlace();
  // A child cut loose from this node: parentless, stale and queued as a root of its own.
  static void MarkDetached(XC_RenderNode* pChild);
  void RefreshIfStale();
  // What the setters call: a node already dirty has nothing more to mark, so the frame's many
  // changes to one node cost a flag test each.
  void MarkTransformDirty() {
    if (!m_bSelfDirty) SetTransformDirty();
  }

  // What a frame's setters touch comes first, together.
  BOOL m_bQueued;
  BOOL m_bSelfDirty;
  BOOL m_bSubtreeDirty;
  D3DXVECTOR3 m_vPosition;
  D3DXVECTOR3 m_vRotation;
  D3DXVECTOR3 m_vScale;
  XC_RenderNode* m_pParent;
  BOOL m_bInheritPosition;
  BOOL m_bInheritRotation;
  BOOL m_bInheritScale;
  std::set<XC_RenderNode*> m_Children;
  D3DXVECTOR3 m_vWorldScale;
  D3DXVECTOR3 m_vWorldPosition;
  D3DXQUATERNION m_qWorldQuaternion;
  D3DXMATRIX m_matWorld;
  std::set<XC_RenderNode*> m_DirtyChildren;
};
