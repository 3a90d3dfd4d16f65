// The content of the registry file: keys by path below HKEY_CURRENT_USER, each with its values.
//
// The file is text, one entry a line:
//   [Vorl6]                       a key (its full path, components separated by '\')
//   "IsFullscreen"=dword:00000001 a 32-bit number
//   "Name"="text"                 a text with its one terminating NUL
//   "Block"=hex:01,00,ff          raw bytes of REG_BINARY; hex(N): for any other kind N
// Names and texts are quoted; '\', '"' and control bytes inside them are escaped (\\, \", \xHH).
// Lines that do not parse are skipped.
#pragma once

#include <string>
#include <vector>

#include "Platform/Win32/Win32Types.h"

class RegistryStore {
public:
  struct Value {
    std::string strName;
    DWORD dwType;
    std::string data;
  };
  struct Key {
    std::string strPath;
    std::vector<Value> values;
  };

  // The file in use: GAME_REGISTRY_FILE, else $XDG_CONFIG_HOME (default ~/.config)/tactics/registry.txt.
  static std::string FilePath();

  // A missing file is an empty registry.  Gives a Windows error code.
  LONG Load(const std::string& strFile);
  // Writes a temporary file beside the target and renames it over the target.  A failure is also
  // said on standard error, once for the file.
  LONG Save(const std::string& strFile) const;

  // Paths and names are compared without regard to the case of A to Z; Big5 pairs compare exactly.
  Key* FindKey(const std::string& strPath);
  // Creates the key and every missing key above it; *pbCreated tells whether the key itself was new.
  Key& EnsureKey(const std::string& strPath, bool* pbCreated);
  // Non-empty components of at most 255 bytes without control bytes; the empty path is the root.
  static bool IsValidPath(const std::string& strPath);
  static Value* FindValue(Key& key, const char* szName);

  std::string ToText() const;
  void FromText(const std::string& strText);

private:
  // Save's work: 0, or the errno of what failed.
  int Write(const std::string& strFile) const;

  std::vector<Key> m_Keys;
};
