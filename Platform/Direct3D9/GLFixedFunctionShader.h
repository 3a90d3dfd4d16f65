// GLSL that does what Direct3D 9's fixed-function pipeline does for one key: transform (with the
// y flip, depth 0..1 and the half-pixel shift of Direct3D's pixel centres), lighting, texture
// coordinates and their transforms, point sizes, the texture-stage cascade, specular, fog and the
// alpha test.
#pragma once

#include <string>

#include "Platform/Direct3D9/GLFixedFunctionKey.h"

class GLFixedFunctionShader {
public:
  // Attribute locations.
  static constexpr unsigned int kPosition = 0;
  static constexpr unsigned int kNormal = 1;
  static constexpr unsigned int kPointSize = 2;
  static constexpr unsigned int kDiffuse = 3;
  static constexpr unsigned int kSpecular = 4;
  static constexpr unsigned int kTexCoord0 = 5;

  static std::string VertexSource(const GLFixedFunctionKey& Key);
  static std::string FragmentSource(const GLFixedFunctionKey& Key);
};
