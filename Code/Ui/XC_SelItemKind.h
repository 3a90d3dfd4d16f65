// The column of eight kind buttons of the item page: items, the two crystals, the three emblems,
// bait and key items.  A clicked kind keeps its selected look and cannot be clicked again until
// another kind is chosen.
#pragma once

#include "Code/Ui/XC_IconButton.h"
#include "GameProgram/D3DCommon/XC_RenderNode.h"

class XC_EnvironmentOfRender;
class XC_RenderAnimation;

class XC_SelItemKind : public XC_RenderNode {
public:
  enum { KindCount = 8 };

  XC_SelItemKind();
  ~XC_SelItemKind() override;

  virtual HRESULT Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender);
  virtual HRESULT Finish();
  // Shown with no kind selected.
  virtual void Visible();
  virtual void Hidden();
  virtual void ResetSelection();
  // 1 when a kind was clicked in this frame; otherwise the pointed-at kind's explanation, or the
  // page's own, is written and 0 returned.
  virtual int Update(float fElapsedTime);

  // The thing kind last clicked; -1 before the first click.
  int32_t GetSelectedKind() const { return m_nSelKind; }
  XC_IconButton* GetButton(int nIndex) { return &m_Buttons[nIndex]; }
  XC_RenderAnimation* GetLogo() { return m_RA_WarehouseLogo; }

private:
  XC_IconButton m_Buttons[KindCount];
  int32_t m_nSelKind;
  XC_RenderAnimation* m_RA_WarehouseLogo;
};
