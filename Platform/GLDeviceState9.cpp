/*
 * Resets a device-state record to Direct3D 9's startup values and tells which numbers are render
 * states. SetDefaults zero-fills the render, texture-stage, sampler and clip-plane arrays, then
 * writes the defaults that are not zero. It also sets identity transforms, clears the lights,
 * material and bindings, and sizes the viewport and scissor to the given width and height.
 * IsRenderState and DefaultLight read none of the record's members.
 */
#include "Platform/GLDeviceState9.h"

#include <cstring>

namespace {

// Render states keep floats as their 32-bit patterns in a DWORD. memcpy copies the bits without
// converting the number, so 1.0f is stored as 0x3F800000 and not as 1.
DWORD FloatBits(float f) {
  DWORD dw;
  std::memcpy(&dw, &f, sizeof(dw));
  return dw;
}

// Direct3D 9's render states that do not start at 0.
struct StateValue {
  D3DRENDERSTATETYPE State;
  DWORD dwValue;
};

// SetDefaults writes each value at its state's index after zeroing, so a render state left out of
// this table starts at 0; if a state were listed twice, its last value would stay.
const StateValue kNonZeroRenderStates[] = {
    {D3DRS_ZENABLE, D3DZB_TRUE},
    {D3DRS_FILLMODE, D3DFILL_SOLID},
    {D3DRS_SHADEMODE, D3DSHADE_GOURAUD},
    {D3DRS_ZWRITEENABLE, TRUE},
    {D3DRS_LASTPIXEL, TRUE},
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
    {D3DRS_CLIPPING, TRUE},
    {D3DRS_LIGHTING, TRUE},
    {D3DRS_COLORVERTEX, TRUE},
    {D3DRS_LOCALVIEWER, TRUE},
    {D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1},
    {D3DRS_SPECULARMATERIALSOURCE, D3DMCS_COLOR2},
    {D3DRS_POINTSIZE, FloatBits(1.0f)},
    {D3DRS_POINTSIZE_MIN, FloatBits(1.0f)},
    {D3DRS_POINTSCALE_A, FloatBits(1.0f)},
    {D3DRS_MULTISAMPLEANTIALIAS, TRUE},
    {D3DRS_MULTISAMPLEMASK, 0xFFFFFFFF},
    {D3DRS_DEBUGMONITORTOKEN, 0xBAADCAFE},
    {D3DRS_POINTSIZE_MAX, FloatBits(64.0f)},
    {D3DRS_COLORWRITEENABLE, 15},
    {D3DRS_BLENDOP, D3DBLENDOP_ADD},
    {D3DRS_POSITIONDEGREE, 3},  // D3DDEGREE_CUBIC
    {D3DRS_NORMALDEGREE, 1},    // D3DDEGREE_LINEAR
    {D3DRS_MINTESSELLATIONLEVEL, FloatBits(1.0f)},
    {D3DRS_MAXTESSELLATIONLEVEL, FloatBits(1.0f)},
    {D3DRS_ADAPTIVETESS_Z, FloatBits(1.0f)},
    {D3DRS_CCW_STENCILFAIL, D3DSTENCILOP_KEEP},
    {D3DRS_CCW_STENCILZFAIL, D3DSTENCILOP_KEEP},
    {D3DRS_CCW_STENCILPASS, D3DSTENCILOP_KEEP},
    {D3DRS_CCW_STENCILFUNC, D3DCMP_ALWAYS},
    {D3DRS_COLORWRITEENABLE1, 15},
    {D3DRS_COLORWRITEENABLE2, 15},
    {D3DRS_COLORWRITEENABLE3, 15},
    {D3DRS_BLENDFACTOR, 0xFFFFFFFF},
    {D3DRS_SRCBLENDALPHA, D3DBLEND_ONE},
    {D3DRS_DESTBLENDALPHA, D3DBLEND_ZERO},
    {D3DRS_BLENDOPALPHA, D3DBLENDOP_ADD},
};

// Value-initialising the matrix makes every element 0, so setting the four diagonal elements gives
// the identity that every transform starts with.
D3DMATRIX Identity() {
  D3DMATRIX m{};
  m._11 = m._22 = m._33 = m._44 = 1.0f;
  return m;
}

}  // namespace

