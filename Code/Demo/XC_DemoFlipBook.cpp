#include "Code/Demo/XC_DemoFlipBook.h"

#include <memory>
#include <sstream>
#include <string>

#include "Code/Demo/XC_DemoQuad.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Resource/PackFile/XI_PackFile.h"
#include "GameProgram/Resource/XI_MusicManager.h"
#include "GameProgram/Resource/XI_MusicObj.h"
#include "Platform/D3DX9Tex.h"

namespace {

// The non-empty lines of a text, without their CR.
std::vector<std::string> SplitLines(const XS_PackFileData& File) {
  std::istringstream Stream(std::string(reinterpret_cast<const char*>(File.pData), File.dwSize));
  std::vector<std::string> Lines;
  for (std::string strLine; std::getline(Stream, strLine);) {
    if (!strLine.empty() && strLine.back() == '\r') strLine.pop_back();
    if (!strLine.empty()) Lines.push_back(strLine);
  }
  return Lines;
}

}  // namespace

XC_DemoFlipBook::XC_DemoFlipBook() : m_pDevice(nullptr), m_dwCurrentPage(0), m_fPageTime(0.0f) {}

XC_DemoFlipBook::~XC_DemoFlipBook() { Clear(); }

void XC_DemoFlipBook::Clear() {
  for (XS_Page& Page : m_Pages)
    if (Page.pTexture) Page.pTexture->Release();
  m_Pages.clear();
}

HRESULT XC_DemoFlipBook::Load(IDirect3DDevice9* pDevice, XI_PackFile* pAnimationPack, XI_PackFile* pPicturePack,
                              const char* szFileName) {
  Clear();
  m_pDevice = pDevice;
  if (!XC_ASSERT(pDevice) || !XC_ASSERT(pAnimationPack) || !XC_ASSERT(pPicturePack)) return E_FAIL;
  std::unique_ptr<XS_PackFileData> pFile(pAnimationPack->ReadFile(szFileName));
  if (!XC_ASSERT(pFile)) return E_FAIL;
  const std::vector<std::string> Lines = SplitLines(*pFile);
  int nPageCount = 0;
  if (Lines.size() < 2 || !XC_ASSERT(XC_AnimationLineReader::ReadPageCount(Lines[0].c_str(), &nPageCount) == 1) ||
      nPageCount <= 0)
    return E_FAIL;
  size_t nLine = 2;
  for (int i = 0; i < nPageCount; ++i) {
    XS_Page Page = {};
    if (nLine + 1 >= Lines.size()) return E_FAIL;
    const int nPageFields = XC_AnimationLineReader::ReadPageLine(Lines[nLine].c_str(), &Page.Line);
    const int nPicFields = XC_AnimationLineReader::ReadPicLine(Lines[nLine + 1].c_str(), &Page.Pic);
    if (nPageFields != XC_AnimationLineReader::XD_PageFieldCount ||
        nPicFields != XC_AnimationLineReader::XD_PicFieldCount || Page.Line.nPicCount < 1) {
      XC_REPORT(Lines[nLine].c_str());
      return E_FAIL;
    }
    nLine += 1 + static_cast<size_t>(Page.Line.nPicCount);
    if (FAILED(LoadPicture(pPicturePack, &Page))) {
      Clear();
      return E_FAIL;
    }
    m_Pages.push_back(Page);
  }
  m_dwCurrentPage = 0;
  m_fPageTime = 0.0f;
  PlayPageSound();
  return S_OK;
}

HRESULT XC_DemoFlipBook::LoadPicture(XI_PackFile* pPicturePack, XS_Page* pPage) {
  std::unique_ptr<XS_PackFileData> pFile(pPicturePack->ReadFile(pPage->Pic.szTextureName));
  if (!XC_ASSERT(pFile)) return E_FAIL;
  // Black is the pictures' colour key.
  return XC_FAILED_REPORT(D3DXCreateTextureFromFileInMemoryEx(
      m_pDevice, pFile->pData, pFile->dwSize, D3DX_DEFAULT, D3DX_DEFAULT, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
      D3DX_DEFAULT, D3DX_DEFAULT, 0xFF000000, nullptr, nullptr, &pPage->pTexture));
}

void XC_DemoFlipBook::PlayPageSound() {
  const XS_AnimationPageLine& Line = m_Pages[m_dwCurrentPage].Line;
  if (!g_pMusicManager || std::string(Line.szSoundName) == "-1") return;
  XI_MusicObj* pMusicObj = g_pMusicManager->GetMusicObj(Line.szSoundName);
  if (!pMusicObj) return;
  pMusicObj->Play();
  pMusicObj->Release();
}

void XC_DemoFlipBook::Advance(float fElapsedTime) {
  if (m_Pages.empty()) return;
  m_fPageTime += fElapsedTime;
  for (;;) {
    const float fPageLength = static_cast<float>(m_Pages[m_dwCurrentPage].Line.iTime) / 1000.0f;
    if (m_fPageTime <= fPageLength || fPageLength <= 0.0f) return;
    m_fPageTime -= fPageLength;
    m_dwCurrentPage = (m_dwCurrentPage + 1) % static_cast<DWORD>(m_Pages.size());
    PlayPageSound();
  }
}

void XC_DemoFlipBook::Draw() {
  if (m_Pages.empty()) return;
  const XS_Page& Page = m_Pages[m_dwCurrentPage];
  D3DSURFACE_DESC Desc = {};
  Page.pTexture->GetLevelDesc(0, &Desc);
  const float fWidth = static_cast<float>(Desc.Width);
  const float fHeight = static_cast<float>(Desc.Height);
  // The picture's vertices lie around its centre; its own transform, then the object's.
  D3DXMATRIX matCentre, matWorld;
  D3DXMatrixTranslation(&matCentre, -fWidth / 2, -fHeight / 2, 0.0f);
  const D3DXMATRIX matPicture(Page.Pic.matTransform);
  matWorld = matCentre * matPicture * *GetWorldMatrix();
  XC_DemoQuad::Draw(m_pDevice, matWorld, Page.pTexture, fWidth, fHeight, 0.0f, 0.0f, 1.0f, 1.0f, Page.Pic.dwColor);
}
