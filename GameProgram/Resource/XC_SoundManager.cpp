/*
 * Loads sound effects from one folder through a DirectMusic manager that Init creates, and shares
 * them by name through the base resource map. On a miss GetResource calls CreateObjct, which wraps
 * a loaded segment in an XC_SoundObj, and DeleteResource stops and destroys it. Init must run
 * before any load or volume change. Fini, which the destructor also runs, destroys every resource
 * before the DirectMusic manager.
 */
#include "GameProgram/Resource/XC_SoundManager.h"

#include <algorithm>

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Resource/CMusicSegment.h"
#include "GameProgram/Resource/XC_DirectMusicManager.h"
#include "GameProgram/Resource/XC_SoundObj.h"

XI_MusicManager* g_pMusicManager = nullptr;

namespace {

constexpr DWORD XD_PerformanceChannels = 128;

}  // namespace

XC_SoundManager::XC_SoundManager() : XI_MusicManager("XC_SoundManager"), m_pMusicManager(nullptr), m_szFilePath(nullptr) {}

XC_SoundManager::~XC_SoundManager() { Fini(); }

HRESULT XC_SoundManager::Init(HWND hWnd, const char* szFilePath) {
  // Calling Fini first lets Init run again: the earlier resources, DirectMusic manager and folder
  // copy are freed before new ones are made.
  Fini();
  const bool bWindow = XC_ASSERT(hWnd);
  const bool bFolder = XC_ASSERT(szFilePath);
  if (!bWindow || !bFolder) return E_FAIL;
  const HRESULT hrCopy = Com_StrCopy(&m_szFilePath, szFilePath);
  if (FAILED(hrCopy)) {
    XC_REPORT(Com_FormatString("( %s ) failed , hr = %x ", "Com_StrCopy( m_szFilePath , szFilePath )",
                               static_cast<unsigned int>(hrCopy)));
    return E_FAIL;
  }
  if (FAILED(StartDirectMusic(hWnd))) return E_FAIL;

  const HRESULT hr = m_pMusicManager->SetSearchDirectory(m_szFilePath);
  // S_FALSE counts as success as well as S_OK; any other result is reported, with a meaning given
  // for three known codes.
  if (hr != S_OK && hr != S_FALSE) {
    ReportSearchDirectoryError(hr, m_szFilePath);
    return E_FAIL;
  }
  // 100 is clamped to 1, so the master volume starts at 2000, the loudest this manager sets.
  XC_FAILED_REPORT(SetVolume( 100 ));
  return S_OK;
}

HRESULT XC_SoundManager::StartDirectMusic(HWND hWnd) {
  // The object is kept even when Initialize fails; the next Fini deletes it.
  m_pMusicManager = new XC_DirectMusicManager();
  if (FAILED(m_pMusicManager->Initialize(hWnd, XD_PerformanceChannels, DMUS_APATH_DYNAMIC_STEREO, nullptr))) {
    XC_REPORT("m_pMusicManager->Initialize()");
    return E_FAIL;
  }
  return S_OK;
}

void XC_SoundManager::ReportSearchDirectoryError(HRESULT hr, const char* szFilePath) {
  const char* szFormat = "m_pMusicManager->SetSearchDirectory( %s ) error";
  if (hr == E_POINTER) {
    szFormat = "m_pMusicManager->SetSearchDirectory( %s ) error , E_POINTER             , An invalid pointer, "
               "usually NULL, was passed as a parameter.";
  } else if (hr == E_OUTOFMEMORY) {
    szFormat = "m_pMusicManager->SetSearchDirectory( %s ) error , E_OUTOFMEMORY         , Insufficient memory to "
               "complete the task.";
  } else if (hr == DMUS_E_LOADER_BADPATH) {
    szFormat = "m_pMusicManager->SetSearchDirectory( %s ) error , DMUS_E_LOADER_BADPATH , The file path is invalid.";
  }
  // A long folder would not fit the formatted text: the message is reported without it then.
  const char* szMessage = Com_FormatString(szFormat, szFilePath);
  XC_REPORT(szMessage ? szMessage : szFormat);
}

