// What the drawable tests share: a painter that logs who joins and leaves it, a render environment
// with real cameras and light managers, and text-tree nodes built from lists of leaves.
#pragma once

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/Common/XC_TextNode.h"
#include "GameProgram/LightMan/XC_LightMan.h"
#include "GameProgram/Painter/XC_EnvironmentOfRender.h"
#include "GameProgram/Painter/XI_Painter.h"
#include "GameProgram/RenderingObject/XC_RenderingObject.h"
#include "tests/GameProgram/Painter/RenderGlobals.h"

namespace DrawableTest {

// Opaque pixels as the frame is read back.
constexpr D3DCOLOR kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;

// Logs "add NAME GROUP" and "remove NAME" and keeps the members.
class RecordingPainter : public XI_Painter {
public:
  BOOL AddRenderObj(XC_RenderingObject* pRenderObj) override {
    m_Log.push_back(std::string("add ") + pRenderObj->GetName() + " " + std::to_string(pRenderObj->GetRenderQueueGroup()));
    m_Members.insert(pRenderObj);
    return TRUE;
  }
  BOOL RemoveRenderObj(XC_RenderingObject* pRenderObj) override {
    m_Log.push_back(std::string("remove ") + pRenderObj->GetName());
    m_Members.erase(pRenderObj);
    return TRUE;
  }
  bool Has(XC_RenderingObject* pRenderObj) const { return m_Members.count(pRenderObj) > 0; }
  size_t Count() const { return m_Members.size(); }
  std::vector<std::string> TakeLog() { return std::exchange(m_Log, {}); }

private:
  std::vector<std::string> m_Log;
  std::set<XC_RenderingObject*> m_Members;
};

// An environment whose cameras and light managers are its own: the world camera looks down +z
// from the origin.
class Scene {
public:
  Scene() {
    m_Environment.SetPainter(&m_Painter);
    m_Environment.SetWorldCameraMan(&m_WorldCamera);
    m_Environment.SetScreenCameraMan(&m_ScreenCamera);
    m_Environment.SetWorldLightMan(&m_WorldLight);
    m_Environment.SetScreenLightMan(&m_ScreenLight);
    m_WorldCamera.SetPerspectiveProjection(D3DX_PI / 2.0f, 4.0f, 3.0f, 1.0f, 1000.0f);
    LookFrom(D3DXVECTOR3(0.0f, 0.0f, 0.0f), 0.0f);
    m_ScreenCamera.SetOrthoProjection(800.0f, 600.0f, 0.0f, 1000.0f);
  }
  // The world camera's eye at a point, turned by the yaw about the vertical axis.
  void LookFrom(const D3DXVECTOR3& vEye, float fYaw) {
    const float fDistance = 10.0f;
    m_WorldCamera.SetCamera(vEye.x + fDistance * std::sin(fYaw), vEye.y, vEye.z + fDistance * std::cos(fYaw), fDistance,
                            fYaw, 0.0f);
  }

  RenderGlobals m_Globals;
  RecordingPainter m_Painter;
  XC_CameraMan m_WorldCamera;
  XC_CameraMan m_ScreenCamera;
  XC_LightMan m_WorldLight;
  XC_LightMan m_ScreenLight;
  XC_EnvironmentOfRender m_Environment;
};

using Leaves = std::vector<std::pair<std::string, std::string>>;

// A node named szName holding the leaves in order.
inline std::unique_ptr<XC_TextNode> MakeNode(const Leaves& leaves, const char* szName = "[Object]") {
  auto pNode = std::make_unique<XC_TextNode>();
  pNode->SetName(szName);
  for (const auto& Leaf : leaves) pNode->AddLeaf(Leaf.first.c_str(), Leaf.second.c_str());
  return pNode;
}

// Appends a child node holding the leaves.
inline XC_TextNode* AddChild(XC_TextNode* pParent, const char* szName, const Leaves& leaves) {
  XC_TextNode* pChild = pParent->CreateChildNode(szName);
  for (const auto& Leaf : leaves) pChild->AddLeaf(Leaf.first.c_str(), Leaf.second.c_str());
  return pChild;
}

}  // namespace DrawableTest
