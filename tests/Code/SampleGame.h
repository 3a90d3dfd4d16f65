// The real game on a copy of the sample content, its frames scripted: a game folder of its own
// (bitmap fonts, a Debug folder for the log, a registry file) and a runner of steps, each waiting
// for its condition and then acting once.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Code/XC_Game.h"
#include "Code/XC_GameProcedure.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_Register.h"
#include "Platform/Direct3D9/D3D9TestHooks.h"
#include "ProgramCode/DirectX/D3d/JC_D3DFontFileWriter.h"
#include "tests/TestSupport.h"
#include "tests/WindowTestSupport.h"

namespace SampleGame {

class Folder {
public:
  Folder() {
    std::filesystem::copy(std::string(TEST_FIXTURES_DIR) + "/../../sample", m_Folder.Path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    Com_CreatePath((m_Folder / "Font/").c_str());
    Com_CreatePath((m_Folder / "Debug/").c_str());
    for (const int nSize : {12, 14, 20}) {
      const std::string strFont = m_Folder / Com_FormatString("Font/%d_%d.fon", nSize, nSize);
      JC_D3DFontFileWriter::Write(strFont.c_str(), "Arial", nSize, JC_D3DFontFileWriter::CodesOfText("V0123456789."));
    }
    m_strOldRegistry = getenv("GAME_REGISTRY_FILE") ? getenv("GAME_REGISTRY_FILE") : "";
    setenv("GAME_FOLDER", m_Folder.Path().c_str(), 1);
    setenv("GAME_REGISTRY_FILE", (m_Folder / "registry.txt").c_str(), 1);
    XC_Register Register;
    Register.CreateKey(HKEY_CURRENT_USER, "Vorl6", nullptr);
    Register.WriteValue("IsFullscreen", static_cast<DWORD>(0));
  }
  ~Folder() {
    unsetenv("GAME_FOLDER");
    setenv("GAME_REGISTRY_FILE", m_strOldRegistry.c_str(), 1);
  }
  std::string operator/(const std::string& strName) const { return m_Folder / strName; }
  std::string ErrorLog() const { return TestSupport::ReadFile(m_Folder / "Debug/ErrorMessage.txt"); }

private:
  TestSupport::TempFolder m_Folder;
  std::string m_strOldRegistry;
};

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
  int nMaxFrames = 3000;
  size_t nStep = 0;

  HRESULT FrameMove() override {
    const HRESULT hr = XC_Game::FrameMove();
    ++nFrames;
    if (OnFrame) OnFrame();
    if (nStep < Steps.size() && Steps[nStep].Ready()) {
      // An action may add steps.
      const std::function<void()> Act = Steps[nStep++].Act;
      Act();
    }
    if (nFrames == nMaxFrames) Close();
    return hr;
  }
  const char* StepName() const { return nStep < Steps.size() ? Steps[nStep].szName : "done"; }
  void Close() { PostMessageA(m_hWnd, WM_CLOSE, 0, 0); }
  IDirect3DDevice9* Device() { return m_pD3DDevice; }
  DWORD Pixel(UINT x, UINT y) { return D3D9TestHooks::ReadBackBufferPixel(m_pD3DDevice, x, y) | 0xFF000000u; }
  template <class T>
  T* Procedure() const {
    return dynamic_cast<T*>(GetProcedure());
  }

  // The cursor to a point of the 800 x 600 screen, by one relative move as the desktop sends it.
  void MoveCursorTo(float fX, float fY) {
    const XC_MouseState* pMouse = GetMouseStateObj();
    WindowTestSupport::Motion(400 + static_cast<int>(fX - pMouse->GetX()), 300 + static_cast<int>(fY - pMouse->GetY()));
  }
  void Click(int nButton) {
    WindowTestSupport::Button(nButton, true, 400, 300);
    WindowTestSupport::Button(nButton, false, 400, 300);
  }

protected:
  HRESULT NewProcedure(LONG nID, XC_GameProcedure** ppProcedure) override {
    Asked.push_back(nID);
    return XC_Game::NewProcedure(nID, ppProcedure);
  }
};

class Test : public testing::Test {
protected:
  void SetUp() override { WindowTestSupport::DrainMessages(); }
  void TearDown() override { WindowTestSupport::DrainMessages(); }
};

}  // namespace SampleGame
