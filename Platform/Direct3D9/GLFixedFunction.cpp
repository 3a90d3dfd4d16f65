/*
 * Emulates Direct3D 9's fixed-function pipeline with generated GLSL programs driven by the device
 * state in m_State. Use condenses the state that shapes a program into a GLFixedFunctionKey,
 * rebuilding it only when the key is marked dirty or the vertex format or point mode changes, and
 * finds or creates the program for that key in m_Programs. Uniform values are grouped into
 * transforms, lights, material and pixel values. Each group has a generation counter, and each
 * program records the generations it last received. So after a state change, callers must mark the
 * key dirty or bump the matching counter (AllChanged does all of this) before Use, which then
 * re-uploads only the stale groups.
 */
#include "Platform/Direct3D9/GLFixedFunction.h"

#define GL_GLEXT_PROTOTYPES 1
#include <SDL_opengl.h>

#include <cmath>
#include <cstring>

#include "Platform/Win32/Windows.h"

namespace {

// Unpacks a D3DCOLOR ARGB word into RGBA floats, e.g. 0x80FF0000 gives (1, 0, 0, 0.502).
void ColorOf(D3DCOLOR Color, float* pOut) {
  pOut[0] = ((Color >> 16) & 0xFF) / 255.0f;
  pOut[1] = ((Color >> 8) & 0xFF) / 255.0f;
  pOut[2] = (Color & 0xFF) / 255.0f;
  pOut[3] = ((Color >> 24) & 0xFF) / 255.0f;
}

// Row-major product a * b, so with Direct3D's row vectors v * (a * b) applies a first, then b.
D3DMATRIX Multiply(const D3DMATRIX& a, const D3DMATRIX& b) {
  D3DMATRIX r;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    }
  }
  return r;
}

// The transpose of the inverse of the upper 3 x 3 (what normals are multiplied by), row-major.
void NormalMatrix(const D3DMATRIX& m, float* pOut) {
  const float a = m._11, b = m._12, c = m._13, d = m._21, e = m._22, f = m._23, g = m._31, h = m._32, i = m._33;
  const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  float det = a * A + b * B + c * C;
  // A near-singular matrix keeps its cofactors unscaled rather than dividing by almost zero and
  // producing infinities.
  if (std::fabs(det) < 1e-30f) det = 1.0f;
  const float inv = 1.0f / det;
  // Cofactors divided by the determinant are the transposed inverse.
  const float r[9] = {A, B, C, -(b * i - c * h), a * i - c * g, -(a * h - b * g), b * f - c * e, -(a * f - c * d),
                      a * e - b * d};
  for (int k = 0; k < 9; ++k) pOut[k] = r[k] * inv;
}

void TransformPoint(const D3DVECTOR& v, const D3DMATRIX& m, float* pOut) {
  // Row vector (x, y, z, 1) times the matrix, so the fourth row supplies the translation.
  for (int j = 0; j < 3; ++j) pOut[j] = v.x * m.m[0][j] + v.y * m.m[1][j] + v.z * m.m[2][j] + m.m[3][j];
}

void TransformDirection(const D3DVECTOR& v, const D3DMATRIX& m, float* pOut) {
  // Treated as w = 0, so translation is ignored; the result is normalised, and a zero vector stays
  // zero.
  for (int j = 0; j < 3; ++j) pOut[j] = v.x * m.m[0][j] + v.y * m.m[1][j] + v.z * m.m[2][j];
  const float fLength = std::sqrt(pOut[0] * pOut[0] + pOut[1] * pOut[1] + pOut[2] * pOut[2]);
  if (fLength > 0.0f) {
    for (int j = 0; j < 3; ++j) pOut[j] /= fLength;
  }
}

