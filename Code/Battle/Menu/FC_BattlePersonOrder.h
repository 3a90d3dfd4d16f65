// The row of portraits along the top of the battle screen: the acting unit in slot 0, then the
// units in turn order with their order numbers, starting the cycle again when the units run out.
// It marks the unit the player aims at and scrolls so that unit stays in view, and slides in from
// the right when shown and out to the right when hidden.
#pragma once

#include <cstdint>
#include <map>

#include "GameProgram/Common/XC_Timer.h"
#include "GameProgram/RenderingObject/XC_RenderObjManager.h"
#include "Platform/D3DX/D3DX9Math.h"

class XC_RenderAnimation;
class XC_RenderString;

class FC_BattlePersonOrder : public XC_RenderObjManager, public XC_Timer {
public:
  static constexpr int kSlotCount = 15;

  // One unit of the order.
  struct XS_PersonOrder {
    int32_t lSurfaceID;
    int32_t nLifeState;
    int32_t nCamp;
  };

  FC_BattlePersonOrder();
  ~FC_BattlePersonOrder() override;

  virtual HRESULT Init(XC_EnvironmentOfRender* pEnvironmentOfRender);
  virtual HRESULT Fini();
  // Starts the slide; the markers show once the strip has arrived.
  void SetShow(BOOL bShow) override;
  void OnTimer(float fElapsedTime) override;
  // The order again from the unit registry, unscrolled and unmarked.
  HRESULT RefreshPersonOrder();
  // Marks the unit of that person id, scrolling it into view; 0 removes the mark.
  HRESULT SetActivePerson(DWORD dwPersonID);
  HRESULT UpdatePersonOrder();

  int32_t GetFirstOrder() const { return m_nFirstOrder; }
  int32_t GetTargetOrder() const { return m_nTargetOrder; }
  D3DXVECTOR3 GetCurrentPosition() const { return m_vCurrent; }
  XC_RenderAnimation* GetPortraitObj(int nSlot) { return m_pRA_PersonPortrait[nSlot]; }
  XC_RenderString* GetOrderTextObj(int nSlot) { return m_pRS_PersonActionOrder[nSlot]; }
  XC_RenderAnimation* GetOrderActObj() { return m_pRA_OrderAct; }
  XC_RenderAnimation* GetOrderTargetObj() { return m_pRA_OrderTarget; }

private:
  static D3DXVECTOR3 PortraitPosition(int nSlot);
  // Face, number and colours of one slot; a null unit empties it.
  void ShowSlot(int nSlot, const XS_PersonOrder* pPerson, int32_t nNumber);
  void ShowMarkers(BOOL bShow);

  D3DXVECTOR3 m_vCurrent;
  D3DXVECTOR3 m_vHidden;
  D3DXVECTOR3 m_vShown;
  BOOL m_bShow;
  float m_fProgress;
  XC_RenderAnimation* m_pRA_PersonPortrait[kSlotCount];
  XC_RenderAnimation* m_pRA_OrderAct;
  XC_RenderAnimation* m_pRA_OrderTarget;
  XC_RenderString* m_pRS_PersonActionOrder[kSlotCount];
  int32_t m_nTargetOrder;
  int32_t m_nFirstOrder;
  std::multimap<int32_t, XS_PersonOrder> m_mapPersonOrder;
};
