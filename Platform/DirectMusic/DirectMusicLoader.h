// The loader: a search folder and a cache of the segments loaded from files.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Platform/DirectMusic/DirectMusic.h"

class DirectMusicSegment;

class DirectMusicLoader final : public ComObject<IDirectMusicLoader8> {
public:
  DirectMusicLoader() = default;

  HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
  HRESULT SetSearchDirectory(REFGUID rguidClass, const WCHAR* pwzPath, BOOL fClear) override;
  HRESULT ReleaseObjectByUnknown(IUnknown* pObject) override;
  HRESULT LoadObjectFromFile(REFGUID rguidClassID, REFIID iidInterfaceID, const WCHAR* pwzFilePath,
                             void** ppObject) override;

private:
  ~DirectMusicLoader() override;
  void ClearCache();
  // The file's path on this machine: a relative name is taken from the search folder.
  std::string HostPathOf(const std::string& strName) const;

  std::string m_strSearchFolder;  // as the program gave it (Big5, '\' separators)
  std::vector<std::pair<std::string, DirectMusicSegment*>> m_cache;  // by host path; holds a reference
};
