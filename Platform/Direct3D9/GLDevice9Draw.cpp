// The draw calls: the GL raster state that follows Direct3D's render states, samplers, stage
// textures, vertex attributes from the flexible vertex format, and vertices from buffers or from
// memory.  Vertex blending is done on the processor before the draw.

#define GL_GLEXT_PROTOTYPES 1
#include <SDL_opengl.h>

#include "Platform/DirectShow/DirectShowVideoDrawer.h"
#include "Platform/Direct3D9/GLBuffer9.h"
#include "Platform/Direct3D9/GLDevice9.h"
#include "Platform/Direct3D9/GLFixedFunction.h"
#include "Platform/Direct3D9/GLFixedFunctionShader.h"
#include "Platform/Direct3D9/GLStreamBuffer.h"
#include "Platform/Direct3D9/GLTexture9.h"
#include "Platform/Direct3D9/GLVertexFormat.h"

namespace {

// Sizes of the ring-like stream buffers for vertices (4 MiB) and indices (1 MiB) drawn from
// memory.
constexpr size_t kVertexStreamBytes = 4u << 20;
constexpr size_t kIndexStreamBytes = 1u << 20;

// Unknown values, and D3DCMP_ALWAYS itself, fall through to GL_ALWAYS.
GLenum CompareFunc(DWORD dwFunc) {
  switch (dwFunc) {
    case D3DCMP_NEVER:
      return GL_NEVER;
    case D3DCMP_LESS:
      return GL_LESS;
    case D3DCMP_EQUAL:
      return GL_EQUAL;
    case D3DCMP_LESSEQUAL:
      return GL_LEQUAL;
    case D3DCMP_GREATER:
      return GL_GREATER;
    case D3DCMP_NOTEQUAL:
      return GL_NOTEQUAL;
    case D3DCMP_GREATEREQUAL:
      return GL_GEQUAL;
    default:
      return GL_ALWAYS;
  }
}

// D3DBLEND_ONE and any unknown factor fall to GL_ONE.
GLenum BlendFactor(DWORD dwBlend) {
  switch (dwBlend) {
    case D3DBLEND_ZERO:
      return GL_ZERO;
    case D3DBLEND_SRCCOLOR:
      return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR:
      return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA:
      return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA:
      return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA:
      return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA:
      return GL_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR:
      return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR:
      return GL_ONE_MINUS_DST_COLOR;
    case D3DBLEND_SRCALPHASAT:
      return GL_SRC_ALPHA_SATURATE;
    case D3DBLEND_BLENDFACTOR:
      return GL_CONSTANT_COLOR;
    case D3DBLEND_INVBLENDFACTOR:
      return GL_ONE_MINUS_CONSTANT_COLOR;
    default:
      return GL_ONE;
  }
}

// Source and destination factors; the BOTH... values set both from the source state.
void BlendPair(DWORD dwSource, DWORD dwDest, GLenum& nSource, GLenum& nDest) {
  // The BOTH... values ignore dwDest. BOTHINVSRCALPHA puts the inverse on the source and plain
  // source alpha on the destination.
  if (dwSource == D3DBLEND_BOTHSRCALPHA) {
    nSource = GL_SRC_ALPHA;
    nDest = GL_ONE_MINUS_SRC_ALPHA;
  } else if (dwSource == D3DBLEND_BOTHINVSRCALPHA) {
    nSource = GL_ONE_MINUS_SRC_ALPHA;
    nDest = GL_SRC_ALPHA;
  } else {
    nSource = BlendFactor(dwSource);
    nDest = BlendFactor(dwDest);
  }
}

GLenum BlendOp(DWORD dwOp) {
  switch (dwOp) {
    case D3DBLENDOP_SUBTRACT:
      return GL_FUNC_SUBTRACT;
    case D3DBLENDOP_REVSUBTRACT:
      return GL_FUNC_REVERSE_SUBTRACT;
    case D3DBLENDOP_MIN:
      return GL_MIN;
    case D3DBLENDOP_MAX:
      return GL_MAX;
    default:
      return GL_FUNC_ADD;
  }
}

// Direct3D's saturating INCRSAT and DECRSAT match GL's clamping INCR and DECR. Its wrapping INCR
// and DECR match the _WRAP forms. Unknown values keep the stencil.
GLenum StencilOp(DWORD dwOp) {
  switch (dwOp) {
    case D3DSTENCILOP_ZERO:
      return GL_ZERO;
    case D3DSTENCILOP_REPLACE:
      return GL_REPLACE;
    case D3DSTENCILOP_INCRSAT:
      return GL_INCR;
    case D3DSTENCILOP_DECRSAT:
      return GL_DECR;
    case D3DSTENCILOP_INVERT:
      return GL_INVERT;
    case D3DSTENCILOP_INCR:
      return GL_INCR_WRAP;
    case D3DSTENCILOP_DECR:
      return GL_DECR_WRAP;
    default:
      return GL_KEEP;
  }
}

// D3DTADDRESS_WRAP and unknown modes repeat.
GLenum AddressMode(DWORD dwMode) {
  switch (dwMode) {
    case D3DTADDRESS_MIRROR:
      return GL_MIRRORED_REPEAT;
    case D3DTADDRESS_CLAMP:
      return GL_CLAMP_TO_EDGE;
    case D3DTADDRESS_BORDER:
      return GL_CLAMP_TO_BORDER;
    case D3DTADDRESS_MIRRORONCE:
      return GL_MIRROR_CLAMP_TO_EDGE;
    default:
      return GL_REPEAT;
  }
}

// The mip filter picks how levels are chosen, the min filter the filtering within a level.
// Example: MIN LINEAR with MIP POINT gives GL_LINEAR_MIPMAP_NEAREST. Any mip filter other than
// NONE or POINT blends between levels.
GLenum MinFilter(DWORD dwMin, DWORD dwMip) {
  const bool bLinear = dwMin == D3DTEXF_LINEAR || dwMin == D3DTEXF_ANISOTROPIC;
  if (dwMip == D3DTEXF_NONE) return bLinear ? GL_LINEAR : GL_NEAREST;
  if (dwMip == D3DTEXF_POINT) return bLinear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
  return bLinear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
}

// D3DPT_TRIANGLELIST and unknown types draw as GL_TRIANGLES.
GLenum PrimitiveMode(D3DPRIMITIVETYPE Type) {
  switch (Type) {
    case D3DPT_POINTLIST:
      return GL_POINTS;
    case D3DPT_LINELIST:
      return GL_LINES;
    case D3DPT_LINESTRIP:
      return GL_LINE_STRIP;
    case D3DPT_TRIANGLESTRIP:
      return GL_TRIANGLE_STRIP;
    case D3DPT_TRIANGLEFAN:
      return GL_TRIANGLE_FAN;
    default:
      return GL_TRIANGLES;
  }
}

void SetEnabled(GLenum nCap, bool bEnabled) {
  if (bEnabled) {
    glEnable(nCap);
  } else {
    glDisable(nCap);
  }
}

// With an array buffer bound, GL takes the "pointer" as a byte offset into that buffer.
void AttribPointer(GLuint nLocation, GLint nSize, GLenum nType, bool bNormalized, UINT nStride, size_t uOffset) {
  glVertexAttribPointer(nLocation, nSize, nType, bNormalized ? GL_TRUE : GL_FALSE, static_cast<GLsizei>(nStride),
                        reinterpret_cast<const void*>(uOffset));
}

}  // namespace

