// What a data file holds, read as it stands: its data tables in the file's order, and the file
// tables its last load parsed, which its save rewrites from the data tables.  The data file lends
// neither: an observer that saved it to see them would write the state it reads.
#pragma once

#include <vector>

class CExcelFile;
class XC_DataExcel;
class XC_DataTable;

namespace Campaign {

std::vector<const XC_DataTable*> DataTablesOf(const XC_DataExcel& File);
const CExcelFile& FileTablesOf(const XC_DataExcel& File);

}  // namespace Campaign