HRESULT XC_SoundManager::Fini() {
  // Resources go first, while the DirectMusic manager whose segments they hold still exists.
  XC_FAILED_REPORT(DeleteAllResource());
  delete m_pMusicManager;
  m_pMusicManager = nullptr;
  delete[] m_szFilePath;
  m_szFilePath = nullptr;
  return S_OK;
}

XI_MusicObj* XC_SoundManager::GetMusicObj(const char* szFileName) {
  XC_Resource* pResourceObj = GetResource(szFileName);
  // GetResource normalises the name and adds a reference; on a miss the placeholder is asked for,
  // and null comes back only when both fail.
  if (!pResourceObj) pResourceObj = GetResource("error.WAV");
  return dynamic_cast<XI_MusicObj*>(pResourceObj);
}

LONG XC_SoundManager::VolumeOfFactor(float fVolume) {
  fVolume = std::clamp(fVolume, 0.0f, 1.0f);
  if (fVolume == 0.0f) return DMUS_VOLUME_MIN;
  // Traced: 1 gives 2000, 0.5 gives -1500 and 0.01 gives -4930; only an exact 0 reaches
  // DMUS_VOLUME_MIN above.
  return static_cast<LONG>(7000.0f * fVolume - 5000.0f);
}

HRESULT XC_SoundManager::SetVolume(float fVolume) {
  LONG lVolume = VolumeOfFactor(fVolume);
  IDirectMusicPerformance8* pPerf = m_pMusicManager ? m_pMusicManager->GetPerformance() : nullptr;
  // Without a performance the call is reported and still returns S_OK, as does a failed
  // SetGlobalParam.
  if (!XC_ASSERT(pPerf)) return S_OK;
  const HRESULT hr = pPerf->SetGlobalParam(GUID_PerfMasterVolume, &lVolume, sizeof(lVolume));
  if (FAILED(hr)) XC_REPORT(Com_FormatString("( %s ) failed , hr = %x ", "hr", static_cast<unsigned int>(hr)));
  return S_OK;
}

HRESULT XC_SoundManager::CreateObjct(const char* szResourceName, XC_Resource** ppResourceObj) {
  XC_SoundObj* pMusicObj = new XC_SoundObj();
  if (FAILED(CreateMusic(szResourceName, pMusicObj))) {
    delete pMusicObj;
    return E_FAIL;
  }
  *ppResourceObj = pMusicObj;
  return S_OK;
}

HRESULT XC_SoundManager::CreateMusic(const char* szResourceName, XC_SoundObj* pMusicObj) {
  const bool bName = XC_ASSERT(szResourceName);
  const bool bObject = XC_ASSERT(pMusicObj);
  if (!bName || !bObject) return E_FAIL;
  CMusicSegment* pSegment = nullptr;
  // A manager that never started gives CO_E_NOTINITIALIZED, so the failure is reported like a load
  // error.
  const HRESULT hr = m_pMusicManager
                         ? m_pMusicManager->CreateSegmentFromFile(&pSegment, szResourceName, TRUE, FALSE)
                         : CO_E_NOTINITIALIZED;
  if (FAILED(hr) || !pSegment) {
    delete pSegment;
    XC_REPORT(Com_FormatString("XC_SoundManager::CreateMusic \"%s\" Error , hr = %x ", szResourceName,
                               static_cast<unsigned int>(hr)));
    return E_FAIL;
  }
  pMusicObj->SetMusicSegment(pSegment);
  return S_OK;
}

HRESULT XC_SoundManager::DeleteResource(XC_Resource* pResourceObj) {
  XC_SoundObj* pMusicObj = dynamic_cast<XC_SoundObj*>(pResourceObj);
  if (!XC_ASSERT(pMusicObj)) return E_FAIL;
  // Stopping first keeps the sound from playing on; the object's destructor then deletes the
  // segment.
  if (CMusicSegment* pSegment = pMusicObj->GetMusicSegment()) pSegment->Stop(0);
  delete pMusicObj;
  return S_OK;
}
