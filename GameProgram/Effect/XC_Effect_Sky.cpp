/*
 * Scrolls the stage 0 texture along U through the texture matrix, by the camera's turn plus a
 * self-turn advanced on each Apply; Restore takes the flags from the predecessor and resets the
 * transform to identity.
 */
#include "GameProgram/Effect/XC_Effect_Sky.h"

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/DirectState/XC_DirectState.h"
#include "GameProgram/Effect/XC_Effect.h"
#include "Platform/D3DX/D3DX9Math.h"

HRESULT XC_Effect_Sky::Apply() {
  IDirect3DDevice9* pDevice = GetDevice();
  if (!pDevice) return E_FAIL;
  m_fAngleOneself += fRotateAngleOneself * g_pVar->g_fElapsedTime;
  while (m_fAngleOneself > XD_2PI) m_fAngleOneself -= XD_2PI;
  // Yaw pi/2 and own angle 0 give 0.5, so fRotateFollowCamera 1 shifts U by half a texture; a full
  // own turn adds 1.
  const float fTurn = XC_Effect::GetActiveCameraYaw() / XD_PI + m_fAngleOneself / XD_2PI;
  D3DXMATRIX matSky;
  D3DXMatrixIdentity(&matSky);
  matSky._31 = fTurn * fRotateFollowCamera;
  pDevice->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
  return pDevice->SetTransform(D3DTS_TEXTURE0, &matSky);
}

HRESULT XC_Effect_Sky::Restore(XI_DirectState* pPredecessor) {
  if (!XC_ASSERT(pPredecessor) || !GetDevice()) return E_FAIL;
  pPredecessor->ApplyTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS);
  return g_pVar->g_pD3DDevice->SetTransform(D3DTS_TEXTURE0, &g_pVar->g_matIdentity);
}
