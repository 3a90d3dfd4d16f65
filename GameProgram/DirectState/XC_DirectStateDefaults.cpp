/*
 * Supplies Direct3D 9's default values for the render, texture-stage and sampler states, and tests
 * which state numbers are defined. Render defaults are kept as a short list of non-zero pairs,
 * which is expanded once into a dense table indexed by state number. Texture-stage and sampler
 * defaults are computed by switches, and the texture-stage ones depend on the stage. Each lookup
 * returns 0 for a number that has no non-zero default.
 */
#include "GameProgram/DirectState/XC_DirectStateDefaults.h"

#include <cstring>

namespace {

// Direct3D takes float states as DWORD bit patterns. memcpy copies the IEEE-754 bits without
// breaking aliasing rules, so 1.0f becomes 0x3F800000.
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

// Only non-zero defaults are listed; every other number in the dense table stays 0. No state here
// is above D3DRS_BLENDOPALPHA, which keeps every index inside adwValues.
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

// This is one past the highest listed state, so D3DRS_BLENDOPALPHA itself is a valid index.
constexpr DWORD kRenderStateCount = D3DRS_BLENDOPALPHA + 1;

// The render-state defaults by number, made once.
struct RenderStateTable {
  RenderStateTable() {
    // If a state appeared twice in the list, the later entry would win.
    for (const StateValue& Entry : kNonZeroRenderStates) adwValues[Entry.State] = Entry.dwValue;
  }
  DWORD adwValues[kRenderStateCount] = {};
};

}  // namespace

bool XC_DirectStateDefaults::IsRenderState(DWORD dwState) {
  // The pairs are inclusive bounds, and a number falling between pairs is not a state. For
  // example, 10 lies after {7, 9} and before {14, 16}, so it returns false, while 48 matches {48,
  // 48}.
  static const DWORD kRanges[][2] = {{7, 9},     {14, 16},   {19, 20},   {22, 29},   {34, 38},
                                     {48, 48},   {52, 60},   {128, 137}, {139, 143}, {145, 148},
                                     {151, 152}, {154, 163}, {165, 168}, {170, 176}, {178, 195},
                                     {198, 209}};
  for (const auto& Range : kRanges) {
    if (dwState >= Range[0] && dwState <= Range[1]) return true;
  }
  return false;
}

bool XC_DirectStateDefaults::IsTextureStageState(DWORD dwType) {
  // These are three inclusive ranges plus the single D3DTSS_CONSTANT.
  return (dwType >= D3DTSS_COLOROP && dwType <= D3DTSS_TEXCOORDINDEX) ||
         (dwType >= D3DTSS_BUMPENVLSCALE && dwType <= D3DTSS_TEXTURETRANSFORMFLAGS) ||
         (dwType >= D3DTSS_COLORARG0 && dwType <= D3DTSS_RESULTARG) || dwType == D3DTSS_CONSTANT;
}

bool XC_DirectStateDefaults::IsSamplerState(DWORD dwType) { return dwType >= D3DSAMP_ADDRESSU && dwType <= D3DSAMP_DMAPOFFSET; }

DWORD XC_DirectStateDefaults::RenderState(DWORD dwState) {
  // The table is built on the first call, and C++11 makes that one-time initialisation
  // thread-safe.
  static const RenderStateTable s_Table;
  // Numbers past the table give 0; for example, 300 returns 0 without indexing.
  return dwState < kRenderStateCount ? s_Table.adwValues[dwState] : 0;
}

DWORD XC_DirectStateDefaults::TextureStageState(DWORD dwStage, DWORD dwType) {
  switch (dwType) {
    case D3DTSS_COLOROP:
      // Only stage 0 starts with an active operation. For example, COLOROP on stage 1 gives
      // D3DTOP_DISABLE.
      return dwStage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
    case D3DTSS_ALPHAOP:
      return dwStage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
    case D3DTSS_COLORARG1:
    case D3DTSS_ALPHAARG1:
      return D3DTA_TEXTURE;
    case D3DTSS_COLORARG2:
    case D3DTSS_ALPHAARG2:
    case D3DTSS_COLORARG0:
    case D3DTSS_ALPHAARG0:
    case D3DTSS_RESULTARG:
      return D3DTA_CURRENT;
    case D3DTSS_TEXCOORDINDEX:
      // Each stage defaults to the texture-coordinate set equal to its own number, so stage 2
      // returns 2.
      return dwStage;
    default:
      return 0;
  }
}

DWORD XC_DirectStateDefaults::SamplerState(DWORD dwType) {
  switch (dwType) {
    case D3DSAMP_ADDRESSU:
    case D3DSAMP_ADDRESSV:
    case D3DSAMP_ADDRESSW:
      return D3DTADDRESS_WRAP;
    case D3DSAMP_MAGFILTER:
    case D3DSAMP_MINFILTER:
      return D3DTEXF_POINT;
    case D3DSAMP_MAXANISOTROPY:
      // This is the only sampler default that is a plain count rather than an enum value.
      return 1;
    default:
      return 0;
  }
}
