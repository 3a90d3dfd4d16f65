/*
 * Compiles the vertex and fragment GLSL that GLFixedFunctionShader builds for one key, links them
 * into a program and looks up where its uniforms are. Compile and link errors go into the log and
 * leave the program name at 0, which is what Valid() reports. The shader objects are deleted once
 * linking is over. FindUniforms runs only for a linked program, and it leaves that program current
 * with its two samplers bound to texture units 0 and 1.
 */
#include "Platform/Direct3D9/GLFixedFunctionProgram.h"

#define GL_GLEXT_PROTOTYPES 1
#include <SDL_opengl.h>

#include "Platform/Direct3D9/GLFixedFunctionShader.h"

GLFixedFunctionProgram::GLFixedFunctionProgram(const GLFixedFunctionKey& Key) {
  const GLuint nVertex = Compile(GL_VERTEX_SHADER, GLFixedFunctionShader::VertexSource(Key));
  const GLuint nFragment = Compile(GL_FRAGMENT_SHADER, GLFixedFunctionShader::FragmentSource(Key));
  // Both shaders must compile; if either fails, no program is created and m_nProgram stays 0.
  if (nVertex != 0 && nFragment != 0) {
    m_nProgram = glCreateProgram();
    glAttachShader(m_nProgram, nVertex);
    glAttachShader(m_nProgram, nFragment);
    glLinkProgram(m_nProgram);
    GLint nLinked = 0;
    glGetProgramiv(m_nProgram, GL_LINK_STATUS, &nLinked);
    // A failed link adds GL's message to the log and deletes the program, so Valid() becomes
    // false.
    if (!nLinked) {
      char szLog[2048] = {};
      glGetProgramInfoLog(m_nProgram, sizeof(szLog), nullptr, szLog);
      m_strLog += szLog;
      glDeleteProgram(m_nProgram);
      m_nProgram = 0;
    }
  }
  // The shaders are deleted whether linking worked or not; GL only marks an attached shader for
  // deletion and frees it with the program.
  if (nVertex != 0) glDeleteShader(nVertex);
  if (nFragment != 0) glDeleteShader(nFragment);
  if (m_nProgram != 0) FindUniforms();
}

GLFixedFunctionProgram::~GLFixedFunctionProgram() {
  if (m_nProgram != 0) glDeleteProgram(m_nProgram);
}

// Returns the shader name, or 0 on failure, when the log gets the compiler's message followed by
// the whole source so the error can be read against it.
unsigned int GLFixedFunctionProgram::Compile(unsigned int nType, const std::string& strSource) {
  const GLuint nShader = glCreateShader(nType);
  const char* pSource = strSource.c_str();
  glShaderSource(nShader, 1, &pSource, nullptr);
  glCompileShader(nShader);
  GLint nCompiled = 0;
  glGetShaderiv(nShader, GL_COMPILE_STATUS, &nCompiled);
  if (nCompiled) return nShader;
  char szLog[2048] = {};
  glGetShaderInfoLog(nShader, sizeof(szLog), nullptr, szLog);
  m_strLog += szLog;
  m_strLog += strSource;
  glDeleteShader(nShader);
  return 0;
}

// Uniforms that the generated source lacks get location -1, which glUniform calls ignore, so a key
// without lighting or fog still has usable Locations.
void GLFixedFunctionProgram::FindUniforms() {
  auto At = [this](const char* szName) { return glGetUniformLocation(m_nProgram, szName); };
  Locations& L = m_Locations;
  L.nWorldView = At("uWorldView");
  L.nProjection = At("uProjection");
  L.nNormalMatrix = At("uNormalMatrix");
  L.nTexMatrix = At("uTexMatrix");
  L.nViewport = At("uViewport");
  L.nPointParams = At("uPointParams");
  L.nPointScale = At("uPointScale");
  L.nFogParams = At("uFogParams");
  L.nLightDiffuse = At("uLightDiffuse");
  L.nLightSpecular = At("uLightSpecular");
  L.nLightAmbient = At("uLightAmbient");
  L.nLightPosition = At("uLightPosition");
  L.nLightDirection = At("uLightDirection");
  L.nLightAttenuation = At("uLightAttenuation");
  L.nLightSpot = At("uLightSpot");
  L.nMaterialDiffuse = At("uMaterialDiffuse");
  L.nMaterialAmbient = At("uMaterialAmbient");
  L.nMaterialSpecular = At("uMaterialSpecular");
  L.nMaterialEmissive = At("uMaterialEmissive");
  L.nMaterialPower = At("uMaterialPower");
  L.nGlobalAmbient = At("uGlobalAmbient");
  L.nTextureFactor = At("uTextureFactor");
  L.nStageConstant = At("uStageConstant");
  L.nFogColor = At("uFogColor");
  L.nAlphaRef = At("uAlphaRef");
  // The samplers never change, so they are set once here: uSampler0 reads unit 0 and uSampler1
  // reads unit 1.
  glUseProgram(m_nProgram);
  glUniform1i(At("uSampler0"), 0);
  glUniform1i(At("uSampler1"), 1);
}
