// The cooking shop's recipe page: every cook book of the game as a row, with its name and fee when
// the party owns it.  A row is grey and cannot be clicked while an ingredient (bait) is short, 99
// of the dish are held or the fee is more than the gold.  A click asks whether to cook; yes pays
// the fee, adds the dish to the items and takes the ingredients from the bait.
#pragma once

#include <string>

#include "Code/Ui/XC_UIPage.h"
#include "Code/Ui/XC_ViewWarehouse.h"

class XC_DataCookBook;
class XC_DataWarehouseThing;

class FC_UIPageCookFood : public XC_UIPage, public XC_ViewWarehouse {
public:
  FC_UIPageCookFood();
  ~FC_UIPageCookFood() override;

  HRESULT Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender, XC_UIFrame* pUIFrame) override;
  HRESULT Finish() override;
  // Back to browsing, the recipes listed again.
  HRESULT Visible() override;
  HRESULT Hidden() override;
  // Browsing, or the answer of the question it opened.
  HRESULT Update(float fElapsedTime) override;
  HRESULT RefreshList() override;

  int GetState() const { return m_nState; }
  // The row text of a recipe: its name fitted to the name column, then the fee.
  static std::string RecipeText(const char* szName, int32_t nCost);
  // "製作 name\n(explanation)" of the dish a recipe makes, whatever its length.
  static std::string CookQuestion(const XC_DataCookBook* pBook);

private:
  enum { CS_Browse = 0, CS_AskCook = 1 };

  void AddRecipeRow(int32_t nID);
  BOOL HasIngredients(const XC_DataCookBook* pBook) const;
  void Browse(float fElapsedTime);
  void AskCook();
  void ReadAnswer();
  void Cook(const XC_DataCookBook* pBook);
  const XC_DataCookBook* FocusedBook();

  int m_nState;
  XC_DataWarehouseThing* m_pPlayerWarehouseCookBook;
  XC_DataWarehouseThing* m_pPlayerWarehouseItem;
  XC_DataWarehouseThing* m_pPlayerWarehouseBait;
};
