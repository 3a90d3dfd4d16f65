// A headless 800 x 600 game screen for the widgets: a window whose mouse messages feed the mouse
// state and whose other messages are noted, a real device, the game's screen camera, and the
// sample content's animations.  A frame takes the injected input, steps the owner, draws the
// module stack and ends the mouse's events, as the game's frame does.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Code/XC_GameProcedure.h"
#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/Common/XC_TimerManager.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/D3DCommon/XC_MyD3DApplication.h"
#include "GameProgram/Resource/Font/XC_D3DFont_Fon.h"
#include "ProgramCode/DirectX/D3d/JC_D3DFontFileWriter.h"
#include "GameProgram/D3DCommon/XC_RenderNode.h"
#include "GameProgram/Input/XC_MouseState.h"
#include "GameProgram/LightMan/XC_LightMan.h"
#include "GameProgram/Module/XC_ModuleManager.h"
#include "GameProgram/Module/XC_RenderModule.h"
#include "GameProgram/Painter/XC_Painter.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "GameProgram/Resource/PackFile/XC_PackFileManager.h"
#include "GameProgram/Resource/XC_2DTextureManager.h"
#include "GameProgram/Resource/XC_AnimationManager.h"
#include "GameProgram/Resource/XC_SoundManager.h"
#include "GameProgram/Resource/XC_TextureManager.h"
#include "Platform/Direct3D9/D3D9.h"
#include "Platform/Direct3D9/D3D9TestHooks.h"
#include "Platform/Win32/InputState.h"
#include "tests/TestDevice.h"
#include "tests/ReportLog.h"
#include "tests/TestSupport.h"
#include "tests/WindowTestSupport.h"

namespace WidgetTest {

constexpr UINT kWidth = 800;
constexpr UINT kHeight = 600;
constexpr DWORD kFontHeights[3] = {12, 14, 20};
// Big5 characters of the tests' own texts that the test fonts hold besides ASCII and the sample's.
constexpr char kBig5Characters[] =
    "購買販賣訊息視窗"
    "時分秒姓名稱號生命精神鬥志攻擊防禦魔中迴避反應移動卸下裝備要離開這個畫面嗎？"
    "繁體文字刻紋道具"
    "　力量體質靈巧速度智幸運剩餘點數紅色晶藍綠食材貴重品"
    "物品製作料理商店野菇湯食譜漁夫老陳花的小女孩水手阿海行王碼頭守衛霧林村長獵人山"
    "紅蓮刻紋深淵咆哮者古代翠綠疾風之什麼";

// The three text fonts (12, 14 and 20 high, files "font0.fon" to "font2.fon"): printable ASCII, the
// characters above and every character the sample's own fonts hold, so that a screen on the sample's
// data draws each of its texts (a character without a glyph is a word of no size, reported each time
// it is made).  Written once for the program; every test reads the same files.
inline const TestSupport::TempFolder& TestFontFolder(HRESULT* pResult) {
  static TestSupport::TempFolder s_Folder;
  static const HRESULT s_hr = [] {
    std::string strChars = kBig5Characters + TestSupport::ReadFile(GAME_FONT_CHARS_FILE);
    for (char c = ' '; c <= '~'; ++c) strChars += c;
    const std::vector<DWORD> Codes = JC_D3DFontFileWriter::CodesOfText(strChars.c_str());
    for (int i = 0; i < 3; ++i) {
      const std::string strFont = s_Folder / ("font" + std::to_string(i) + ".fon");
      const HRESULT hr = JC_D3DFontFileWriter::Write(strFont.c_str(), TestSupport::kGameFontFace, kFontHeights[i], Codes);
      if (FAILED(hr)) return hr;
    }
    return S_OK;
  }();
  *pResult = s_hr;
  return s_Folder;
}

// A window message the screen's window received: the dialogs' answers.
struct PostedMessage {
  UINT uMsg;
  WPARAM wParam;
  LPARAM lParam;
};

inline std::vector<PostedMessage>& Posted() {
  static std::vector<PostedMessage> s_Posted;
  return s_Posted;
}

// Mouse messages to the mouse state, as the game's window procedure hands them on; messages of
// the user range noted.
inline LRESULT WidgetWindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg >= WM_MOUSEMOVE && uMsg <= WM_MOUSEWHEEL && g_pMouseStateObj) g_pMouseStateObj->MsgProc(uMsg, wParam, lParam);
  if (uMsg >= WM_USER) Posted().push_back({uMsg, wParam, lParam});
  return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// The colour the test screen fills the frame with before its own objects are drawn.
