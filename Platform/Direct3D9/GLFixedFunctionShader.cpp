/*
 * Builds the GLSL text of both shaders from a key, piece by piece. The vertex shader declares only
 * the attributes the format has. It transforms the position (or passes pretransformed positions
 * through), lights, sizes points, and makes each stage's texture coordinate and the fog value. The
 * fragment shader runs the enabled texture stages in order on current and temp, then adds specular
 * and applies fog and the alpha test. Later pieces use GLSL locals that earlier pieces declare (P,
 * N, clip, diffuse, specular, texN, current, temp), so the order of the calls in VertexSource and
 * FragmentSource matters.
 */
#include "Platform/Direct3D9/GLFixedFunctionShader.h"

#include "Platform/Direct3D9/D3D9Types.h"

namespace {

// Declared only in the vertex shader; the fragment shader declares uFogParams itself, because
// table fog evaluates there. The array sizes match kLights and kStages.
const char kUniforms[] = R"(
uniform mat4 uWorldView;
uniform mat4 uProjection;
uniform mat3 uNormalMatrix;
uniform mat4 uTexMatrix[2];
uniform vec4 uViewport;     // x, y, 2 / width, 2 / height
uniform vec4 uPointParams;  // size, minimum, maximum, viewport height
uniform vec3 uPointScale;   // A, B, C
uniform vec4 uFogParams;    // start, end, density, table fog uses w
uniform vec4 uLightDiffuse[8];
uniform vec4 uLightSpecular[8];
uniform vec4 uLightAmbient[8];
uniform vec4 uLightPosition[8];   // camera space, range
uniform vec4 uLightDirection[8];  // camera space, normalised
uniform vec4 uLightAttenuation[8];  // a0, a1, a2, falloff
uniform vec2 uLightSpot[8];       // cos(theta / 2), cos(phi / 2)
uniform vec4 uMaterialDiffuse;
uniform vec4 uMaterialAmbient;
uniform vec4 uMaterialSpecular;
uniform vec4 uMaterialEmissive;
uniform float uMaterialPower;
uniform vec4 uGlobalAmbient;
)";

// A factor of 1 means no fog and 0 means full fog colour. In linear mode, start 10, end 110 and d
// 60 give (110 − 60) / 100 = 0.5. When start equals end, the result is a hard step at end rather
// than a division by zero.
std::string FogFunction(int nMode) {
  std::string s = "float FogFactor(float d) {\n";
  switch (nMode) {
    case D3DFOG_EXP:
      s += "  return clamp(exp(-d * uFogParams.z), 0.0, 1.0);\n";
      break;
    case D3DFOG_EXP2:
      s += "  return clamp(exp(-(d * uFogParams.z) * (d * uFogParams.z)), 0.0, 1.0);\n";
      break;
    default:
      s += "  float range = uFogParams.y - uFogParams.x;\n";
      s += "  if (range == 0.0) return d < uFogParams.y ? 1.0 : 0.0;\n";
      s += "  return clamp((uFogParams.y - d) / range, 0.0, 1.0);\n";
      break;
  }
  return s + "}\n";
}

// With flat shading the colour outputs and inputs take the flat qualifier, so each primitive gets
// one vertex's colours.
std::string Qualifier(const GLFixedFunctionKey& Key) { return Key.bFlat ? "flat " : ""; }

// The vertex's set as Direct3D feeds it to a texture transform: the missing component after the
// last one given is 1.
std::string ExpandedSet(const GLFixedFunctionKey& Key, int nSet) {
  // For example, two components (u, v) become (u, v, 1, 0) and three become (u, v, w, 1).
  const std::string a = "aTex" + std::to_string(nSet);
  switch (Key.anTexComponents[nSet]) {
    case 1:
      return "vec4(" + a + ".x, 1.0, 0.0, 0.0)";
    case 3:
      return "vec4(" + a + ".xyz, 1.0)";
    case 4:
      return a;
    default:
      return "vec4(" + a + ".xy, 1.0, 0.0)";
  }
}

