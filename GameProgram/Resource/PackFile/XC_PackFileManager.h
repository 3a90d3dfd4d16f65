// Opens packs as plain folders under the manager folder, and owns them until it is finished.
#pragma once

#include <vector>

#include "GameProgram/Resource/PackFile/XI_PackFileManager.h"

class XC_PackFileManager : public XI_PackFileManager {
public:
  XC_PackFileManager();
  // Finishes whatever is still open.
  ~XC_PackFileManager() override;
  XC_PackFileManager(const XC_PackFileManager&) = delete;
  XC_PackFileManager& operator=(const XC_PackFileManager&) = delete;

  // A null path leaves the manager folder empty: packs are then relative to the working folder.
  virtual HRESULT Init(const char* szManagerPath);
  virtual HRESULT Fini();
  // The folder "<manager path><pack name>\"; whether it exists is not checked.
  XI_PackFile* OpenPackFile(const char* szPackName) override;

protected:
  HRESULT SetManagerPath(const char* szManagerPath);
  const char* GetManagerPath() const { return m_lpstrManagerPath ? m_lpstrManagerPath : ""; }
  // Keeps an opened pack until Fini deletes it.
  XI_PackFile* KeepPackFile(XI_PackFile* pPackFile);
  const std::vector<XI_PackFile*>& GetOpenedPacks() const { return m_OpenedPacks; }

private:
  void DeleteOpenedPacks();

  char* m_lpstrManagerPath;
  std::vector<XI_PackFile*> m_OpenedPacks;
};