// Where a material colour comes from when the vertex has colours: 0 material, 1 diffuse, 2 specular.
uint8_t ColorSource(DWORD dwSource, const GLVertexFormat& Format) {
  // A source colour the format lacks falls back to the material, e.g. D3DMCS_COLOR2 without
  // specular in the FVF gives 0.
  if (dwSource == D3DMCS_COLOR1 && Format.HasDiffuse()) return 1;
  if (dwSource == D3DMCS_COLOR2 && Format.HasSpecular()) return 2;
  return 0;
}

bool ArgReads(const GLStageKey& Stage, DWORD dwArg) {
  for (int i = 0; i < 3; ++i) {
    // D3DTA_SELECTMASK strips modifiers such as complement or alpha-replicate, so a modified
    // texture argument still counts as reading the texture.
    if ((Stage.anColorArgs[i] & D3DTA_SELECTMASK) == dwArg || (Stage.anAlphaArgs[i] & D3DTA_SELECTMASK) == dwArg) {
      return true;
    }
  }
  return false;
}

}  // namespace

GLFixedFunction::~GLFixedFunction() {
  // Unbinds the program only if one was made current, so the context is not left pointing at a
  // program this object's cache may delete.
  if (m_pProgram) glUseProgram(0);
}

void GLFixedFunction::AllChanged() {
  m_bKeyDirty = true;
  ++m_Generations.nTransforms;
  ++m_Generations.nLights;
  ++m_Generations.nMaterial;
  ++m_Generations.nPixel;
}

// Counts enabled slots in the light map, regardless of the key's light limit.
int GLFixedFunction::ActiveLightCount() const {
  int nCount = 0;
  for (const auto& Entry : m_State.Lights) nCount += Entry.second.bEnabled ? 1 : 0;
  return nCount;
}

void GLFixedFunction::BuildVertexKey(const GLVertexFormat& Format, GLFixedFunctionKey& Key) const {
  Key.bPretransformed = Format.IsPretransformed();
  // Only untransformed vertices with four position components take the w path; pretransformed
  // XYZRHW positions are flagged separately.
  Key.bPositionW = !Format.IsPretransformed() && Format.PositionComponents() == 4;
  Key.bNormal = Format.HasNormal();
  Key.bDiffuse = Format.HasDiffuse();
  Key.bSpecular = Format.HasSpecular();
  Key.bPointSize = Format.HasPointSize();
  Key.nTexSets = static_cast<uint8_t>(Format.TexSetCount());
  for (UINT i = 0; i < Format.TexSetCount(); ++i) Key.anTexComponents[i] = static_cast<uint8_t>(Format.TexSetComponents(i));
}

void GLFixedFunction::BuildLightingKey(const GLVertexFormat& Format, GLFixedFunctionKey& Key) const {
  const DWORD* rs = m_State.RenderStates;
  Key.bSpecularEnable = rs[D3DRS_SPECULARENABLE] != 0;
  // Pretransformed vertices are never lit, whatever D3DRS_LIGHTING says; the early return leaves
  // the remaining lighting fields at the key's defaults.
  Key.bLighting = rs[D3DRS_LIGHTING] != 0 && !Format.IsPretransformed();
  if (!Key.bLighting) return;
  Key.bLocalViewer = rs[D3DRS_LOCALVIEWER] != 0;
  Key.bNormalize = rs[D3DRS_NORMALIZENORMALS] != 0;
  int nSlot = 0;
  // Enabled lights take consecutive slots in ascending light-index order of the map, the same
  // order UploadLights uses, so slot n in the key and in the uniforms is the same light.
  for (const auto& Entry : m_State.Lights) {
    if (!Entry.second.bEnabled || nSlot >= GLFixedFunctionKey::kLights) continue;
    Key.anLightTypes[nSlot++] = static_cast<uint8_t>(Entry.second.Light.Type);
  }
  // Without D3DRS_COLORVERTEX every colour source stays at its default, so the material is used.
  if (rs[D3DRS_COLORVERTEX]) {
    Key.nDiffuseSource = ColorSource(rs[D3DRS_DIFFUSEMATERIALSOURCE], Format);
    Key.nAmbientSource = ColorSource(rs[D3DRS_AMBIENTMATERIALSOURCE], Format);
    Key.nSpecularSource = ColorSource(rs[D3DRS_SPECULARMATERIALSOURCE], Format);
    Key.nEmissiveSource = ColorSource(rs[D3DRS_EMISSIVEMATERIALSOURCE], Format);
  }
}

