#include "tests/Code/Campaign/DataFileFields.h"

#include "Code/Data/XC_DataExcel.h"

namespace Campaign {

// The data file's two fields, as pointers to its members.
auto TableListField();
auto ExcelFileField();

// An explicit instantiation may name private members, the one place the language lets code outside
// a class do so: the friends it defines give the data file's two fields and nothing else.
template <auto pTableList, auto pExcelFile>
struct DataFileFields {
  friend auto TableListField() { return pTableList; }
  friend auto ExcelFileField() { return pExcelFile; }
};

template struct DataFileFields<&XC_DataExcel::m_TableList, &XC_DataExcel::m_ExcelFileObj>;

std::vector<const XC_DataTable*> DataTablesOf(const XC_DataExcel& File) {
  std::vector<const XC_DataTable*> Tables;
  for (const auto& rTInfo : File.*TableListField()) Tables.push_back(rTInfo.pDataTable);
  return Tables;
}

const CExcelFile& FileTablesOf(const XC_DataExcel& File) { return File.*ExcelFileField(); }

}  // namespace Campaign