bool GLDeviceState9::IsRenderState(DWORD dwState) {
  // The numbers Direct3D 9 defines between D3DRS_ZENABLE and D3DRS_BLENDOPALPHA.
  static const DWORD kRanges[][2] = {{7, 9},     {14, 16},   {19, 20},   {22, 29},   {34, 38},
                                     {48, 48},   {52, 60},   {128, 137}, {139, 143}, {145, 148},
                                     {151, 152}, {154, 163}, {165, 168}, {170, 176}, {178, 195},
                                     {198, 209}};
  // Bounds are inclusive: 7, 8 and 9 are render states, while 10 falls between the first two
  // ranges and is refused.
  for (const auto& Range : kRanges) {
    if (dwState >= Range[0] && dwState <= Range[1]) return true;
  }
  return false;
}

// A directional light along +z with white diffuse colour and diffuse alpha 0. Ambient, specular,
// position, range and attenuation keep the zeros from the value initialisation.
D3DLIGHT9 GLDeviceState9::DefaultLight() {
  D3DLIGHT9 Light{};
  Light.Type = D3DLIGHT_DIRECTIONAL;
  Light.Diffuse = D3DCOLORVALUE{1.0f, 1.0f, 1.0f, 0.0f};
  Light.Direction = D3DVECTOR{0.0f, 0.0f, 1.0f};
  return Light;
}

void GLDeviceState9::SetDefaults(UINT nWidth, UINT nHeight) {
  // Zeroing must come before the table is applied; otherwise states missing from the table would
  // keep the values they had before the reset.
  std::memset(RenderStates, 0, sizeof(RenderStates));
  for (const StateValue& Entry : kNonZeroRenderStates) RenderStates[Entry.State] = Entry.dwValue;

  std::memset(StageStates, 0, sizeof(StageStates));
  for (DWORD dwStage = 0; dwStage < kStages; ++dwStage) {
    DWORD* pStage = StageStates[dwStage];
    // Only stage 0 is enabled: its colour is TEXTURE times CURRENT and its alpha is TEXTURE alone.
    // Each later stage is disabled, which ends the cascade after stage 0.
    pStage[D3DTSS_COLOROP] = dwStage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
    pStage[D3DTSS_ALPHAOP] = dwStage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
    pStage[D3DTSS_COLORARG1] = pStage[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
    pStage[D3DTSS_COLORARG2] = pStage[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
    // These are written explicitly because the zero left by memset would select D3DTA_DIFFUSE, not
    // D3DTA_CURRENT.
    pStage[D3DTSS_COLORARG0] = pStage[D3DTSS_ALPHAARG0] = pStage[D3DTSS_RESULTARG] = D3DTA_CURRENT;
    // Each stage reads the texture-coordinate set that matches its index, so stage 2 reads set 2.
    pStage[D3DTSS_TEXCOORDINDEX] = dwStage;
  }

  std::memset(SamplerStates, 0, sizeof(SamplerStates));
  for (DWORD dwSampler = 0; dwSampler < kSamplers; ++dwSampler) {
    DWORD* pSampler = SamplerStates[dwSampler];
    // Addressing wraps and filtering is point sampling with mipmaps off. Border colour, LOD bias
    // and the top mip level stay at the zero from memset.
    pSampler[D3DSAMP_ADDRESSU] = pSampler[D3DSAMP_ADDRESSV] = pSampler[D3DSAMP_ADDRESSW] = D3DTADDRESS_WRAP;
    pSampler[D3DSAMP_MAGFILTER] = pSampler[D3DSAMP_MINFILTER] = D3DTEXF_POINT;
    pSampler[D3DSAMP_MIPFILTER] = D3DTEXF_NONE;
    pSampler[D3DSAMP_MAXANISOTROPY] = 1;
  }

  const D3DMATRIX Ident = Identity();
  for (D3DMATRIX& Matrix : Transforms) Matrix = Ident;
  Material = D3DMATERIAL9{};
  Lights.clear();
  // Reset with no argument empties each binding, so no texture, stream or index buffer stays bound
  // after a reset.
  for (auto& Texture : Textures) Texture.Reset();
  FVF = 0;
  Stream.Reset();
  nStreamOffset = nStreamStride = 0;
  Indices.Reset();
  // The viewport covers the whole target with the full depth range: for 800 x 600 it is X 0, Y 0,
  // Width 800, Height 600, MinZ 0, MaxZ 1.
  Viewport = D3DVIEWPORT9{0, 0, nWidth, nHeight, 0.0f, 1.0f};
  // The scissor rectangle matches the viewport; RECT holds LONGs, hence the casts from the
  // unsigned size.
  Scissor = RECT{0, 0, static_cast<LONG>(nWidth), static_cast<LONG>(nHeight)};
  std::memset(ClipPlanes, 0, sizeof(ClipPlanes));
}
