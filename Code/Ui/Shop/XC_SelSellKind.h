// The column of seven kind buttons down the left of the sell page: items, the two crystal colours,
// the three emblem colours and bait.  The kind clicked last looks pressed and cannot be clicked
// again until the selection is reset.
#pragma once

#include <cstdint>

#include "Code/Ui/XC_IconButton.h"
#include "GameProgram/D3DCommon/XC_RenderNode.h"

class XC_EnvironmentOfRender;
class XC_RenderAnimation;

class XC_SelSellKind : public XC_RenderNode {
public:
  static constexpr int XD_KindCount = 7;

  XC_SelSellKind();
  ~XC_SelSellKind() override;

  virtual HRESULT Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender);
  virtual HRESULT Finish();
  virtual void Visible();
  virtual void Hidden();
  virtual void ResetSelection();
  // 1 in the frame a kind was clicked, else 0 (the pointed-at kind's explanation written).
  virtual int Update(float fElapsedTime);
  int32_t GetCurKind() const { return m_nCurKind; }

  XC_IconButton* GetKindButton(int nIndex) { return nIndex >= 0 && nIndex < XD_KindCount ? &m_Buttons[nIndex] : nullptr; }
  XC_RenderAnimation* GetLogo() { return m_RA_Logo; }

private:
  void SelectButton(int nIndex);

  XC_IconButton m_Buttons[XD_KindCount];
  int32_t m_nCurKind;
  XC_RenderAnimation* m_RA_Logo;
};