std::string StageCoordinate(const GLFixedFunctionKey& Key, int nStage) {
  const GLStageKey& Stage = Key.aStages[nStage];
  const std::string v = "vTex" + std::to_string(nStage);
  // A disabled stage still writes its output, because both vTex outputs are always declared.
  if (Stage.nColorOp == D3DTOP_DISABLE) return "  " + v + " = vec4(0.0);\n";
  std::string t;
  // Generated coordinates come from the camera-space normal, the position or the reflection
  // vector; sphere map uses the same reflection as camera-space reflection.
  switch (Stage.nTexGen) {
    case D3DTSS_TCI_CAMERASPACENORMAL >> 16:
      t = "vec4(N, 1.0)";
      break;
    case D3DTSS_TCI_CAMERASPACEPOSITION >> 16:
      t = "vec4(P, 1.0)";
      break;
    case D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR >> 16:
    case D3DTSS_TCI_SPHEREMAP >> 16:
      t = "vec4(reflect(normalize(P), N), 1.0)";
      break;
    default:
      // A stage whose set the vertex lacks (0xFF) reads (0, 0, 1, 0).
      t = Stage.nTexCoordSet == 0xFF ? "vec4(0.0, 0.0, 1.0, 0.0)" : ExpandedSet(Key, Stage.nTexCoordSet);
      break;
  }
  // Any nonzero count multiplies by the stage's texture matrix; SampleCoordinate uses the count
  // again for projection.
  if (Stage.nTransformCount != 0) return "  " + v + " = uTexMatrix[" + std::to_string(nStage) + "] * " + t + ";\n";
  return "  " + v + " = " + t + ";\n";
}

std::string Lighting(const GLFixedFunctionKey& Key) {
  std::string s;
  // Without a local viewer, the view direction used for the half vector is fixed along
  // camera-space -z.
  s += Key.bLocalViewer ? "  vec3 V = -normalize(P);\n" : "  vec3 V = vec3(0.0, 0.0, -1.0);\n";
  s += "  vec3 ambientSum = vec3(0.0);\n  vec3 diffuseSum = vec3(0.0);\n  vec3 specularSum = vec3(0.0);\n";
  for (int i = 0; i < GLFixedFunctionKey::kLights; ++i) {
    const int nType = Key.anLightTypes[i];
    // Slots without a light generate no code, so the code for light i always reads uniform index
    // i.
    if (nType == 0) continue;
    const std::string n = "[" + std::to_string(i) + "]";
    s += "  {\n    vec3 L;\n    float att = 1.0;\n";
    if (nType == D3DLIGHT_DIRECTIONAL) {
      s += "    L = -uLightDirection" + n + ".xyz;\n";
    } else {
      s += "    vec3 toLight = uLightPosition" + n + ".xyz - P;\n    float d = length(toLight);\n";
      s += "    L = toLight / max(d, 1e-20);\n";
      s += "    float denominator = dot(uLightAttenuation" + n + ".xyz, vec3(1.0, d, d * d));\n";
      // att is 0 beyond the range held in uLightPosition.w, or when the attenuation polynomial is
      // not positive. For example, a0 = 1, a1 = 0.1, a2 = 0 at d = 10 gives att = 1/2.
      s += "    att = (d > uLightPosition" + n + ".w || denominator <= 0.0) ? 0.0 : 1.0 / denominator;\n";
    }
    if (nType == D3DLIGHT_SPOT) {
      s += "    float rho = dot(-uLightDirection" + n + ".xyz, L);\n";
      s += "    vec2 cone = uLightSpot" + n + ";\n";
      // Inside the inner cone the factor is 1, outside the outer cone it is 0, and in between it
      // is the normalised distance raised to the falloff. rho 0.9 with cones 0.95 and 0.85 gives
      // 0.5 to the falloff.
      s += "    float spot = rho > cone.x ? 1.0 : (rho <= cone.y ? 0.0 : "
           "pow((rho - cone.y) / (cone.x - cone.y), uLightAttenuation" + n + ".w));\n";
      s += "    att *= spot;\n";
    }
    s += "    ambientSum += att * uLightAmbient" + n + ".rgb;\n";
    // Ambient light is added whatever the facing; diffuse and specular are added only where the
    // surface faces the light.
    s += "    float NdotL = dot(N, L);\n    if (NdotL > 0.0) {\n";
    s += "      diffuseSum += att * NdotL * uLightDiffuse" + n + ".rgb;\n";
    if (Key.bSpecularEnable) {
      s += "      float NdotH = max(dot(N, normalize(L + V)), 0.0);\n";
      // A material power of 0 turns specular off rather than raising to the power 0.
      s += "      if (uMaterialPower > 0.0) specularSum += att * pow(NdotH, uMaterialPower) * uLightSpecular" + n +
           ".rgb;\n";
    }
    s += "    }\n  }\n";
  }
  // Codes 1 and 2 select the vertex's diffuse or specular (white or black when the format lacks
  // them); any other code selects the material colour.
  auto Source = [&](int nSource, const char* szMaterial) -> std::string {
    if (nSource == 1) return "diffuse";
    if (nSource == 2) return "specular";
    return szMaterial;
  };
  s += "  vec4 Cd = " + Source(Key.nDiffuseSource, "uMaterialDiffuse") + ";\n";
  s += "  vec4 Ca = " + Source(Key.nAmbientSource, "uMaterialAmbient") + ";\n";
  s += "  vec4 Cs = " + Source(Key.nSpecularSource, "uMaterialSpecular") + ";\n";
  s += "  vec4 Ce = " + Source(Key.nEmissiveSource, "uMaterialEmissive") + ";\n";
  // The lit colours overwrite the vertex colours. Emissive, plus ambient times global and summed
  // light ambient, plus diffuse times summed light diffuse; alpha comes from the diffuse source.
  s += "  diffuse = clamp(vec4(Ce.rgb + Ca.rgb * (uGlobalAmbient.rgb + ambientSum) + Cd.rgb * diffuseSum, Cd.a), 0.0, 1.0);\n";
  s += "  specular = clamp(vec4(Cs.rgb * specularSum, Cs.a), 0.0, 1.0);\n";
  return s;
}

