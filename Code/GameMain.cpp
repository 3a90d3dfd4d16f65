// The game's entry function: opens the window and runs frames until it is closed.
#include "GameProgram/D3DCommon/XC_D3DApplication.h"
#include "Platform/Windows.h"

namespace {

// Until the game object takes over, a frame only clears the screen.
class ClearScreenApplication : public XC_D3DApplication {
public:
  ClearScreenApplication() { m_strWindowTitle = "Tactics"; }

  LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override {
    if (uMsg == WM_ACTIVATE) {
      SetActive(LOWORD(wParam) != WA_INACTIVE);
      return 0;
    }
    return XC_D3DApplication::MsgProc(hWnd, uMsg, wParam, lParam);
  }

  HRESULT Render() override {
    if (FAILED(m_pD3DDevice->BeginScene())) return S_OK;
    m_pD3DDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, D3DCOLOR_XRGB(24, 40, 72),
                        1.0f, 0);
    m_pD3DDevice->EndScene();
    return S_OK;
  }
};

}  // namespace

int WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int) {
  ClearScreenApplication Application;
  if (FAILED(Application.Create(hInstance))) return 1;
  return Application.Run();
}
