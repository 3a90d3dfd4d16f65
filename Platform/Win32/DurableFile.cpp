/*
 * Runs each durability step only after the test hook, when one is installed, allows it; a refused
 * step fails with errno set to EIO, as a disk error would. FlushFile uses fdatasync and Rename
 * uses rename. FlushFolderOf opens the parent folder read-only and fsyncs it, so a rename into it
 * is recorded.
 */
#include "Platform/Win32/DurableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "Platform/Win32/PathResolver.h"
#include "Platform/Win32/Win32File.h"

namespace {

Win32FileTestHooks::StepHook& InstalledHook() {
  // Empty until SetStepHook installs one.
  static Win32FileTestHooks::StepHook s_Hook;
  return s_Hook;
}

// False, as a failing disk answers, when the test hook refuses the step.
bool StepAllowed(Win32FileStep Step, const std::string& strPath) {
  if (!InstalledHook() || InstalledHook()(Step, strPath.c_str())) return true;
  errno = EIO;
  return false;
}

}  // namespace

bool DurableFile::FlushFile(int fd, const std::string& strPath) {
  return StepAllowed(Win32FileStep_FlushFile, strPath) && fdatasync(fd) == 0;
}

bool DurableFile::Rename(const std::string& strFrom, const std::string& strTo) {
  // The hook is shown the destination path.
  return StepAllowed(Win32FileStep_Move, strTo) && rename(strFrom.c_str(), strTo.c_str()) == 0;
}

bool DurableFile::FlushFolderOf(const std::string& strPath) {
  const std::string strParent = PathResolver::ParentOf(strPath);
  // A bare file name lives in the current folder.
  const std::string strFolder = strParent.empty() ? "." : strParent;
  if (!StepAllowed(Win32FileStep_FlushFolder, strFolder)) return false;
  const int fd = open(strFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool bFlushed = fsync(fd) == 0;
  close(fd);
  return bFlushed;
}

void Win32FileTestHooks::SetStepHook(StepHook Hook) { InstalledHook() = std::move(Hook); }
