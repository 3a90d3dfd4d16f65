// Ten skinned, animated persons drawn for a frame through the X-file object (animation controller,
// frame matrices, indexed vertex blending on the device), against plain OpenGL drawing the same
// already-blended vertices, textured, one draw call a person.  Each person is the sample tools'
// figure: a mesh of a few thousand vertices on a chain of 24 bones.  Both frames end in glFinish.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "GameProgram/Common/XC_TimerManager.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/DirectState/XC_DirectState.h"
#include "GameProgram/RenderingObject/XC_RenderXFile.h"
#include "GameProgram/Resource/PackFile/XC_PackFileManager.h"
#include "GameProgram/Resource/XC_XFileManager.h"
#include "Platform/Direct3D9/D3D9.h"
#include "Platform/Win32/Windows.h"
#include "bench/BenchDevice.h"
#include "bench/BenchRatio.h"
#include "bench/PlainGLFrame.h"
#include "tools/XFileSample.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kPersons = 10;

struct Vertex {
  float x, y, z;
  float u, v;
};

const XFileSample::Model& FigureModel() {
  static const XFileSample::Model kModel = XFileSample::Figure();
  return kModel;
}

// The figure in a pack folder of its own, and the managers that load it.
class SampleMesh {
public:
  SampleMesh() {
    char szTemplate[] = "/tmp/xfilebenchXXXXXX";
    m_strFolder = mkdtemp(szTemplate);
    const std::string strPack = m_strFolder + "/XFile";
    std::system(("mkdir -p " + strPack).c_str());
    Write(strPack + "/Figure.x", XFileSample::Text(FigureModel()));
    Write(strPack + "/" + XFileSample::kTextureName, XFileSample::TextureBitmap(0xC08060));
    Write(strPack + "/error.bmp", XFileSample::TextureBitmap(0x808080));
    m_PackFiles.Init((m_strFolder + "/").c_str());
    m_XFiles.Init(m_PackFiles.OpenPackFile("XFile"));
    g_pXFileManager = &m_XFiles;
  }
  ~SampleMesh() {
    m_XFiles.Fini();
    g_pXFileManager = nullptr;
    std::system(("rm -rf " + m_strFolder).c_str());
  }

private:
  static void Write(const std::string& strPath, const std::string& strBytes) {
    FILE* pFile = std::fopen(strPath.c_str(), "wb");
    std::fwrite(strBytes.data(), 1, strBytes.size(), pFile);
    std::fclose(pFile);
  }

  std::string m_strFolder;
  XC_PackFileManager m_PackFiles;
  XC_XFileManager m_XFiles;
};

// Ten persons of the figure, a quarter second apart in their animation.
std::vector<std::unique_ptr<XC_RenderXFile>> MakePersons() {
  std::vector<std::unique_ptr<XC_RenderXFile>> Persons;
  for (int i = 0; i < kPersons; ++i) {
    auto pPerson = std::make_unique<XC_RenderXFile>();
    pPerson->LoadXFile("Figure.x");
    pPerson->SetPosition(-0.9f + 0.18f * static_cast<float>(i), -0.3f, 0.5f);
    pPerson->SetScale(0.15f, 0.15f, 0.15f);
    pPerson->GetSetDirectStateObj()->SetRenderState(D3DRS_LIGHTING, FALSE);
    pPerson->Start();
    pPerson->SetTime(0.25f * static_cast<float>(i % 4));
    Persons.push_back(std::move(pPerson));
  }
  return Persons;
}

void DrawPerson(XC_RenderXFile& Person) {
  Person.GetSetDirectStateObj()->Begin();
  Person.Draw();
  Person.GetSetDirectStateObj()->End();
}

void DrawPersons(IDirect3DDevice9* pDevice, const std::vector<std::unique_ptr<XC_RenderXFile>>& Persons) {
  pDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF000000, 1.0f, 0);
  pDevice->BeginScene();
  for (const auto& pPerson : Persons) DrawPerson(*pPerson);
  pDevice->EndScene();
}

void BM_RenderXFile(benchmark::State& State) {
  XC_TimerManager TimerManager;
  g_pTimerManager = &TimerManager;
  {
    BenchDevice Dev(kWidth, kHeight);
    if (!Dev.pDevice) {
      State.SkipWithError("no device");
    } else {
      SampleMesh Mesh;
      auto Persons = MakePersons();
      for (auto _ : State) {
        TimerManager.Update(1.0f / 60.0f);
        DrawPersons(Dev.pDevice, Persons);
        glFinish();
      }
    }
  }
  g_pTimerManager = nullptr;
}

// ---- Plain OpenGL ----