constexpr DWORD kScreenColor = 0xFF285A28;

// A screen beneath the widgets: a flat-coloured module that counts its frames.
class TestScreen : public XC_RenderModule {
public:
  void Update(float) override { ++m_nFrames; }
  void Render() override {
    g_pVar->g_pD3DDevice->Clear(0, nullptr, D3DCLEAR_TARGET, kScreenColor, 1.0f, 0);
    XC_RenderModule::Render();
  }
  int m_nFrames = 0;
};

// The game's own camera set-up, reached through a procedure that does nothing else, so that the
// test screen's cameras cannot drift from the game's.
class CameraSetUp : public XC_GameProcedure {
public:
  HRESULT Initiate() override { return S_OK; }
  HRESULT Finish() override { return S_OK; }
  using XC_GameProcedure::SetCommonCamera;
};

// A pixel area, in back-buffer pixels, right and bottom excluded.
struct PixelBox {
  int nLeft, nTop, nRight, nBottom;
  bool operator==(const PixelBox&) const = default;
  PixelBox Moved(int nX, int nY) const { return {nLeft + nX, nTop + nY, nRight + nX, nBottom + nY}; }
};
inline std::ostream& operator<<(std::ostream& Out, const PixelBox& Box) {
  return Out << "(" << Box.nLeft << ", " << Box.nTop << ") - (" << Box.nRight << ", " << Box.nBottom << ")";
}

// The characters of a text object, as its font's words name them.
inline std::string TextOf(XC_RenderString* pText) {
  std::string strText;
  for (DWORD i = 0; i < pText->GetWordCount(); ++i) strText += pText->GetRenderWord(i)->m_pWord->GetName();
  return strText;
}

class WidgetScreenTest : public ::testing::Test {
protected:
  void SetUp() override {
    InputState::Reset();
    Posted().clear();
    m_hWnd = WindowTestSupport::CreateTestWindow("Widget Window", WidgetWindowProc, kWidth, kHeight);
    ASSERT_NE(m_hWnd, nullptr);
    m_hOldWnd = g_pVar->g_hWnd;
    g_pVar->g_hWnd = m_hWnd;
    m_pOldDevice = g_pVar->g_pD3DDevice;
    m_pD3D = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(m_pD3D, nullptr);
    ASSERT_EQ(TestDevice::CreateEngineDevice(m_pD3D, m_hWnd, kWidth, kHeight, &m_pDevice), D3D_OK);
    SaveGlobals();
    // The cameras put their matrices on the device as the application's start-up has them do;
    // without them the frame is drawn untransformed, and only pictures at z 0 to 1 show.
    XC_CameraMan::SetDeviceTransformFunction([this](const D3DMATRIX* pProjection, const D3DMATRIX* pView) {
      m_pDevice->SetTransform(D3DTS_PROJECTION, pProjection);
      m_pDevice->SetTransform(D3DTS_VIEW, pView);
    });
    // The game's cameras; the world camera's placement is the test's own.
    m_WorldCamera.SetCamera(0.0f, 0.0f, 0.0f, 10.0f, 0.0f, 0.0f);
    CameraSetUp().SetCommonCamera();
    const std::string strSample = TestSupport::FixturePath("../../sample/");
    ASSERT_EQ(m_Packs.Init(strSample.c_str()), S_OK);
    ASSERT_EQ(m_Sounds.Init(m_hWnd, (strSample + "Wave").c_str()), S_OK);
    ASSERT_EQ(m_Images.Init(m_Packs.OpenPackFile("AniTexture"), 256, 16, TRUE), S_OK);
    ASSERT_EQ(m_Animations.Init(m_Packs.OpenPackFile("Ani"), &m_Images, &m_Sounds), S_OK);
    ASSERT_EQ(m_Textures.Init(m_Packs.OpenPackFile("Texture")), S_OK);
    g_pAnimationManager = &m_Animations;
    g_p2DTextureManager = &m_Images;
    g_pTextureManager = &m_Textures;
    g_pMouseStateObj = &m_Mouse;
    InitFonts();
    WindowTestSupport::PumpMessages();
    m_Mouse.CenterCursor();
    WindowTestSupport::PumpMessages();
    m_Mouse.ClearEvents();
    m_Modules.SetNotifyWindow(m_hWnd);
    // Modules take the global cameras as they are made.
    m_pScreen = std::make_unique<TestScreen>();
    m_pScreen->SetModuleManager(&m_Modules);
  }