// Only default-pool resources are counted, since those are what Reset waits on. Other pools pass
// through without effect.
void GLDevice9::CountResource(D3DPOOL Pool, int nDelta) {
  if (Pool == D3DPOOL_DEFAULT) m_nDefaultPoolResources += nDelta;
}

// Everything is marked dirty so the next draw sends the whole raster, sampler and texture state
// again.
void GLDevice9::RestoreDefaultStates() {
  m_State.SetDefaults(m_Params.BackBufferWidth, m_Params.BackBufferHeight);
  m_bRasterDirty = true;
  m_bTexturesDirty = true;
  m_abSamplerDirty[0] = m_abSamplerDirty[1] = true;
  if (m_pFixedFunction) m_pFixedFunction->AllChanged();
  ResetViewport();
}

// Called lazily from BeginDraw once the context is current. The two sampler objects serve texture
// stages 0 and 1.
void GLDevice9::PrepareDrawing() {
  m_pFixedFunction = std::make_unique<GLFixedFunction>(m_State);
  m_pVertexStream = std::make_unique<GLStreamBuffer>(GL_ARRAY_BUFFER, kVertexStreamBytes);
  m_pIndexStream = std::make_unique<GLStreamBuffer>(GL_ELEMENT_ARRAY_BUFFER, kIndexStreamBytes);
  glGenSamplers(2, m_anSamplers);
  glEnable(GL_PROGRAM_POINT_SIZE);
  glEnable(GL_POINT_SPRITE);
  // Row 0 is the top of the frame, so GL's lower left is Direct3D's upper left.
  glPointParameteri(GL_POINT_SPRITE_COORD_ORIGIN, GL_LOWER_LEFT);
  // Flat shading takes the first vertex's colour, as Direct3D does.
  glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
  m_bDrawingReady = true;
}