std::string PointSize(const GLFixedFunctionKey& Key) {
  // The size is per vertex when the format has one, otherwise uPointParams.x.
  std::string s = Key.bPointSize ? "  float size = aPointSize;\n" : "  float size = uPointParams.x;\n";
  if (Key.bPointScale && !Key.bPretransformed) {
    s += "  float De = length(P);\n";
    // The size is scaled by viewport height and by sqrt(1 / (A + B·De + C·De²)), with De the eye
    // distance. A = 1, B = C = 0 gives size × height.
    s += "  size = uPointParams.w * size * sqrt(1.0 / max(dot(uPointScale, vec3(1.0, De, De * De)), 1e-20));\n";
  }
  s += "  size = clamp(size, uPointParams.y, uPointParams.z);\n";
  if (!Key.bPointQuads) return s + "  gl_PointSize = size;\n";
  // The instance's four corners spread the point over size x size pixels; texture corner (0, 0)
  // lies at the top left of the frame, which is GL's lower left here.
  s += "  vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) - 0.5;\n";
  // The offset is multiplied by w, so after division a corner moves by corner × size × 2/width in
  // NDC. For example, size 8 on width 800 gives ±0.01 NDC, which is ±4 pixels.
  s += "  gl_Position.xy += corner * size * uViewport.zw * gl_Position.w;\n";
  return s + "  vSprite = corner + 0.5;\n";
}

// Positions that carry w use the whole vec4; others have w forced to 1.
std::string TransformedPosition(const GLFixedFunctionKey& Key) {
  std::string s = Key.bPositionW ? "  vec4 eye = uWorldView * aPosition;\n"
                                 : "  vec4 eye = uWorldView * vec4(aPosition.xyz, 1.0);\n";
  s += "  vec3 P = eye.xyz;\n";
  if (Key.bNormal) {
    // Normals are renormalised only when the key asks for it. Without a normal N is zero, so
    // lighting yields only emissive and ambient.
    s += Key.bNormalize ? "  vec3 N = normalize(uNormalMatrix * aNormal);\n" : "  vec3 N = uNormalMatrix * aNormal;\n";
  } else {
    s += "  vec3 N = vec3(0.0);\n";
  }
  // For example, width 640 gives uViewport.z = 2/640, so x gains clip.w / 640, which is half a
  // pixel after division. Depth clip.z = 0.5·w becomes 0 in GL's −1..1 range.
  s += "  vec4 clip = uProjection * eye;\n";
  // Direct3D's y points down the frame (row 0 on top), its depth runs 0..1 and its pixel
  // centres lie half a pixel before GL's.
  s += "  gl_Position = vec4(clip.x + clip.w * uViewport.z * 0.5, -clip.y + clip.w * uViewport.w * 0.5, "
       "clip.z * 2.0 - clip.w, clip.w);\n";
  return s;
}

