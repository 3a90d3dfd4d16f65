// 1,000 frames of a tabbed frame whose explanation line is rewritten every frame with 120 Big5
// characters (as a list does while the pointer moves over its rows), against the same frames with
// the line left unchanged, in the same run.  Prints the ratio of the two; the goal is 1.5 or less.
#include "bench/BenchRatio.h"

#include <GL/gl.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Code/Ui/XC_UIFrame.h"
#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/D3DCommon/XC_RenderNode.h"
#include "GameProgram/LightMan/XC_LightMan.h"
#include "GameProgram/Module/XC_ModuleManager.h"
#include "GameProgram/Painter/XC_Painter.h"
#include "GameProgram/Resource/Font/XC_D3DFont_Fon.h"
#include "ProgramCode/DirectX/D3d/JC_D3DFontFileWriter.h"
#include "bench/BenchDevice.h"

namespace {

constexpr int XD_Frames = 1000;
// Twelve Big5 characters, ten times over: 120 characters, 240 bytes.
constexpr char XD_Word[] = "這是一行說明文字的內容喔";

// The frame as its Enable shows it, without a team to open on.
class ShownFrame : public XC_UIFrame {
public:
  void Show() {
    m_ObjManager.SetShow(TRUE);
    m_PersonOutline.Visible();
    m_TabControlCurrentPage.Visible();
  }
};

class ExplainScene {
public:
  ExplainScene() : m_Device(800, 600) {
    g_pWorldCameraMan = &m_WorldCamera;
    g_pScreenCameraMan = &m_ScreenCamera;
    g_pWorldLightMan = &m_WorldLight;
    g_pScreenLightMan = &m_ScreenLight;
    // The game's screen camera.
    m_ScreenCamera.SetOrthoProjection(800.0f, 600.0f, 1.0f, 1000.0f);
    m_ScreenCamera.SetCamera(0.5f, -0.5f, 0.0f, 500.0f, 0.0f, 0.0f);
    for (int i = 0; i < 10; ++i) m_strLine += XD_Word;
    std::vector<DWORD> Codes = JC_D3DFontFileWriter::CodesOfText((m_strLine + "0123456789 G時分秒").c_str());
    const std::string strFont = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/explain_bench.fon";
    JC_D3DFontFileWriter::Write(strFont.c_str(), "Arial", 14, Codes);
    m_Font.Init(14, "Arial", strFont.c_str());
    g_pD3DFontMedium = &m_Font;
    m_pFrame = std::make_unique<ShownFrame>();
    m_pFrame->Initiate(&m_Modules, "none.ant");
    m_pFrame->Show();
    m_pFrame->PushModule();
  }
  ~ExplainScene() {
    m_Modules.RemoveAllModules();
    m_pFrame.reset();
    g_pD3DFontMedium = nullptr;
    m_Font.Fini();
  }
  void Frame(bool bRewrite) {
    if (bRewrite) m_pFrame->SetExplainText(m_strLine.c_str());
    m_Modules.Update(0.016f);
    m_ScreenCamera.Update(0.016f);
    if (!m_Device.pDevice) return;
    m_Device.pDevice->BeginScene();
    XC_RenderNode::UpdateDirtyNodes();
    XC_Painter::BeginFrame();
    m_Modules.Render();
    m_Device.pDevice->EndScene();
    // The drawing is timed too: the frame waits for it as a presented frame would.
    glFinish();
  }

private:
  BenchDevice m_Device;
  XC_CameraMan m_WorldCamera;
  XC_CameraMan m_ScreenCamera;
  XC_LightMan m_WorldLight;
  XC_LightMan m_ScreenLight;
  XC_D3DFont_Fon m_Font;
  XC_ModuleManager m_Modules;
  std::unique_ptr<ShownFrame> m_pFrame;
  std::string m_strLine;
};

ExplainScene* g_pScene = nullptr;

void Run(benchmark::State& state, bool bRewrite) {
  for (auto _ : state) {
    for (int i = 0; i < XD_Frames; ++i) g_pScene->Frame(bRewrite);
  }
}

void BM_LineUnchanged(benchmark::State& state) { Run(state, false); }
void BM_LineRewritten(benchmark::State& state) { Run(state, true); }

}  // namespace

int main(int argc, char** argv) {
  BenchRatio::Initialize(&argc, argv);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ExplainScene Scene;
  g_pScene = &Scene;
  g_pScene->Frame(true);
  if (!g_pVar->g_pD3DDevice) printf("no device: the frames are not drawn\n");
  printf("objects drawn a frame: %d\n", XC_Painter::GetFrameRenderObjCount_Render());
  BenchRatio::Register("BM_LineUnchanged", BM_LineUnchanged);
  BenchRatio::Register("BM_LineRewritten", BM_LineRewritten);
  return BenchRatio::Main(argc, argv, "BM_LineUnchanged", "BM_LineRewritten",
                          "1,000 frames rewriting a 120-character explanation line / the line unchanged", 1.5);
}
