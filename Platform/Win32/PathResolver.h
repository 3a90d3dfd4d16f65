// Maps the program's Windows-style paths onto the file system.
#pragma once

#include <string>

class PathResolver {
public:
  // Separators ('\' outside a Big5 character, and '/') become '/'.  Each component that does not
  // exist as written is replaced by an existing entry of the same name in another case; the
  // components after the first missing one are kept as written.
  static std::string Resolve(const char* szPath);

  // The folder part of a resolved path ("" when there is none).
  static std::string ParentOf(const std::string& strPath);

  // True when the two names are equal with ASCII letters folded; Big5 pairs compare exactly.
  static bool NamesEqualNoCase(const char* a, const char* b);

private:
  static std::string FindEntry(const std::string& strFolder, const std::string& strName);
};
