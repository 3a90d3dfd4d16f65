// The inventory page of the party status screen: the party's warehouses of eight thing kinds, one
// at a time, chosen on a column of kind buttons and listed below with each thing's tip.  Nothing
// is used, fitted or thrown away here.
#pragma once

#include "Code/Ui/XC_SelItemKind.h"
#include "Code/Ui/XC_UIPage.h"
#include "Code/Ui/XC_ViewItem.h"

class XC_UIPageItem : public XC_UIPage {
public:
  XC_UIPageItem();

  HRESULT Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender, XC_UIFrame* pUIFrame) override;
  HRESULT Finish() override;
  // Starts again with no kind chosen and no list.
  HRESULT Visible() override;
  HRESULT Hidden() override;
  // A kind click shows its warehouse and ends the frame's input; a right click otherwise asks the
  // frame to close.
  HRESULT Update(float fElapsedTime) override;

  BOOL IsShowList() const { return m_bShowList; }
  XC_SelItemKind* GetSelItemKind() { return &m_SelItemKind; }
  XC_ViewItem* GetViewItem() { return &m_ViewItem; }

private:
  BOOL m_bShowList;
  XC_SelItemKind m_SelItemKind;
  XC_ViewItem m_ViewItem;
};