void GLFixedFunction::BuildFogKey(const GLVertexFormat& Format, GLFixedFunctionKey& Key) const {
  const DWORD* rs = m_State.RenderStates;
  if (!rs[D3DRS_FOGENABLE]) return;
  // Table fog is chosen over vertex fog, and vertex fog applies only to untransformed vertices;
  // with neither and no specular, the fog kind stays at its default.
  if (rs[D3DRS_FOGTABLEMODE] != D3DFOG_NONE) {
    Key.nFogKind = 2;
    Key.nFogMode = static_cast<uint8_t>(rs[D3DRS_FOGTABLEMODE]);
  } else if (rs[D3DRS_FOGVERTEXMODE] != D3DFOG_NONE && !Format.IsPretransformed()) {
    Key.nFogKind = 1;
    Key.nFogMode = static_cast<uint8_t>(rs[D3DRS_FOGVERTEXMODE]);
    Key.bRangeFog = rs[D3DRS_RANGEFOGENABLE] != 0;
  } else if (Format.HasSpecular()) {
    // Without a fog formula the fog factor is the vertex's specular alpha.
    Key.nFogKind = 3;
  }
}

void GLFixedFunction::BuildStageKey(const GLVertexFormat& Format, int nStage, GLStageKey& Stage) const {
  const DWORD* ts = m_State.StageStates[nStage];
  Stage.nColorOp = static_cast<uint8_t>(ts[D3DTSS_COLOROP]);
  Stage.nAlphaOp = static_cast<uint8_t>(ts[D3DTSS_ALPHAOP]);
  // Argument slots are stored in the order ARG1, ARG2, ARG0.
  Stage.anColorArgs[0] = static_cast<uint8_t>(ts[D3DTSS_COLORARG1]);
  Stage.anColorArgs[1] = static_cast<uint8_t>(ts[D3DTSS_COLORARG2]);
  Stage.anColorArgs[2] = static_cast<uint8_t>(ts[D3DTSS_COLORARG0]);
  Stage.anAlphaArgs[0] = static_cast<uint8_t>(ts[D3DTSS_ALPHAARG1]);
  Stage.anAlphaArgs[1] = static_cast<uint8_t>(ts[D3DTSS_ALPHAARG2]);
  Stage.anAlphaArgs[2] = static_cast<uint8_t>(ts[D3DTSS_ALPHAARG0]);
  const DWORD dwIndex = ts[D3DTSS_TEXCOORDINDEX];
  // The low 16 bits choose the coordinate set and the high 16 bits the generation mode; e.g.
  // D3DTSS_TCI_CAMERASPACENORMAL | 1 gives nTexGen 1 and set 1.
  const DWORD dwSet = dwIndex & 0xFFFF;
  Stage.nTexGen = static_cast<uint8_t>(dwIndex >> 16);
  // A set the vertex format does not have becomes 0xFF, so the key distinguishes it from a real
  // set.
  Stage.nTexCoordSet = dwSet < Format.TexSetCount() ? static_cast<uint8_t>(dwSet) : 0xFF;
  // The low byte holds the D3DTTFF count; D3DTTFF_PROJECTED lies above it and is read separately.
  Stage.nTransformCount = static_cast<uint8_t>(ts[D3DTSS_TEXTURETRANSFORMFLAGS] & 0xFF);
  Stage.bProjected = (ts[D3DTSS_TEXTURETRANSFORMFLAGS] & D3DTTFF_PROJECTED) != 0;
  Stage.bResultTemp = ts[D3DTSS_RESULTARG] == D3DTA_TEMP;
  Stage.bTexture = m_State.Textures[nStage].Get() != nullptr;
  // A bound texture that the stage never samples is cleared from the key, so binding it does not
  // create a separate program.
  if (!ArgReads(Stage, D3DTA_TEXTURE) && Stage.nColorOp != D3DTOP_BLENDTEXTUREALPHA &&
      Stage.nColorOp != D3DTOP_BLENDTEXTUREALPHAPM && Stage.nAlphaOp != D3DTOP_BLENDTEXTUREALPHA &&
      Stage.nAlphaOp != D3DTOP_BLENDTEXTUREALPHAPM) {
    Stage.bTexture = 0;
  }
}

