// temp: stand-in for the texture manager until it lands.
#include "GameProgram/Resource/XC_TextureManager.h"

XC_TextureManager* g_pTextureManager = nullptr;
