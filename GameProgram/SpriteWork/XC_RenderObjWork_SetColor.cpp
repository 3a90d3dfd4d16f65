/*
 * Fades a rendering object's colour from the colour it had at the begin to m_dwColor. Each 8-bit
 * channel is blended by the progress, and the final step sets the exact target.
 */
#include "GameProgram/SpriteWork/XC_RenderObjWork_SetColor.h"

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/RenderingObject/XC_RenderingObject.h"

BOOL XC_RenderObjWork_SetColor::SetRenderingObject(XC_RenderingObject* pRenderingObject) {
  if (!XC_ASSERT(pRenderingObject)) return FALSE;
  m_pRenderingObject = pRenderingObject;
  return TRUE;
}

void XC_RenderObjWork_SetColor::BeginWork() {
  if (!XC_ASSERT(m_pRenderingObject)) return;
  m_dwColorStart = m_pRenderingObject->GetColor();
}

DWORD XC_RenderObjWork_SetColor::BlendColor(DWORD dwStart, DWORD dwEnd, float fShare) {
  DWORD dwColor = 0;
  // The channels run from the top byte (bits 24 to 31) down to the bottom byte.
  for (int nShift = 24; nShift >= 0; nShift -= 8) {
    const float fStart = static_cast<float>((dwStart >> nShift) & 0xFF);
    const float fEnd = static_cast<float>((dwEnd >> nShift) & 0xFF);
    // The result is truncated. For example, start 0x00, end 0xFF and share 0.5 give 127.5, which
    // is stored as 127 (0x7F).
    const DWORD dwChannel = static_cast<DWORD>(fShare * fEnd + (1.0f - fShare) * fStart);
    dwColor |= (dwChannel & 0xFF) << nShift;
  }
  return dwColor;
}

DWORD XC_RenderObjWork_SetColor::UpdateWork(float fElapsedTime) {
  const DWORD dwDone = XC_SpriteWorkBase::UpdateWork(fElapsedTime);
  if (!XC_ASSERT(m_pRenderingObject)) return dwDone;
  // The final step writes m_dwColor itself, whatever the progress reached.
  m_pRenderingObject->SetColor(dwDone ? m_dwColor : BlendColor(m_dwColorStart, m_dwColor, GetProgress()));
  return dwDone;
}
