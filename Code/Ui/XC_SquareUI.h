// The town square, one of the game's lasting modules: a backdrop with a column of up to five name
// bars, one for each person standing in the square.  Clicking a bar queues that person's Lua
// script on the game controller, which runs it as the next step of the game; the square stays
// open until a right click.  It plays its own music while open.
#pragma once

#include <cstdint>

#include "Code/Ui/XC_TextButton.h"
#include "GameProgram/Module/XC_RenderModule.h"

class XC_DataNPC;
class XC_DataSquare;
class XC_ModuleManager;
class XC_RenderAnimation;

class XC_SquareUI : public XC_RenderModule {
public:
  static constexpr int XD_BarCount = 5;
  // A bar and the person it stands for (null: no bar).
  struct XS_Bar {
    XC_TextButton Button;
    XC_DataNPC* pDataNPC = nullptr;
  };

  XC_SquareUI();
  ~XC_SquareUI() override;

  // Bars clicked queue their scripts; a right click leaves.
  void Update(float fElapsedTime) override;
  // Backdrop, bars and music.
  HRESULT OnPush() override;
  // Backdrop and bars go, and the music below plays again.
  HRESULT OnPop() override;

  // Binds the module to the stack without pushing it.
  virtual HRESULT Initiate(XC_ModuleManager* pModuleManager);
  virtual HRESULT Finish();
  // The square of that row and the first five persons standing in it; E_FAIL, nothing pushed,
  // for a row that is not there.
  virtual HRESULT SetData(int32_t nSquare);

  XC_DataSquare* GetDataSquare() const { return m_pDataSquare; }
  XC_RenderAnimation* GetBaseMap() const { return m_pRA_BaseMap; }
  // Null outside a visit.
  XS_Bar* GetBar(int nIndex) const { return m_pBarList && nIndex >= 0 && nIndex < XD_BarCount ? &m_pBarList[nIndex] : nullptr; }

private:
  void DeleteObjects();
  void ChoosePersons(int32_t nSquare);
  void ShowBar(int nIndex);

  XC_RenderAnimation* m_pRA_BaseMap;
  XS_Bar* m_pBarList;
  XC_DataSquare* m_pDataSquare;
};

// Set while the module set holds it.
extern XC_SquareUI* g_pSquareUI;
