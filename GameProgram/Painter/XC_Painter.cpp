/*
 * Files each registered object in a queue group keyed by its group id and coordinate system. A
 * group is created on first use and deleted once its last object leaves. Render walks the groups
 * in key order and lets each build its queue, clearing depth only for those with something to
 * draw. It adds this painter's counts to frame totals that every painter shares and BeginFrame
 * resets.
 */
#include "GameProgram/Painter/XC_Painter.h"

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/Painter/XC_RenderQueueGroup.h"
#include "GameProgram/RenderingObject/XC_RenderingObject.h"

int32_t XC_Painter::s_nRenderIndex = 0;
int32_t XC_Painter::s_nDrawWindowFirst = 0;
int32_t XC_Painter::s_nDrawWindowLength = 1000;
int32_t XC_Painter::s_nFrameTotal = 0;
int32_t XC_Painter::s_nFrameRender = 0;

XC_Painter::XC_Painter() = default;

XC_Painter::~XC_Painter() { DeleteAllGroups(); }

// World objects of a group id come before its screen objects.
DWORD XC_Painter::GroupKey(XC_RenderingObject* pRenderObj) {
  const DWORD dwGroupID = pRenderObj->GetRenderQueueGroup();
  XC_ASSERT(dwGroupID < RQG_None);
  // Example: group 3 world gives key 6, group 3 screen 7, group 4 world 8, so ascending map order
  // draws all of group 3 before group 4. Removal recomputes the key, so the object's group id and
  // coordinate system must match those it was added with.
  return dwGroupID * 2 + (pRenderObj->GetCoordinateSystem() == CS_Screen ? 1 : 0);
}

BOOL XC_Painter::AddRenderObj(XC_RenderingObject* pRenderObj) {
  if (!XC_ASSERT(pRenderObj)) return FALSE;
  const DWORD dwKey = GroupKey(pRenderObj);
  // For a new key, operator[] inserts a null entry, which the next line fills with a fresh group.
  XC_RenderQueueGroup*& pGroup = m_Groups[dwKey];
  if (!pGroup) pGroup = new XC_RenderQueueGroup;
  if (!pGroup->AddRenderObj(pRenderObj)) {
    XC_REPORT("");
    return FALSE;
  }
  return TRUE;
}

BOOL XC_Painter::RemoveRenderObj(XC_RenderingObject* pRenderObj) {
  if (!XC_ASSERT(pRenderObj)) return FALSE;
  const auto it = m_Groups.find(GroupKey(pRenderObj));
  if (it == m_Groups.end()) {
    XC_REPORT("");
    return FALSE;
  }
  XC_RenderQueueGroup* pGroup = it->second;
  if (!pGroup->RemoveRenderObj(pRenderObj)) {
    XC_REPORT("");
    return FALSE;
  }
  if (pGroup->GetRenderObjCount_Total() == 0) {
    delete pGroup;
    m_Groups.erase(it);
  }
  return TRUE;
}

void XC_Painter::Render() {
  for (const auto& Entry : m_Groups) {
    XC_RenderQueueGroup* pGroup = Entry.second;
    if (!XC_ASSERT(pGroup)) continue;
    if (pGroup->GetRenderObjCount_Total() == 0) {
      // An empty group is only reported; its BuildRenderQueue then returns 0 and the group is
      // skipped.
      XC_REPORT(Com_FormatString("( %s ) failed \r\n%s", "pGroup->GetRenderObjCount_Total() > 0",
                                 "圖層的繪圖物件數量不應該為0"));
    }
    if (!pGroup->BuildRenderQueue()) continue;
    ClearDepth();
    pGroup->Render();
  }
  s_nFrameTotal += static_cast<int32_t>(GetRenderObjCount_Total());
  s_nFrameRender += static_cast<int32_t>(GetRenderObjCount_Render());
}

// Each layer is drawn over the ones before it, whatever their depths.
void XC_Painter::ClearDepth() {
  IDirect3DDevice9* pDevice = g_pVar->g_pD3DDevice;
  if (pDevice) pDevice->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0xFFFFFFFF, 1.0f, 0);
}

void XC_Painter::DeleteAllGroups() {
  for (const auto& Entry : m_Groups) delete Entry.second;
  m_Groups.clear();
}

DWORD XC_Painter::GetRenderObjCount_Total() {
  DWORD dwCount = 0;
  for (const auto& Entry : m_Groups) dwCount += Entry.second->GetRenderObjCount_Total();
  return dwCount;
}

void XC_Painter::ForEachRenderObj(const std::function<void(XC_RenderingObject*)>& Visit) const {
  for (const auto& Entry : m_Groups) Entry.second->ForEachRenderObj(Visit);
}

DWORD XC_Painter::GetRenderObjCount_Render() {
  DWORD dwCount = 0;
  for (const auto& Entry : m_Groups) dwCount += Entry.second->GetRenderObjCount_Render();
  return dwCount;
}

void XC_Painter::BeginFrame() {
  s_nRenderIndex = 0;
  s_nFrameTotal = 0;
  s_nFrameRender = 0;
}

void XC_Painter::SetDrawWindow(int32_t nFirst, int32_t nLength) {
  // Example: SetDrawWindow(-5, 3) stores 0 and 3, letting only the first three objects of the
  // frame draw.
  s_nDrawWindowFirst = nFirst < 0 ? 0 : nFirst;
  s_nDrawWindowLength = nLength < 0 ? 0 : nLength;
}
