// The tab strip of a tabbed frame: one text button per page, laid out in a column or a row.  The
// selected tab shows its button animation's page 2 and is disabled, so clicking it again does
// nothing; a click on another tab selects it and is reported once.
#pragma once

#include <memory>
#include <vector>

#include "Code/Ui/XC_TextButton.h"
#include "GameProgram/Common/XC_String.h"
#include "GameProgram/D3DCommon/XC_RenderNode.h"

class XC_EnvironmentOfRender;

class XC_TabControl : public XC_RenderNode {
public:
  enum XE_Layout { LAYOUT_Column = 0, LAYOUT_Row = 1 };

  XC_TabControl();
  ~XC_TabControl() override;

  // Drops the tabs made so far.  fTabSize: a column steps one size down a tab, a row two right.
  virtual HRESULT Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender, const char* szTabAni, float fTabSize);
  virtual HRESULT Finish();
  virtual HRESULT AddTab(const char* szText);
  // An index past the tabs (or -1) selects none: every tab enabled on its normal page.
  virtual HRESULT SetCurSel(int nIndex);
  virtual int GetCurSel() { return m_nCurSel; }
  // For tabs added afterwards.
  virtual void SetLayout(int nLayout) { m_nLayout = nLayout; }
  virtual HRESULT Visible();
  virtual HRESULT Hidden();
  // 1 when a click selected another tab this frame; the tabs after it wait for the next frame.
  virtual int Update(float fElapsedTime);

  int GetTabCount() const { return static_cast<int>(m_PAL_Tab.size()); }
  XC_TextButton* GetTab(int nIndex) { return nIndex >= 0 && nIndex < GetTabCount() ? m_PAL_Tab[nIndex].get() : nullptr; }

private:
  XC_EnvironmentOfRender* m_pEnvironmentOfRender;
  XC_String m_strTabAni;
  float m_fTabSize;
  std::vector<std::unique_ptr<XC_TextButton>> m_PAL_Tab;
  int m_nCurSel;
  int m_nLayout;
};