GLFixedFunctionKey GLFixedFunction::BuildKey(const GLVertexFormat& Format, PointMode ePoints) const {
  GLFixedFunctionKey Key;
  const DWORD* rs = m_State.RenderStates;
  BuildVertexKey(Format, Key);
  BuildLightingKey(Format, Key);
  BuildFogKey(Format, Key);
  Key.bFlat = rs[D3DRS_SHADEMODE] == D3DSHADE_FLAT;
  // Without alpha testing the alpha function stays at the key's default.
  if (rs[D3DRS_ALPHATESTENABLE]) Key.nAlphaFunc = static_cast<uint8_t>(rs[D3DRS_ALPHAFUNC]);
  const bool bPoints = ePoints != PointMode::None;
  Key.bPoints = bPoints;
  Key.bPointSprite = bPoints && rs[D3DRS_POINTSPRITEENABLE] != 0;
  Key.bPointScale = bPoints && rs[D3DRS_POINTSCALEENABLE] != 0;
  Key.bPointQuads = ePoints == PointMode::Quads;
  bool bEnded = false;
  for (int i = 0; i < GLFixedFunctionKey::kStages; ++i) {
    GLStageKey& Stage = Key.aStages[i];
    // The first disabled colour op ends the cascade: later stages are forced disabled and their
    // other fields stay at the defaults, so leftover state there cannot split keys.
    if (bEnded || m_State.StageStates[i][D3DTSS_COLOROP] == D3DTOP_DISABLE) {
      Stage.nColorOp = D3DTOP_DISABLE;
      bEnded = true;
      continue;
    }
    BuildStageKey(Format, i, Stage);
  }
  return Key;
}

bool GLFixedFunction::Use(const GLVertexFormat& Format, PointMode ePoints) {
  // The key is rebuilt only when marked dirty or when the FVF or point mode changes; other state
  // changes must go through AllChanged or set m_bKeyDirty, or the stale program stays in use.
  if (m_bKeyDirty || Format.FVF() != m_dwKeyFVF || ePoints != m_eKeyPoints) {
    m_Key = BuildKey(Format, ePoints);
    m_dwKeyFVF = Format.FVF();
    m_eKeyPoints = ePoints;
    m_bKeyDirty = false;
    auto it = m_Programs.find(m_Key);
    // Programs stay cached per key, including ones that failed to compile, so a key is compiled
    // once.
    if (it == m_Programs.end()) it = m_Programs.emplace(m_Key, std::make_unique<GLFixedFunctionProgram>(m_Key)).first;
    GLFixedFunctionProgram* pProgram = it->second.get();
    if (!pProgram->Valid()) {
      // A shader the driver refuses is a fault of the layer: say why where developers look.
      OutputDebugStringA(pProgram->Log().c_str());
      // With m_pProgram null and the key clean, later calls with the same format return false at
      // the check below without logging again.
      m_pProgram = nullptr;
      return false;
    }
    // Calls glUseProgram only when the program actually changes.
    if (pProgram != m_pProgram) glUseProgram(pProgram->Name());
    m_pProgram = pProgram;
  }
  if (!m_pProgram) return false;
  // Generations are compared per program, so switching back to a program re-uploads only the
  // groups that changed since it last received them.
  GLUniformGenerations& Given = m_pProgram->Given();
  const GLFixedFunctionProgram::Locations& L = m_pProgram->Uniforms();
  if (Given.nTransforms != m_Generations.nTransforms) {
    UploadTransforms(L);
    Given.nTransforms = m_Generations.nTransforms;
  }
  if (Given.nLights != m_Generations.nLights) {
    UploadLights(L);
    Given.nLights = m_Generations.nLights;
  }
  if (Given.nMaterial != m_Generations.nMaterial) {
    UploadMaterial(L);
    Given.nMaterial = m_Generations.nMaterial;
  }
  if (Given.nPixel != m_Generations.nPixel) {
    UploadPixelValues(L);
    Given.nPixel = m_Generations.nPixel;
  }
  return true;
}