// The video drawer is dropped even when drawing objects were never made.
void GLDevice9::ReleaseDrawingObjects() {
  m_pVideoDrawer.reset();
  if (!m_bDrawingReady) return;
  m_pFixedFunction.reset();
  m_pVertexStream.reset();
  m_pIndexStream.reset();
  glDeleteSamplers(2, m_anSamplers);
  m_bDrawingReady = false;
}

// Sends every raster state at once whenever any has changed; the dirty flag is cleared only at the
// end.
void GLDevice9::ApplyRasterState() {
  const DWORD* rs = m_State.RenderStates;
  const bool bDepthStencil = m_Params.EnableAutoDepthStencil != FALSE;
  // Depth and stencil tests stay off without an automatic depth-stencil buffer, whatever the
  // render states say.
  SetEnabled(GL_DEPTH_TEST, bDepthStencil && rs[D3DRS_ZENABLE] != D3DZB_FALSE);
  glDepthFunc(CompareFunc(rs[D3DRS_ZFUNC]));
  glDepthMask(rs[D3DRS_ZWRITEENABLE] ? GL_TRUE : GL_FALSE);

  // Direct3D's clockwise triangles are GL's front faces in the flipped frame.
  SetEnabled(GL_CULL_FACE, rs[D3DRS_CULLMODE] != D3DCULL_NONE);
  glFrontFace(GL_CCW);
  // D3DCULL_CW culls Direct3D's clockwise triangles, which are GL front faces here, so it culls
  // GL_FRONT; D3DCULL_CCW culls GL_BACK.
  glCullFace(rs[D3DRS_CULLMODE] == D3DCULL_CW ? GL_FRONT : GL_BACK);
  glPolygonMode(GL_FRONT_AND_BACK, rs[D3DRS_FILLMODE] == D3DFILL_POINT       ? GL_POINT
                                   : rs[D3DRS_FILLMODE] == D3DFILL_WIREFRAME ? GL_LINE
                                                                             : GL_FILL);

  SetEnabled(GL_BLEND, rs[D3DRS_ALPHABLENDENABLE] != 0);
  GLenum nSource, nDest, nSourceAlpha, nDestAlpha;
  BlendPair(rs[D3DRS_SRCBLEND], rs[D3DRS_DESTBLEND], nSource, nDest);
  // Without separate alpha blending, alpha uses the colour factors and the colour operation.
  const bool bSeparate = rs[D3DRS_SEPARATEALPHABLENDENABLE] != 0;
  if (bSeparate) {
    BlendPair(rs[D3DRS_SRCBLENDALPHA], rs[D3DRS_DESTBLENDALPHA], nSourceAlpha, nDestAlpha);
  } else {
    nSourceAlpha = nSource;
    nDestAlpha = nDest;
  }
  glBlendFuncSeparate(nSource, nDest, nSourceAlpha, nDestAlpha);
  glBlendEquationSeparate(BlendOp(rs[D3DRS_BLENDOP]), BlendOp(bSeparate ? rs[D3DRS_BLENDOPALPHA] : rs[D3DRS_BLENDOP]));
  const D3DCOLOR Factor = rs[D3DRS_BLENDFACTOR];
  // D3DCOLOR is ARGB with red in bits 16-23. Example: 0x80FF0000 gives (1, 0, 0, 0.502).
  glBlendColor(((Factor >> 16) & 0xFF) / 255.0f, ((Factor >> 8) & 0xFF) / 255.0f, (Factor & 0xFF) / 255.0f,
               ((Factor >> 24) & 0xFF) / 255.0f);

  SetEnabled(GL_STENCIL_TEST, bDepthStencil && rs[D3DRS_STENCILENABLE] != 0);
  // The stencil buffer has 8 bits, so reference and masks are cut to the low byte.
  const GLint nRef = static_cast<GLint>(rs[D3DRS_STENCILREF] & 0xFF);
  const GLuint nMask = rs[D3DRS_STENCILMASK] & 0xFF;
  // In two-sided mode the CCW_ states drive GL back faces, which are Direct3D's counter-clockwise
  // triangles after the flip. Otherwise both sides share one set.
  const bool bTwoSided = rs[D3DRS_TWOSIDEDSTENCILMODE] != 0;
  glStencilFuncSeparate(GL_FRONT, CompareFunc(rs[D3DRS_STENCILFUNC]), nRef, nMask);
  glStencilOpSeparate(GL_FRONT, StencilOp(rs[D3DRS_STENCILFAIL]), StencilOp(rs[D3DRS_STENCILZFAIL]),
                      StencilOp(rs[D3DRS_STENCILPASS]));
  glStencilFuncSeparate(GL_BACK, CompareFunc(rs[bTwoSided ? D3DRS_CCW_STENCILFUNC : D3DRS_STENCILFUNC]), nRef, nMask);
  glStencilOpSeparate(GL_BACK, StencilOp(rs[bTwoSided ? D3DRS_CCW_STENCILFAIL : D3DRS_STENCILFAIL]),
                      StencilOp(rs[bTwoSided ? D3DRS_CCW_STENCILZFAIL : D3DRS_STENCILZFAIL]),
                      StencilOp(rs[bTwoSided ? D3DRS_CCW_STENCILPASS : D3DRS_STENCILPASS]));
  glStencilMask(rs[D3DRS_STENCILWRITEMASK] & 0xFF);

  const DWORD dwWrite = rs[D3DRS_COLORWRITEENABLE];
  glColorMask((dwWrite & D3DCOLORWRITEENABLE_RED) ? GL_TRUE : GL_FALSE,
              (dwWrite & D3DCOLORWRITEENABLE_GREEN) ? GL_TRUE : GL_FALSE,
              (dwWrite & D3DCOLORWRITEENABLE_BLUE) ? GL_TRUE : GL_FALSE,
              (dwWrite & D3DCOLORWRITEENABLE_ALPHA) ? GL_TRUE : GL_FALSE);

  SetEnabled(GL_SCISSOR_TEST, rs[D3DRS_SCISSORTESTENABLE] != 0);
  const RECT& S = m_State.Scissor;
  // Direct3D rows are used as they are, because the offscreen buffer keeps their order. An
  // inverted box gives a zero size; for example, left 10 and right 5 give width 0.
  glScissor(S.left, S.top, S.right > S.left ? S.right - S.left : 0, S.bottom > S.top ? S.bottom - S.top : 0);

  // Direct3D's depth bias is in depth units, GL's in steps of the 24-bit buffer.
  const float fSlope = FloatOf(rs[D3DRS_SLOPESCALEDEPTHBIAS]);
  const float fBias = FloatOf(rs[D3DRS_DEPTHBIAS]);
  const bool bOffset = fSlope != 0.0f || fBias != 0.0f;
  SetEnabled(GL_POLYGON_OFFSET_FILL, bOffset);
  SetEnabled(GL_POLYGON_OFFSET_LINE, bOffset);
  SetEnabled(GL_POLYGON_OFFSET_POINT, bOffset);
  // Example: a depth bias of 0.0001 becomes about 1678 steps of the 24-bit buffer.
  glPolygonOffset(fSlope, fBias * 16777215.0f);
  m_bRasterDirty = false;
}

