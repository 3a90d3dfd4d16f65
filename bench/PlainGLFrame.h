// The plain-OpenGL side of a benchmark: a hidden window's context drawing into a frame buffer of
// the given size (colour and depth-stencil render buffers), with one program made current.
#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include <SDL.h>
#include <SDL_opengl.h>

class PlainGLFrame {
public:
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