// Pretransformed positions are already in pixels, so x = 0 at width 640 maps to (0.5 − vx) · 2/640
// − 1. Multiplying by 1/rhw puts it into w for perspective-correct interpolation, with rhw 0 taken
// as 1. P and N are zero because no lighting runs for these vertices.
std::string PretransformedPosition() {
  return "  float w = aPosition.w != 0.0 ? 1.0 / aPosition.w : 1.0;\n"
         "  vec2 ndc = (aPosition.xy + 0.5 - uViewport.xy) * uViewport.zw - 1.0;\n"
         "  gl_Position = vec4(ndc, aPosition.z * 2.0 - 1.0, 1.0) * w;\n"
         "  vec3 P = vec3(0.0);\n  vec3 N = vec3(0.0);\n";
}

// Vertex fog (kind 1) passes the factor computed from eye z, or from distance with range fog.
// Table fog (kind 2) passes a depth for the fragment's FogFactor: w when uFogParams.w is set,
// otherwise z/w, and raw z for pretransformed vertices. Kind 3 passes the specular alpha as the
// factor.
std::string VertexFog(const GLFixedFunctionKey& Key) {
  switch (Key.nFogKind) {
    case 1:
      return Key.bRangeFog ? "  vFog = FogFactor(length(P));\n" : "  vFog = FogFactor(P.z);\n";
    case 2:
      if (Key.bPretransformed) return "  vFog = aPosition.z;\n";
      return "  vFog = uFogParams.w != 0.0 ? clip.w : clip.z / clip.w;\n";
    case 3:
      return "  vFog = specular.a;\n";
    default:
      return "  vFog = 1.0;\n";
  }
}

// ---- Fragment ----

std::string ArgExpression(int nArg, int nStage) {
  std::string s;
  switch (nArg & D3DTA_SELECTMASK) {
    case D3DTA_DIFFUSE:
      s = "diffuse";
      break;
    case D3DTA_CURRENT:
      // On stage 0, current is the diffuse colour because no stage came before it.
      s = nStage == 0 ? "diffuse" : "current";
      break;
    case D3DTA_TEXTURE:
      s = "tex" + std::to_string(nStage);
      break;
    case D3DTA_TFACTOR:
      s = "uTextureFactor";
      break;
    case D3DTA_SPECULAR:
      s = "specular";
      break;
    case D3DTA_TEMP:
      s = "temp";
      break;
    default:
      // Any selector not matched above becomes the stage's constant.
      s = "uStageConstant[" + std::to_string(nStage) + "]";
      break;
  }
  // Replicate is applied before complement, so ALPHAREPLICATE | COMPLEMENT gives 1 − a in every
  // channel.
  if (nArg & D3DTA_ALPHAREPLICATE) s = s + ".aaaa";
  if (nArg & D3DTA_COMPLEMENT) s = "(vec4(1.0) - " + s + ")";
  return s;
}

