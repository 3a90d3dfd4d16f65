/*
 * Resolves the program's file names to host paths and turns wave files into cached segments.
 * SetSearchDirectory keeps a Big5 folder, and HostPathOf puts that folder in front of relative
 * names. LoadObjectFromFile converts the wide name to Big5 and resolves it. It then returns the
 * cached segment for that host path, or reads the file, builds a segment and caches it. Each cache
 * entry holds a segment reference, dropped by ReleaseObjectByUnknown, by ClearCache when a folder
 * is set with fClear, and by the destructor.
 */
#include "Platform/DirectMusic/DirectMusicLoader.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "Platform/CodePage/Big5Text.h"
#include "Platform/DirectMusic/DirectMusicSegment.h"
#include "Platform/Win32/PathResolver.h"

namespace {

// Paths longer than this are not Windows paths.
constexpr size_t kMaxPathCharacters = 32767;

// Copies at most kMaxPathCharacters UTF-16 units and stops at the terminating zero before Big5Text
// converts them.
std::string ToBig5(const WCHAR* pwzText) {
  std::u16string strWide;
  for (size_t i = 0; i < kMaxPathCharacters && pwzText[i] != 0; ++i) strWide += static_cast<char16_t>(pwzText[i]);
  return Big5Text::FromUtf16(strWide);
}

bool IsFolder(const std::string& strHostPath) {
  struct stat st;
  return stat(strHostPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The folder on this machine, without a closing separator, so that equal folders compare equal.
std::string HostFolder(const std::string& strFolder) {
  // Trailing '/' are trimmed but a lone "/" is kept, so "/music//" becomes "/music" and the root
  // stays the root.
  std::string strHost = PathResolver::Resolve(strFolder.c_str());
  while (strHost.size() > 1 && strHost.back() == '/') strHost.pop_back();
  return strHost;
}

bool IsAbsolute(const std::string& strPath) {
  return !strPath.empty() && (strPath[0] == '\\' || strPath[0] == '/');
}

bool ReadBytes(const std::string& strHostPath, std::vector<BYTE>& bytes) {
  if (IsFolder(strHostPath)) return false;
  std::ifstream file(strHostPath, std::ios::binary);
  if (!file) return false;
  bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return !file.bad();
}

}  // namespace

DirectMusicLoader::~DirectMusicLoader() { ClearCache(); }

HRESULT DirectMusicLoader::QueryInterface(REFIID riid, void** ppvObject) {
  return QueryFor(riid, ppvObject, {IID_IDirectMusicLoader8});
}

void DirectMusicLoader::ClearCache() {
  for (auto& entry : m_cache) entry.second->Release();
  m_cache.clear();
}

HRESULT DirectMusicLoader::SetSearchDirectory(REFGUID, const WCHAR* pwzPath, BOOL fClear) {
  if (!pwzPath) return E_POINTER;
  const std::string strFolder = ToBig5(pwzPath);
  const std::string strHostFolder = HostFolder(strFolder);
  if (strFolder.empty() || !IsFolder(strHostFolder)) return DMUS_E_LOADER_BADPATH;
  if (fClear) ClearCache();
  // Folders compare in host form, so two spellings that resolve to the same folder give S_FALSE
  // and keep the stored spelling.
  if (!m_strSearchFolder.empty() && strHostFolder == HostFolder(m_strSearchFolder)) return S_FALSE;
  m_strSearchFolder = strFolder;
  return S_OK;
}

std::string DirectMusicLoader::HostPathOf(const std::string& strName) const {
  if (IsAbsolute(strName) || m_strSearchFolder.empty()) return PathResolver::Resolve(strName.c_str());
  const char cLast = m_strSearchFolder.back();
  const bool bEndsInSeparator = cLast == '\\' || cLast == '/';
  // A '\' is added only when the folder lacks a closing separator: "sound" and "a.wav" give
  // "sound\a.wav", and "sound\" gives the same.
  return PathResolver::Resolve((m_strSearchFolder + (bEndsInSeparator ? "" : "\\") + strName).c_str());
}

HRESULT DirectMusicLoader::LoadObjectFromFile(REFGUID rguidClassID, REFIID iidInterfaceID, const WCHAR* pwzFilePath,
                                              void** ppObject) {
  if (!ppObject) return E_POINTER;
  *ppObject = nullptr;
  if (!pwzFilePath) return E_POINTER;
  if (rguidClassID != CLSID_DirectMusicSegment) return REGDB_E_CLASSNOTREG;
  const std::string strHostPath = HostPathOf(ToBig5(pwzFilePath));
  for (const auto& entry : m_cache) {
    if (entry.first == strHostPath) return entry.second->QueryInterface(iidInterfaceID, ppObject);
  }
  std::vector<BYTE> bytes;
  if (!ReadBytes(strHostPath, bytes)) return DMUS_E_LOADER_FAILEDOPEN;
  DirectMusicSegment* pSegment = DirectMusicSegment::FromWave(bytes);
  if (!pSegment) return DMUS_E_LOADER_FORMATNOTSUPPORTED;
  // The entry is added before QueryInterface, so the segment stays cached even when the requested
  // interface is refused.
  m_cache.emplace_back(strHostPath, pSegment);
  return pSegment->QueryInterface(iidInterfaceID, ppObject);
}

HRESULT DirectMusicLoader::ReleaseObjectByUnknown(IUnknown* pObject) {
  if (!pObject) return E_POINTER;
  for (auto it = m_cache.begin(); it != m_cache.end(); ++it) {
    // Only the first matching entry is released; a pointer not found in the cache gives S_FALSE.
    if (static_cast<IUnknown*>(it->second) == pObject) {
      it->second->Release();
      m_cache.erase(it);
      return S_OK;
    }
  }
  return S_FALSE;
}
