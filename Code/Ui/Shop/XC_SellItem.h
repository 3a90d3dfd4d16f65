// The sale list of the sell page: the party's warehouse of one kind, priced at half the cost.
// Things go by count through the count dialog; emblems, held one by one with their level, go one
// at a time after a yes/no question.  The gold goes to the party and the things leave the game.
#pragma once

#include "Code/Ui/XC_ViewWarehouse.h"

class XC_SellItem : public XC_ViewWarehouse {
public:
  enum XE_State { SS_BrowseThings = 0, SS_AskCount = 1, SS_BrowseEmblems = 2, SS_AskYesNo = 3 };

  XC_SellItem();

  virtual HRESULT Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender, UINT nItemCount);
  // Things or emblems, by the shown warehouse's kind; then the rows.
  HRESULT Visible() override;
  // The state machine of browsing and the two questions; always 0.
  int Update(float fElapsedTime) override;
  HRESULT RefreshList() override;

  int GetState() const { return m_nState; }
  BOOL IsEmblemMode() const { return m_bEmblemMode; }

private:
  // The focused row's answer to a click: the question of its mode.
  void Ask();
  void SellCounted();
  void SellEmblem();

  int m_nState;
  BOOL m_bEmblemMode;
};
