// The button the world map shows while the ship is within reach of a place: the place's picture
// as its icon and the place's name as its caption.  An icon button that only fixes where its parts
// stand.
#pragma once

#include "Code/Ui/XC_IconButton.h"

class XC_UIPlace : public XC_IconButton {
public:
  ~XC_UIPlace() override;

  HRESULT Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender, const char* szButtonAni) override;
};
