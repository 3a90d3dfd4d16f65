// A record class binding one column of every kind, in the order of kColumnNames.
#pragma once

#include "Code/Data/XC_AccessEZStringList.h"
#include "Code/Data/XC_AccessIdArgList.h"
#include "Code/Data/XC_AccessLongList.h"
#include "Code/Data/XC_DataBase.h"
#include "Code/Data/XC_DataCommon.h"
#include "GameProgram/Common/EasyString.h"

// The same column names, in the same order, as kHeaderLine and the Add calls in RegisterColumns.
inline constexpr const char* kColumnNames[] = {"nID",      "bFlag",    "fRate",   "dValue", "strName", "LongList",
                                               "NameList", "PairList", "UseType", "nELong", "dEDouble"};
inline constexpr const char* kHeaderLine =
    "nID,bFlag,fRate,dValue,strName,LongList,NameList,PairList,UseType,nELong,dEDouble";

class TestRecord : public XC_DataBase {
public:
  // Every TestRecord shares one XC_AccessData. Only the first instance finds it empty and
  // registers the columns, so later instances do not add them twice.
  TestRecord() {
    m_pAccessDataObj = &ClassAccessData();
    if (m_pAccessDataObj->GetColumnCount() == 0) RegisterColumns();
  }

  int32_t GetID() const override { return nID; }
  // A function-local static, built on first use and shared by all records of this class.
  static XC_AccessData& ClassAccessData() {
    static XC_AccessData s_AccessData;
    return s_AccessData;
  }

  int32_t nID = 0;
  BOOL bFlag = 0;
  float fRate = 0.0f;
  double dValue = 0.0;
  EasyString strName;
  XC_LongList LongList;
  XC_EZStringList NameList;
  XC_IdArgList PairList;
  int32_t nUseType = UseType_Person;
  int32_t nELong = 0;
  double dEDouble = 0.0;

private:
  // The order of these Add calls is the column order, and it must match kColumnNames.
  void RegisterColumns() {
    XC_AccessData& Map = *m_pAccessDataObj;
    Map.AddLONG(FieldOffset(&nID), "nID");
    Map.AddBOOL(FieldOffset(&bFlag), "bFlag");
    Map.AddFLOAT(FieldOffset(&fRate), "fRate");
    Map.AddDouble(FieldOffset(&dValue), "dValue");
    Map.AddEZString(FieldOffset(&strName), "strName");
    Map.AddLongList(FieldOffset(&LongList), "LongList");
    Map.AddEZStringList(FieldOffset(&NameList), "NameList");
    Map.AddIdArgList(FieldOffset(&PairList), "PairList");
    // UseType is read through the KT_UseType enum item, so its cell holds a keyword rather than a
    // number.
    Map.AddEnum(FieldOffset(&nUseType), "UseType", DataCom_CreateEnumItem(KT_UseType));
    Map.AddELONG(FieldOffset(&nELong), "nELong");
    Map.AddEDouble(FieldOffset(&dEDouble), "dEDouble");
  }
};
