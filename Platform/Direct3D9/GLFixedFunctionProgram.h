// One linked program of the fixed-function stand-in, with the places of its uniforms and the
// generations of the device's values it was last given.
#pragma once

#include <string>

#include "Platform/Direct3D9/GLFixedFunctionKey.h"

struct GLUniformGenerations {
  unsigned int nTransforms = 0;
  unsigned int nLights = 0;
  unsigned int nMaterial = 0;
  unsigned int nPixel = 0;
};

class GLFixedFunctionProgram {
public:
  // Compiles and links the shaders of the key; Valid() tells whether it worked.
  explicit GLFixedFunctionProgram(const GLFixedFunctionKey& Key);
  ~GLFixedFunctionProgram();
  GLFixedFunctionProgram(const GLFixedFunctionProgram&) = delete;
  GLFixedFunctionProgram& operator=(const GLFixedFunctionProgram&) = delete;

  bool Valid() const { return m_nProgram != 0; }
  unsigned int Name() const { return m_nProgram; }
  const std::string& Log() const { return m_strLog; }

  struct Locations {
    int nWorldView, nProjection, nNormalMatrix, nTexMatrix, nViewport, nPointParams, nPointScale, nFogParams;
    int nLightDiffuse, nLightSpecular, nLightAmbient, nLightPosition, nLightDirection, nLightAttenuation, nLightSpot;
    int nMaterialDiffuse, nMaterialAmbient, nMaterialSpecular, nMaterialEmissive, nMaterialPower, nGlobalAmbient;
    int nTextureFactor, nStageConstant, nFogColor, nAlphaRef;
  };
  const Locations& Uniforms() const { return m_Locations; }
  // What the program was last given; the device compares with its own generations.
  GLUniformGenerations& Given() { return m_Given; }

private:
  unsigned int Compile(unsigned int nType, const std::string& strSource);
  void FindUniforms();

  unsigned int m_nProgram = 0;
  std::string m_strLog;
  Locations m_Locations{};
  GLUniformGenerations m_Given;
};
