#include "GameProgram/DirectState/XC_DirectState.h"

#include <cstring>

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"

namespace {

// Direct3D 9's render states, from D3DRS_ZENABLE to D3DRS_BLENDOPALPHA, as ranges.
const DWORD kRenderStateRanges[][2] = {{7, 9},     {14, 16},   {19, 20},   {22, 29},   {34, 38},   {48, 48},
                                       {52, 60},   {128, 137}, {139, 143}, {145, 148}, {151, 152}, {154, 163},
                                       {165, 168}, {170, 176}, {178, 195}, {198, 209}};
const DWORD kTextureStageStates[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 22, 23, 24, 26, 27, 28, 32};
constexpr DWORD kFirstSamplerState = D3DSAMP_ADDRESSU;
constexpr DWORD kLastSamplerState = D3DSAMP_DMAPOFFSET;

DWORD FloatBits(float f) {
  DWORD dw;
  std::memcpy(&dw, &f, sizeof(dw));
  return dw;
}

struct XS_RenderStateValue {
  D3DRENDERSTATETYPE eType;
  DWORD dwValue;
};

// The defaults that are not 0.
const XS_RenderStateValue kRenderStateDefaults[] = {
    {D3DRS_ZENABLE, D3DZB_TRUE},
    {D3DRS_FILLMODE, D3DFILL_SOLID},
    {D3DRS_SHADEMODE, D3DSHADE_GOURAUD},
    {D3DRS_ZWRITEENABLE, 1},
    {D3DRS_LASTPIXEL, 1},
    {D3DRS_SRCBLEND, D3DBLEND_ONE},
    {D3DRS_DESTBLEND, D3DBLEND_ZERO},
    {D3DRS_CULLMODE, D3DCULL_CCW},
    {D3DRS_ZFUNC, D3DCMP_LESSEQUAL},
    {D3DRS_ALPHAFUNC, D3DCMP_ALWAYS},
    {D3DRS_FOGEND, FloatBits(1.0f)},
    {D3DRS_FOGDENSITY, FloatBits(1.0f)},
    {D3DRS_STENCILFAIL, D3DSTENCILOP_KEEP},
    {D3DRS_STENCILZFAIL, D3DSTENCILOP_KEEP},
    {D3DRS_STENCILPASS, D3DSTENCILOP_KEEP},
    {D3DRS_STENCILFUNC, D3DCMP_ALWAYS},
    {D3DRS_STENCILMASK, 0xFFFFFFFF},
    {D3DRS_STENCILWRITEMASK, 0xFFFFFFFF},
    {D3DRS_TEXTUREFACTOR, 0xFFFFFFFF},
    {D3DRS_CLIPPING, 1},
    {D3DRS_LIGHTING, 1},
    {D3DRS_COLORVERTEX, 1},
    {D3DRS_LOCALVIEWER, 1},
    {D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1},
    {D3DRS_SPECULARMATERIALSOURCE, D3DMCS_COLOR2},
    {D3DRS_POINTSIZE, FloatBits(1.0f)},
    {D3DRS_POINTSIZE_MIN, FloatBits(1.0f)},
    {D3DRS_POINTSCALE_A, FloatBits(1.0f)},
    {D3DRS_MULTISAMPLEANTIALIAS, 1},
    {D3DRS_MULTISAMPLEMASK, 0xFFFFFFFF},
    {D3DRS_DEBUGMONITORTOKEN, 0xBAADCAFE},
    {D3DRS_POINTSIZE_MAX, FloatBits(64.0f)},
    {D3DRS_COLORWRITEENABLE, 15},
    {D3DRS_COLORWRITEENABLE1, 15},
    {D3DRS_COLORWRITEENABLE2, 15},
    {D3DRS_COLORWRITEENABLE3, 15},
    {D3DRS_BLENDOP, D3DBLENDOP_ADD},
    {D3DRS_BLENDOPALPHA, D3DBLENDOP_ADD},
    {D3DRS_POSITIONDEGREE, 3},  // D3DDEGREE_CUBIC
    {D3DRS_NORMALDEGREE, 1},    // D3DDEGREE_LINEAR
    {D3DRS_MINTESSELLATIONLEVEL, FloatBits(1.0f)},
    {D3DRS_MAXTESSELLATIONLEVEL, FloatBits(1.0f)},
    {D3DRS_ADAPTIVETESS_Z, FloatBits(1.0f)},
    {D3DRS_CCW_STENCILFAIL, D3DSTENCILOP_KEEP},
    {D3DRS_CCW_STENCILZFAIL, D3DSTENCILOP_KEEP},
    {D3DRS_CCW_STENCILPASS, D3DSTENCILOP_KEEP},
    {D3DRS_CCW_STENCILFUNC, D3DCMP_ALWAYS},
    {D3DRS_BLENDFACTOR, 0xFFFFFFFF},
    {D3DRS_SRCBLENDALPHA, D3DBLEND_ONE},
    {D3DRS_DESTBLENDALPHA, D3DBLEND_ZERO},
};

XC_DirectState g_DirectState;

}  // namespace