// Copies one Direct3D sampler's states into its GL sampler object. Only LINEAR and ANISOTROPIC
// count as linear filtering.
void GLDevice9::ApplySamplerState(DWORD dwSampler) {
  const DWORD* ss = m_State.SamplerStates[dwSampler];
  const GLuint nSampler = m_anSamplers[dwSampler];
  glSamplerParameteri(nSampler, GL_TEXTURE_WRAP_S, static_cast<GLint>(AddressMode(ss[D3DSAMP_ADDRESSU])));
  glSamplerParameteri(nSampler, GL_TEXTURE_WRAP_T, static_cast<GLint>(AddressMode(ss[D3DSAMP_ADDRESSV])));
  glSamplerParameteri(nSampler, GL_TEXTURE_WRAP_R, static_cast<GLint>(AddressMode(ss[D3DSAMP_ADDRESSW])));
  const D3DCOLOR Border = ss[D3DSAMP_BORDERCOLOR];
  const float afBorder[4] = {((Border >> 16) & 0xFF) / 255.0f, ((Border >> 8) & 0xFF) / 255.0f,
                             (Border & 0xFF) / 255.0f, ((Border >> 24) & 0xFF) / 255.0f};
  glSamplerParameterfv(nSampler, GL_TEXTURE_BORDER_COLOR, afBorder);
  const bool bMagLinear = ss[D3DSAMP_MAGFILTER] == D3DTEXF_LINEAR || ss[D3DSAMP_MAGFILTER] == D3DTEXF_ANISOTROPIC;
  glSamplerParameteri(nSampler, GL_TEXTURE_MAG_FILTER, bMagLinear ? GL_LINEAR : GL_NEAREST);
  glSamplerParameteri(nSampler, GL_TEXTURE_MIN_FILTER,
                      static_cast<GLint>(MinFilter(ss[D3DSAMP_MINFILTER], ss[D3DSAMP_MIPFILTER])));
  glSamplerParameterf(nSampler, GL_TEXTURE_LOD_BIAS, FloatOf(ss[D3DSAMP_MIPMAPLODBIAS]));
  // MAXMIPLEVEL names the most detailed level allowed, so it becomes GL's minimum level of detail.
  glSamplerParameterf(nSampler, GL_TEXTURE_MIN_LOD, static_cast<float>(ss[D3DSAMP_MAXMIPLEVEL]));
  m_abSamplerDirty[dwSampler] = false;
}

