// One particle emitter at its budget of 2,000 particles, updated and drawn for a frame at 800 x 600
// (40 batches of 50 point sprites of about 30 pixels, added onto the frame), against plain OpenGL
// drawing the same 2,000 textured quads, uploaded each frame, in one call.  Both frames end in
// glFinish.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "GameProgram/Common/XC_TextNode.h"
#include "GameProgram/Common/XC_TimerManager.h"
#include "GameProgram/RenderingObject/XC_ParticleEmitter.h"
#include "GameProgram/Resource/PackFile/XC_PackFileManager.h"
#include "GameProgram/Resource/XC_TextureManager.h"
#include "bench/BenchDevice.h"
#include "bench/BenchRatio.h"
#include "bench/PlainGLFrame.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
// One frame at 60 frames a second, used for every update.
constexpr float kStep = 1.0f / 60.0f;

// Particles in a box 8 wide, 6 high, 8 to 12 ahead of the eye, drifting slowly, never dying.
const char* const kDefinition[][2] = {
    {"Texture", "flame.tga"},          {"dwSrcBlend", "5"},
    {"dwDestBlend", "2"},              {"dwMaxParticles", "2000"},
    {"fEmitRate1", "1000000"},         {"fEmitRate2", "1000000"},
    {"fLifeTime1", "1000"},            {"fLifeTime2", "1000"},
    {"xyzPosStart1", "-4 , -3 , 8"},   {"xyzPosStart2", "4 , 3 , 12"},
    {"xyzPosEnd1", "-1 , -1 , -1"},    {"xyzPosEnd2", "1 , 1 , 1"},
    {"rgbaColorStart1", "255 , 160 , 40 , 255"}, {"rgbaColorStart2", "255 , 220 , 120 , 255"},
    {"rgbaColorEnd1", "120 , 20 , 0 , 255"},     {"rgbaColorEnd2", "200 , 60 , 0 , 255"},
    {"fSizeStart1", "0.5"},            {"fSizeStart2", "0.5"},
    {"fSizeEnd1", "0.5"},              {"fSizeEnd2", "0.5"},
};

// The sample's textures, the timers and an emitter filled to its budget on a device of the run.
class FullEmitter {
public:
  // Globals are set before the work that uses them: the timers first, then the packs from the
  // sample folder and the texture manager, before the emitter loads its definition that names its
  // texture.
  explicit FullEmitter(IDirect3DDevice9* pDevice) {
    g_pTimerManager = &m_Timers;
    m_Packs.Init(SAMPLE_DIR "/");
    m_Textures.Init(m_Packs.OpenPackFile("Texture"));
    g_pTextureManager = &m_Textures;
    D3DXMATRIX matProjection;
    // The projection is kept so ParticleQuads can place the particles as the device does.
    D3DXMatrixPerspectiveFovLH(&matProjection, D3DX_PI / 3.0f, static_cast<float>(kWidth) / kHeight, 1.0f, 100.0f);
    pDevice->SetTransform(D3DTS_PROJECTION, &matProjection);
    m_Projection = matProjection;
    m_pEmitter = std::make_unique<XC_ParticleEmitter>();
    XC_TextNode Node;
    for (const auto& Leaf : kDefinition) Node.AddLeaf(Leaf[0], Leaf[1]);
    // Init runs before LoadParticle reads the leaves of kDefinition.
    m_pEmitter->Init();
    m_pEmitter->LoadParticle(&Node);
    m_pEmitter->GetSetDirectStateObj()->SetRenderState(D3DRS_LIGHTING, FALSE);
    m_pEmitter->GetSetDirectStateObj()->SetRenderState(D3DRS_ZENABLE, FALSE);
    // One update before any frame; BM_ParticleEmitter then checks that the pool is at its budget.
    m_pEmitter->UpdateEmitter(kStep);
  }
  // Releases the emitter before its texture manager is finished, then clears the globals that
  // pointed at members.
  ~FullEmitter() {
    m_pEmitter.reset();
    g_pTextureManager = nullptr;
    m_Textures.Fini();
    g_pTimerManager = nullptr;
  }
  // Not copyable: the globals point at this object's members.
  FullEmitter(const FullEmitter&) = delete;
  FullEmitter& operator=(const FullEmitter&) = delete;

  XC_ParticleEmitter* Emitter() { return m_pEmitter.get(); }
  const D3DXMATRIX& Projection() const { return m_Projection; }

private:
  XC_TimerManager m_Timers;
  XC_PackFileManager m_Packs;
  XC_TextureManager m_Textures;
  std::unique_ptr<XC_ParticleEmitter> m_pEmitter;
  D3DXMATRIX m_Projection;
};

void BM_ParticleEmitter(benchmark::State& State) {
  BenchDevice Dev(kWidth, kHeight);
  if (!Dev.pDevice) {
    State.SkipWithError("no device");
    return;
  }
  FullEmitter Full(Dev.pDevice);
  XC_ParticleEmitter* pEmitter = Full.Emitter();
  // Only a full pool is measured, so each frame updates and draws the full budget.
  if (pEmitter->GetParticles().GetUsedCount() != XC_ParticleEmitter::XD_MaxParticles) {
    State.SkipWithError("the emitter is not at its budget");
    return;
  }
  for (auto _ : State) {
    pEmitter->UpdateEmitter(kStep);
    Dev.pDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF000000, 1.0f, 0);
    Dev.pDevice->BeginScene();
    // The emitter's own render states are applied around its Draw.
    pEmitter->GetSetDirectStateObj()->Begin();
    pEmitter->Draw();
    pEmitter->GetSetDirectStateObj()->End();
    Dev.pDevice->EndScene();
    glFinish();
  }
  // The device drops its texture and stream before Full and then Dev are destroyed.
  Dev.pDevice->SetTexture(0, nullptr);
  Dev.pDevice->SetStreamSource(0, nullptr, 0, 0);
}

