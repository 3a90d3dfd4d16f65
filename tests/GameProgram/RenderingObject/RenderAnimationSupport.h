// A real device with an orthographic frame of one unit a pixel, a folder pack of pictures and
// animations behind the animation manager, a timer manager of the test's own, and a painter that
// only notes its members: what the animation object and the after-image trail are tested against.
#pragma once

#include <set>
#include <string>

#include "GameProgram/Common/XC_TimerManager.h"
#include "GameProgram/Painter/XC_EnvironmentOfRender.h"
#include "GameProgram/Painter/XI_Painter.h"
#include "GameProgram/Resource/XC_2DTextureManager.h"
#include "GameProgram/Resource/XC_AnimationManager.h"
#include "GameProgram/Resource/XC_SoundManager.h"
#include "GameProgram/Resource/XI_MusicObj.h"
#include "tests/GameProgram/DirectState/GLDeviceFixture.h"
#include "tests/GameProgram/Resource/TextureTestSupport.h"

class MemberPainter : public XI_Painter {
public:
  BOOL AddRenderObj(XC_RenderingObject* pRenderObj) override { return m_Members.insert(pRenderObj).second; }
  BOOL RemoveRenderObj(XC_RenderingObject* pRenderObj) override { return m_Members.erase(pRenderObj) == 1; }
  bool Has(XC_RenderingObject* pRenderObj) const { return m_Members.count(pRenderObj) == 1; }

private:
  std::set<XC_RenderingObject*> m_Members;
};

// Counts how often it is played; lives outside every manager.
class CountingSound : public XI_MusicObj {
public:
  HRESULT Play() override {
    ++m_nPlays;
    return S_OK;
  }
  BOOL IsPlaying() override { return FALSE; }
  void Release() override {}
  int m_nPlays = 0;
};

class AnimationDeviceTest : public GLDeviceTest {
protected:
  static constexpr int kPicSide = 8;

  void SetUp() override {
    GLDeviceTest::SetUp();
    m_pOldTimerManager = g_pTimerManager;
    g_pTimerManager = &m_TimerManager;
    m_pOldAnimationManager = g_pAnimationManager;
    m_matOldScaling = g_pVar->g_matScaling;
    m_matOldRotation = g_pVar->g_matRotation;
    D3DXMatrixScaling(&g_pVar->g_matScaling, 0.008f, 0.008f, 0.008f);
    D3DXMatrixRotationY(&g_pVar->g_matRotation, D3DX_PI);
    m_Pack.Write("white.bmp", Bmp(0xFFFFFF));
    m_Pack.Write("red.bmp", Bmp(0xFF0000));
    m_Pack.Write("blue.bmp", Bmp(0x0000FF));
    m_Pack.Write("error.bmp", Bmp(0x808080));
    m_Pack.Write("error.ant", "1\r\nerror\r\n100 0 0 -1 1 0 0 0 10\r\n" + Pic("error.bmp"));
    // Left half red, right half blue.
    const auto Halves = TextureTest::Bmp24(2 * kPicSide, kPicSide, [](int x, int) { return x < kPicSide ? 0xFF0000u : 0x0000FFu; });
    m_Pack.Write("halves.bmp", std::string(Halves.begin(), Halves.end()));
    ASSERT_EQ(m_Sounds.Init(reinterpret_cast<HWND>(1), m_SoundFolder.Path().c_str()), S_OK);
    ASSERT_EQ(m_Images.Init(m_Pack.Pack(), 256, 32, TRUE), S_OK);
    ASSERT_EQ(m_Animations.Init(m_Pack.Pack(), &m_Images, &m_Sounds), S_OK);
    g_pAnimationManager = &m_Animations;
    m_Environment.SetPainter(&m_Painter);
  }
  void TearDown() override {
    m_Animations.Fini();
    m_Images.Fini();
    m_Sounds.Fini();
    g_pAnimationManager = m_pOldAnimationManager;
    g_pVar->g_matScaling = m_matOldScaling;
    g_pVar->g_matRotation = m_matOldRotation;
    g_pTimerManager = m_pOldTimerManager;
    GLDeviceTest::TearDown();
  }

  static std::string Bmp(DWORD dwColor) {
    const auto Bytes = TextureTest::Bmp24(kPicSide, kPicSide, [=](int, int) { return dwColor; });
    return std::string(Bytes.begin(), Bytes.end());
  }
  // A picture line: the given placement, plain modulation, white.  A picture turned over in the
  // file (a negative x scale) carries the flip flag 0, an upright one 1.
  static std::string Pic(const char* szImage, float fX = 0.0f, float fScaleX = 1.0f) {
    return std::string(szImage) + (fScaleX < 0.0f ? " 0 " : " 1 ") + std::to_string(fScaleX) + " 0 0 0 1 0 0 0 1 " +
           std::to_string(fX) + " 0 0 4 4 0 5 6 ffffffff\r\n";
  }
  // A page line: milliseconds, message, no sound, the picture count, a sphere of radius 10.
  static std::string Page(int nMilliseconds, int nMessage, int nPics) {
    return std::to_string(nMilliseconds) + " " + std::to_string(nMessage) + " 0 -1 " + std::to_string(nPics) +
           " 0 0 0 10\r\n";
  }
  void WriteAnimation(const char* szName, int nPages, const std::string& strPages) {
    m_Pack.Write(szName, std::to_string(nPages) + "\r\ntest\r\n" + strPages);
  }

  // Screen pixels for world units, y up, the origin in the middle.
  void BeginFrame() {
    Clear();
    D3DXMATRIX matProjection;
    D3DXMatrixOrthoLH(&matProjection, static_cast<float>(kWidth), static_cast<float>(kHeight), -100.0f, 100.0f);
    m_pDevice->SetTransform(D3DTS_PROJECTION, &matProjection);
    m_pDevice->BeginScene();
  }
  void EndFrame() {
    m_pDevice->EndScene();
    m_pDevice->SetTexture(0, nullptr);
    m_pDevice->SetStreamSource(0, nullptr, 0, 0);
  }
  // As the painter has an object draw itself, without camera and lights of its own.
  static void DrawObject(XC_RenderingObject* pObject) {
    pObject->GetSetDirectStateObj()->Begin();
    pObject->Draw();
    pObject->GetSetDirectStateObj()->End();
  }
  DWORD PixelAt(float fX, float fY) {
    return Pixel(static_cast<UINT>(kWidth / 2 + fX), static_cast<UINT>(kHeight / 2 - fY)) & 0xFFFFFF;
  }

  XC_TimerManager m_TimerManager;
  TestSupport::TempFolder m_SoundFolder;
  TextureTest::FolderPack m_Pack;
  XC_SoundManager m_Sounds;
  XC_2DTextureManager m_Images;
  XC_AnimationManager m_Animations;
  MemberPainter m_Painter;
  XC_EnvironmentOfRender m_Environment;

private:
  XC_TimerManager* m_pOldTimerManager = nullptr;
  XC_AnimationManager* m_pOldAnimationManager = nullptr;
  D3DXMATRIX m_matOldScaling;
  D3DXMATRIX m_matOldRotation;
};
