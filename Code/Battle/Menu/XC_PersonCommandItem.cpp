/*
 * Drives one command icon. Init puts a frame and its icon child into the owner's manager and works
 * out the closed and open places from column and row. Each Tick picks the frame animation from the
 * enable and hover flags and, for a sub-item, eases it toward the place its open flag chooses.
 * Column 0 makes the two places equal, and that is what IsTopLevel tests. The flags are public:
 * the menu sets them and Tick reads them.
 */
#include "Code/Battle/Menu/XC_PersonCommandItem.h"

#include <cmath>

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderObjManager.h"

namespace {

constexpr float XD_ItemWidth = 100.0f;
constexpr float XD_RowHeight = 26.0f;
constexpr float XD_RowTop = 12.0f;
constexpr float XD_ColumnDepth = 50.0f;
constexpr float XD_GlideRate = 10.0f;

}  // namespace

XC_PersonCommandItem::XC_PersonCommandItem()
    : m_pNext(nullptr),
      m_bEnable(FALSE),
      m_bOpen(FALSE),
      m_bHover(FALSE),
      m_vCurrent(0.0f, 0.0f, 0.0f),
      m_vClosed(0.0f, 0.0f, 0.0f),
      m_vOpen(0.0f, 0.0f, 0.0f),
      m_pEnableAniObj(nullptr),
      m_pDisableAniObj(nullptr),
      m_pActionAniObj(nullptr),
      m_pRA_Frame(nullptr),
      m_pRA_Icon(nullptr) {}

void XC_PersonCommandItem::Init(XC_RenderObjManager* pOwner, DWORD dwColumn, DWORD dwRow, const char* szIconFile,
                                XC_AnimationObject* pEnableAniObj, XC_AnimationObject* pDisableAniObj,
                                XC_AnimationObject* pActionAniObj) {
  const float fColumn = static_cast<float>(dwColumn), fRow = static_cast<float>(dwRow);
  // Column 2, row 5 gives closed (0, -142, 100) and open (200, -142, 100). Column 0 leaves open
  // equal to closed.
  m_vClosed = D3DXVECTOR3(0.0f, fRow * -XD_RowHeight - XD_RowTop, fColumn * XD_ColumnDepth);
  m_vOpen = D3DXVECTOR3(fColumn * XD_ItemWidth, m_vClosed.y, m_vClosed.z);
  m_vCurrent = m_vClosed;
  m_pEnableAniObj = pEnableAniObj;
  m_pDisableAniObj = pDisableAniObj;
  m_pActionAniObj = pActionAniObj;
  m_pRA_Frame = new XC_RenderAnimation;
  m_pRA_Icon = new XC_RenderAnimation;
  m_pRA_Frame->AddChild(m_pRA_Icon);
  // The icon hangs under the frame, so it follows every frame move, offset by -10 along z.
  m_pRA_Icon->MoveZ(-10.0f);
  XC_FAILED_REPORT(pOwner->AddRenderingObject( m_pRA_Frame ));
  XC_FAILED_REPORT(pOwner->AddRenderingObject( m_pRA_Icon ));
  XC_FAILED_REPORT(m_pRA_Frame->SetAnimationObject( m_pActionAniObj ));
  XC_FAILED_REPORT(m_pRA_Icon->LoadAnimation( szIconFile ));
  m_pRA_Frame->SetPositionFromVector(m_vCurrent);
  m_pRA_Icon->StopPlay();
  m_pRA_Icon->SetCurrentPage(0);
}

void XC_PersonCommandItem::Reset() {
  m_bHover = FALSE;
  m_bOpen = FALSE;
  if (IsTopLevel() || !m_pRA_Frame) return;
  m_vCurrent = m_vClosed;
  m_pRA_Frame->SetPositionFromVector(m_vCurrent);
  SetAlpha(0);
}

void XC_PersonCommandItem::Tick(float fElapsedTime) {
  if (!m_pRA_Frame) return;
  ShowState();
  if (!IsTopLevel()) Glide(fElapsedTime);
}

void XC_PersonCommandItem::ShowState() {
  const BOOL bActive = m_bEnable && m_bHover;
  XC_AnimationObject* pFrame = bActive ? m_pActionAniObj : m_bEnable ? m_pEnableAniObj : m_pDisableAniObj;
  XC_FAILED_REPORT(m_pRA_Frame->SetAnimationObject( pFrame , TRUE ));
  if (bActive) {
    m_pRA_Icon->Play();
    return;
  }
  m_pRA_Icon->StopPlay();
  // An icon that is not active rewinds to page 0, so pointing at it again starts its animation
  // from the beginning.
  m_pRA_Icon->ResetPlay();
  m_pRA_Icon->SetCurrentPage(0);
}

// Eased towards its place, as opaque as it is far out.
void XC_PersonCommandItem::Glide(float fElapsedTime) {
  const D3DXVECTOR3 vTarget = m_bOpen ? m_vOpen : m_vClosed;
  // At 0.1 s the factor is 1 - 0.6 = 0.4, and at 1/60 s it is about 0.082. Two half-frames move
  // the item as far as one whole frame.
  const float k = 1.0f - std::pow(0.6f, XD_GlideRate * fElapsedTime);
  m_vCurrent += (vTarget - m_vCurrent) * k;
  m_pRA_Frame->SetPositionFromVector(m_vCurrent);
  const D3DXVECTOR3 vOut = m_vCurrent - m_vClosed, vWay = m_vOpen - m_vClosed;
  // Glide runs only for sub-items, so vWay never has zero length. Halfway out, 100 of 200, gives
  // alpha 127.
  SetAlpha(static_cast<DWORD>(255.0f * D3DXVec3Length(&vOut) / D3DXVec3Length(&vWay)));
}

void XC_PersonCommandItem::SetAlpha(DWORD dwAlpha) {
  // Alpha goes in the top byte over white, so 127 gives 0x7FFFFFFF.
  const DWORD dwColor = (dwAlpha << 24) | 0x00FFFFFF;
  m_pRA_Frame->SetColor(dwColor);
  m_pRA_Icon->SetColor(dwColor);
}