// Only stages the current program samples are bound. A dirty sampler is sent before the texture
// check, so it is refreshed even when the binding is kept.
void GLDevice9::BindStageTextures() {
  for (int nStage = 0; nStage < GLFixedFunctionKey::kStages; ++nStage) {
    if (!m_pFixedFunction->StageSamples(nStage)) continue;
    auto* pTexture = dynamic_cast<GLTexture9*>(m_State.Textures[nStage].Get());
    if (!pTexture) continue;
    if (m_abSamplerDirty[nStage]) ApplySamplerState(static_cast<DWORD>(nStage));
    // The serial shows whether the stage still holds the texture bound last time; m_bTexturesDirty
    // forces a rebind after defaults are restored.
    if (!m_bTexturesDirty && m_anBoundSerials[nStage] == pTexture->Serial()) continue;
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(nStage));
    pTexture->BindForDrawing();
    glBindSampler(static_cast<GLuint>(nStage), m_anSamplers[nStage]);
    m_anBoundSerials[nStage] = pTexture->Serial();
  }
  m_bTexturesDirty = false;
}

// The attribute setup is cached by buffer, format, stride, base and instancing. Repeated draws
// with the same stream skip all GL calls.
void GLDevice9::SetVertexAttributes(const GLVertexFormat& Format, unsigned int nBuffer, size_t uBase, UINT nStride,
                                    bool bPerInstance) {
  if (nBuffer == m_nAttribBuffer && Format.FVF() == m_dwAttribFVF && nStride == m_nAttribStride &&
      uBase == m_uAttribBase && bPerInstance == m_bAttribPerInstance) {
    return;
  }
  glBindBuffer(GL_ARRAY_BUFFER, nBuffer);
  // Position is always enabled; other attributes are enabled only when the format has them.
  DWORD dwWanted = 1u << GLFixedFunctionShader::kPosition;
  AttribPointer(GLFixedFunctionShader::kPosition, static_cast<GLint>(Format.PositionComponents()), GL_FLOAT, false,
                nStride, uBase);
  if (Format.HasNormal()) {
    dwWanted |= 1u << GLFixedFunctionShader::kNormal;
    AttribPointer(GLFixedFunctionShader::kNormal, 3, GL_FLOAT, false, nStride, uBase + Format.NormalOffset());
  }
  if (Format.HasPointSize()) {
    dwWanted |= 1u << GLFixedFunctionShader::kPointSize;
    AttribPointer(GLFixedFunctionShader::kPointSize, 1, GL_FLOAT, false, nStride, uBase + Format.PointSizeOffset());
  }
  // D3DCOLOR bytes lie in B, G, R, A order.
  if (Format.HasDiffuse()) {
    dwWanted |= 1u << GLFixedFunctionShader::kDiffuse;
    // GL_BGRA as the size is accepted only with normalized unsigned bytes. It yields R, G, B, A in
    // the shader.
    AttribPointer(GLFixedFunctionShader::kDiffuse, GL_BGRA, GL_UNSIGNED_BYTE, true, nStride, uBase + Format.DiffuseOffset());
  }
  if (Format.HasSpecular()) {
    dwWanted |= 1u << GLFixedFunctionShader::kSpecular;
    AttribPointer(GLFixedFunctionShader::kSpecular, GL_BGRA, GL_UNSIGNED_BYTE, true, nStride,
                  uBase + Format.SpecularOffset());
  }
  // Texture coordinate sets take consecutive locations from kTexCoord0.
  for (UINT i = 0; i < Format.TexSetCount(); ++i) {
    dwWanted |= 1u << (GLFixedFunctionShader::kTexCoord0 + i);
    AttribPointer(GLFixedFunctionShader::kTexCoord0 + i, static_cast<GLint>(Format.TexSetComponents(i)), GL_FLOAT,
                  false, nStride, uBase + Format.TexSetOffset(i));
  }
  // Enables, disables and divisors change only where they differ from the tracked masks. The
  // divisor bit is flipped only for wanted attributes.
  for (GLuint i = 0; i < 16; ++i) {
    const DWORD dwBit = 1u << i;
    if ((dwWanted & dwBit) && !(m_dwEnabledAttribs & dwBit)) glEnableVertexAttribArray(i);
    if (!(dwWanted & dwBit) && (m_dwEnabledAttribs & dwBit)) glDisableVertexAttribArray(i);
    if ((dwWanted & dwBit) && bPerInstance != ((m_dwPerInstanceAttribs & dwBit) != 0)) {
      glVertexAttribDivisor(i, bPerInstance ? 1 : 0);
      m_dwPerInstanceAttribs ^= dwBit;
    }
  }
  m_dwEnabledAttribs = dwWanted;
  m_bAttribPerInstance = bPerInstance;
  m_nAttribBuffer = nBuffer;
  m_dwAttribFVF = Format.FVF();
  m_nAttribStride = nStride;
  m_uAttribBase = uBase;
}

