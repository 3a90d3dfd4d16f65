// The paged list of one warehouse's containers that the party and town screens build on: a row a
// container (icon, name and count, or an emblem and its level), a logo above the list, and the
// pointed-at row's explanation written into the current frame's explanation line.  It owns no
// game data: the warehouse belongs to the data manager or to a shop.
#pragma once

#include "Code/Ui/XC_ListControl.h"
#include "GameProgram/Common/XC_String.h"
#include "GameProgram/D3DCommon/XC_RenderNode.h"

class XC_DataWarehouseBase;
class XC_EnvironmentOfRender;
class XC_RenderAnimation;

class XC_ViewWarehouse : public XC_RenderNode {
public:
  XC_ViewWarehouse();
  ~XC_ViewWarehouse() override;

  // The list stays hidden until Visible.
  virtual HRESULT Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender, const char* szLogoAni, UINT nRowCount);
  virtual HRESULT Finish();
  // The party's warehouse of a thing kind; the rows follow at the next RefreshList or Visible.
  virtual HRESULT SetWarehouseKind(int32_t nThingKind);
  virtual HRESULT SetWarehouse(XC_DataWarehouseBase* pWarehouse);
  // Rebuilds the rows, clears the focus and writes the default explanation.
  virtual HRESULT Visible();
  virtual HRESULT Hidden();
  // The list's answer: 0 nothing, 1 a row clicked, 3 a row pointed at (its explanation written).
  virtual int Update(float fElapsedTime);
  virtual HRESULT RefreshList();
  // The focused row's explanation, or the default one, into the current frame's line.
  virtual HRESULT ShowFocusExplain();
  virtual HRESULT SetDefaultExplain(const char* szText);
  virtual const char* GetDefaultExplain() { return m_strDefaultExplain.c_str(); }

  XC_ListControl* GetListControl() { return &m_ListControl; }
  XC_DataWarehouseBase* GetWarehouse() const { return m_pWarehouse; }
  XC_RenderAnimation* GetLogo() { return m_RA_Logo; }

protected:
  XC_String m_strDefaultExplain;
  XC_ListControl m_ListControl;
  BOOL m_bRowClickable;
  BOOL m_bShowUnequipRow;
  BOOL m_bShowStockCount;
  XC_DataWarehouseBase* m_pWarehouse;
  XC_RenderAnimation* m_RA_Logo;
};