  void TearDown() override {
    EXPECT_EQ(WordsOfNoSize(), "") << "a text drew a character its font has no glyph for";
    m_Modules.RemoveAllModules();
    m_pScreen.reset();
    g_pMouseStateObj = nullptr;
    m_Animations.Fini();
    m_Images.Fini();
    m_Textures.Fini();
    for (XC_D3DFont_Fon& Font : m_Fonts) Font.Fini();
    m_Sounds.Fini();
    RestoreGlobals();
    XC_CameraMan::SetDeviceTransformFunction(nullptr);
    m_pDevice->SetTexture(0, nullptr);
    m_pDevice->SetStreamSource(0, nullptr, 0, 0);
    g_pVar->g_pD3DDevice = m_pOldDevice;
    m_pDevice->Release();
    m_pD3D->Release();
    g_pVar->g_hWnd = m_hOldWnd;
    DestroyWindow(m_hWnd);
    WindowTestSupport::DrainMessages();
    InputState::Reset();
  }

  // The game cursor to the screen pixel (x, y): the mouse state follows relative motion from the
  // window's pinning point.
  void MoveTo(float fX, float fY) {
    const int nDX = static_cast<int>(std::lround(fX - m_Mouse.GetX()));
    const int nDY = static_cast<int>(std::lround(fY - m_Mouse.GetY()));
    WindowTestSupport::Motion(400 + nDX, 300 + nDY);
  }
  // A screen point given centre-origin, y up.
  void MoveToPoint(float fX, float fY) { MoveTo(400.0f + fX, 300.0f - fY); }
  void LeftButton(bool bDown) { WindowTestSupport::Button(WindowTestSupport::kLeftButton, bDown, 400, 300); }
  // A key by its DirectInput number, as the game's keyboard reads it.
  void Key(DWORD dwKey, bool bDown) { ASSERT_TRUE(WindowTestSupport::DirectInputKey(dwKey, bDown)); }
  // Notches of the wheel, positive upwards.
  void Wheel(int nNotches) { WindowTestSupport::Wheel(nNotches); }
  void RightButton(bool bDown) { WindowTestSupport::Button(WindowTestSupport::kRightButton, bDown, 400, 300); }

