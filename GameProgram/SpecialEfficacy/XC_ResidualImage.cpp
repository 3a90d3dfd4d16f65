/*
 * Implements the after-image work. While the work time lasts, each step may add one copy of the
 * target and then ages every copy. Once the time is up, and only if told to wait, the work just
 * ages the copies until the list is empty. The link node hung under the target shows when the
 * target is gone.
 */
#include "GameProgram/SpecialEfficacy/XC_ResidualImage.h"

#include <iterator>

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_Timer.h"
#include "GameProgram/SpriteWork/XC_RenderObjWork_SetColor.h"

BOOL XC_ResidualImage::SetTargetRenderingObject(XC_RenderingObject* pTargetRenderingObject) {
  if (!XC_ASSERT(pTargetRenderingObject)) return FALSE;
  pTargetRenderingObject->AddChild(&m_LinkNode);
  m_pTargetRenderingObject = pTargetRenderingObject;
  return TRUE;
}

XC_RenderingObject* XC_ResidualImage::GetResidualImage(DWORD dwIndex) {
  if (dwIndex >= m_ResidualImageList.size()) return nullptr;
  return std::next(m_ResidualImageList.begin(), dwIndex)->pRenderingObject.get();
}

DWORD XC_ResidualImage::UpdateWork(float fElapsedTime) {
  // The target let go of its children: it is gone.
  if (!m_LinkNode.GetParent()) return 1;
  if (!XC_SpriteWorkBase::UpdateWork(fElapsedTime)) {
    AddResidualImage(fElapsedTime);
    UpdateResidualImage(fElapsedTime);
    return 0;
  }
  // With waiting off, or with no copies left, the work ends as soon as its time is up.
  if (bWaitEveryResidualImageDeath == TRUE && !m_ResidualImageList.empty()) {
    UpdateResidualImage(fElapsedTime);
    return 0;
  }
  return 1;
}

std::unique_ptr<XC_RenderingObject> XC_ResidualImage::MakeResidualImage() {
  std::unique_ptr<XC_RenderingObject> pRenderingObject(m_pTargetRenderingObject->Clone());
  if (!XC_ASSERT(pRenderingObject)) return nullptr;
  // An animated copy keeps the frame it was taken at.
  if (XC_Timer* pTimer = dynamic_cast<XC_Timer*>(pRenderingObject.get())) pTimer->Pause();
  XC_FAILED_REPORT(pRenderingObject->GetSetDirectStateObj()->Add( &m_SetDirectState ));
  pRenderingObject->SetColor(dwColorStart);
  D3DXVECTOR3 vRotation;
  m_pTargetRenderingObject->GetWorldRotation(&vRotation);
  // The copy is detached first, so the position, rotation and scale set next are its own.
  pRenderingObject->SetParent(nullptr);
  pRenderingObject->SetPositionFromVector(m_pTargetRenderingObject->GetPosition());
  pRenderingObject->SetRotationFromVector(vRotation);
  pRenderingObject->SetScaleFromVector(m_pTargetRenderingObject->GetWorldScale());
  return pRenderingObject;
}

void XC_ResidualImage::AddResidualImage(float fElapsedTime) {
  const BOOL bHasTarget = XC_ASSERT(m_pTargetRenderingObject);
  // With fSamplingFrequency at 30 and 60 frames a second, the accumulator gains 0.5 a frame, so a
  // copy is taken every second frame.
  m_fSampling += fElapsedTime * fSamplingFrequency;
  if (m_fSampling < 1.0f) return;
  // The excess is dropped: at most one copy a frame.
  m_fSampling = 0.0f;
  if (!bHasTarget) return;
  std::unique_ptr<XC_RenderingObject> pRenderingObject = MakeResidualImage();
  if (pRenderingObject) m_ResidualImageList.push_back({std::move(pRenderingObject), 0.0f});
}

void XC_ResidualImage::UpdateResidualImage(float fElapsedTime) {
  for (auto it = m_ResidualImageList.begin(); it != m_ResidualImageList.end();) {
    it->fAge += fElapsedTime;
    // A fLifeTime of 0 erases each copy at its first update, before the division below is reached.
    if (it->fAge >= fLifeTime) {
      it = m_ResidualImageList.erase(it);
      continue;
    }
    // A fLifeTime of 0.5 and an fAge of 0.25 give an fShare of 0.5, a colour halfway from start to
    // end.
    const float fShare = it->fAge / fLifeTime;
    it->pRenderingObject->SetColor(XC_RenderObjWork_SetColor::BlendColor(dwColorStart, dwColorEnd, fShare));
    ++it;
  }
}
