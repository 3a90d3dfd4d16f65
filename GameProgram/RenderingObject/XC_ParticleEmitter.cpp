/*
 * Loads a particle definition, runs a fixed pool of world-space particles on each timer tick and
 * draws them as point sprites. AnalyzeDataFromNode calls Init, which empties the pool and makes
 * the vertex buffer. It then reads the rotation settings, and LoadParticle picks a texture or
 * texture list, the per-frame function pointers, the value ranges and the bounding sphere. On each
 * tick, UpdateEmitter moves the spawn ranges into world space and notes emitter motion; the chosen
 * update then ages, deletes and emits particles. Draw sets point-sprite states, and the fill
 * function copies live particles into the buffer in batches.
 */
#include "GameProgram/RenderingObject/XC_ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "GameProgram/CameraMan/XC_Frustum.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/FileWrapper.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_TextTree.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/D3DCommon/XF_D3DCommon.h"
#include "GameProgram/RenderingObject/XC_RenderObjType.h"
#include "GameProgram/Resource/XC_TextureList.h"
#include "GameProgram/Resource/XC_TextureManager.h"

namespace {

const XC_RenderObjType<XC_ParticleEmitter> g_ParticleEmitterType("particle");

constexpr float kSmallestSize = 0.01f;
// Also the largest point size Draw allows, so a clamped particle size is never cut further there.
constexpr float kLargestSize = 500.0f;

D3DXVECTOR3 LeafVector(XC_TextNode* pTNode, const char* szName) {
  D3DXVECTOR3 v;
  pTNode->GetLeafXYZ(szName, &v.x, &v.y, &v.z);
  return v;
}

// Four numbers 0..255 a channel; a leaf without four numbers counts as opaque white.
D3DXCOLOR LeafColor(XC_TextNode* pTNode, const char* szName) {
  int r, g, b, a;
  pTNode->GetLeafRGBA(szName, &r, &g, &b, &a);
  // Example: 255, 128, 0, 64 gives r 1.0, g about 0.502, b 0.0 and a about 0.251.
  return D3DXCOLOR(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

float LeafSize(XC_TextNode* pTNode, const char* szName) {
  // A missing leaf reads as 0 and becomes 0.01; 1000 becomes 500.
  return std::clamp(pTNode->GetLeafFloat(szName, 0.0f), kSmallestSize, kLargestSize);
}

// The carry of whole particles stays where a float counts them exactly: a content rate may be any
// float (huge, infinite or not a number), and converting such a carry to an integer is undefined.
float ClampedCarry(float fCarry) {
  constexpr float kLargestCarry = 16777216.0f;
  // NaN is caught first because std::clamp returns a NaN argument unchanged, since every
  // comparison with it is false; infinity clamps to plus or minus 2^24.
  return std::isnan(fCarry) ? 0.0f : std::clamp(fCarry, -kLargestCarry, kLargestCarry);
}

DWORD ChannelByte(float f) {
  if (f >= 1.0f) return 255;
  if (f <= 0.0f) return 0;
  // Rounds to nearest: 0.5 gives 127.5 + 0.5, truncated to 128; values outside 0..1 give 0 or 255.
  return static_cast<DWORD>(f * 255.0f + 0.5f);
}

}  // namespace

XC_ParticleEmitter::XC_ParticleEmitter()
    : XC_Timer(TR_08),
      m_BoundingSphere{D3DXVECTOR3(0.0f, 0.0f, 0.0f), 0.0f},
      m_bRotateParticleEnable(FALSE),
      m_fRotateAngle(0.0f),
      m_vRotateAxis(0.0f, 0.0f, 0.0f),
      m_pfnFillVertices(&XC_ParticleEmitter::FillVerticesTexture),
      m_pfnUpdateParticles(&XC_ParticleEmitter::UpdateParticlesTexture),
      m_pTextureListObj(nullptr),
      m_dwPageCount(0),
      m_TextureChangeTime(0.04f, 0.04f),
      m_pTextureObj(nullptr),
      m_dwDestBlend(0),
      m_dwSrcBlend(0),
      m_dwMaxParticles(500),
      m_EmitRate(0.0f, 0.0f),
      m_LifeTime(0.0f, 0.0f),
      m_vEmitPos(0.0f, 0.0f, 0.0f),
      m_vGravity(0.0f, 0.0f, 0.0f),
      m_PosStart(D3DXVECTOR3(0.0f, 0.0f, 0.0f), D3DXVECTOR3(0.0f, 0.0f, 0.0f)),
      m_PosEnd(D3DXVECTOR3(0.0f, 0.0f, 0.0f), D3DXVECTOR3(0.0f, 0.0f, 0.0f)),
      m_bPosEndIsDir(TRUE),
      m_ColorStart(D3DXCOLOR(0.0f, 0.0f, 0.0f, 0.0f), D3DXCOLOR(0.0f, 0.0f, 0.0f, 0.0f)),
      m_ColorEnd(D3DXCOLOR(0.0f, 0.0f, 0.0f, 0.0f), D3DXCOLOR(0.0f, 0.0f, 0.0f, 0.0f)),
      m_SizeStart(0.0f, 0.0f),
      m_SizeEnd(0.0f, 0.0f),
      m_fEmitCarry(0.0f),
      m_pParticlesVB(nullptr),
      m_bStopEmitting(FALSE),
      m_dwVBCount(50),
      m_vCurrentEmitPos(0.0f, 0.0f, 0.0f),
      m_bMoved(FALSE),
      m_vPrevEmitPos(0.0f, 0.0f, 0.0f),
      m_vMovement(0.0f, 0.0f, 0.0f) {
  // Draw sets this identity matrix as the world transform, because particle positions are already
  // kept in world coordinates.
  D3DXMatrixIdentity(&m_matWorld);
  SetTextureMode(0);
}

XC_ParticleEmitter::~XC_ParticleEmitter() { Fini(); }

// ---- Loading ----

HRESULT XC_ParticleEmitter::Init() {
  Fini();
  // A new definition starts from an empty pool: old particles would carry the old look.
  m_Particles.DeleteAll();
  m_fEmitCarry = 0.0f;
  if (!XC_ASSERT(g_pVar->g_pD3DDevice)) return E_FAIL;
  // Holds m_dwVBCount vertices (50 from the constructor), which is the batch size DrawBatches
  // flushes at; it is created in the system-memory pool.
  XC_FAILED_RETURN(g_pVar->g_pD3DDevice->CreateVertexBuffer( m_dwVBCount * sizeof( VERTEX_XYZ_PSIZE_DIFFUSE ) , (0x00000200L) | (0x00000008L) | (0x00000040L) , (0x002|0x020|0x040) , D3DPOOL_SYSTEMMEM , &m_pParticlesVB , 0 ));
  return S_OK;
}

void XC_ParticleEmitter::ReleaseTextures() {
  HoldReference<XC_Texture>(&m_pTextureObj, nullptr);
  HoldReference<XC_TextureList>(&m_pTextureListObj, nullptr);
}

HRESULT XC_ParticleEmitter::Fini() {
  ReleaseTextures();
  if (m_pParticlesVB) {
    m_pParticlesVB->Release();
    m_pParticlesVB = nullptr;
  }
  return S_OK;
}

HRESULT XC_ParticleEmitter::AnalyzeDataFromNode(XC_TextNode* pTNode) {
  Init();
  if (FAILED(XC_RenderingObject::AnalyzeDataFromNode(pTNode))) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  // Read before LoadParticleFile because LoadParticle calls SetTextureMode, which picks the
  // rotating or plain update from this flag.
  m_bRotateParticleEnable = pTNode->GetLeafBool("bRotateParticleEnable", false);
  // Cleared even when rotation is off, so a reload keeps no angle or axis from the previous
  // definition.
  m_fRotateAngle = 0.0f;
  m_vRotateAxis = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
  if (m_bRotateParticleEnable) {
    // The file gives degrees; AgeParticle multiplies the result by a particle's age, so it acts as
    // radians per second.
    m_fRotateAngle = pTNode->GetLeafFloat("fRotateParticleAngle", 0.0f) * XD_DegreeToRadian;
    m_vRotateAxis = LeafVector(pTNode, "xyzRotateParticleAxial");
  }
  const char* lpctstrGetStr = pTNode->GetLeafStr("ParticleName", nullptr);
  XC_ASSERT(lpctstrGetStr);
  // A null name from the leaf reaches LoadParticleFile, whose own check turns it into FALSE and so
  // into E_FAIL here.
  if (!XC_ASSERT(LoadParticleFile( lpctstrGetStr ))) return E_FAIL;
  return S_OK;
}

BOOL XC_ParticleEmitter::LoadParticleFile(const char* lpctstrFileName) {
  if (!XC_ASSERT(lpctstrFileName) || !XC_ASSERT(g_pGameDataFileWrapper)) return FALSE;
  BYTE* pBuffer = nullptr;
  DWORD dwSize = 0;
  if (FAILED(XC_FAILED_REPORT(g_pGameDataFileWrapper->GetFileMemory( lpctstrFileName , &pBuffer , &dwSize )))) {
    return FALSE;
  }
  XC_TextTree TTree;
  XC_FAILED_REPORT(TTree.LoadMem( ( LPSTR )pBuffer , dwSize));
  delete[] pBuffer;
  XC_TextNode* pTNode = TTree.GetChildNode(0);
  if (!XC_ASSERT(pTNode)) return FALSE;
  return LoadParticle(pTNode);
}

BOOL XC_ParticleEmitter::LoadParticle(XC_TextNode* pTNode) {
  ReleaseTextures();
  const char* szTexture = pTNode->GetLeafStr("Texture", nullptr);
  XC_Texture* pTexture = szTexture && g_pTextureManager ? g_pTextureManager->GetTexture(szTexture) : nullptr;
  if (!pTexture) {
    XC_REPORT("載入分子失敗 找不到Texture資料");
    return FALSE;
  }
  // A texture list switches to paged mode: each particle cycles through the pages, and each page
  // is drawn in its own pass.
  if (auto* pList = dynamic_cast<XC_TextureList*>(pTexture)) {
    m_pTextureListObj = pList;
    m_dwPageCount = pList->GetPageCount();
    m_TextureChangeTime.Set(pTNode->GetLeafFloat("fTextureChangeTime1", 0.04f),
                            pTNode->GetLeafFloat("fTextureChangeTime2", 0.04f));
    SetTextureMode(1);
  } else {
    m_pTextureObj = pTexture;
    SetTextureMode(0);
  }
  ReadDefinition(pTNode);
  ComputeBoundingSphere();
  SetRenderable(TRUE);
  return TRUE;
}

void XC_ParticleEmitter::ReadDefinition(XC_TextNode* pTNode) {
  m_dwDestBlend = pTNode->GetLeafDword("dwDestBlend", 0);
  m_dwSrcBlend = pTNode->GetLeafDword("dwSrcBlend", 0);
  // Capped at the pool size of 2000; a missing leaf gives 0, so TakeEmissionCount never finds room
  // and nothing is emitted.
  m_dwMaxParticles = std::min(pTNode->GetLeafDword("dwMaxParticles", 0), XD_MaxParticles);
  m_EmitRate.Set(pTNode->GetLeafFloat("fEmitRate1", 0.0f), pTNode->GetLeafFloat("fEmitRate2", 0.0f));
  m_LifeTime.Set(pTNode->GetLeafFloat("fLifeTime1", 0.0f), pTNode->GetLeafFloat("fLifeTime2", 0.0f));
  m_vEmitPos = LeafVector(pTNode, "xyzEmitPos");
  m_vGravity = LeafVector(pTNode, "xyzGravity");
  m_PosStart = XS_VectorRange(LeafVector(pTNode, "xyzPosStart1"), LeafVector(pTNode, "xyzPosStart2"));
  m_PosEnd = XS_VectorRange(LeafVector(pTNode, "xyzPosEnd1"), LeafVector(pTNode, "xyzPosEnd2"));
  // True: the end is a displacement covered over the particle's life; false: an absolute point it
  // travels to.
  m_bPosEndIsDir = pTNode->GetLeafBool("bPosEndIsDir", true);
  m_ColorStart = XS_ColorRange(LeafColor(pTNode, "rgbaColorStart1"), LeafColor(pTNode, "rgbaColorStart2"));
  m_ColorEnd = XS_ColorRange(LeafColor(pTNode, "rgbaColorEnd1"), LeafColor(pTNode, "rgbaColorEnd2"));
  m_SizeStart.Set(LeafSize(pTNode, "fSizeStart1"), LeafSize(pTNode, "fSizeStart2"));
  m_SizeEnd.Set(LeafSize(pTNode, "fSizeEnd1"), LeafSize(pTNode, "fSizeEnd2"));
}

// Around the emitter point, reaching the farthest start or end the ranges allow (gravity aside).
void XC_ParticleEmitter::ComputeBoundingSphere() {
  const D3DXVECTOR3* apStarts[2] = {&m_PosStart.vBound2, &m_PosStart.vBound1};
  const D3DXVECTOR3* apEnds[2] = {&m_PosEnd.vBound2, &m_PosEnd.vBound1};
  float fRadius = 0.0f;
  for (int i = 0; i < 2; ++i) {
    // With the end as a displacement, each bound's start and end lengths count on their own:
    // starts (1,0,0) and (0,0,0) with ends (0,2,0) and (0,0,0) give radius 2. For end points, each
    // start bound is summed with both end bounds. Only bound corners are measured.
    if (m_bPosEndIsDir) {
      fRadius = std::max({fRadius, D3DXVec3Length(apStarts[i]), D3DXVec3Length(apEnds[i])});
      continue;
    }
    for (const D3DXVECTOR3* pEnd : apEnds) {
      const D3DXVECTOR3 vSum = *apStarts[i] + *pEnd;
      fRadius = std::max(fRadius, D3DXVec3Length(&vSum));
    }
  }
  m_BoundingSphere.vCenter = m_vEmitPos;
  m_BoundingSphere.fRadius = fRadius;
}

HRESULT XC_ParticleEmitter::Save(XC_TextNode*) {
  XC_REPORT("XC_ParticleEmitter::Save 還沒寫");
  return S_FALSE;
}

HRESULT XC_ParticleEmitter::Save(const char*) { return Save(static_cast<XC_TextNode*>(nullptr)); }

bool XC_ParticleEmitter::SetTextureMode(DWORD dwMode) {
  // Rows are the mode and columns the rotation flag: mode 1 with rotation on selects
  // UpdateParticlesTextureListRotate.
  static const UpdateFunction s_apfnUpdates[2][2] = {
      {&XC_ParticleEmitter::UpdateParticlesTexture, &XC_ParticleEmitter::UpdateParticlesTextureRotate},
      {&XC_ParticleEmitter::UpdateParticlesTextureList, &XC_ParticleEmitter::UpdateParticlesTextureListRotate}};
  static const FillFunction s_apfnFills[2] = {&XC_ParticleEmitter::FillVerticesTexture,
                                              &XC_ParticleEmitter::FillVerticesTextureList};
  if (dwMode > 1) {
    XC_REPORT(nullptr);
    return false;
  }
  m_pfnUpdateParticles = s_apfnUpdates[dwMode][m_bRotateParticleEnable ? 1 : 0];
  m_pfnFillVertices = s_apfnFills[dwMode];
  return true;
}

// ---- Running ----

void XC_ParticleEmitter::OnJoinPainter() {
  XC_RenderingObject::OnJoinPainter();
  Start();
  // Seeding the previous position here keeps the first update from treating the jump from a stale
  // position as movement, which would spread new particles along that path.
  m_vPrevEmitPos = *GetWorldPositionPtr() + m_vEmitPos;
}

void XC_ParticleEmitter::OnLeavePainter() {
  XC_RenderingObject::OnLeavePainter();
  Stop();
}

void XC_ParticleEmitter::SetShow(BOOL bShow) {
  if (bShow == TRUE) {
    XC_RenderingObject::SetShow(TRUE);
    m_bStopEmitting = FALSE;
    return;
  }
  // Only emission stops; live particles keep ageing and drawing until UpdateEmitter finds the pool
  // empty.
  m_bStopEmitting = TRUE;
}

void XC_ParticleEmitter::UpdateEmitter(float fElapsedTime) {
  if (m_bStopEmitting && m_Particles.GetUsedCount() == 0) {
    XC_RenderingObject::SetShow(FALSE);
    return;
  }
  m_vCurrentEmitPos = m_vEmitPos + *GetWorldPositionPtr();
  D3DXMATRIX matRotation;
  D3DXMatrixRotationQuaternion(&matRotation, GetWorldQuaternionPtr());
  m_WorldPosStart.vBound1 = XF_TransformPoint(m_PosStart.vBound1, matRotation) + m_vCurrentEmitPos;
  m_WorldPosStart.vBound2 = XF_TransformPoint(m_PosStart.vBound2, matRotation) + m_vCurrentEmitPos;
  // End bounds are always rotated, but they are offset by the emitter only when they are absolute
  // points; as displacements they stay relative.
  m_WorldPosEnd.vBound1 = XF_TransformPoint(m_PosEnd.vBound1, matRotation);
  m_WorldPosEnd.vBound2 = XF_TransformPoint(m_PosEnd.vBound2, matRotation);
  if (!m_bPosEndIsDir) {
    m_WorldPosEnd.vBound1 += m_vCurrentEmitPos;
    m_WorldPosEnd.vBound2 += m_vCurrentEmitPos;
  }
  // Exact comparison, so any change counts as movement. Example: previous (0,0,0) and current
  // (2,0,0) give m_vMovement (-2,0,0), pointing back along the path.
  m_bMoved = m_vCurrentEmitPos != m_vPrevEmitPos;
  if (m_bMoved) m_vMovement = m_vPrevEmitPos - m_vCurrentEmitPos;
  (this->*m_pfnUpdateParticles)(fElapsedTime);
  m_vPrevEmitPos = m_vCurrentEmitPos;
}

void XC_ParticleEmitter::UpdateParticlesTexture(float fElapsedTime) { UpdateParticles<false, false>(fElapsedTime); }
void XC_ParticleEmitter::UpdateParticlesTextureList(float fElapsedTime) { UpdateParticles<true, false>(fElapsedTime); }
void XC_ParticleEmitter::UpdateParticlesTextureRotate(float fElapsedTime) { UpdateParticles<false, true>(fElapsedTime); }
void XC_ParticleEmitter::UpdateParticlesTextureListRotate(float fElapsedTime) {
  UpdateParticles<true, true>(fElapsedTime);
}

template <bool bPages, bool bRotate>
void XC_ParticleEmitter::UpdateParticles(float fElapsedTime) {
  // Scans all 2000 slots and skips dead ones. Deletion needs age above life, so a particle whose
  // age equals its life exactly survives the frame, and AgeParticle never sees an age past
  // fLifeTime.
  for (DWORD i = 0; i < XD_MaxParticles; ++i) {
    if (!m_Particles.IsAlive(i)) continue;
    XS_Particle& Particle = m_Particles.GetAt(i);
    Particle.fAge += fElapsedTime;
    if (Particle.fAge > Particle.fLifeTime) {
      m_Particles.Delete(&Particle);
      continue;
    }
    AgeParticle<bPages, bRotate>(Particle, fElapsedTime);
  }
  // Emission follows ageing, so a new particle is first drawn at its start state with age 0; while
  // emission is stopped, the carry is left untouched.
  if (m_bStopEmitting) return;
  EmitParticles<bPages, bRotate>(TakeEmissionCount(fElapsedTime));
}

template <bool bPages, bool bRotate>
void XC_ParticleEmitter::AgeParticle(XS_Particle& Particle, float fElapsedTime) const {
  const float fAge = Particle.fAge;
  Particle.vPosition = Particle.vPositionStart + Particle.vVelocity * fAge;
  Particle.Color = Particle.ColorStart + Particle.ColorRate * fAge;
  Particle.fSize = Particle.fSizeStart + Particle.fSizeRate * fAge;
  if constexpr (bRotate) {
    D3DXMATRIX matTurn;
    // Turns the moved point about the birth centre by angle times age: at 2 radians per second and
    // age 0.5, the turn is 1 radian.
    D3DXMatrixRotationAxis(&matTurn, &Particle.vRotateAxis, m_fRotateAngle * fAge);
    Particle.vPosition = XF_TransformPoint(Particle.vPosition - Particle.vRotateCenter, matTurn) + Particle.vRotateCenter;
  }
  // Added after the turn, so gravity is never rotated: gravity (0,-10,0) at age 2 adds (0,-20,0).
  Particle.vPosition += m_vGravity * (fAge * fAge * 0.5f);
  if constexpr (bPages) {
    Particle.fPageTimer += fElapsedTime;
    if (Particle.fPageTimer >= Particle.fPageTime) {
      // Resetting to 0 rather than subtracting fPageTime drops the overshoot; with 4 pages, page 3
      // wraps to 0.
      Particle.fPageTimer = 0.0f;
      if (++Particle.dwPage >= m_dwPageCount) Particle.dwPage = 0;
    }
  }
}

int XC_ParticleEmitter::TakeEmissionCount(float fElapsedTime) {
  // Example: a drawn rate of 30 per second over 0.05 seconds adds 1.5, giving 1 particle and a
  // carry of 0.5; the next such frame reaches 2.0 and gives 2 with a carry of 0.
  m_fEmitCarry = ClampedCarry(m_fEmitCarry + m_EmitRate.Random() * fElapsedTime);
  int nCount = static_cast<int>(m_fEmitCarry);
  // The whole count is removed even when the room below cuts it, so particles that do not fit are
  // dropped rather than saved. A negative carry truncates toward zero: -1.5 gives -1 and leaves
  // -0.5.
  m_fEmitCarry -= static_cast<float>(nCount);
  const int nRoom = static_cast<int>(m_dwMaxParticles) - static_cast<int>(m_Particles.GetUsedCount());
  return std::min(nCount, nRoom);
}

template <bool bPages, bool bRotate>
void XC_ParticleEmitter::EmitParticles(int nCount) {
  if (nCount <= 0) return;
  D3DXVECTOR3 vWorldAxis(0.0f, 0.0f, 0.0f);
  if constexpr (bRotate) {
    D3DXVECTOR3 vRotation;
    GetWorldRotation(&vRotation);
    D3DXMATRIX matRotation;
    D3DXMatrixRotationYawPitchRoll(&matRotation, vRotation.y, vRotation.x, vRotation.z);
    vWorldAxis = XF_TransformPoint(m_vRotateAxis, matRotation);
  }
  for (int n = 0; n < nCount; ++n) {
    XS_Particle& Particle = *m_Particles.New();
    StartParticle(Particle);
    if constexpr (bPages) {
      Particle.dwPage = Com_RandUInt(0, m_dwPageCount - 1);
      Particle.fPageTime = m_TextureChangeTime.Random();
      Particle.fPageTimer = Com_RandFloat(0.0f, Particle.fPageTime);
    }
    if constexpr (bRotate) {
      // The centre is the emitter position at birth, so a particle keeps turning about where it
      // was born after the emitter moves.
      Particle.vRotateCenter = m_vCurrentEmitPos;
      Particle.vRotateAxis = vWorldAxis;
    }
  }
}

void XC_ParticleEmitter::StartParticle(XS_Particle& Particle) const {
  Particle.fLifeTime = m_LifeTime.Random();
  Particle.fSizeStart = m_SizeStart.Random();
  Particle.ColorStart = m_ColorStart.Random();
  Particle.vPositionStart = m_WorldPosStart.Random();
  if (m_bMoved) {
    // Spread along the path the emitter travelled this frame.
    const float k = static_cast<float>(rand() % 100) / 100.0f;
    Particle.vPositionStart += m_vMovement * k;
  }
  // Rates are per second: size start 1, end 3 and life 2 give a rate of 1, so the size is 2 at age
  // 1 and 3 at death.
  Particle.fSizeRate = (m_SizeEnd.Random() - Particle.fSizeStart) / Particle.fLifeTime;
  const float fInverseLife = 1.0f / Particle.fLifeTime;
  Particle.ColorRate = (m_ColorEnd.Random() - Particle.ColorStart) * fInverseLife;
  const D3DXVECTOR3 vEnd = m_WorldPosEnd.Random();
  // As a displacement, the end is divided by the life directly. As a point, the velocity is taken
  // from the final start position, including the movement spread, so the particle reaches the end
  // at death before gravity and turning are applied.
  Particle.vVelocity = (m_bPosEndIsDir ? vEnd : vEnd - Particle.vPositionStart) * fInverseLife;
  Particle.fSize = Particle.fSizeStart;
  Particle.Color = Particle.ColorStart;
  Particle.vPosition = Particle.vPositionStart;
  Particle.fAge = 0.0f;
}

// ---- Drawing ----

void XC_ParticleEmitter::Draw() {
  IDirect3DDevice9* pDevice = g_pVar->g_pD3DDevice;
  pDevice->SetTransform(D3DTS_WORLD, &m_matWorld);
  pDevice->SetRenderState(D3DRS_POINTSPRITEENABLE, TRUE);
  pDevice->SetRenderState(D3DRS_POINTSCALEENABLE, TRUE);
  pDevice->SetRenderState(D3DRS_POINTSIZE, XF_FloatBits(0.08f));
  pDevice->SetRenderState(D3DRS_POINTSIZE_MIN, XF_FloatBits(0.0f));
  pDevice->SetRenderState(D3DRS_POINTSIZE_MAX, XF_FloatBits(kLargestSize));
  // With A = B = 0 and C = 1, the point-scale formula reduces to viewport height times size over
  // eye distance: size 1 at distance 10 on a 600-pixel-high viewport draws 60 pixels.
  pDevice->SetRenderState(D3DRS_POINTSCALE_A, XF_FloatBits(0.0f));
  pDevice->SetRenderState(D3DRS_POINTSCALE_B, XF_FloatBits(0.0f));
  pDevice->SetRenderState(D3DRS_POINTSCALE_C, XF_FloatBits(1.0f));
  // Depth writes are off so overlapping translucent sprites do not cut each other out; the blend
  // factors come from the definition.
  pDevice->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
  pDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  pDevice->SetRenderState(D3DRS_SRCBLEND, m_dwSrcBlend);
  pDevice->SetRenderState(D3DRS_DESTBLEND, m_dwDestBlend);
  pDevice->SetVertexShader(nullptr);
  pDevice->SetFVF(XD_FVF);
  pDevice->SetStreamSource(0, m_pParticlesVB, 0, sizeof(VERTEX_XYZ_PSIZE_DIFFUSE));
  if (m_pParticlesVB) (this->*m_pfnFillVertices)();
  pDevice->SetRenderState(D3DRS_POINTSPRITEENABLE, FALSE);
  pDevice->SetRenderState(D3DRS_POINTSCALEENABLE, FALSE);
  pDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  pDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
  pDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ZERO);
  pDevice->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
}

void XC_ParticleEmitter::FillVerticesTexture() {
  if (!XC_ASSERT(m_pTextureObj)) return;
  g_pVar->g_pD3DDevice->SetTexture(0, m_pTextureObj->GetTexture());
  DrawBatches<false>(0);
}

void XC_ParticleEmitter::FillVerticesTextureList() {
  // One pass over the whole pool per page; each pass binds that page's texture and draws only that
  // page's particles.
  for (DWORD dwPage = 0; dwPage < m_dwPageCount; ++dwPage) {
    if (!XC_ASSERT(m_pTextureListObj)) return;
    g_pVar->g_pD3DDevice->SetTexture(0, m_pTextureListObj->GetTextureOfPage(dwPage));
    DrawBatches<true>(dwPage);
  }
}

template <bool bPages>
void XC_ParticleEmitter::DrawBatches(DWORD dwPage) {
  IDirect3DDevice9* pDevice = g_pVar->g_pD3DDevice;
  VERTEX_XYZ_PSIZE_DIFFUSE* pVertices = nullptr;
  m_pParticlesVB->Lock(0, 0, reinterpret_cast<void**>(&pVertices), 0);
  if (!XC_ASSERT(pVertices)) return;
  const DWORD dwObjectColor = GetColor();
  DWORD dwCount = 0;
  for (DWORD i = 0; i < XD_MaxParticles; ++i) {
    if (!m_Particles.IsAlive(i)) continue;
    const XS_Particle& Particle = m_Particles.GetAt(i);
    if (bPages && Particle.dwPage != dwPage) continue;
    pVertices[dwCount] = {Particle.vPosition.x, Particle.vPosition.y, Particle.vPosition.z, Particle.fSize,
                          VertexColor(Particle.Color, dwObjectColor)};
    // A full buffer is unlocked, drawn and relocked before the next particle: with 50 vertices,
    // 120 particles draw as 50, 50 and 20.
    if (++dwCount < m_dwVBCount) continue;
    m_pParticlesVB->Unlock();
    pDevice->DrawPrimitive(D3DPT_POINTLIST, 0, dwCount);
    pVertices = nullptr;
    m_pParticlesVB->Lock(0, 0, reinterpret_cast<void**>(&pVertices), 0);
    if (!XC_ASSERT(pVertices)) return;
    dwCount = 0;
  }
  m_pParticlesVB->Unlock();
  if (dwCount > 0) pDevice->DrawPrimitive(D3DPT_POINTLIST, 0, dwCount);
}

// The particle's colour as bytes, each channel scaled by the object's colour.
DWORD XC_ParticleEmitter::VertexColor(const D3DXCOLOR& Color, DWORD dwObject) {
  const DWORD adwChannels[4] = {ChannelByte(Color.a), ChannelByte(Color.r), ChannelByte(Color.g), ChannelByte(Color.b)};
  DWORD dwResult = 0;
  for (int i = 0; i < 4; ++i) {
    const int nShift = 24 - 8 * i;
    // Shifts 24, 16, 8 and 0 place alpha, red, green and blue. Each byte is scaled by the object's
    // byte with integer division: 200 with object byte 128 gives 25600 / 255 = 100.
    dwResult |= (adwChannels[i] * ((dwObject >> nShift) & 0xFF) / 255) << nShift;
  }
  return dwResult;
}

BOOL XC_ParticleEmitter::IsInFrustum(XC_Frustum* pFrustumObj) {
  if (!XC_ASSERT(pFrustumObj)) return FALSE;
  XS_Sphere Sphere = m_BoundingSphere;
  Sphere.Transform(*GetWorldMatrix(), GetWorldScale());
  return pFrustumObj->TestSphere(&Sphere.vCenter, Sphere.fRadius) != 0;
}