// The operation on the swizzled arguments ("rgb" or "a").
std::string OpExpression(int nOp, const std::string& a1, const std::string& a2, const std::string& a0,
                         const std::string& sw, int nStage) {
  const std::string x1 = a1 + "." + sw;
  const std::string x2 = a2 + "." + sw;
  const std::string x0 = a0 + "." + sw;
  const std::string tex = "tex" + std::to_string(nStage);
  // mix(x2, x1, f) equals x1·f + x2·(1 − f), blending toward arg1 as f rises.
  auto Blend = [&](const std::string& f) { return "mix(" + x2 + ", " + x1 + ", " + f + ")"; };
  switch (nOp) {
    case D3DTOP_SELECTARG2:
      return x2;
    case D3DTOP_MODULATE:
      return x1 + " * " + x2;
    case D3DTOP_MODULATE2X:
      return x1 + " * " + x2 + " * 2.0";
    case D3DTOP_MODULATE4X:
      return x1 + " * " + x2 + " * 4.0";
    case D3DTOP_ADD:
      return x1 + " + " + x2;
    case D3DTOP_ADDSIGNED:
      return x1 + " + " + x2 + " - 0.5";
    case D3DTOP_ADDSIGNED2X:
      return "(" + x1 + " + " + x2 + " - 0.5) * 2.0";
    case D3DTOP_SUBTRACT:
      return x1 + " - " + x2;
    case D3DTOP_ADDSMOOTH:
      return x1 + " + " + x2 + " - " + x1 + " * " + x2;
    case D3DTOP_BLENDDIFFUSEALPHA:
      return Blend("diffuse.a");
    case D3DTOP_BLENDTEXTUREALPHA:
      return Blend(tex + ".a");
    case D3DTOP_BLENDFACTORALPHA:
      return Blend("uTextureFactor.a");
    case D3DTOP_BLENDCURRENTALPHA:
      return Blend(nStage == 0 ? "diffuse.a" : "current.a");
    case D3DTOP_BLENDTEXTUREALPHAPM:
      return x1 + " + " + x2 + " * (1.0 - " + tex + ".a)";
    case D3DTOP_MODULATEALPHA_ADDCOLOR:
      // The four modulate-and-add operations work on colour only; in the alpha path they pass arg1
      // through.
      return sw == "a" ? x1 : x1 + " + " + a1 + ".a * " + x2;
    case D3DTOP_MODULATECOLOR_ADDALPHA:
      return sw == "a" ? x1 : x1 + " * " + x2 + " + " + a1 + ".a";
    case D3DTOP_MODULATEINVALPHA_ADDCOLOR:
      return sw == "a" ? x1 : "(1.0 - " + a1 + ".a) * " + x2 + " + " + x1;
    case D3DTOP_MODULATEINVCOLOR_ADDALPHA:
      return sw == "a" ? x1 : "(vec3(1.0) - " + x1 + ") * " + x2 + " + " + a1 + ".a";
    case D3DTOP_DOTPRODUCT3: {
      // Both arguments are mapped from 0..1 to −1..1. The same scalar fills every channel, and
      // StageCode takes the stage's alpha from rgb.r.
      const std::string d = "dot((" + a1 + ".rgb - 0.5) * 2.0, (" + a2 + ".rgb - 0.5) * 2.0)";
      return sw == "a" ? d : "vec3(" + d + ")";
    }
    case D3DTOP_MULTIPLYADD:
      return x0 + " + " + x1 + " * " + x2;
    case D3DTOP_LERP:
      return "mix(" + x2 + ", " + x1 + ", " + x0 + ")";
    default:  // SELECTARG1, and what the layer does not do (bump mapping, premodulation)
      return x1;
  }
}

// texN is declared only when an argument or a texture-alpha blend reads it, so unread samplers are
// never sampled.
bool ReadsTexture(const GLStageKey& Stage) {
  for (int i = 0; i < 3; ++i) {
    if ((Stage.anColorArgs[i] & D3DTA_SELECTMASK) == D3DTA_TEXTURE) return true;
    if ((Stage.anAlphaArgs[i] & D3DTA_SELECTMASK) == D3DTA_TEXTURE) return true;
  }
  return Stage.nColorOp == D3DTOP_BLENDTEXTUREALPHA || Stage.nAlphaOp == D3DTOP_BLENDTEXTUREALPHA ||
         Stage.nColorOp == D3DTOP_BLENDTEXTUREALPHAPM || Stage.nAlphaOp == D3DTOP_BLENDTEXTUREALPHAPM;
}

