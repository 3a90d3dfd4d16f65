// One frame of 1,000 sprites, each running a position, a rotation and a colour work on its own
// object, against a plain loop computing the same 1,000 positions, rotations and colours in the same
// run.  Beside them, a plain program in the shapes of sprites and works (bench/PlainShapedSprites.h:
// a timer manager's ranks, a list of works on each sprite, an update call per work, with every step
// those shapes take in a frame), with blocks as small as their fields and as large as the engine's:
// what the shapes cost over the plain loop, and what the engine costs over them (its guards against
// a work's message that clears the sprite, or a hook that makes or destroys timers, during the walk).
#include "bench/BenchRatio.h"
#include "bench/PlainShapedSprites.h"

#include <memory>
#include <vector>

#include "GameProgram/Common/XC_TimerManager.h"
#include "GameProgram/RenderingObject/XC_RenderingObject.h"
#include "GameProgram/Sprite/XC_Sprite.h"
#include "GameProgram/SpriteWork/XC_RenderNodeWork_SetPosition.h"
#include "GameProgram/SpriteWork/XC_RenderNodeWork_SetRotation.h"
#include "GameProgram/SpriteWork/XC_RenderObjWork_SetColor.h"

namespace {

constexpr int XD_SpriteCount = 1000;
// Long enough that no work ends while the benchmark runs.
constexpr float XD_WorkTime = 1e6f;
constexpr float XD_FrameTime = 1.0f / 60.0f;

D3DXVECTOR3 MoveOf(int n) { return D3DXVECTOR3(static_cast<float>(n % 17), 2.0f, -static_cast<float>(n % 5)); }
D3DXVECTOR3 TurnOf(int n) { return D3DXVECTOR3(0.0f, 0.001f * static_cast<float>(n), 0.5f); }
DWORD ColorOf(int n) { return 0xFF000000u | static_cast<DWORD>(n) * 0x010203u; }

// The sprites with their works, on a timer manager of their own.
class SpriteScene {
public:
  SpriteScene() {
    g_pTimerManager = &m_Manager;
    for (int n = 0; n < XD_SpriteCount; ++n) {
      m_Objects.push_back(std::make_unique<XC_RenderingObject>());
      m_Sprites.push_back(std::make_unique<XC_Sprite>());
      XC_RenderingObject* pObject = m_Objects.back().get();
      auto* pMove = new XC_RenderNodeWork_SetPosition;
      pMove->m_xyzPosition = MoveOf(n);
      auto* pTurn = new XC_RenderNodeWork_SetRotation;
      pTurn->m_xyzRotation = TurnOf(n);
      auto* pFade = new XC_RenderObjWork_SetColor;
      pFade->m_dwColor = ColorOf(n);
      pMove->SetRenderNode(pObject);
      pTurn->SetRenderNode(pObject);
      pFade->SetRenderingObject(pObject);
      for (XC_SpriteWorkBase* pWork : {static_cast<XC_SpriteWorkBase*>(pMove), static_cast<XC_SpriteWorkBase*>(pTurn),
                                       static_cast<XC_SpriteWorkBase*>(pFade)}) {
        pWork->SetWorkTime(XD_WorkTime);
        m_Sprites.back()->AddWork(pWork);
      }
    }
  }
  ~SpriteScene() {
    m_Sprites.clear();
    m_Objects.clear();
    g_pTimerManager = m_pOldManager;
  }
  void Frame() { m_Manager.Update(XD_FrameTime); }

private:
  XC_TimerManager* m_pOldManager = g_pTimerManager;
  XC_TimerManager m_Manager;
  std::vector<std::unique_ptr<XC_RenderingObject>> m_Objects;
  std::vector<std::unique_ptr<XC_Sprite>> m_Sprites;
};

// The same state held in plain arrays.
struct XS_PlainObject {
  D3DXVECTOR3 vPosition{0.0f, 0.0f, 0.0f};
  D3DXVECTOR3 vRotation{0.0f, 0.0f, 0.0f};
  DWORD dwColor = 0xFFFFFFFF;
  float fElapsed = 0.0f;
  D3DXVECTOR3 vMoveApplied{0.0f, 0.0f, 0.0f};
  D3DXVECTOR3 vTurnApplied{0.0f, 0.0f, 0.0f};
};

void BM_PlainLoop(benchmark::State& state) {
  std::vector<XS_PlainObject> Objects(XD_SpriteCount);
  for (auto _ : state) {
    for (int n = 0; n < XD_SpriteCount; ++n) {
      XS_PlainObject& Object = Objects[n];
      Object.fElapsed += XD_FrameTime;
      const float fProgress = Object.fElapsed / XD_WorkTime;
      const D3DXVECTOR3 vMove = MoveOf(n) * fProgress;
      Object.vPosition += vMove - Object.vMoveApplied;
      Object.vMoveApplied = vMove;
      const D3DXVECTOR3 vTurn = TurnOf(n) * fProgress;
      Object.vRotation += vTurn - Object.vTurnApplied;
      Object.vTurnApplied = vTurn;
      Object.dwColor = XC_RenderObjWork_SetColor::BlendColor(0xFFFFFFFF, ColorOf(n), fProgress);
    }
    benchmark::DoNotOptimize(Objects.data());
    benchmark::ClobberMemory();
  }
}

// The same works in the shapes of sprites and works, in plain code of its own, their blocks as small
// as their fields or as large as the engine's.
template <class Scene>
void PlainShapedFrame(benchmark::State& state) {
  Scene scene(XD_SpriteCount, XD_WorkTime, MoveOf, TurnOf, ColorOf);
  for (auto _ : state) scene.Frame(XD_FrameTime);
}

void BM_PlainShapedFrame(benchmark::State& state) { PlainShapedFrame<BenchRatio::PlainShapedScene<{}>>(state); }

void BM_PlainShapedFrameAtEngineSizes(benchmark::State& state) {
  constexpr BenchRatio::PlainShapedSizes XD_EngineSizes = {
      sizeof(XC_RenderNode),     sizeof(XC_RenderingObject),
      sizeof(XC_Timer),          sizeof(XC_Sprite),
      sizeof(XC_SpriteWorkBase), sizeof(XC_RenderNodeWork_SetPosition),
      sizeof(XC_RenderNodeWork_SetRotation), sizeof(XC_RenderObjWork_SetColor)};
  PlainShapedFrame<BenchRatio::PlainShapedScene<XD_EngineSizes>>(state);
}

void BM_SpriteFrame(benchmark::State& state) {
  SpriteScene Scene;
  for (auto _ : state) Scene.Frame();
}

}  // namespace