  // One frame as the game runs it: the input, the owner's step, the timers and cameras, the end of
  // the mouse events, then the drawing.
  // Long runs draw only the frames they read back: the others place the nodes alone.
  void Frame(const std::function<void()>& Step, float fElapsedTime = 0.02f, bool bDraw = true) {
    WindowTestSupport::PumpMessages();
    m_Mouse.Update(fElapsedTime);
    Step();
    m_Timers.Update(fElapsedTime);
    m_WorldCamera.Update(fElapsedTime);
    m_ScreenCamera.Update(fElapsedTime);
    m_Mouse.ClearEvents();
    if (bDraw) {
      Draw();
    } else {
      XC_RenderNode::UpdateDirtyNodes();
    }
  }
  // A frame of the module stack.
  void StackFrame(float fElapsedTime = 0.02f, bool bDraw = true) {
    Frame([&] { m_Modules.Update(fElapsedTime); }, fElapsedTime, bDraw);
  }
  // A left press in one frame of the module stack, its release in the next, where the pointer is.
  void PressAndRelease() {
    StackFrame();
    LeftButton(true);
    StackFrame();
    LeftButton(false);
    StackFrame();
  }
  void RightClick() {
    RightButton(true);
    StackFrame();
    RightButton(false);
    StackFrame();
  }
  void Draw() {
    m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kClearColor, 1.0f, 0);
    ASSERT_EQ(m_pDevice->BeginScene(), D3D_OK);
    XC_RenderNode::UpdateDirtyNodes();
    XC_Painter::BeginFrame();
    m_Modules.Render();
    m_pDevice->EndScene();
  }
  // The frame's pixel at a screen point (centre-origin, y up) as 0xRRGGBB.
  DWORD PixelAt(float fX, float fY) {
    return D3D9TestHooks::ReadBackBufferPixel(m_pDevice, static_cast<UINT>(400.0f + fX), static_cast<UINT>(300.0f - fY)) &
           0xFFFFFF;
  }
  // The smallest box of the frame's pixels near a colour within an area; empty when there are none.
  PixelBox BoxOf(DWORD dwColor, const PixelBox& Area) {
    const int nWidth = Area.nRight - Area.nLeft, nHeight = Area.nBottom - Area.nTop;
    std::vector<DWORD> Pixels(static_cast<size_t>(nWidth * nHeight));
    const RECT Rect = {Area.nLeft, Area.nTop, Area.nRight, Area.nBottom};
    if (!D3D9TestHooks::ReadBackBuffer(m_pDevice, Rect, Pixels.data())) return {};
    PixelBox Box = {Area.nRight, Area.nBottom, Area.nLeft, Area.nTop};
    for (int y = 0; y < nHeight; ++y) {
      for (int x = 0; x < nWidth; ++x) {
        if (!Near(Pixels[static_cast<size_t>(y * nWidth + x)] & 0xFFFFFF, dwColor & 0xFFFFFF)) continue;
        Box = {std::min(Box.nLeft, Area.nLeft + x), std::min(Box.nTop, Area.nTop + y),
               std::max(Box.nRight, Area.nLeft + x + 1), std::max(Box.nBottom, Area.nTop + y + 1)};
      }
    }
    return Box.nLeft < Box.nRight ? Box : PixelBox{};
  }
  static bool Near(DWORD dwActual, DWORD dwExpected, int nTolerance = 4) {
    for (int nShift = 0; nShift <= 16; nShift += 8) {
      const int nDelta = static_cast<int>((dwActual >> nShift) & 0xFF) - static_cast<int>((dwExpected >> nShift) & 0xFF);
      if (std::abs(nDelta) > nTolerance) return false;
    }
    return true;
  }

  // The first report of a word made or laid out with no width or height (its source line and
  // message), or "".
  std::string WordsOfNoSize() const {
    const std::string strLog = m_Log.Text();
    const size_t nAt = strLog.find("Font/XI_Word.cpp");
    if (nAt == std::string::npos) return std::string();
    const size_t nMessage = strLog.find('\n', nAt);
    return strLog.substr(nAt, nMessage == std::string::npos ? nMessage : strLog.find('\r', nMessage) - nAt);
  }
  // A mark in the report log, and what was reported after it.
  size_t ReportMark() const { return m_Log.Text().size(); }
  std::string ReportsSince(size_t nMark) const { return m_Log.Text().substr(std::min(nMark, m_Log.Text().size())); }

  static constexpr DWORD kClearColor = 0xFF102030;

  HWND m_hWnd = nullptr;
  IDirect3D9* m_pD3D = nullptr;
  IDirect3DDevice9* m_pDevice = nullptr;
  TestSupport::ReportLog m_Log;
  XC_TimerManager m_Timers;
  XC_CameraMan m_WorldCamera;
  XC_CameraMan m_ScreenCamera;
  XC_LightMan m_WorldLight;
  XC_LightMan m_ScreenLight;
  XC_PackFileManager m_Packs;
  XC_SoundManager m_Sounds;
  XC_2DTextureManager m_Images;
  XC_TextureManager m_Textures;
  XC_AnimationManager m_Animations;
  XC_MouseState m_Mouse;
  XC_ModuleManager m_Modules;
  std::unique_ptr<TestScreen> m_pScreen;

