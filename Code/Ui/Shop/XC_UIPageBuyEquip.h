// What the crystal and the emblem buy pages share: the member's slot panel first; a click on a slot
// opens the buy list of that slot's colour; a purchase or a right click returns to the slots, and
// a right click on the slots asks to leave.  Each page says which slots it serves and owns its
// panel, list and stocks.
#pragma once

#include "Code/Ui/XC_UIPage.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"

class XC_BuyEquipList;
class XC_RenderNode;

class XC_UIPageBuyEquip : public XC_UIPage {
public:
  HRESULT Visible() override;
  HRESULT Hidden() override;
  // A new member returns the page to the slot choice.
  HRESULT SetPerson(XC_ControlPerson* pControlPerson) override;
  HRESULT Update(float fElapsedTime) override;

  BOOL IsListShown() const { return m_bListShown; }
  XC_RenderAnimation* GetPageLogo() { return &m_RA_PageLogo; }

protected:
  // The page's explanation (game text) while the slots have the input.
  explicit XC_UIPageBuyEquip(DWORD dwPageExplain);

  // After the panel and the list are initiated: the logo, the panel and the list under the page.
  void PlaceObjects(XC_EnvironmentOfRender* pEnvironmentOfRender, XC_RenderNode* pPanel, XC_BuyEquipList* pList);
  // The stock of the slot a panel code names, shown by the list; S_FALSE for a code of no slot.
  virtual HRESULT ShowSlot(int nSelectCode) = 0;
  virtual void ShowPanel(BOOL bShow) = 0;
  virtual HRESULT PanelSetPerson(XC_ControlPerson* pControlPerson) = 0;
  virtual void PanelResetSelection() = 0;
  // The selector code of a slot clicked in this frame, or 0.
  virtual int PanelUpdate(float fElapsedTime) = 0;

  BOOL m_bListShown;
  XC_RenderAnimation m_RA_PageLogo;

private:
  // Back to the slot choice.
  void CloseList();

  DWORD m_dwPageExplain;
  XC_BuyEquipList* m_pList;
};