void GLFixedFunction::UploadTransforms(const GLFixedFunctionProgram::Locations& L) const {
  // Direct3D's row-major matrices given as they are become GLSL matrices M with M * v = v * D.
  const D3DMATRIX WorldView = Multiply(m_State.Transforms[D3DTS_WORLD], m_State.Transforms[D3DTS_VIEW]);
  glUniformMatrix4fv(L.nWorldView, 1, GL_FALSE, &WorldView.m[0][0]);
  glUniformMatrix4fv(L.nProjection, 1, GL_FALSE, &m_State.Transforms[D3DTS_PROJECTION].m[0][0]);
  float afNormal[9];
  NormalMatrix(WorldView, afNormal);
  glUniformMatrix3fv(L.nNormalMatrix, 1, GL_FALSE, afNormal);
  // Uploads two consecutive matrices, D3DTS_TEXTURE0 and D3DTS_TEXTURE1, from the transform array.
  glUniformMatrix4fv(L.nTexMatrix, 2, GL_FALSE, &m_State.Transforms[D3DTS_TEXTURE0].m[0][0]);
}

void GLFixedFunction::UploadLights(const GLFixedFunctionProgram::Locations& L) const {
  // Eight vec4s per array and eight vec2s for spot; slots with no enabled light stay zero.
  float afDiffuse[32] = {}, afSpecular[32] = {}, afAmbient[32] = {}, afPosition[32] = {}, afDirection[32] = {},
        afAttenuation[32] = {}, afSpot[16] = {};
  const D3DMATRIX& View = m_State.Transforms[D3DTS_VIEW];
  int nSlot = 0;
  for (const auto& Entry : m_State.Lights) {
    if (!Entry.second.bEnabled || nSlot >= GLFixedFunctionKey::kLights) continue;
    const D3DLIGHT9& Light = Entry.second.Light;
    std::memcpy(&afDiffuse[nSlot * 4], &Light.Diffuse, 16);
    std::memcpy(&afSpecular[nSlot * 4], &Light.Specular, 16);
    std::memcpy(&afAmbient[nSlot * 4], &Light.Ambient, 16);
    // Positions and directions go to view space, and the position's w carries Range.
    TransformPoint(Light.Position, View, &afPosition[nSlot * 4]);
    afPosition[nSlot * 4 + 3] = Light.Range;
    TransformDirection(Light.Direction, View, &afDirection[nSlot * 4]);
    // Attenuation constants 0, 1 and 2 plus Falloff are packed into one vec4.
    const float afAtt[4] = {Light.Attenuation0, Light.Attenuation1, Light.Attenuation2, Light.Falloff};
    std::memcpy(&afAttenuation[nSlot * 4], afAtt, 16);
    // Stores the cosines of the half cone angles; e.g. Theta = pi/2 gives cos(pi/4) = 0.707.
    afSpot[nSlot * 2] = std::cos(Light.Theta / 2.0f);
    afSpot[nSlot * 2 + 1] = std::cos(Light.Phi / 2.0f);
    ++nSlot;
  }
  glUniform4fv(L.nLightDiffuse, 8, afDiffuse);
  glUniform4fv(L.nLightSpecular, 8, afSpecular);
  glUniform4fv(L.nLightAmbient, 8, afAmbient);
  glUniform4fv(L.nLightPosition, 8, afPosition);
  glUniform4fv(L.nLightDirection, 8, afDirection);
  glUniform4fv(L.nLightAttenuation, 8, afAttenuation);
  glUniform2fv(L.nLightSpot, 8, afSpot);
}