XC_DirectState* g_pDirectState = &g_DirectState;

XC_DirectState::XC_DirectState() : m_RenderState{}, m_TextureStageState{}, m_SamplerState{} {}

HRESULT XC_DirectState::InitDefaultStates() {
  std::memset(m_RenderState, 0, sizeof(m_RenderState));
  std::memset(m_TextureStageState, 0, sizeof(m_TextureStageState));
  std::memset(m_SamplerState, 0, sizeof(m_SamplerState));
  for (const XS_RenderStateValue& Default : kRenderStateDefaults) m_RenderState[Default.eType] = Default.dwValue;
  for (DWORD dwStage = 0; dwStage < XD_TextureStageMax; ++dwStage) {
    DWORD* pStage = m_TextureStageState[dwStage];
    pStage[D3DTSS_COLOROP] = dwStage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
    pStage[D3DTSS_ALPHAOP] = dwStage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
    pStage[D3DTSS_COLORARG1] = pStage[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
    pStage[D3DTSS_COLORARG2] = pStage[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
    pStage[D3DTSS_COLORARG0] = pStage[D3DTSS_ALPHAARG0] = pStage[D3DTSS_RESULTARG] = D3DTA_CURRENT;
    pStage[D3DTSS_TEXCOORDINDEX] = dwStage;
  }
  for (DWORD dwSampler = 0; dwSampler < XD_TextureStageMax; ++dwSampler) {
    DWORD* pSampler = m_SamplerState[dwSampler];
    pSampler[D3DSAMP_ADDRESSU] = pSampler[D3DSAMP_ADDRESSV] = pSampler[D3DSAMP_ADDRESSW] = D3DTADDRESS_WRAP;
    pSampler[D3DSAMP_MAGFILTER] = pSampler[D3DSAMP_MINFILTER] = D3DTEXF_POINT;
    pSampler[D3DSAMP_MIPFILTER] = D3DTEXF_NONE;
    pSampler[D3DSAMP_MAXANISOTROPY] = 1;
  }
  return S_OK;
}

HRESULT XC_DirectState::ApplyAllStates() {
  LPDIRECT3DDEVICE9 pDevice = g_pVar->g_pD3DDevice;
  if (!XC_ASSERT(pDevice)) return E_FAIL;
  for (const auto& Range : kRenderStateRanges) {
    for (DWORD eType = Range[0]; eType <= Range[1]; ++eType) {
      pDevice->SetRenderState(static_cast<D3DRENDERSTATETYPE>(eType), m_RenderState[eType]);
    }
  }
  for (DWORD dwStage = 0; dwStage < XD_TextureStageMax; ++dwStage) {
    for (DWORD eType : kTextureStageStates) {
      pDevice->SetTextureStageState(dwStage, static_cast<D3DTEXTURESTAGESTATETYPE>(eType),
                                    m_TextureStageState[dwStage][eType]);
    }
  }
  for (DWORD dwSampler = 0; dwSampler < XD_TextureStageMax; ++dwSampler) {
    for (DWORD eType = kFirstSamplerState; eType <= kLastSamplerState; ++eType) {
      pDevice->SetSamplerState(dwSampler, static_cast<D3DSAMPLERSTATETYPE>(eType), m_SamplerState[dwSampler][eType]);
    }
  }
  return S_OK;
}

HRESULT XC_DirectState::ApplyRenderState(D3DRENDERSTATETYPE eType) {
  if (!XC_ASSERT(eType < XD_InitialRenderStateMax)) return E_FAIL;
  if (!XC_ASSERT(g_pVar->g_pD3DDevice)) return E_FAIL;
  return g_pVar->g_pD3DDevice->SetRenderState(eType, m_RenderState[eType]);
}

HRESULT XC_DirectState::ApplyTextureStageState(DWORD dwStage, D3DTEXTURESTAGESTATETYPE eType) {
  if (!XC_ASSERT(dwStage < XD_TextureStageMax) || !XC_ASSERT(eType < XD_InitialTextureStageStateMax)) return E_FAIL;
  if (!XC_ASSERT(g_pVar->g_pD3DDevice)) return E_FAIL;
  return g_pVar->g_pD3DDevice->SetTextureStageState(dwStage, eType, m_TextureStageState[dwStage][eType]);
}

HRESULT XC_DirectState::ApplySamplerState(DWORD dwSampler, D3DSAMPLERSTATETYPE eType) {
  if (!XC_ASSERT(dwSampler < XD_TextureStageMax) || !XC_ASSERT(eType < XD_InitialSamplerStateMax)) return E_FAIL;
  if (!XC_ASSERT(g_pVar->g_pD3DDevice)) return E_FAIL;
  return g_pVar->g_pD3DDevice->SetSamplerState(dwSampler, eType, m_SamplerState[dwSampler][eType]);
}

HRESULT XC_DirectState::GetRenderState(D3DRENDERSTATETYPE eType, DWORD* pdwValue) {
  if (!XC_ASSERT(eType < XD_InitialRenderStateMax)) return E_FAIL;
  *pdwValue = m_RenderState[eType];
  return S_OK;
}

HRESULT XC_DirectState::GetTextureStageState(DWORD dwStage, D3DTEXTURESTAGESTATETYPE eType, DWORD* pdwValue) {
  if (!XC_ASSERT(dwStage < XD_TextureStageMax) || !XC_ASSERT(eType < XD_InitialTextureStageStateMax)) return E_FAIL;
  *pdwValue = m_TextureStageState[dwStage][eType];
  return S_OK;
}

HRESULT XC_DirectState::GetSamplerState(DWORD dwSampler, D3DSAMPLERSTATETYPE eType, DWORD* pdwValue) {
  if (!XC_ASSERT(dwSampler < XD_TextureStageMax) || !XC_ASSERT(eType < XD_InitialSamplerStateMax)) return E_FAIL;
  *pdwValue = m_SamplerState[dwSampler][eType];
  return S_OK;
}

HRESULT XC_DirectState::SetDeviceRenderState(D3DRENDERSTATETYPE eType, DWORD dwValue) {
  if (!XC_ASSERT(eType < XD_InitialRenderStateMax)) return E_FAIL;
  if (!XC_ASSERT(g_pVar->g_pD3DDevice)) return E_FAIL;
  const HRESULT hr = g_pVar->g_pD3DDevice->SetRenderState(eType, dwValue);
  if (hr == S_OK) m_RenderState[eType] = dwValue;
  return hr;
}

HRESULT XC_DirectState::SetDeviceTextureStageState(DWORD dwStage, D3DTEXTURESTAGESTATETYPE eType, DWORD dwValue) {
  if (!XC_ASSERT(dwStage < XD_TextureStageMax) || !XC_ASSERT(eType < XD_InitialTextureStageStateMax)) return E_FAIL;
  if (!XC_ASSERT(g_pVar->g_pD3DDevice)) return E_FAIL;
  const HRESULT hr = g_pVar->g_pD3DDevice->SetTextureStageState(dwStage, eType, dwValue);
  if (hr == S_OK) m_TextureStageState[dwStage][eType] = dwValue;
  return hr;
}
