// The real game, with its real procedures, on a copy of the sample content: its frames scripted by
// a runner of steps, each waiting for its condition and then acting once.
#pragma once

#include <cstdlib>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Code/XC_Game.h"
#include "Code/XC_GameProcedure.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/D3DCommon/XC_RenderNode.h"
#include "GameProgram/Module/XC_ModuleManager.h"
#include "Platform/Direct3D9/D3D9TestHooks.h"
#include "tests/Code/GameFixture.h"
#include "tests/WindowTestSupport.h"

namespace SampleGame {

// A game folder of its own with a copy of the sample content.
using Folder = GameFixture::GameFolder;

struct XS_Step {
  const char* szName;
  std::function<bool()> Ready;
  std::function<void()> Act;
};

// The game with its frames scripted by steps; it closes once the steps are done or the frames run out.
class Game : public XC_Game {
public:
  std::vector<XS_Step> Steps;
  // Runs after every frame, before the steps.
  std::function<void()> OnFrame;
  std::vector<LONG> Asked;
  int nFrames = 0;
  // Every frame steps the game by fStep, whatever the frame took: a run plays the same on a busy
  // machine as on a quiet one.
  float fStep = 0.04f;
  // The game runs out once it has run nMaxFrames frames and fTimeBudget seconds of game time.
  int nMaxFrames = 3000;
  float fTimeBudget = 0.0f;
  float fGameTime = 0.0f;
  size_t nStep = 0;
  // Changes of the stack of screens the game was told of.  A screen in front is told from the next
  // by this count, never by its address, which the next screen may take over: what a run does
  // must not follow where the heap places things.
  int nStackChanges = 0;

  LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override {
    if (uMsg == XM_MODULE_STACK_CHANGED) ++nStackChanges;
    return XC_Game::MsgProc(hWnd, uMsg, wParam, lParam);
  }

  HRESULT FrameMove() override {
    m_fElapsedTime = fStep;
    // The moves a step made last frame have reached the cursor.
    m_fMovingX = m_fMovingY = 0.0f;
    const HRESULT hr = XC_Game::FrameMove();
    ++nFrames;
    fGameTime += g_pVar->g_fElapsedTime;
    if (OnFrame) OnFrame();
    if (nStep < Steps.size() && Steps[nStep].Ready()) {
      // An action may add steps.
      const std::function<void()> Act = Steps[nStep++].Act;
      Act();
    }
    if (!m_bRunOut && nFrames >= nMaxFrames && fGameTime >= fTimeBudget) {
      m_bRunOut = true;
      Close();
    }
    return hr;
  }
  // Frames drawn only when a check reads a pixel or a click lands (the game picks what it clicks by
  // what was drawn): a long run costs its logic alone.
  bool bDrawOnRead = false;
  HRESULT Render3DEnvironment() override {
    if (!bDrawOnRead) return XC_Game::Render3DEnvironment();
    const HRESULT hr = FrameMove();
    // As drawing would, the frame brings the world positions up to date.
    if (SUCCEEDED(hr)) XC_RenderNode::UpdateDirtyNodes();
    m_bDrawn = false;
    return hr;
  }

  const char* StepName() const { return nStep < Steps.size() ? Steps[nStep].szName : "done"; }
  bool IsFullScreen() const { return !m_bWindowed; }
  void Close() { PostMessageA(m_hWnd, WM_CLOSE, 0, 0); }
  IDirect3DDevice9* Device() { return m_pD3DDevice; }
  DWORD Pixel(UINT x, UINT y) {
    DrawIfUndrawn();
    return D3D9TestHooks::ReadBackBufferPixel(m_pD3DDevice, x, y) | 0xFF000000u;
  }
  template <class T>
  T* Procedure() const {
    return dynamic_cast<T*>(GetProcedure());
  }

