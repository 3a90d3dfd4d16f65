/*
 * Owns the DirectMusic loader and performance. The constructor starts COM, Initialize creates both
 * objects and sets up audio, and CreateSegmentFromFile loads a file through the loader and wraps
 * it with both objects in a CMusicSegment. Narrow path text goes through Widen before each loader
 * call. The destructor stops and closes down the performance before releasing it, and ends COM
 * only when its own start succeeded.
 */
#include "GameProgram/Resource/XC_DirectMusicManager.h"

#include "GameProgram/Resource/CMusicSegment.h"
#include "Platform/CodePage/CodePage.h"

XC_DirectMusicManager::XC_DirectMusicManager()
    : m_bCleanupCOM(SUCCEEDED(CoInitialize(nullptr))), m_pLoader(nullptr), m_pPerformance(nullptr) {}

XC_DirectMusicManager::~XC_DirectMusicManager() {
  if (m_pLoader) m_pLoader->Release();
  if (m_pPerformance) {
    m_pPerformance->Stop(nullptr, nullptr, 0, 0);
    m_pPerformance->CloseDown();
    m_pPerformance->Release();
  }
  if (m_bCleanupCOM) CoUninitialize();
}

HRESULT XC_DirectMusicManager::Initialize(HWND hWnd, DWORD dwPChannels, DWORD dwDefaultPathType,
                                          LPDIRECTSOUND pDS) {
  HRESULT hr = CoCreateInstance(CLSID_DirectMusicLoader, nullptr, CLSCTX_INPROC, IID_IDirectMusicLoader8,
                                reinterpret_cast<void**>(&m_pLoader));
  // A loader created before a later failure stays held, and the destructor releases it.
  if (FAILED(hr)) return hr;
  hr = CoCreateInstance(CLSID_DirectMusicPerformance, nullptr, CLSCTX_INPROC, IID_IDirectMusicPerformance8,
                        reinterpret_cast<void**>(&m_pPerformance));
  if (FAILED(hr)) return hr;
  // The DirectSound pointer is passed by address only when one was given; otherwise null goes in.
  hr = m_pPerformance->InitAudio(nullptr, pDS ? &pDS : nullptr, hWnd, dwDefaultPathType, dwPChannels,
                                 DMUS_AUDIOF_ALL, nullptr);
  return FAILED(hr) ? hr : S_OK;
}

bool XC_DirectMusicManager::Widen(const char* szText, WCHAR* wszWide) {
  char szCut[MAX_PATH];
  size_t i = 0;
  // At most 259 bytes are copied, so the converted text and its terminator fit in MAX_PATH wide
  // characters.
  for (; szText[i] && i < MAX_PATH - 1; ++i) szCut[i] = szText[i];
  szCut[i] = 0;
  // A zero count from the conversion means failure; a successful one includes the terminator, so
  // any positive count is a finished string.
  return MultiByteToWideChar(CP_ACP, 0, szCut, -1, wszWide, MAX_PATH) > 0;
}

HRESULT XC_DirectMusicManager::SetSearchDirectory(const char* szMediaPath) {
  if (!m_pLoader) return CO_E_NOTINITIALIZED;
  if (!szMediaPath) return E_POINTER;
  WCHAR wszPath[MAX_PATH];
  if (!Widen(szMediaPath, wszPath)) return DMUS_E_LOADER_BADPATH;
  return m_pLoader->SetSearchDirectory(GUID_DirectMusicAllTypes, wszPath, FALSE);
}

HRESULT XC_DirectMusicManager::CreateSegmentFromFile(CMusicSegment** ppSegment, const char* szFileName,
                                                     BOOL bDownloadNow, BOOL bIsMidiFile) {
  if (!ppSegment || !szFileName) return E_POINTER;
  if (!m_pLoader || !m_pPerformance) return CO_E_NOTINITIALIZED;
  WCHAR wszName[MAX_PATH];
  if (!Widen(szFileName, wszName)) return DMUS_E_LOADER_FAILEDOPEN;
  IDirectMusicSegment8* pSegment = nullptr;
  const HRESULT hr = m_pLoader->LoadObjectFromFile(CLSID_DirectMusicSegment, IID_IDirectMusicSegment8, wszName,
                                                   reinterpret_cast<void**>(&pSegment));
  if (FAILED(hr)) return hr;
  *ppSegment = new CMusicSegment(m_pPerformance, m_pLoader, pSegment);
  bool bReady = true;
  // A MIDI file whose parameter cannot be set is still handed out, just not downloaded; the
  // loader's result is returned either way.
  if (bIsMidiFile) bReady = SUCCEEDED(pSegment->SetParam(GUID_StandardMIDIFile, 0xFFFFFFFF, 0, 0, nullptr));
  if (bDownloadNow && bReady) (*ppSegment)->Download();
  return hr;
}
