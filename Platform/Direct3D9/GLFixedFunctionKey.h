// What decides the shaders that stand in for the fixed-function pipeline: the parts of the vertex
// format, the lights and their kinds, colour sources, fog, alpha test, shading and the two
// texture stages.  Values that change without changing the code (matrices, colours, reference
// values) are uniforms and not part of it.  Plain bytes, compared and hashed as such.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

struct GLStageKey {
  uint8_t nColorOp;  // D3DTOP_*; DISABLE ends the stages
  uint8_t nAlphaOp;
  uint8_t anColorArgs[3];  // arg1, arg2, arg0 (D3DTA_* with modifiers)
  uint8_t anAlphaArgs[3];
  uint8_t nTexCoordSet;  // the vertex's set, or 0xFF when the vertex lacks it
  uint8_t nTexGen;       // TEXCOORDINDEX >> 16
  uint8_t nTransformCount;
  uint8_t bProjected;
  uint8_t bTexture;
  uint8_t bResultTemp;
};

struct GLFixedFunctionKey {
  static constexpr int kLights = 8;
  static constexpr int kStages = 2;

  // Vertex format.
  uint8_t bPretransformed;
  uint8_t bPositionW;
  uint8_t bNormal;
  uint8_t bDiffuse;
  uint8_t bSpecular;
  uint8_t bPointSize;
  uint8_t nTexSets;
  uint8_t anTexComponents[8];
  // Lighting.
  uint8_t bLighting;
  uint8_t bLocalViewer;
  uint8_t bNormalize;
  uint8_t bSpecularEnable;
  uint8_t anLightTypes[kLights];  // D3DLIGHTTYPE, 0 for a slot without light
  // Colour sources: 0 material, 1 vertex diffuse, 2 vertex specular.
  uint8_t nDiffuseSource;
  uint8_t nAmbientSource;
  uint8_t nSpecularSource;
  uint8_t nEmissiveSource;
  // Fog: kind 0 none, 1 vertex, 2 table (per pixel), 3 the vertex's specular alpha.
  uint8_t nFogKind;
  uint8_t nFogMode;  // D3DFOGMODE
  uint8_t bRangeFog;
  uint8_t bFlat;
  uint8_t nAlphaFunc;  // D3DCMPFUNC, 0 when alpha testing is off
  uint8_t bPoints;       // a point list, or triangles filled as points: the size comes from the shader
  uint8_t bPointSprite;
  uint8_t bPointScale;
  uint8_t bPointQuads;   // each point drawn as a screen-aligned quad (an instance of four corners)
  GLStageKey aStages[kStages];

  GLFixedFunctionKey() { std::memset(this, 0, sizeof(*this)); }
  bool operator==(const GLFixedFunctionKey& Other) const { return std::memcmp(this, &Other, sizeof(*this)) == 0; }
};

struct GLFixedFunctionKeyHash {
  size_t operator()(const GLFixedFunctionKey& Key) const {
    const auto* p = reinterpret_cast<const uint8_t*>(&Key);
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < sizeof(Key); ++i) h = (h ^ p[i]) * 1099511628211ull;
    return static_cast<size_t>(h);
  }
};
