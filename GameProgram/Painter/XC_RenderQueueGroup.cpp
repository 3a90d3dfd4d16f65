/*
 * Registers objects under a running join number, kept both ways so that removal finds the number
 * by pointer. BuildRenderQueue walks objects in join order and files each one that yields a sort
 * key into the opaque or alpha multimap. Equal keys go after earlier ones, so ties keep join
 * order. Render draws the opaque queue ascending, then the shadow quad, then the alpha queue
 * descending, each object through the window kept in XC_Painter's counters.
 */
#include "GameProgram/Painter/XC_RenderQueueGroup.h"

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Painter/XC_Painter.h"
#include "GameProgram/RenderingObject/XC_RenderShadow.h"
#include "GameProgram/RenderingObject/XC_RenderingObject.h"

XC_RenderQueueGroup::XC_RenderQueueGroup() = default;

XC_RenderQueueGroup::~XC_RenderQueueGroup() {
  if (XC_ASSERT(m_ROMap_Joined.size() == 0)) return;
  int nNumber = 0;
  for (const auto& [nJoin, pRenderObj] : m_ROMap_Joined) {
    ++nNumber;
    if (pRenderObj) {
      OutputDebugStringA(Com_FormatString(" \r\n繪圖物件未從場景移除 ,%d , %s \r\n", nNumber, pRenderObj->GetName()));
    } else {
      OutputDebugStringA(Com_FormatString(" \r\n繪圖物件未從場景移除 ,%d \r\n", nNumber));
    }
  }
}

BOOL XC_RenderQueueGroup::AddRenderObj(XC_RenderingObject* pRenderObj) {
  XC_ASSERT(pRenderObj);
  // A number is taken only for a new pointer, so a repeated add keeps the first number, while an
  // object removed and added again gets a later one.
  if (m_JoinOrder.emplace(pRenderObj, m_nNextJoin).second) m_ROMap_Joined.emplace(m_nNextJoin++, pRenderObj);
  return TRUE;
}

BOOL XC_RenderQueueGroup::RemoveRenderObj(XC_RenderingObject* pRenderObj) {
  XC_ASSERT(pRenderObj);
  const auto it = m_JoinOrder.find(pRenderObj);
  if (it == m_JoinOrder.end()) return TRUE;
  m_ROMap_Joined.erase(it->second);
  m_JoinOrder.erase(it);
  return TRUE;
}

DWORD XC_RenderQueueGroup::GetRenderObjCount_Total() { return static_cast<DWORD>(m_ROMap_Joined.size()); }

void XC_RenderQueueGroup::ForEachRenderObj(const std::function<void(XC_RenderingObject*)>& Visit) const {
  for (const auto& Entry : m_ROMap_Joined) Visit(Entry.second);
}

DWORD XC_RenderQueueGroup::GetRenderObjCount_Render() {
  return static_cast<DWORD>(m_ROMMap_NoAlpha.size() + m_ROMMap_Alpha.size());
}

BOOL XC_RenderQueueGroup::BuildRenderQueue() {
  m_ROMMap_NoAlpha.clear();
  m_ROMMap_Alpha.clear();
  for (const auto& [nJoin, pRenderObj] : m_ROMap_Joined) {
    if (!pRenderObj) continue;
    float fKey = 0.0f;
    if (!pRenderObj->GetSortKey(&fKey)) continue;
    auto& Queue = pRenderObj->IsAlphaBlend() ? m_ROMMap_Alpha : m_ROMMap_NoAlpha;
    Queue.emplace(fKey, pRenderObj);
  }
  return !(m_ROMMap_NoAlpha.empty() && m_ROMMap_Alpha.empty());
}

void XC_RenderQueueGroup::Render() {
  XC_ASSERT(!( m_ROMMap_NoAlpha.empty() && m_ROMMap_Alpha.empty() ));
  for (const auto& Entry : m_ROMMap_NoAlpha) {
    if (!DrawInWindow(Entry.second)) return;
  }
  XC_RenderShadow::DrawShadowQuad();
  for (auto it = m_ROMMap_Alpha.rbegin(); it != m_ROMMap_Alpha.rend(); ++it) {
    if (!DrawInWindow(it->second)) return;
  }
}

bool XC_RenderQueueGroup::DrawInWindow(XC_RenderingObject* pRenderObj) {
  const int32_t nIndex = XC_Painter::GetRenderIndex();
  if (nIndex - XC_Painter::GetDrawWindowFirst() >= XC_Painter::GetDrawWindowLength()) return false;
  XC_Painter::SetRenderIndex(nIndex + 1);
  // Example: with first 2 and length 3, indices 0 and 1 advance without drawing, 2 to 4 draw, and
  // index 5 fails the check. That failure also ends this group's Render, skipping the shadow quad
  // if the window ran out in the opaque queue.
  if (nIndex + 1 > XC_Painter::GetDrawWindowFirst()) pRenderObj->Render();
  return true;
}
