// A frame for the tests holding the equipment page alone.
#pragma once

#include "Code/Ui/XC_UIFrame.h"
#include "Code/Ui/XC_UIPageEquip.h"
#include "GameProgram/Common/XC_ErrorReport.h"

namespace WidgetTest {

class EquipFrame : public XC_UIFrame {
public:
  HRESULT Build(XC_ModuleManager* pModules) {
    XC_FAILED_RETURN(Initiate( pModules , "ui\\statebg.ant" ));
    XC_FAILED_RETURN(m_Page.Initiate( GetEnvironmentOfRender() , this ));
    XC_FAILED_RETURN(AddPage( &m_Page , "Equip" ));
    m_nCurPageIndex = 0;
    return S_OK;
  }
  // The page lets go of its pictures before the managers go.
  ~EquipFrame() override { m_Page.Finish(); }
  XC_UIPageEquip m_Page;
};

}  // namespace WidgetTest
