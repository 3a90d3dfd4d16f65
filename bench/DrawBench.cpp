// 1,000 textured, alpha-blended 32 x 32 quads a frame at 800 x 600 drawn through the device's
// DrawPrimitiveUP, against plain OpenGL drawing the same vertices with the same state into the
// same kind of frame buffer.  Both frames end in glFinish.
#define GL_GLEXT_PROTOTYPES 1
#include <SDL.h>
#include <SDL_opengl.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "Platform/Direct3D9/D3D9.h"
#include "Platform/Win32/Windows.h"
#include "bench/BenchRatio.h"
#include "tests/TestDevice.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kQuads = 1000;
constexpr int kSide = 32;

struct Vertex {
  float x, y, z, rhw;
  DWORD dwDiffuse;
  float u, v;
};

// Two triangles a quad as a strip, at places spread over the frame.
std::vector<Vertex> MakeQuads() {
  std::vector<Vertex> Vertices;
  unsigned int nSeed = 12345;
  for (int i = 0; i < kQuads; ++i) {
    nSeed = nSeed * 1103515245u + 12345u;
    const float x = static_cast<float>((nSeed >> 8) % (kWidth - kSide));
    nSeed = nSeed * 1103515245u + 12345u;
    const float y = static_cast<float>((nSeed >> 8) % (kHeight - kSide));
    const DWORD dwColor = 0x80000000u | (nSeed & 0xFFFFFF);
    Vertices.push_back({x, y, 0.5f, 1.0f, dwColor, 0.0f, 0.0f});
    Vertices.push_back({x + kSide, y, 0.5f, 1.0f, dwColor, 1.0f, 0.0f});
    Vertices.push_back({x, y + kSide, 0.5f, 1.0f, dwColor, 0.0f, 1.0f});
    Vertices.push_back({x + kSide, y + kSide, 0.5f, 1.0f, dwColor, 1.0f, 1.0f});
  }
  return Vertices;
}

std::vector<DWORD> MakeTexels() {
  std::vector<DWORD> Texels(kSide * kSide);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) Texels[y * kSide + x] = (static_cast<DWORD>(x * 8) << 24) | 0x00FFC080u;
  }
  return Texels;
}

const std::vector<Vertex>& Quads() {
  static const std::vector<Vertex> s_Quads = MakeQuads();
  return s_Quads;
}

// ---- Plain OpenGL ----

const char kVertexShader[] = R"(#version 330 compatibility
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

const char kFragmentShader[] = R"(#version 330 compatibility
in vec4 vDiffuse;
in vec2 vTex;
uniform sampler2D uSampler;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = texture(uSampler, vTex) * vDiffuse; }
)";

GLuint Compile(GLenum nType, const char* szSource) {
  const GLuint nShader = glCreateShader(nType);
  glShaderSource(nShader, 1, &szSource, nullptr);
  glCompileShader(nShader);
  return nShader;
}

