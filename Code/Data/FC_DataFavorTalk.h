// The favour-talk screen and the members one can talk to, the record and file "favortalk.csv".
#pragma once

#include <cstdint>

#include "Code/Data/FC_DataMember.h"
#include "Code/Data/XC_DataScreenRecord.h"
#include "Code/Data/XC_DataTableDerived.h"

class FC_DataFavorTalk : public XC_DataScreenRecord {
public:
  FC_DataFavorTalk();

  int32_t GetMemberCount() const { return m_DataTableMember.GetDataCount(); }
  // Null, with a report, outside the rows.
  FC_DataMember* GetMember(int32_t nIndex) const { return m_DataTableMember.GetDataT(nIndex); }
  // A missing ID is reported and gives the first member.
  FC_DataMember* GetMemberUseID(int32_t nID) { return m_DataTableMember.GetDataUseIDT(nID); }

  EasyString strBaseMapAni;
  EasyString strMusicFile;
  EasyString strName;
  EasyString strPortraitAni;
  EasyString strExplain;

private:
  XC_DataTableDerived<FC_DataMember> m_DataTableMember;
};

// The favour talk of the running game; set by the data manager when it starts.
extern FC_DataFavorTalk* g_pDataFavorTalk;