  // The cursor to a point of the 800 x 600 screen: in the game's window the pointer goes there
  // and the cursor follows it.  Full screen, the pointer is held at the window point (400, 300)
  // and the cursor goes by each move's distance from there: as far as the desktop reports in one
  // move (it never leaves the screen), so a long way is several moves.
  void MoveCursorTo(float fX, float fY) {
    if (m_bWindowed) {
      WindowTestSupport::Motion(std::lround(fX), std::lround(fY));
      return;
    }
    RECT rcClient{};
    GetClientRect(m_hWnd, &rcClient);
    const float fPixelsX = static_cast<float>(rcClient.right) / 800.0f;
    const float fPixelsY = static_cast<float>(rcClient.bottom) / 600.0f;
    const XC_MouseState* pMouse = GetMouseStateObj();
    const int nDX = static_cast<int>(std::lround((fX - (pMouse->GetX() + m_fMovingX)) * fPixelsX));
    const int nDY = static_cast<int>(std::lround((fY - (pMouse->GetY() + m_fMovingY)) * fPixelsY));
    const int nMoves = 1 + std::max(std::abs(nDX), std::abs(nDY)) / kLongestMove;
    // Move i of n goes the whole way's share from i / n to (i + 1) / n.
    const auto Share = [nMoves](int nWhole, int i) { return nWhole * (i + 1) / nMoves - nWhole * i / nMoves; };
    for (int i = 0; i < nMoves; ++i) WindowTestSupport::ClientMotion(m_hWnd, 400 + Share(nDX, i), 300 + Share(nDY, i));
    m_fMovingX += static_cast<float>(nDX) / fPixelsX;
    m_fMovingY += static_cast<float>(nDY) / fPixelsY;
  }
  // Where the desktop's pointer stands: in the game's window, on the cursor.
  POINT PointerAt() {
    const XC_MouseState* pMouse = GetMouseStateObj();
    return {static_cast<LONG>(std::lround(pMouse->GetX())), static_cast<LONG>(std::lround(pMouse->GetY()))};
  }
  // A click where the cursor is, as the desktop reports it.
  void Click(int nButton) {
    DrawIfUndrawn();
    const POINT At = PointerAt();
    WindowTestSupport::Button(nButton, true, At.x, At.y);
    WindowTestSupport::Button(nButton, false, At.x, At.y);
  }

protected:
  HRESULT NewProcedure(LONG nID, XC_GameProcedure** ppProcedure) override {
    Asked.push_back(nID);
    return XC_Game::NewProcedure(nID, ppProcedure);
  }

private:
  void DrawIfUndrawn() {
    if (bDrawOnRead && !m_bDrawn) m_bDrawn = SUCCEEDED(Render());
  }

  static constexpr int kLongestMove = 250;
  bool m_bRunOut = false;
  bool m_bDrawn = false;
  // Where this frame's moves, not read yet, take the full-screen cursor from where it stands.
  float m_fMovingX = 0.0f;
  float m_fMovingY = 0.0f;
};

// The game with a flat procedure for the battle, which it does not have yet.
class GameWithFlatBattle : public Game {
protected:
  HRESULT NewProcedure(LONG nID, XC_GameProcedure** ppProcedure) override {
    if (nID != GP_Battle) return Game::NewProcedure(nID, ppProcedure);
    Asked.push_back(nID);
    GameFixture::FlatProcedure::s_pDevice = m_pD3DDevice;
    *ppProcedure = new GameFixture::FlatProcedure(nID);
    return S_OK;
  }
};

using Test = GameFixture::GameTest;

// A dialogue's talk box across the bottom of the frame, or raised by nRaise pixels, on the sample's
// crew colour, with light text in it.
inline bool TalkLineShown(Game* pGame, int nRaise = 0) {
  constexpr DWORD kTalkFrame = 0x141E50;
  const UINT nTop = static_cast<UINT>(445 - nRaise);
  const DWORD dwFrame = pGame->Pixel(700, nTop + 125);
  for (int nShift = 0; nShift <= 16; nShift += 8)
    if (std::abs(static_cast<int>((dwFrame >> nShift) & 0xFF) - static_cast<int>((kTalkFrame >> nShift) & 0xFF)) > 4)
      return false;
  for (UINT y = nTop; y < nTop + 55; ++y)
    for (UINT x = 160; x < 640; x += 2)
      if ((pGame->Pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) return true;
  return false;
}

}  // namespace SampleGame
