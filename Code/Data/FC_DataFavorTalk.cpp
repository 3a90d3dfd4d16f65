/*
 * Builds the favour-talk screen record. Each instance hands its member table and the name set to
 * the screen-record base and shares one column table of five string fields. The global pointer
 * starts null.
 */
#include "Code/Data/FC_DataFavorTalk.h"

FC_DataFavorTalk* g_pDataFavorTalk = nullptr;

namespace {

constexpr XS_ScreenRecordNames g_FavorTalkNames = {"m_pTableFavorTalk", "m_pTableMember",
                                                   "m_DataTableMember.LoadTable( m_pTableMember )",
                                                   "m_DataTableMember.SaveTable( m_pTableMember )"};

}  // namespace

FC_DataFavorTalk::FC_DataFavorTalk() : XC_DataScreenRecord(m_DataTableMember, g_FavorTalkNames) {
  // The column table is static, so all instances share it. Only the first construction fills it,
  // because the column-count check stops later constructions from adding the same columns again.
  static XC_AccessData s_AccessData;
  m_pAccessDataObj = &s_AccessData;
  if (s_AccessData.GetColumnCount() > 0) return;
  s_AccessData.AddEZString(FieldOffset(&strBaseMapAni), "strBaseMapAni");
  s_AccessData.AddEZString(FieldOffset(&strMusicFile), "strMusicFile");
  s_AccessData.AddEZString(FieldOffset(&strName), "strName");
  s_AccessData.AddEZString(FieldOffset(&strPortraitAni), "strPortraitAni");
  s_AccessData.AddEZString(FieldOffset(&strExplain), "strExplain");
}
