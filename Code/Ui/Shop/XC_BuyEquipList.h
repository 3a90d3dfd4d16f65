// What the crystal and the emblem buy lists share: the stock of one slot's colour as a priced list,
// a try-on panel comparing the shown member with the pointed-at thing fitted, and the purchase:
// the count, then whether to fit one at once.  Each list says which positions it serves and how a
// thing is tried on and fitted there.
#pragma once

#include <cstdint>

#include "Code/Ui/XC_Fitting.h"
#include "Code/Ui/XC_ViewWarehouse.h"

class XC_ControlPerson;
class XC_DataWarehouseThing;

class XC_BuyEquipList : public XC_ViewWarehouse {
public:
  enum XE_State { BS_Browse = 0, BS_AskCount = 1, BS_AskFit = 2 };

  XC_BuyEquipList();

  virtual HRESULT Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender);
  HRESULT Finish() override;
  HRESULT Visible() override;
  HRESULT Hidden() override;
  // Keeps the member and shows it in the try-on panel without a candidate.
  virtual HRESULT SetPerson(XC_ControlPerson* pControlPerson);
  // 1 in the frame a purchase was completed, else 0.
  int Update(float fElapsedTime) override;
  HRESULT RefreshList() override;

  int GetState() const { return m_nState; }
  int32_t GetEquipPos() const { return m_nEquipPos; }
  XC_DataWarehouseThing* GetShopWarehouse() const { return m_pShopWarehouse; }
  XC_Fitting* GetFitting() { return &m_Fitting; }

protected:
  // The game text of the list's explanation.
  virtual DWORD ListExplain() const = 0;
  // The member with the thing of that ID at m_nEquipPos, in the try-on panel.
  virtual void TryOn(int32_t nID) = 0;
  // One thing of that ID from the party's warehouse onto the member at m_nEquipPos, the old one
  // back into the warehouse.
  virtual void FitOne(int32_t nID) = 0;
  // Called after the purchase has been made and the gold redrawn.
  virtual void AfterPurchase() {}
  // The stock shown and the position a bought thing is fitted to.
  HRESULT ShowStock(XC_DataWarehouseThing* pShopWarehouse, int32_t nEquipPos);

  int m_nState;
  XC_ControlPerson* m_pControlPerson;
  int32_t m_nEquipPos;
  XC_Fitting m_Fitting;
  XC_DataWarehouseThing* m_pShopWarehouse;
  XC_DataWarehouseBase* m_pPlayerWarehouse;

private:
  void Browse(float fElapsedTime);
  // The try-on panel on the focused row, or the member alone.
  void FitFocus();
  void ReadCount();
  void Purchase();
};
