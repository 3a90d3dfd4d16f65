// A text tree that loads itself by file name from the game-data source.
#pragma once

#include "GameProgram/Common/XC_TextTree.h"

class XC_GameTextTree : public XC_TextTree {
public:
  HRESULT LoadGameData(LPCTSTR lpctstrFilename);
};
