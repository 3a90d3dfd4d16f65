// What the image readers hand back: the file's facts and its pixels, level by level.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Platform/Win32/Win32Types.h"

// D3DXIMAGE_FILEFORMAT numbers.
enum ImageFileFormat : DWORD {
  ImageFileBmp = 0,
  ImageFileJpg = 1,
  ImageFileTga = 2,
  ImageFilePng = 3,
  ImageFileDds = 4,
};

// The facts D3DXIMAGE_INFO gives of a file.
struct ImageInfo {
  UINT Width = 0;
  UINT Height = 0;
  UINT Depth = 1;
  UINT MipLevels = 1;
  DWORD Format = 0;  // D3DFORMAT number of the pixels as stored in the file
  DWORD FileFormat = ImageFileBmp;
};

struct ImageLevel {
  UINT Width = 0;
  UINT Height = 0;
  std::vector<DWORD> Argb;   // rows top-down, A8R8G8B8; empty when the level is kept compressed
  std::vector<BYTE> Blocks;  // the file's 4 x 4 blocks of a compressed format, rows of blocks top-down
};

struct ImageData {
  ImageInfo Info;
  std::vector<ImageLevel> Levels;
};

// Limits that keep a lying header from asking for unbounded memory.
constexpr UINT kImageMaxSide = 16384;
constexpr uint64_t kImageMaxPixels = uint64_t{1} << 24;

inline bool ImageSizeAllowed(uint64_t width, uint64_t height) {
  return width > 0 && height > 0 && width <= kImageMaxSide && height <= kImageMaxSide &&
         width * height <= kImageMaxPixels;
}