// The persons' vertices blended once on the CPU, as the first frame through the device poses them.
// The persons share one loaded file, whose bone matrices hold the pose of the person drawn last:
// each person is blended right after it is drawn.
std::vector<Vertex> BlendedPersons(std::vector<unsigned short>* pIndices) {
  std::vector<Vertex> Vertices;
  XC_TimerManager TimerManager;
  g_pTimerManager = &TimerManager;
  {
    BenchDevice Dev(kWidth, kHeight);
    SampleMesh Mesh;
    auto Persons = MakePersons();
    Dev.pDevice->BeginScene();
    for (const auto& pPerson : Persons) {
      DrawPerson(*pPerson);
      XC_XFileObject* pXFileObj = nullptr;
      if (FAILED(pPerson->GetXFileObject(&pXFileObj))) continue;
      D3DXFRAME* pFrame = D3DXFrameFind(pXFileObj->GetFrameRoot(), "Body");
      auto* pContainer = static_cast<XS_XFileMeshContainer*>(pFrame->pMeshContainer);
      const auto& Source = FigureModel().Vertices;
      std::vector<Vertex> Blended(Source.size(), Vertex{0, 0, 0, 0, 0});
      for (DWORD b = 0; b < pContainer->pSkinInfo->GetNumBones(); ++b) {
        const DWORD dwCount = pContainer->pSkinInfo->GetNumBoneInfluences(b);
        std::vector<DWORD> Influenced(dwCount);
        std::vector<float> Weights(dwCount);
        pContainer->pSkinInfo->GetBoneInfluence(b, Influenced.data(), Weights.data());
        const D3DXMATRIX matBone = pContainer->pBoneOffsetMatrices[b] * *pContainer->m_ppBoneMatrix[b];
        for (DWORD k = 0; k < dwCount; ++k) {
          D3DXVECTOR3 vOut;
          const D3DXVECTOR3 vIn(Source[Influenced[k]].Position);
          D3DXVec3TransformCoord(&vOut, &vIn, &matBone);
          Vertex& Target = Blended[Influenced[k]];
          Target.x += Weights[k] * vOut.x;
          Target.y += Weights[k] * vOut.y;
          Target.z += Weights[k] * vOut.z;
        }
      }
      const size_t nBase = Vertices.size();
      for (size_t i = 0; i < Source.size(); ++i) {
        Blended[i].u = Source[i].TexCoord[0];
        Blended[i].v = Source[i].TexCoord[1];
        Vertices.push_back(Blended[i]);
      }
      for (const auto& Face : FigureModel().Faces) {
        for (const unsigned n : {0u, 1u, 2u, 0u, 2u, 3u}) pIndices->push_back(static_cast<unsigned short>(nBase + Face[n]));
      }
      pXFileObj->Release();
    }
    Dev.pDevice->EndScene();
  }
  g_pTimerManager = nullptr;
  return Vertices;
}

const char kVertexShader[] = R"(#version 330 compatibility
layout(location = 0) in vec3 aPosition;
layout(location = 5) in vec2 aTex;
out vec2 vTex;
void main() {
  gl_Position = vec4(aPosition.xy, aPosition.z * 2.0 - 1.0, 1.0);
  vTex = aTex;
}
)";

const char kFragmentShader[] = R"(#version 330 compatibility
in vec2 vTex;
uniform sampler2D uSampler;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = texture(uSampler, vTex); }
)";

void BM_PlainOpenGL(benchmark::State& State) {
  std::vector<unsigned short> Indices;
  const std::vector<Vertex> Vertices = BlendedPersons(&Indices);
  PlainGLFrame Frame(kWidth, kHeight, kVertexShader, kFragmentShader);
  GLuint nTexture, anBuffers[2];
  const DWORD adwTexels[4] = {0xFFC08060, 0xFFC08060, 0xFFC08060, 0xFFC08060};
  glGenTextures(1, &nTexture);
  glBindTexture(GL_TEXTURE_2D, nTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, adwTexels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glEnable(GL_DEPTH_TEST);
  // The device culls the tube's far side as Direct3D does by default; so does the plain frame.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glGenBuffers(2, anBuffers);
  glBindBuffer(GL_ARRAY_BUFFER, anBuffers[0]);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, anBuffers[1]);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(Indices.size() * sizeof(unsigned short)), Indices.data(),
               GL_STATIC_DRAW);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
  glVertexAttribPointer(5, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(12));
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(5);
  const GLsizei nPersonIndices = static_cast<GLsizei>(Indices.size() / kPersons);
  for (auto _ : State) {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // The blended vertices come from the CPU each frame, as the device's blending hands them over.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(Vertices.size() * sizeof(Vertex)), Vertices.data(),
                 GL_STREAM_DRAW);
    for (int i = 0; i < kPersons; ++i) {
      glDrawElements(GL_TRIANGLES, nPersonIndices, GL_UNSIGNED_SHORT,
                     reinterpret_cast<void*>(static_cast<uintptr_t>(i) * nPersonIndices * sizeof(unsigned short)));
    }
    glFinish();
  }
}

}  // namespace

int main(int argc, char** argv) {
  PlainGLFrame::StartVideo();
  BenchRatio::Register("PlainOpenGL", BM_PlainOpenGL);
  BenchRatio::Register("RenderXFile", BM_RenderXFile);
  return BenchRatio::Main(argc, argv, "PlainOpenGL", "RenderXFile", "ten skinned persons through XC_RenderXFile / plain OpenGL",
                          2.0);
}