std::string SampleCoordinate(const GLFixedFunctionKey& Key, int nStage) {
  // Point sprites replace every stage's coordinate with the point's own 0..1 coordinate.
  if (Key.bPointSprite) return Key.bPointQuads ? "vSprite" : "gl_PointCoord";
  const GLStageKey& Stage = Key.aStages[nStage];
  const std::string v = "vTex" + std::to_string(nStage);
  // Projected coordinates divide by the last transformed component; count 3 gives vTex.xy /
  // vTex.z. Count 1 samples unprojected.
  if (Stage.bProjected && Stage.nTransformCount >= 2) {
    static const char* const kLast[] = {"", "", ".y", ".z", ".w"};
    return v + ".xy / " + v + kLast[Stage.nTransformCount];
  }
  return v + ".xy";
}

std::string StageCode(const GLFixedFunctionKey& Key, int nStage) {
  const GLStageKey& Stage = Key.aStages[nStage];
  const std::string n = std::to_string(nStage);
  std::string s = "  {\n";
  if (ReadsTexture(Stage)) {
    // When bTexture is clear the texture reads as opaque white, so the stage's arguments still
    // compile.
    s += Stage.bTexture ? "    vec4 tex" + n + " = texture(uSampler" + n + ", " + SampleCoordinate(Key, nStage) + ");\n"
                        : "    vec4 tex" + n + " = vec4(1.0);\n";
  }
  const std::string c1 = ArgExpression(Stage.anColorArgs[0], nStage);
  const std::string c2 = ArgExpression(Stage.anColorArgs[1], nStage);
  const std::string c0 = ArgExpression(Stage.anColorArgs[2], nStage);
  s += "    vec3 rgb = " + OpExpression(Stage.nColorOp, c1, c2, c0, "rgb", nStage) + ";\n";
  // DOTPRODUCT3 also replaces alpha; a disabled alpha op keeps the alpha from before this stage.
  if (Stage.nColorOp == D3DTOP_DOTPRODUCT3) {
    s += "    float a = rgb.r;\n";
  } else if (Stage.nAlphaOp == D3DTOP_DISABLE) {
    s += nStage == 0 ? "    float a = diffuse.a;\n" : "    float a = current.a;\n";
  } else {
    const std::string a1 = ArgExpression(Stage.anAlphaArgs[0], nStage);
    const std::string a2 = ArgExpression(Stage.anAlphaArgs[1], nStage);
    const std::string a0 = ArgExpression(Stage.anAlphaArgs[2], nStage);
    s += "    float a = " + OpExpression(Stage.nAlphaOp, a1, a2, a0, "a", nStage) + ";\n";
  }
  // Each result is clamped to 0..1 before it reaches temp or current, so later stages see clamped
  // values.
  s += Stage.bResultTemp ? "    temp = clamp(vec4(rgb, a), 0.0, 1.0);\n" : "    current = clamp(vec4(rgb, a), 0.0, 1.0);\n";
  return s + "  }\n";
}

std::string AlphaTest(int nFunc) {
  static const char* const kPass[] = {"", "false", "a < ref", "a == ref", "a <= ref",
                                      "a > ref", "a != ref", "a >= ref", "true"};
  // nFunc is a D3DCMPFUNC and indexes kPass. Values outside 1..8, and ALWAYS, emit no test at all.
  if (nFunc <= 0 || nFunc > 8 || nFunc == D3DCMP_ALWAYS) return "";
  // Alpha is scaled to 0..255 and rounded before the compare, so current.a = 0.5 is compared as
  // 128.
  return "  {\n    float a = floor(current.a * 255.0 + 0.5);\n    float ref = uAlphaRef;\n    if (!(" +
         std::string(kPass[nFunc]) + ")) discard;\n  }\n";
}

}  // namespace