void GLFixedFunction::UploadMaterial(const GLFixedFunctionProgram::Locations& L) const {
  const D3DMATERIAL9& M = m_State.Material;
  glUniform4fv(L.nMaterialDiffuse, 1, &M.Diffuse.r);
  glUniform4fv(L.nMaterialAmbient, 1, &M.Ambient.r);
  glUniform4fv(L.nMaterialSpecular, 1, &M.Specular.r);
  glUniform4fv(L.nMaterialEmissive, 1, &M.Emissive.r);
  glUniform1f(L.nMaterialPower, M.Power);
  float afAmbient[4];
  // The global ambient comes from D3DRS_AMBIENT's packed colour, not from the material.
  ColorOf(m_State.RenderStates[D3DRS_AMBIENT], afAmbient);
  glUniform4fv(L.nGlobalAmbient, 1, afAmbient);
}

void GLFixedFunction::UploadPixelValues(const GLFixedFunctionProgram::Locations& L) const {
  const DWORD* rs = m_State.RenderStates;
  float afColor[4];
  ColorOf(rs[D3DRS_TEXTUREFACTOR], afColor);
  glUniform4fv(L.nTextureFactor, 1, afColor);
  float afConstants[8];
  // Only stages 0 and 1 have their D3DTSS_CONSTANT values uploaded.
  ColorOf(m_State.StageStates[0][D3DTSS_CONSTANT], &afConstants[0]);
  ColorOf(m_State.StageStates[1][D3DTSS_CONSTANT], &afConstants[4]);
  glUniform4fv(L.nStageConstant, 2, afConstants);
  ColorOf(rs[D3DRS_FOGCOLOR], afColor);
  glUniform4fv(L.nFogColor, 1, afColor);
  // Table fog reads the eye distance (w) when the projection makes one.
  const float fUseW = m_State.Transforms[D3DTS_PROJECTION]._34 != 0.0f ? 1.0f : 0.0f;
  // Fog start, end and density are float bits stored in DWORD render states, so FloatOf reads them
  // without conversion.
  glUniform4f(L.nFogParams, FloatOf(rs[D3DRS_FOGSTART]), FloatOf(rs[D3DRS_FOGEND]), FloatOf(rs[D3DRS_FOGDENSITY]), fUseW);
  // Only the low byte counts, e.g. 0x180 uploads 128.
  glUniform1f(L.nAlphaRef, static_cast<float>(rs[D3DRS_ALPHAREF] & 0xFF));
  const D3DVIEWPORT9& V = m_State.Viewport;
  // Uploads the origin and 2 / size, e.g. width 640 gives 0.003125.
  glUniform4f(L.nViewport, static_cast<float>(V.X), static_cast<float>(V.Y), 2.0f / static_cast<float>(V.Width),
              2.0f / static_cast<float>(V.Height));
  // The viewport height is passed along with the sizes, next to the point-scale factors A, B and
  // C.
  glUniform4f(L.nPointParams, FloatOf(rs[D3DRS_POINTSIZE]), FloatOf(rs[D3DRS_POINTSIZE_MIN]),
              FloatOf(rs[D3DRS_POINTSIZE_MAX]), static_cast<float>(V.Height));
  glUniform3f(L.nPointScale, FloatOf(rs[D3DRS_POINTSCALE_A]), FloatOf(rs[D3DRS_POINTSCALE_B]),
              FloatOf(rs[D3DRS_POINTSCALE_C]));
}
