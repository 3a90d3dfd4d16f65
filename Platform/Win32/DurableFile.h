// The steps that make a write survive a crash or a power cut: the file's data flushed, the rename,
// the folder's entries flushed.  FlushFileBuffers, MoveFileEx with MOVEFILE_WRITE_THROUGH and the
// registry store take them here, where a test can watch each one and make it fail.
#pragma once

#include <string>

class DurableFile {
public:
  static bool FlushFile(int fd, const std::string& strPath);
  static bool Rename(const std::string& strFrom, const std::string& strTo);
  // Flushes the folder that holds the path, so an entry renamed into it stays there.
  static bool FlushFolderOf(const std::string& strPath);
};