int main(int argc, char** argv) {
  BenchRatio::Register("BM_PlainLoop", BM_PlainLoop);
  BenchRatio::Register("BM_PlainShapedFrame", BM_PlainShapedFrame);
  BenchRatio::Register("BM_PlainShapedFrameAtEngineSizes", BM_PlainShapedFrameAtEngineSizes);
  BenchRatio::Register("BM_SpriteFrame", BM_SpriteFrame);
  BenchRatio::Initialize(&argc, argv);
  const BenchRatio::Rounds rounds = BenchRatio::RunRounds();
  // The goals hold what a Release build measured on a busy machine, each against what its line
  // names: the engine's frame within 1.1 of the plain program in its shapes at its sizes (what the
  // engine adds); that program within 4.5 of the plain loop, and within 3.5 with blocks as small as
  // their fields (what the shapes cost); the frame within 4.5 of the plain loop, the plain program's
  // 3.8 to 4.4 with the engine's margin over it.
  BenchRatio::PrintRatios(
      rounds, {{"BM_SpriteFrame", "BM_PlainLoop", "sprite frame / plain loop", 4.5},
               {"BM_PlainShapedFrame", "BM_PlainLoop", "plain program in the sprites' shapes / plain loop", 3.5},
               {"BM_PlainShapedFrameAtEngineSizes", "BM_PlainLoop", "the same at the engine's sizes / plain loop", 4.5},
               {"BM_SpriteFrame", "BM_PlainShapedFrameAtEngineSizes",
                "sprite frame / plain program in the sprites' shapes at the engine's sizes", 1.1}});
  return BenchRatio::Finish(rounds);
}