// ---- Plain OpenGL ----

using Vertex = ScreenVertex;

// The emitter's particles as the frame shows them: two triangles a particle, in pixels.
std::vector<Vertex> ParticleQuads() {
  std::vector<Vertex> Vertices;
  // Builds its own device and emitter, filled the same way, only to read the particles.
  BenchDevice Dev(kWidth, kHeight);
  if (!Dev.pDevice) return Vertices;
  FullEmitter Full(Dev.pDevice);
  const auto& Pool = Full.Emitter()->GetParticles();
  for (DWORD i = 0; i < Pool.GetTotalSize(); ++i) {
    if (!Pool.IsAlive(i)) continue;
    const XS_Particle& Particle = Pool.GetAt(i);
    D3DXVECTOR4 vClip;
    // Projection alone, no view transform: dividing by w gives -1..1, mapped to pixels with y
    // flipped, e.g. 0 becomes x 400 and y 300.
    D3DXVec3Transform(&vClip, &Particle.vPosition, &Full.Projection());
    const float x = (vClip.x / vClip.w + 1.0f) * 0.5f * kWidth;
    const float y = (1.0f - vClip.y / vClip.w) * 0.5f * kHeight;
    // Half the side in pixels from size over distance; a size of 0.5 at distance 10 gives 15, a
    // 30-pixel sprite.
    const float h = 0.5f * kHeight * Particle.fSize / D3DXVec3Length(&Particle.vPosition);
    const DWORD c = static_cast<DWORD>(Particle.Color);
    const Vertex aCorners[4] = {{x - h, y - h, 0, 1, c, 0, 0}, {x + h, y - h, 0, 1, c, 1, 0},
                                {x - h, y + h, 0, 1, c, 0, 1}, {x + h, y + h, 0, 1, c, 1, 1}};
    // Turns the strip-ordered corners into two separate triangles, six vertices per particle, so
    // one glDrawArrays covers every particle.
    for (int n : {0, 1, 2, 2, 1, 3}) Vertices.push_back(aCorners[n]);
  }
  return Vertices;
}

// A soft round sprite like the sample's flame: white, alpha falling off from the centre.
std::vector<DWORD> FlameTexels() {
  std::vector<DWORD> Texels(32 * 32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      // Distance from the texture's centre at 15.5 in units of 16; texels beyond 1 get alpha 0,
      // and a centre texel, r about 0.044, gets about 0.935, byte 238.
      const float r = std::hypot(x - 15.5f, y - 15.5f) / 16.0f;
      const float a = r < 1.0f ? std::pow(1.0f - r, 1.5f) : 0.0f;
      // Adding 0.5 rounds the alpha to the nearest byte.
      Texels[y * 32 + x] = (static_cast<DWORD>(a * 255.0f + 0.5f) << 24) | 0xFFFFFFu;
    }
  }
  return Texels;
}

void BM_PlainOpenGL(benchmark::State& State) {
  const std::vector<Vertex> Vertices = ParticleQuads();
  // Six vertices for each of the budget's particles, or nothing is measured.
  if (Vertices.size() != 6u * XC_ParticleEmitter::XD_MaxParticles) {
    State.SkipWithError("no particles");
    return;
  }
  PlainGLFrame Frame(kWidth, kHeight, PlainGLFrame::kScreenVertexShader, PlainGLFrame::kScreenFragmentShader);
  glUniform4f(glGetUniformLocation(Frame.Program(), "uViewport"), 0.0f, 0.0f, 2.0f / kWidth, 2.0f / kHeight);
  const std::vector<DWORD> Texels = FlameTexels();
  GLuint nTexture, nBuffer;
  glGenTextures(1, &nTexture);
  glBindTexture(GL_TEXTURE_2D, nTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 32, 32, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, Texels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glEnable(GL_BLEND);
  // Source alpha added onto the frame, as the emitter's sprites are.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glDisable(GL_DEPTH_TEST);
  glGenBuffers(1, &nBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, nBuffer);
  PlainGLFrame::PointAtScreenVertices();
  const GLsizeiptr nBytes = static_cast<GLsizeiptr>(Vertices.size() * sizeof(Vertex));
  for (auto _ : State) {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // The vertices are uploaded again each frame, as moving particles would need.
    glBufferData(GL_ARRAY_BUFFER, nBytes, Vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(Vertices.size()));
    glFinish();
  }
}

}  // namespace

int main(int argc, char** argv) {
  PlainGLFrame::StartVideo();
  BenchRatio::Register("PlainOpenGL", BM_PlainOpenGL);
  BenchRatio::Register("ParticleEmitter", BM_ParticleEmitter);
  // The emitter's time is divided by plain OpenGL's; the goal is 1.2 or less.
  return BenchRatio::Main(argc, argv, "PlainOpenGL", "ParticleEmitter",
                          "an emitter of 2,000 particles updated and drawn through XC_ParticleEmitter / plain OpenGL "
                          "drawing 2,000 textured quads",
                          1.2);
}