// Point lists become quads or GL points; triangles with point fill mode become GL points. Lines
// and filled triangles need no point handling.
GLFixedFunction::PointMode GLDevice9::PointModeOf(D3DPRIMITIVETYPE Type, bool bQuads) const {
  if (Type == D3DPT_POINTLIST) return bQuads ? GLFixedFunction::PointMode::Quads : GLFixedFunction::PointMode::Points;
  const bool bTriangles = Type == D3DPT_TRIANGLELIST || Type == D3DPT_TRIANGLESTRIP || Type == D3DPT_TRIANGLEFAN;
  return bTriangles && m_State.RenderStates[D3DRS_FILLMODE] == D3DFILL_POINT ? GLFixedFunction::PointMode::Points
                                                                           : GLFixedFunction::PointMode::None;
}

// A false return means the draw is skipped: the format is invalid, the window is gone, or the
// fixed-function program could not be used. Callers still return D3D_OK then.
bool GLDevice9::BeginDraw(const GLVertexFormat& Format, D3DPRIMITIVETYPE Type, bool bQuads) {
  if (!Format.IsValid() || !MakeCurrent()) return false;
  if (!m_bDrawingReady) PrepareDrawing();
  if (m_bRasterDirty) ApplyRasterState();
  if (!m_pFixedFunction->Use(Format, PointModeOf(Type, bQuads))) return false;
  BindStageTextures();
  return true;
}

// Each point is one instance of a four-vertex strip. Its attributes advance per instance from
// uFirst, so uFirst must be the byte offset of the first point.
void GLDevice9::DrawPointQuads(const GLVertexFormat& Format, unsigned int nBuffer, size_t uFirst, UINT nStride,
                               UINT nPoints) {
  SetVertexAttributes(Format, nBuffer, uFirst, nStride, true);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(nPoints));
}

// Blending happens only when the format carries blend data and the state is neither DISABLE nor
// TWEENING.
bool GLDevice9::NeedsBlending(const GLVertexFormat& Format) const {
  const DWORD dwBlend = m_State.RenderStates[D3DRS_VERTEXBLEND];
  if (Format.BlendWeightCount() == 0 && !Format.HasBlendIndices()) return false;
  return dwBlend != D3DVBF_DISABLE && dwBlend != D3DVBF_TWEENING;
}