std::string GLFixedFunctionShader::VertexSource(const GLFixedFunctionKey& Key) {
  const std::string q = Qualifier(Key);
  std::string s = "#version 330 compatibility\n";
  // These locations must match the class's attribute constants; texture sets take consecutive
  // locations from kTexCoord0.
  s += "layout(location = 0) in vec4 aPosition;\n";
  if (Key.bNormal) s += "layout(location = 1) in vec3 aNormal;\n";
  if (Key.bPointSize) s += "layout(location = 2) in float aPointSize;\n";
  if (Key.bDiffuse) s += "layout(location = 3) in vec4 aDiffuse;\n";
  if (Key.bSpecular) s += "layout(location = 4) in vec4 aSpecular;\n";
  for (int i = 0; i < Key.nTexSets; ++i) {
    s += "layout(location = " + std::to_string(kTexCoord0 + i) + ") in vec4 aTex" + std::to_string(i) + ";\n";
  }
  s += kUniforms;
  s += q + "out vec4 vDiffuse;\n" + q + "out vec4 vSpecular;\nout vec4 vTex0;\nout vec4 vTex1;\nout float vFog;\n";
  if (Key.bPointQuads) s += "out vec2 vSprite;\n";
  // FogFactor is defined only in the shader that calls it: the vertex shader for kind 1 and the
  // fragment shader for kind 2.
  if (Key.nFogKind == 1) s += FogFunction(Key.nFogMode);
  s += "void main() {\n";
  s += Key.bDiffuse ? "  vec4 diffuse = aDiffuse;\n" : "  vec4 diffuse = vec4(1.0);\n";
  s += Key.bSpecular ? "  vec4 specular = aSpecular;\n" : "  vec4 specular = vec4(0.0);\n";
  if (Key.bPretransformed) {
    s += PretransformedPosition();
  } else {
    s += TransformedPosition(Key);
    // Lighting overwrites the diffuse and specular locals, so vertex colours reach the fragments
    // only through the colour sources.
    if (Key.bLighting) s += Lighting(Key);
  }
  if (Key.bPoints) s += PointSize(Key);
  for (int i = 0; i < GLFixedFunctionKey::kStages; ++i) s += StageCoordinate(Key, i);
  s += VertexFog(Key);
  s += "  vDiffuse = diffuse;\n  vSpecular = specular;\n}\n";
  return s;
}

std::string GLFixedFunctionShader::FragmentSource(const GLFixedFunctionKey& Key) {
  const std::string q = Qualifier(Key);
  std::string s = "#version 330 compatibility\n";
  s += q + "in vec4 vDiffuse;\n" + q + "in vec4 vSpecular;\nin vec4 vTex0;\nin vec4 vTex1;\nin float vFog;\n";
  if (Key.bPointQuads) s += "in vec2 vSprite;\n";
  s += "uniform sampler2D uSampler0;\nuniform sampler2D uSampler1;\n";
  s += "uniform vec4 uTextureFactor;\nuniform vec4 uStageConstant[2];\nuniform vec4 uFogColor;\n";
  s += "uniform vec4 uFogParams;\nuniform float uAlphaRef;\n";
  s += "layout(location = 0) out vec4 fragColor;\n";
  if (Key.nFogKind == 2) s += FogFunction(Key.nFogMode);
  s += "void main() {\n  vec4 diffuse = vDiffuse;\n  vec4 specular = vSpecular;\n";
  s += "  vec4 current = diffuse;\n  vec4 temp = vec4(0.0);\n";
  // Stages run in order and stop at the first disabled colour op, so stage 1 never runs when stage
  // 0 is disabled.
  for (int i = 0; i < GLFixedFunctionKey::kStages && Key.aStages[i].nColorOp != D3DTOP_DISABLE; ++i) {
    s += StageCode(Key, i);
  }
  // Specular is added after the stages and before fog, capped at 1.
  if (Key.bSpecularEnable) s += "  current.rgb = min(current.rgb + specular.rgb, vec3(1.0));\n";
  if (Key.nFogKind == 2) s += "  current.rgb = mix(uFogColor.rgb, current.rgb, FogFactor(vFog));\n";
  // Vertex fog and specular-alpha fog use the interpolated factor directly, clamped to 0..1.
  if (Key.nFogKind == 1 || Key.nFogKind == 3) s += "  current.rgb = mix(uFogColor.rgb, current.rgb, clamp(vFog, 0.0, 1.0));\n";
  // The alpha test runs on the colour after fog, just before output.
  s += AlphaTest(Key.nAlphaFunc);
  s += "  fragColor = current;\n}\n";
  return s;
}
