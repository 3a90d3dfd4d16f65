// 1,000 textured, alpha-blended 32 x 32 quads a frame at 800 x 600 drawn through the device's
// DrawPrimitiveUP, against plain OpenGL drawing the same vertices with the same state into the
// same kind of frame buffer.  Both frames end in glFinish.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Platform/Direct3D9/D3D9.h"
#include "Platform/Win32/Windows.h"
#include "bench/BenchRatio.h"
#include "bench/PlainGLFrame.h"
#include "tests/TestDevice.h"

namespace {

// Frame size shared by both benchmarks; the quad positions below are drawn from [0, kWidth -
// kSide) and [0, kHeight - kSide) so that every 32-pixel quad stays inside the frame, e.g. the
// largest x, 767, plus 32 ends at 799.
constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kQuads = 1000;
constexpr int kSide = 32;

using Vertex = ScreenVertex;

// Two triangles a quad as a strip, at places spread over the frame.
std::vector<Vertex> MakeQuads() {
  // Four vertices per quad in strip order (top-left, top-right, bottom-left, bottom-right), so a
  // 4-vertex triangle strip gives its two triangles; 1,000 quads make 4,000 vertices.
  std::vector<Vertex> Vertices;
  // A fixed seed gives the same positions and colours in every run and to both benchmarks.
  unsigned int nSeed = 12345;
  for (int i = 0; i < kQuads; ++i) {
    // Linear congruential step on an unsigned value, so it wraps modulo 2^32; shifting right by 8
    // drops the weakest low bits before taking the remainder.
    nSeed = nSeed * 1103515245u + 12345u;
    const float x = static_cast<float>((nSeed >> 8) % (kWidth - kSide));
    nSeed = nSeed * 1103515245u + 12345u;
    const float y = static_cast<float>((nSeed >> 8) % (kHeight - kSide));
    // Alpha is fixed at 0x80 and the colour takes the low 24 bits of the second seed, so every
    // quad blends at about half strength over what lies under it.
    const DWORD dwColor = 0x80000000u | (nSeed & 0xFFFFFF);
    // z 0.5 and rhw 1 with texture corners 0 and 1, in the field order the device is told at
    // SetFVF: position with rhw, diffuse colour, one texture coordinate pair.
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
    // Alpha rises across each row as x * 8, from 0 in the first column to 248 in the last, with a
    // fixed colour; each DWORD is ARGB, the layout both uploads read.
    for (int x = 0; x < kSide; ++x) Texels[y * kSide + x] = (static_cast<DWORD>(x * 8) << 24) | 0x00FFC080u;
  }
  return Texels;
}

const std::vector<Vertex>& Quads() {
  // Built on the first call and shared, so both benchmarks draw the same vertices and neither
  // times their making.
  static const std::vector<Vertex> s_Quads = MakeQuads();
  return s_Quads;
}

// ---- Plain OpenGL ----

void BM_PlainOpenGL(benchmark::State& State) {
  PlainGLFrame Frame(kWidth, kHeight, PlainGLFrame::kScreenVertexShader, PlainGLFrame::kScreenFragmentShader);
  GLuint nTexture, nBuffer;
  glUniform4f(glGetUniformLocation(Frame.Program(), "uViewport"), 0.0f, 0.0f, 2.0f / kWidth, 2.0f / kHeight);
  const std::vector<DWORD> Texels = MakeTexels();
  glGenTextures(1, &nTexture);
  glBindTexture(GL_TEXTURE_2D, nTexture);
  // GL_BGRA with GL_UNSIGNED_INT_8_8_8_8_REV reads each ARGB DWORD the way D3DFMT_A8R8G8B8 does on
  // the device side.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSide, kSide, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, Texels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // A single level with nearest filtering makes the texture complete without mipmaps.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);

  // A 4 MiB stream buffer that each quad's vertices are written into one after another.
  constexpr GLsizeiptr kBufferBytes = 4 << 20;
  glGenBuffers(1, &nBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, nBuffer);
  glBufferData(GL_ARRAY_BUFFER, kBufferBytes, nullptr, GL_STREAM_DRAW);
  PlainGLFrame::PointAtScreenVertices();

  const std::vector<Vertex>& Vertices = Quads();
  constexpr GLsizeiptr kQuadBytes = 4 * sizeof(Vertex);
  // Starting as full makes the first quad of the first frame allocate fresh storage.
  GLsizeiptr nUsed = kBufferBytes;
  for (auto _ : State) {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    for (int i = 0; i < kQuads; ++i) {
      // When the next quad would pass the end, glBufferData with no data gives the buffer new
      // storage, so writing from offset 0 again never waits on draws still reading the old
      // storage.
      if (nUsed + kQuadBytes > kBufferBytes) {
        glBufferData(GL_ARRAY_BUFFER, kBufferBytes, nullptr, GL_STREAM_DRAW);
        nUsed = 0;
      }
      // Unsynchronized mapping works here because each range is written only once between two
      // reallocations.
      void* pTarget = glMapBufferRange(GL_ARRAY_BUFFER, nUsed, kQuadBytes,
                                       GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
      std::memcpy(pTarget, &Vertices[i * 4], kQuadBytes);
      glUnmapBuffer(GL_ARRAY_BUFFER);
      // nUsed is always a multiple of kQuadBytes, so dividing by the vertex size gives the quad's
      // first vertex index.
      glDrawArrays(GL_TRIANGLE_STRIP, static_cast<GLint>(nUsed / sizeof(Vertex)), 4);
      nUsed += kQuadBytes;
    }
    // Waits for the drawing so the time includes the GPU's work, as the device frame does.
    glFinish();
  }
}

// ---- Through the device ----

void BM_DeviceDrawPrimitiveUP(benchmark::State& State) {
  WNDCLASSA Class{0, DefWindowProcA, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, "DrawBench"};
  RegisterClassA(&Class);
  HWND hWnd = CreateWindowExA(0, "DrawBench", "DrawBench", 0, 0, 0, kWidth, kHeight, nullptr, nullptr, nullptr, nullptr);
  IDirect3D9* pD3D = Direct3DCreate9(D3D_SDK_VERSION);
  D3DPRESENT_PARAMETERS Params = TestDevice::Parameters(hWnd, kWidth, kHeight);
  IDirect3DDevice9* pDevice = nullptr;
  // Without a device the benchmark is skipped rather than timed.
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
    // Copied row by row because the locked Pitch may be wider than 32 texels of 4 bytes.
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
  // Alpha is the texture's alpha, the default first argument, times the vertex alpha, so the 0x80
  // vertex alpha halves the texel ramp.
  pDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  pDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  pDevice->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1);

  const std::vector<Vertex>& Vertices = Quads();
  for (auto _ : State) {
    pDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF000000, 1.0f, 0);
    // One call per quad, 1,000 a frame, as the plain side makes one draw per quad; two primitives
    // of a strip use each quad's four vertices.
    for (int i = 0; i < kQuads; ++i) pDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, &Vertices[i * 4], sizeof(Vertex));
    glFinish();
  }
  // The texture is unbound from stage 0 before it is released.
  pDevice->SetTexture(0, nullptr);
  pTexture->Release();
  pDevice->Release();
  pD3D->Release();
  DestroyWindow(hWnd);
}

}  // namespace

int main(int argc, char** argv) {
  PlainGLFrame::StartVideo();
  BenchRatio::Register("PlainOpenGL", BM_PlainOpenGL);
  BenchRatio::Register("DeviceDrawPrimitiveUP", BM_DeviceDrawPrimitiveUP);
  // The device's time is divided by plain OpenGL's; the goal is 1.1 or less.
  return BenchRatio::Main(argc, argv, "PlainOpenGL", "DeviceDrawPrimitiveUP",
                          "device DrawPrimitiveUP / plain OpenGL", 1.1);
}