// The last parameter is not read: indices are taken relative to the start of pVertices.
HRESULT GLDevice9::DrawFromMemory(D3DPRIMITIVETYPE Type, UINT nVertices, const void* pVertices, UINT nStride,
                                  const void* pIndices, D3DFORMAT IndexFormat, UINT nIndices, UINT) {
  const GLVertexFormat Format(m_State.FVF);
  if (nStride == 0) return D3DERR_INVALIDCALL;
  if (NeedsBlending(Format)) {
    return DrawBlended(Type, Format, static_cast<const BYTE*>(pVertices), nStride, nVertices, pIndices, IndexFormat,
                       nIndices);
  }
  // Only non-indexed point lists become quads, since instancing cannot follow an index list.
  const bool bQuads = Type == D3DPT_POINTLIST && !pIndices;
  if (!BeginDraw(Format, Type, bQuads)) return D3D_OK;
  const size_t uOffset = m_pVertexStream->Push(pVertices, static_cast<size_t>(nVertices) * nStride, nStride);
  if (bQuads) {
    DrawPointQuads(Format, m_pVertexStream->Name(), uOffset, nStride, nVertices);
    return D3D_OK;
  }
  SetVertexAttributes(Format, m_pVertexStream->Name(), 0, nStride);
  // The attributes point at offset 0 and the draw starts nFirst whole vertices in. Example:
  // uOffset 960 with stride 32 starts at vertex 30.
  const GLint nFirst = static_cast<GLint>(uOffset / nStride);
  if (!pIndices) {
    glDrawArrays(PrimitiveMode(Type), nFirst, static_cast<GLsizei>(nVertices));
    return D3D_OK;
  }
  const size_t uIndexSize = IndexFormat == D3DFMT_INDEX32 ? 4 : 2;
  // Indices count from the start of the caller's data, so adding nFirst as base vertex moves them
  // to where the vertices landed in the stream.
  const size_t uIndexOffset = m_pIndexStream->Push(pIndices, nIndices * uIndexSize, uIndexSize);
  glDrawElementsBaseVertex(PrimitiveMode(Type), static_cast<GLsizei>(nIndices),
                           uIndexSize == 4 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                           reinterpret_cast<const void*>(uIndexOffset), nFirst);
  return D3D_OK;
}

HRESULT GLDevice9::DrawPrimitiveUP(D3DPRIMITIVETYPE PrimitiveType, UINT PrimitiveCount,
                                   const void* pVertexStreamZeroData, UINT VertexStreamZeroStride) {
  // The primitive count is logged before checking, so rejected calls are logged too.
  LogDraw(PrimitiveCount);
  const UINT nVertices = GLVertexFormat::VertexCount(PrimitiveType, PrimitiveCount);
  if (!pVertexStreamZeroData || nVertices == 0) return D3DERR_INVALIDCALL;
  const HRESULT hr = DrawFromMemory(PrimitiveType, nVertices, pVertexStreamZeroData, VertexStreamZeroStride, nullptr,
                                    D3DFMT_UNKNOWN, 0, 0);
  // Direct3D leaves stream 0 unset after a draw from memory.
  m_State.Stream.Reset();
  m_State.nStreamOffset = m_State.nStreamStride = 0;
  return hr;
}

HRESULT GLDevice9::DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE PrimitiveType, UINT MinVertexIndex, UINT NumVertices,
                                          UINT PrimitiveCount, const void* pIndexData, D3DFORMAT IndexDataFormat,
                                          const void* pVertexStreamZeroData, UINT VertexStreamZeroStride) {
  LogDraw(PrimitiveCount);
  const UINT nIndices = GLVertexFormat::VertexCount(PrimitiveType, PrimitiveCount);
  if (!pIndexData || !pVertexStreamZeroData || nIndices == 0 ||
      (IndexDataFormat != D3DFMT_INDEX16 && IndexDataFormat != D3DFMT_INDEX32)) {
    return D3DERR_INVALIDCALL;
  }
  // Indices reach vertices up to MinVertexIndex + NumVertices from the start of the data.
  const HRESULT hr = DrawFromMemory(PrimitiveType, MinVertexIndex + NumVertices, pVertexStreamZeroData,
                                    VertexStreamZeroStride, pIndexData, IndexDataFormat, nIndices, MinVertexIndex);
  // Stream 0 and the index buffer are unset, as after DrawPrimitiveUP.
  m_State.Stream.Reset();
  m_State.nStreamOffset = m_State.nStreamStride = 0;
  m_State.Indices.Reset();
  return hr;
}