private:
  // The game's three text fonts on the test font files.
  void InitFonts() {
    HRESULT hrWritten = E_FAIL;
    const TestSupport::TempFolder& FontFolder = TestFontFolder(&hrWritten);
    ASSERT_EQ(hrWritten, S_OK);
    XI_D3DFont** const Globals[3] = {&g_pD3DFontSmall, &g_pD3DFontMedium, &g_pD3DFontLarge};
    for (int i = 0; i < 3; ++i) {
      const std::string strFont = FontFolder / ("font" + std::to_string(i) + ".fon");
      ASSERT_EQ(m_Fonts[i].Init(kFontHeights[i], TestSupport::kGameFontFace, strFont.c_str()), S_OK);
      m_apOldFonts[i] = *Globals[i];
      *Globals[i] = &m_Fonts[i];
    }
  }
  void SaveGlobals() {
    m_pOldTimers = g_pTimerManager;
    m_pOldWorldCamera = g_pWorldCameraMan;
    m_pOldScreenCamera = g_pScreenCameraMan;
    m_pOldWorldLight = g_pWorldLightMan;
    m_pOldScreenLight = g_pScreenLightMan;
    m_pOldAnimations = g_pAnimationManager;
    m_pOldImages = g_p2DTextureManager;
    m_pOldTextures = g_pTextureManager;
    g_pTimerManager = &m_Timers;
    g_pWorldCameraMan = &m_WorldCamera;
    g_pScreenCameraMan = &m_ScreenCamera;
    g_pWorldLightMan = &m_WorldLight;
    g_pScreenLightMan = &m_ScreenLight;
  }
  void RestoreGlobals() {
    g_pTimerManager = m_pOldTimers;
    g_pWorldCameraMan = m_pOldWorldCamera;
    g_pScreenCameraMan = m_pOldScreenCamera;
    g_pWorldLightMan = m_pOldWorldLight;
    g_pScreenLightMan = m_pOldScreenLight;
    g_pAnimationManager = m_pOldAnimations;
    g_p2DTextureManager = m_pOldImages;
    g_pTextureManager = m_pOldTextures;
    g_pD3DFontSmall = m_apOldFonts[0];
    g_pD3DFontMedium = m_apOldFonts[1];
    g_pD3DFontLarge = m_apOldFonts[2];
  }

  HWND m_hOldWnd = nullptr;
  IDirect3DDevice9* m_pOldDevice = nullptr;
  XC_TimerManager* m_pOldTimers = nullptr;
  XC_CameraMan* m_pOldWorldCamera = nullptr;
  XC_CameraMan* m_pOldScreenCamera = nullptr;
  XC_LightMan* m_pOldWorldLight = nullptr;
  XC_LightMan* m_pOldScreenLight = nullptr;
  XC_AnimationManager* m_pOldAnimations = nullptr;
  XC_2DTextureManager* m_pOldImages = nullptr;
  XC_TextureManager* m_pOldTextures = nullptr;
  XC_D3DFont_Fon m_Fonts[3];
  XI_D3DFont* m_apOldFonts[3] = {};
};

}  // namespace WidgetTest

#define EXPECT_COLOR(actual, expected) \
  EXPECT_TRUE(WidgetTest::WidgetScreenTest::Near((actual), (expected))) << std::hex << "0x" << (actual) << " vs 0x" << (expected)