void BM_PlainOpenGL(benchmark::State& State) {
  SDL_Window* pWindow = SDL_CreateWindow("Plain", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_GLContext pContext = SDL_GL_CreateContext(pWindow);
  GLuint nFrameBuffer, anRenderBuffers[2], nTexture, nBuffer;
  glGenFramebuffers(1, &nFrameBuffer);
  glGenRenderbuffers(2, anRenderBuffers);
  glBindFramebuffer(GL_FRAMEBUFFER, nFrameBuffer);
  glBindRenderbuffer(GL_RENDERBUFFER, anRenderBuffers[0]);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGB8, kWidth, kHeight);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, anRenderBuffers[0]);
  glBindRenderbuffer(GL_RENDERBUFFER, anRenderBuffers[1]);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kWidth, kHeight);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, anRenderBuffers[1]);
  glViewport(0, 0, kWidth, kHeight);

  const GLuint nProgram = glCreateProgram();
  glAttachShader(nProgram, Compile(GL_VERTEX_SHADER, kVertexShader));
  glAttachShader(nProgram, Compile(GL_FRAGMENT_SHADER, kFragmentShader));
  glLinkProgram(nProgram);
  glUseProgram(nProgram);
  glUniform4f(glGetUniformLocation(nProgram, "uViewport"), 0.0f, 0.0f, 2.0f / kWidth, 2.0f / kHeight);
  const std::vector<DWORD> Texels = MakeTexels();
  glGenTextures(1, &nTexture);
  glBindTexture(GL_TEXTURE_2D, nTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSide, kSide, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, Texels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);

  constexpr GLsizeiptr kBufferBytes = 4 << 20;
  glGenBuffers(1, &nBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, nBuffer);
  glBufferData(GL_ARRAY_BUFFER, kBufferBytes, nullptr, GL_STREAM_DRAW);
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
  glVertexAttribPointer(3, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(16));
  glVertexAttribPointer(5, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(20));
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(3);
  glEnableVertexAttribArray(5);

  const std::vector<Vertex>& Vertices = Quads();
  constexpr GLsizeiptr kQuadBytes = 4 * sizeof(Vertex);
  GLsizeiptr nUsed = kBufferBytes;
  for (auto _ : State) {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    for (int i = 0; i < kQuads; ++i) {
      if (nUsed + kQuadBytes > kBufferBytes) {
        glBufferData(GL_ARRAY_BUFFER, kBufferBytes, nullptr, GL_STREAM_DRAW);
        nUsed = 0;
      }
      void* pTarget = glMapBufferRange(GL_ARRAY_BUFFER, nUsed, kQuadBytes,
                                       GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
      std::memcpy(pTarget, &Vertices[i * 4], kQuadBytes);
      glUnmapBuffer(GL_ARRAY_BUFFER);
      glDrawArrays(GL_TRIANGLE_STRIP, static_cast<GLint>(nUsed / sizeof(Vertex)), 4);
      nUsed += kQuadBytes;
    }
    glFinish();
  }
  SDL_GL_DeleteContext(pContext);
  SDL_DestroyWindow(pWindow);
}

// ---- Through the device ----

void BM_DeviceDrawPrimitiveUP(benchmark::State& State) {
  WNDCLASSA Class{0, DefWindowProcA, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, "DrawBench"};
  RegisterClassA(&Class);
  HWND hWnd = CreateWindowExA(0, "DrawBench", "DrawBench", 0, 0, 0, kWidth, kHeight, nullptr, nullptr, nullptr, nullptr);
  IDirect3D9* pD3D = Direct3DCreate9(D3D_SDK_VERSION);
  D3DPRESENT_PARAMETERS Params = TestDevice::Parameters(hWnd, kWidth, kHeight);
  IDirect3DDevice9* pDevice = nullptr;
  if (!pD3D || FAILED(pD3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, hWnd, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                         &Params, &pDevice))) {
    State.SkipWithError("no device");
    return;
  }
  IDirect3DTexture9* pTexture = nullptr;
  pDevice->CreateTexture(kSide, kSide, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &pTexture, nullptr);
  D3DLOCKED_RECT Locked;
  pTexture->LockRect(0, &Locked, nullptr, 0);
  const std::vector<DWORD> Texels = MakeTexels();
  for (int y = 0; y < kSide; ++y) {
    std::memcpy(static_cast<BYTE*>(Locked.pBits) + y * Locked.Pitch, &Texels[y * kSide], kSide * 4);
  }
  pTexture->UnlockRect(0);
  pDevice->SetTexture(0, pTexture);
  pDevice->SetRenderState(D3DRS_LIGHTING, FALSE);
  pDevice->SetRenderState(D3DRS_ZENABLE, FALSE);
  pDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  pDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  pDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  pDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  pDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  pDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  pDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  pDevice->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1);

  const std::vector<Vertex>& Vertices = Quads();
  for (auto _ : State) {
    pDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF000000, 1.0f, 0);
    for (int i = 0; i < kQuads; ++i) pDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, &Vertices[i * 4], sizeof(Vertex));
    glFinish();
  }
  pDevice->SetTexture(0, nullptr);
  pTexture->Release();
  pDevice->Release();
  pD3D->Release();
  DestroyWindow(hWnd);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  SDL_InitSubSystem(SDL_INIT_VIDEO);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  BenchRatio::Register("PlainOpenGL", BM_PlainOpenGL);
  BenchRatio::Register("DeviceDrawPrimitiveUP", BM_DeviceDrawPrimitiveUP);
  return BenchRatio::Main(argc, argv, "PlainOpenGL", "DeviceDrawPrimitiveUP",
                          "device DrawPrimitiveUP / plain OpenGL", 1.3);
}
