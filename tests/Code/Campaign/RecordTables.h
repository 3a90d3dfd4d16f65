// A save record's tables read by the table format, not through the records' columns: a table file
// of a record, and the shops and squares the game holds against the new game's cells.
#pragma once

#include <string>

#include "GameProgram/Common/ExcelFile.h"

class IFileWrapper;

namespace Campaign {

// A table file of a record (a folder or an archive), parsed.
HRESULT ReadRecordTables(IFileWrapper* pRecord, const char* szFile, CExcelFile* pTables);

// The shops and squares the game holds, each column read from the record's own field, against the
// cells of the new game it started from (that of its level): empty when every column agrees,
// otherwise a line for each row or column that differs, by file, table, ID (a square or person:
// its row) and column.  Until a shop is visited and a square's people change, every column of both
// holds what the new game has.
std::string UnlikeTheNewGame();

}  // namespace Campaign
