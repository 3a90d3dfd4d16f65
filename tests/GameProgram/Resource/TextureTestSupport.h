// One device for every texture test of the program (g_pVar's device while the program runs), a
// folder pack of image files written by the tests, and an orthographic frame with one world unit
// a pixel, so that drawn pictures can be read back pixel by pixel.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/Resource/PackFile/XC_PackFileManager.h"
#include "Platform/Direct3D9/D3D9.h"
#include "Platform/Direct3D9/D3D9TestHooks.h"
#include "Platform/D3DX/D3DX9Math.h"
#include "Platform/Win32/Windows.h"
#include "tests/Platform/Direct3D9/DrawTestDevice.h"
#include "tests/ImageFixtures.h"
#include "tests/TestSupport.h"

namespace TextureTest {

constexpr UINT kSide = DrawTest::kWidth;
// The colour the textures are keyed with (0xRRGGBB): its pixels load clear.
constexpr DWORD kGreenKey = 0x00FF00;

// Reaches the drawing tests' device without making a test object.
struct DeviceAccess : DrawTest::DeviceTest {
  using DrawTest::DeviceTest::s_pDevice;
};

// The drawing tests' window and device, made once for the whole program.
class DeviceEnvironment : public testing::Environment {
public:
  void SetUp() override {
    DrawTest::DeviceTest::SetUpTestSuite();
    g_pVar->g_pD3DDevice = DeviceAccess::s_pDevice;
  }
  void TearDown() override {
    g_pVar->g_pD3DDevice = nullptr;
    DrawTest::DeviceTest::TearDownTestSuite();
  }
};

inline IDirect3DDevice9* Device() { return DeviceAccess::s_pDevice; }

// A 24-bit BMP (rows top-down) whose pixel (x, y) is Color(x, y) as 0xRRGGBB.
inline ImageFixtures::Bytes Bmp24(int nWidth, int nHeight, const std::function<DWORD(int, int)>& Color) {
  ImageFixtures::BmpSpec Spec;
  Spec.width = nWidth;
  Spec.height = -nHeight;
  for (int y = 0; y < nHeight; ++y) {
    ImageFixtures::Bytes Row;
    for (int x = 0; x < nWidth; ++x) {
      const DWORD dw = Color(x, y);
      ImageFixtures::PutU8(Row, dw);
      ImageFixtures::PutU8(Row, dw >> 8);
      ImageFixtures::PutU8(Row, dw >> 16);
    }
    Spec.rows.push_back(Row);
  }
  return ImageFixtures::Bmp(Spec);
}

// A 24-bit BMP whose header claims a size its few rows of data do not hold.
inline ImageFixtures::Bytes LyingBmp(int32_t nWidth, int32_t nHeight) {
  ImageFixtures::BmpSpec Spec;
  Spec.width = nWidth;
  Spec.height = nHeight;
  Spec.rows = {ImageFixtures::Row24({0xFF0000, 0xFF0000}), ImageFixtures::Row24({0xFF0000, 0xFF0000})};
  return ImageFixtures::Bmp(Spec);
}

// A folder pack "Pack" under a temporary folder.
class FolderPack {
public:
  explicit FolderPack(const char* szPackName = "Pack") : m_strPack(szPackName) {
    CreateDirectoryA((m_Folder / m_strPack).c_str(), nullptr);
    m_Manager.Init(m_Folder.Path().c_str());
    m_pPack = m_Manager.OpenPackFile(szPackName);
  }
  XI_PackFile* Pack() const { return m_pPack; }
  void Write(const std::string& strName, const ImageFixtures::Bytes& Bytes) const {
    TestSupport::WriteFile(m_Folder / (m_strPack + "/" + strName), std::string(Bytes.begin(), Bytes.end()));
  }
  void Write(const std::string& strName, const std::string& strText) const {
    TestSupport::WriteFile(m_Folder / (m_strPack + "/" + strName), strText);
  }
  void Remove(const std::string& strName) const { DeleteFileA((m_Folder / (m_strPack + "/" + strName)).c_str()); }

private:
  TestSupport::TempFolder m_Folder;
  std::string m_strPack;
  XC_PackFileManager m_Manager;
  XI_PackFile* m_pPack = nullptr;
};

// Cleared frame, view identity, orthographic projection of kSide units, texture colour only,
// alpha 0 discarded.
inline void BeginPixelFrame() {
  IDirect3DDevice9* pDevice = Device();
  pDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
  D3DXMATRIX matIdentity, matProjection;
  D3DXMatrixIdentity(&matIdentity);
  D3DXMatrixOrthoLH(&matProjection, static_cast<float>(kSide), static_cast<float>(kSide), 0.0f, 1.0f);
  pDevice->SetTransform(D3DTS_VIEW, &matIdentity);
  pDevice->SetTransform(D3DTS_PROJECTION, &matProjection);
  pDevice->SetRenderState(D3DRS_LIGHTING, FALSE);
  pDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  pDevice->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
  pDevice->SetRenderState(D3DRS_ALPHAREF, 1);
  pDevice->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
  pDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  pDevice->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  pDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
  pDevice->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  pDevice->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
  pDevice->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
  pDevice->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_NONE);
  pDevice->BeginScene();
}

// Unbinds what was drawn, so that nothing outlives its manager through the device.
inline void EndPixelFrame() {
  Device()->EndScene();
  Device()->SetTexture(0, nullptr);
  Device()->SetStreamSource(0, nullptr, 0, 0);
}

// The frame's pixel at screen (x, y) as 0xRRGGBB.
inline DWORD Pixel(int x, int y) {
  return D3D9TestHooks::ReadBackBufferPixel(Device(), static_cast<UINT>(x), static_cast<UINT>(y)) & 0xFFFFFF;
}

inline int CountOf(const std::string& strText, const std::string& strPart) {
  int n = 0;
  for (size_t i = strText.find(strPart); i != std::string::npos; i = strText.find(strPart, i + 1)) ++n;
  return n;
}

}  // namespace TextureTest
