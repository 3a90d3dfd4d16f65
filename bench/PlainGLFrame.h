// The plain-OpenGL side of a benchmark: a hidden window's context drawing into a frame buffer of
// the given size (colour and depth-stencil render buffers), with one program made current.
#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include <SDL.h>
#include <SDL_opengl.h>

#include <cstdlib>

#include "Platform/Win32/Windows.h"

// A vertex of the screen shaders below, laid out as the device's pretransformed vertices with one
// diffuse colour and one set of texture coordinates.
struct ScreenVertex {
  float x, y, z, rhw;
  DWORD dwDiffuse;
  float u, v;
};

class PlainGLFrame {
public:
  // Shaders of screen-space quads: pixel positions with rhw (x, y, z, rhw at location 0, as the
  // device's pretransformed vertices), diffuse colour (3) and texture corners (5) multiplied.
  static constexpr const char* kScreenVertexShader = R"(#version 330 compatibility
layout(location = 0) in vec4 aPosition;
layout(location = 3) in vec4 aDiffuse;
layout(location = 5) in vec2 aTex;
uniform vec4 uViewport;
out vec4 vDiffuse;
out vec2 vTex;
void main() {
  vec2 ndc = (aPosition.xy + 0.5) * uViewport.zw - 1.0;
  gl_Position = vec4(ndc, aPosition.z * 2.0 - 1.0, 1.0) / aPosition.w;
  vDiffuse = aDiffuse;
  vTex = aTex;
}
)";
  static constexpr const char* kScreenFragmentShader = R"(#version 330 compatibility
in vec4 vDiffuse;
in vec2 vTex;
uniform sampler2D uSampler;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = texture(uSampler, vTex) * vDiffuse; }
)";

  // SDL's video without a display and GL contexts of the compatibility profile, for the run.
  static void StartVideo() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  }

  PlainGLFrame(int nWidth, int nHeight, const char* szVertexShader, const char* szFragmentShader) {
    m_pWindow = SDL_CreateWindow("Plain", 0, 0, nWidth, nHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    m_pContext = SDL_GL_CreateContext(m_pWindow);
    GLuint nFrameBuffer, anRenderBuffers[2];
    glGenFramebuffers(1, &nFrameBuffer);
    glGenRenderbuffers(2, anRenderBuffers);
    glBindFramebuffer(GL_FRAMEBUFFER, nFrameBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, anRenderBuffers[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGB8, nWidth, nHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, anRenderBuffers[0]);
    glBindRenderbuffer(GL_RENDERBUFFER, anRenderBuffers[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, nWidth, nHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, anRenderBuffers[1]);
    glViewport(0, 0, nWidth, nHeight);
    m_nProgram = glCreateProgram();
    glAttachShader(m_nProgram, Compile(GL_VERTEX_SHADER, szVertexShader));
    glAttachShader(m_nProgram, Compile(GL_FRAGMENT_SHADER, szFragmentShader));
    glLinkProgram(m_nProgram);
    glUseProgram(m_nProgram);
  }
  ~PlainGLFrame() {
    SDL_GL_DeleteContext(m_pContext);
    SDL_DestroyWindow(m_pWindow);
  }
  PlainGLFrame(const PlainGLFrame&) = delete;
  PlainGLFrame& operator=(const PlainGLFrame&) = delete;

  GLuint Program() const { return m_nProgram; }

  // The screen shaders' attributes read screen vertices from the bound array buffer.
  static void PointAtScreenVertices() {
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(ScreenVertex), nullptr);
    glVertexAttribPointer(3, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ScreenVertex), reinterpret_cast<void*>(16));
    glVertexAttribPointer(5, 2, GL_FLOAT, GL_FALSE, sizeof(ScreenVertex), reinterpret_cast<void*>(20));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(3);
    glEnableVertexAttribArray(5);
  }

private:
  static GLuint Compile(GLenum nType, const char* szSource) {
    const GLuint nShader = glCreateShader(nType);
    glShaderSource(nShader, 1, &szSource, nullptr);
    glCompileShader(nShader);
    return nShader;
  }

  SDL_Window* m_pWindow = nullptr;
  SDL_GLContext m_pContext = nullptr;
  GLuint m_nProgram = 0;
};
