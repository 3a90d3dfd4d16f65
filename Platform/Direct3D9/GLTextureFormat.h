// How a texture format goes into GL: the formats GL takes as they are, the DXT blocks uploaded
// compressed, and the rest converted to 32-bit BGRA pixels on upload.
#pragma once

#include "Platform/Direct3D9/D3D9Types.h"

struct GLTextureFormat {
  unsigned int nInternalFormat = 0;
  unsigned int nFormat = 0;
  unsigned int nType = 0;
  bool bCompressed = false;
  bool bConvert = false;  // the pixels go through ImagePixelFormat to A8R8G8B8 first

  // False for a format the layer cannot make textures of.
  static bool Lookup(D3DFORMAT Format, GLTextureFormat& Result);
};
