// The battle's pick list of the party's items or baits, each with the count held.  While it is
// shown the explanation box shows the focused entry's explanation, or a hint while nothing has the
// focus.  The base of the skill and coordinated-attack menus.
#pragma once

#include "Code/Menu/Component/XC_ListMenu.h"

class XC_BattleToolsMenu : public XC_ListMenu {
public:
  // The tool kinds: the same numbers as the thing kinds of items and baits.
  static constexpr int XD_ToolKindItem = 10;
  static constexpr int XD_ToolKindBait = 11;

  XC_BattleToolsMenu();

  // The explanation box slides with the menu.
  void SetShow(BOOL bShow) override;
  HRESULT SetFocusItem(int iItemIndex) override;
  // Refills the menu from the item (10) or bait (11) warehouse; any other kind leaves the menu as
  // it was and gives 0x80004005.
  virtual HRESULT LoadTools(int eToolKind);

protected:
  explicit XC_BattleToolsMenu(DWORD dwHintTextID);

private:
  // The game text shown while no entry has the focus.
  DWORD m_dwHintTextID;
};
