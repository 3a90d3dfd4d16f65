// One sound as the rest of the system sees it.
#pragma once

#include "GameProgram/Resource/XC_ResourceManager.h"

class XI_MusicObj : public XC_Resource {
public:
  // Starts one more instance; instances overlap.
  virtual HRESULT Play() = 0;
  virtual BOOL IsPlaying() = 0;
};