HRESULT GLDevice9::DrawPrimitive(D3DPRIMITIVETYPE PrimitiveType, UINT StartVertex, UINT PrimitiveCount) {
  LogDraw(PrimitiveCount);
  auto* pBuffer = dynamic_cast<GLVertexBuffer9*>(m_State.Stream.Get());
  const GLVertexFormat Format(m_State.FVF);
  const UINT nVertices = GLVertexFormat::VertexCount(PrimitiveType, PrimitiveCount);
  // A stride of zero in the stream state falls back to the format's vertex size.
  const UINT nStride = m_State.nStreamStride != 0 ? m_State.nStreamStride : Format.Size();
  if (!pBuffer || nVertices == 0 || nStride == 0) return D3DERR_INVALIDCALL;
  // The end is checked in 64 bits so large counts cannot wrap. Example: offset 64, StartVertex 2,
  // 3 vertices and stride 32 end at 224, which must not exceed the buffer size.
  const uint64_t uEnd = m_State.nStreamOffset + (uint64_t{StartVertex} + nVertices) * nStride;
  if (uEnd > pBuffer->Data().Size()) return D3DERR_INVALIDCALL;
  if (NeedsBlending(Format)) {
    const BYTE* pFirst = pBuffer->Data().Bytes() + m_State.nStreamOffset + size_t{StartVertex} * nStride;
    return DrawBlended(PrimitiveType, Format, pFirst, nStride, nVertices, nullptr, D3DFMT_UNKNOWN, 0);
  }
  const bool bQuads = PrimitiveType == D3DPT_POINTLIST;
  if (!BeginDraw(Format, PrimitiveType, bQuads)) return D3D_OK;
  const GLuint nBuffer = pBuffer->Data().GLBuffer(GL_ARRAY_BUFFER);
  if (bQuads) {
    // Quads advance per instance from the attribute base, so the first point's byte offset goes
    // into the base rather than a first-vertex argument.
    DrawPointQuads(Format, nBuffer, m_State.nStreamOffset + size_t{StartVertex} * nStride, nStride, nVertices);
    return D3D_OK;
  }
  SetVertexAttributes(Format, nBuffer, m_State.nStreamOffset, nStride);
  glDrawArrays(PrimitiveMode(PrimitiveType), static_cast<GLint>(StartVertex), static_cast<GLsizei>(nVertices));
  return D3D_OK;
}

// MinVertexIndex and NumVertices are not read; only the index range is checked against the index
// buffer.
HRESULT GLDevice9::DrawIndexedPrimitive(D3DPRIMITIVETYPE PrimitiveType, INT BaseVertexIndex, UINT, UINT,
                                        UINT startIndex, UINT primCount) {
  LogDraw(primCount);
  auto* pBuffer = dynamic_cast<GLVertexBuffer9*>(m_State.Stream.Get());
  auto* pIndices = dynamic_cast<GLIndexBuffer9*>(m_State.Indices.Get());
  const GLVertexFormat Format(m_State.FVF);
  const UINT nIndices = GLVertexFormat::VertexCount(PrimitiveType, primCount);
  const UINT nStride = m_State.nStreamStride != 0 ? m_State.nStreamStride : Format.Size();
  if (!pBuffer || !pIndices || nIndices == 0 || nStride == 0 || BaseVertexIndex < 0) return D3DERR_INVALIDCALL;
  const size_t uIndexSize = pIndices->Description().Format == D3DFMT_INDEX32 ? 4 : 2;
  if ((uint64_t{startIndex} + nIndices) * uIndexSize > pIndices->Data().Size()) return D3DERR_INVALIDCALL;
  if (NeedsBlending(Format)) {
    // Indices can reach any vertex from the base on, so every vertex from there to the buffer's
    // end is blended. The indices are read from the index buffer's own bytes.
    const size_t uFirst = m_State.nStreamOffset + size_t(BaseVertexIndex) * nStride;
    if (uFirst >= pBuffer->Data().Size()) return D3DERR_INVALIDCALL;
    const UINT nVertices = static_cast<UINT>((pBuffer->Data().Size() - uFirst) / nStride);
    return DrawBlended(PrimitiveType, Format, pBuffer->Data().Bytes() + uFirst, nStride, nVertices,
                       pIndices->Data().Bytes() + startIndex * uIndexSize, pIndices->Description().Format, nIndices);
  }
  if (!BeginDraw(Format, PrimitiveType, false)) return D3D_OK;
  const GLuint nBuffer = pBuffer->Data().GLBuffer(GL_ARRAY_BUFFER);
  SetVertexAttributes(Format, nBuffer, m_State.nStreamOffset, nStride);
  // Called for its binding of GL_ELEMENT_ARRAY_BUFFER, which glDrawElementsBaseVertex reads; the
  // returned name is not needed.
  pIndices->Data().GLBuffer(GL_ELEMENT_ARRAY_BUFFER);
  // The index "pointer" is the byte offset of startIndex in the bound element buffer.
  glDrawElementsBaseVertex(PrimitiveMode(PrimitiveType), static_cast<GLsizei>(nIndices),
                           uIndexSize == 4 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                           reinterpret_cast<const void*>(startIndex * uIndexSize), BaseVertexIndex);
  return D3D_OK;
}
