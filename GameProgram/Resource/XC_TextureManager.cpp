// temp: stand-in until the texture manager lands on its own branch; its real files replace this one.
#include "GameProgram/Resource/XC_TextureManager.h"

XC_TextureManager* g_pTextureManager = nullptr;
