/*
 * Builds the city record's column map and ties the record to its site table.
 */
#include "Code/Data/XC_DataCity.h"

XC_DataCity* g_pDataCity = nullptr;

namespace {

// The names handed to XC_DataScreenRecord along with the site table.
constexpr XS_ScreenRecordNames g_CityNames = {"m_pTableCity", "m_pTableSite",
                                              "m_DataTableSite.LoadTable( m_pTableSite )",
                                              "m_DataTableSite.SaveTable( m_pTableSite )"};

}  // namespace

XC_DataCity::XC_DataCity() : XC_DataScreenRecord(m_DataTableSite, g_CityNames) {
  static XC_AccessData s_AccessData;
  m_pAccessDataObj = &s_AccessData;
  // The shared column map is filled only once.
  if (s_AccessData.GetColumnCount() > 0) return;
  s_AccessData.AddEZString(FieldOffset(&strSceneFile), "strSceneFile");
  s_AccessData.AddEZString(FieldOffset(&strMusicFile), "strMusicFile");
  s_AccessData.AddBOOL(FieldOffset(&bCanExit), "bCanExit");
}
