// The item page's list of one of the party's warehouses: rows that can be pointed at for their
// tips but never clicked.
#pragma once

#include "Code/Ui/XC_ViewWarehouse.h"

class XC_ViewItem : public XC_ViewWarehouse {
public:
  XC_ViewItem();

  // The list's answer; the line shows the list's help, or the pointed-at row's tip.
  int Update(float fElapsedTime) override;
  using XC_ViewWarehouse::Initiate;
  virtual HRESULT Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender);
};
