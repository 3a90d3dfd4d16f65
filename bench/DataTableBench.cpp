// Loading a generated table of 2,000 rows and 127 columns into records, against the least work that
// gives the same values, written here apart from the project's own code and measured in the same
// run: a copy of the file cut into cells, each cell converted to its column's type (numbers with
// std::from_chars, texts kept as views, lists into vectors) into plain rows.  The plain split alone
// is measured beside them.  Prints the ratio of the load to the typed split; the goal is 2 or less.
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Code/Data/XC_AccessEZStringList.h"
#include "Code/Data/XC_AccessIdArgList.h"
#include "Code/Data/XC_AccessLongList.h"
#include "Code/Data/XC_DataCommon.h"
#include "Code/Data/XC_DataExcel.h"
#include "Code/Data/XC_DataTableDerived.h"
#include "bench/BenchRatio.h"
#include "bench/PeakMemory.h"

namespace {

constexpr int XD_RowCount = 2000;
// A person-like mix of column kinds, 127 in all.
constexpr int XD_LongCount = 60;
constexpr int XD_FloatCount = 15;
constexpr int XD_DoubleCount = 10;
constexpr int XD_BoolCount = 4;
constexpr int XD_TextCount = 20;
constexpr int XD_LongListCount = 8;
constexpr int XD_TextListCount = 4;
constexpr int XD_PairListCount = 4;
constexpr int XD_EnumCount = 2;

class WideRecord : public XC_DataBase {
public:
  WideRecord() {
    static XC_AccessData s_AccessData;
    m_pAccessDataObj = &s_AccessData;
    if (s_AccessData.GetColumnCount() == 0) RegisterColumns();
  }
  int32_t GetID() const override { return nLong[0]; }

  int32_t nLong[XD_LongCount] = {};
  float fFloat[XD_FloatCount] = {};
  double dDouble[XD_DoubleCount] = {};
  BOOL bBool[XD_BoolCount] = {};
  EasyString strText[XD_TextCount];
  XC_LongList LongList[XD_LongListCount];
  XC_EZStringList TextList[XD_TextListCount];
  XC_IdArgList PairList[XD_PairListCount];
  int32_t nEnum[XD_EnumCount] = {};

private:
  using Adder = HRESULT (XC_AccessData::*)(int32_t, const char*);
  template <class T>
  void AddColumns(T* pFields, int nCount, const char* szPrefix, Adder pAdd) {
    for (int i = 0; i < nCount; ++i)
      (m_pAccessDataObj->*pAdd)(FieldOffset(&pFields[i]), (szPrefix + std::to_string(i)).c_str());
  }
  void RegisterColumns() {
    AddColumns(nLong, XD_LongCount, "n", &XC_AccessData::AddLONG);
    AddColumns(fFloat, XD_FloatCount, "f", &XC_AccessData::AddFLOAT);
    AddColumns(dDouble, XD_DoubleCount, "d", &XC_AccessData::AddDouble);
    AddColumns(bBool, XD_BoolCount, "b", &XC_AccessData::AddBOOL);
    AddColumns(strText, XD_TextCount, "str", &XC_AccessData::AddEZString);
    AddColumns(LongList, XD_LongListCount, "LongList", &XC_AccessData::AddLongList);
    AddColumns(TextList, XD_TextListCount, "TextList", &XC_AccessData::AddEZStringList);
    AddColumns(PairList, XD_PairListCount, "PairList", &XC_AccessData::AddIdArgList);
    EnumItem* pUseType = DataCom_CreateEnumItem(KT_UseType);
    for (int i = 0; i < XD_EnumCount; ++i)
      m_pAccessDataObj->AddEnum(FieldOffset(&nEnum[i]), ("Enum" + std::to_string(i)).c_str(), pUseType);
  }
};

class WideFile : public XC_DataExcel {
public:
  WideFile() { AddTable(&m_Table); }
  XC_DataTableDerived<WideRecord> m_Table;
};

std::string MakeTableText() {
  const WideRecord Record;
  const XC_AccessData* pMap = Record.GetAccessData();
  std::string strText = "Wide\r\n";
  for (int32_t c = 0; c < pMap->GetColumnCount(); ++c) strText += std::string(c ? "," : "") + pMap->GetColumnName(c);
  strText += "\r\n";
  char szCell[64];
  for (int nRow = 0; nRow < XD_RowCount; ++nRow) {
    std::string strRow = std::to_string(nRow);
    for (int c = 1; c < XD_LongCount; ++c) strRow += "," + std::to_string(nRow * 31 + c);
    for (int c = 0; c < XD_FloatCount + XD_DoubleCount; ++c) {
      snprintf(szCell, sizeof(szCell), ",%f", 0.25 * (nRow + c));
      strRow += szCell;
    }
    for (int c = 0; c < XD_BoolCount; ++c) strRow += (nRow + c) % 2 ? ",TRUE" : ",FALSE";
    for (int c = 0; c < XD_TextCount; ++c) strRow += ",名稱" + std::to_string(nRow + c);
    for (int c = 0; c < XD_LongListCount; ++c) strRow += c % 2 ? ",1;2;3;" : ",nil";
    for (int c = 0; c < XD_TextListCount; ++c) strRow += ",Poison;Sleep;";
    for (int c = 0; c < XD_PairListCount; ++c) strRow += ",12(3);15(2);";
    for (int c = 0; c < XD_EnumCount; ++c) strRow += ",Floor";
    strText += strRow + "\r\n";
  }
  return strText + "\r\n\r\n";
}

const std::string& SharedText() {
  static const std::string strText = MakeTableText();
  return strText;
}

BYTE* NewBuffer() {
  BYTE* pBuffer = new BYTE[SharedText().size()];
  std::memcpy(pBuffer, SharedText().data(), SharedText().size());
  return pBuffer;
}

constexpr size_t PlainRowCells() {
  return XD_LongCount + XD_FloatCount + XD_DoubleCount + XD_BoolCount + XD_TextCount + XD_LongListCount +
         XD_TextListCount + XD_PairListCount + XD_EnumCount;
}

// A byte per byte of the word: 0x80 where it equals the byte in every lane of chs, 0 elsewhere.
// Exact for every byte (no borrow runs from one lane into the next).
uint64_t EqualBytes(uint64_t w, uint64_t chs) {
  constexpr uint64_t XD_Lows = 0x7F7F7F7F7F7F7F7Full;
  const uint64_t x = w ^ chs;
  return ~(((x & XD_Lows) + XD_Lows) | x | XD_Lows);
}

constexpr uint64_t Lanes(char ch) { return 0x0101010101010101ull * static_cast<unsigned char>(ch); }

// Cuts each non-empty line into its cells and hands them on; gives the number of lines.  Commas
// and line breaks are found eight bytes at a time.  A comma is never the second byte of a Big5
// character, so cutting at every comma is exact.
template <class OnLine>
size_t SplitLines(const char* pText, size_t nSize, OnLine onLine) {
  std::vector<std::string_view> cells;
  cells.reserve(PlainRowCells());
  size_t nLines = 0;
  const char* pCell = pText;
  const auto OnStop = [&](const char* p) {
    if (*p == ',') {
      cells.emplace_back(pCell, static_cast<size_t>(p - pCell));
    } else if (p > pCell || !cells.empty()) {
      cells.emplace_back(pCell, static_cast<size_t>(p - pCell));
      onLine(cells, nLines++);
      cells.clear();
    }
    pCell = p + 1;
  };
  const char* p = pText;
  const char* const pEnd = pText + nSize;
  for (; pEnd - p >= 8; p += 8) {
    uint64_t w;
    std::memcpy(&w, p, sizeof(w));
    uint64_t stops = EqualBytes(w, Lanes(',')) | EqualBytes(w, Lanes('\r')) | EqualBytes(w, Lanes('\n'));
    for (; stops; stops &= stops - 1) OnStop(p + std::countr_zero(stops) / 8);
  }
  for (; p < pEnd; ++p) {
    if (*p == ',' || *p == '\r' || *p == '\n') OnStop(p);
  }
  if (pCell < pEnd || !cells.empty()) {
    cells.emplace_back(pCell, static_cast<size_t>(pEnd - pCell));
    onLine(cells, nLines++);
  }
  return nLines;
}

size_t PlainSplit(const char* pText, size_t nSize) {
  return SplitLines(pText, nSize, [](const std::vector<std::string_view>& cells, size_t) {
    benchmark::DoNotOptimize(cells.data());
  });
}

// The values of one row as plain types, the texts as views into the buffer.
struct PlainRow {
  std::array<int32_t, XD_LongCount> nLong;
  std::array<float, XD_FloatCount> fFloat;
  std::array<double, XD_DoubleCount> dDouble;
  std::array<bool, XD_BoolCount> bBool;
  std::array<std::string_view, XD_TextCount> Text;
  std::array<std::vector<int32_t>, XD_LongListCount> LongList;
  std::array<std::vector<std::string_view>, XD_TextListCount> TextList;
  std::array<std::vector<std::pair<int32_t, int32_t>>, XD_PairListCount> PairList;
  std::array<int32_t, XD_EnumCount> nEnum;
};

template <class T>
T Number(std::string_view cell) {
  T value{};
  std::from_chars(cell.data(), cell.data() + cell.size(), value);
  return value;
}

// The pieces of a cell between any of the delimiters, empty pieces left out.
template <class Visit>
void ForEachPiece(std::string_view cell, std::string_view delimiters, Visit visit) {
  const char* pPiece = cell.data();
  const char* const pEnd = pPiece + cell.size();
  const auto IsDelimiter = [delimiters](char ch) {
    return std::find(delimiters.begin(), delimiters.end(), ch) != delimiters.end();
  };
  for (const char* p = pPiece; p <= pEnd; ++p) {
    if (p < pEnd && !IsDelimiter(*p)) continue;
    if (p > pPiece) visit(std::string_view(pPiece, static_cast<size_t>(p - pPiece)));
    pPiece = p + 1;
  }
}

int32_t UseType(std::string_view cell) {
  constexpr std::string_view kNames[] = {"Person", "Floor", "Convey", "Corpse"};
  for (int32_t i = 0; i < 4; ++i) {
    if (kNames[i] == cell) return i;
  }
  return -1;
}

// The cells of a data line in column order.
void ConvertRow(const std::vector<std::string_view>& cells, PlainRow& row) {
  size_t c = 0;
  for (int32_t& n : row.nLong) n = Number<int32_t>(cells[c++]);
  for (float& f : row.fFloat) f = Number<float>(cells[c++]);
  for (double& d : row.dDouble) d = Number<double>(cells[c++]);
  for (bool& b : row.bBool) b = cells[c] == "TRUE" || cells[c] == "true" || cells[c] == "1", ++c;
  for (std::string_view& str : row.Text) str = cells[c++];
  for (std::vector<int32_t>& list : row.LongList) {
    const std::string_view cell = cells[c++];
    if (cell != "nil") ForEachPiece(cell, ";", [&](std::string_view piece) { list.push_back(Number<int32_t>(piece)); });
  }
  for (std::vector<std::string_view>& list : row.TextList)
    ForEachPiece(cells[c++], ";", [&](std::string_view piece) { list.push_back(piece); });
  for (std::vector<std::pair<int32_t, int32_t>>& list : row.PairList) {
    bool bFirst = true;
    ForEachPiece(cells[c++], ";()", [&](std::string_view piece) {
      if (bFirst) list.emplace_back(Number<int32_t>(piece), 0);
      else list.back().second = Number<int32_t>(piece);
      bFirst = !bFirst;
    });
  }
  for (int32_t& n : row.nEnum) n = UseType(cells[c++]);
}

// The table's rows converted; false when a line has another number of cells than the header.
bool TypedSplit(const char* pText, size_t nSize, std::vector<PlainRow>& rows) {
  // A row per line, less the name and the header.
  rows.reserve(static_cast<size_t>(std::count(pText, pText + nSize, '\n')));
  bool bShaped = true;
  SplitLines(pText, nSize, [&](const std::vector<std::string_view>& cells, size_t nLine) {
    // The table's name and its header come first.
    if (nLine < 2) return;
    bShaped = bShaped && cells.size() == PlainRowCells();
    if (bShaped) ConvertRow(cells, rows.emplace_back());
  });
  return bShaped;
}

void BM_PlainSplit(benchmark::State& state) {
  for (auto _ : state) {
    const std::unique_ptr<BYTE[]> pBuffer(NewBuffer());
    const size_t nLines = PlainSplit(reinterpret_cast<const char*>(pBuffer.get()), SharedText().size());
    // The table's name, its header and its rows.
    if (nLines != XD_RowCount + 2) state.SkipWithError("split failed");
  }
}

void BM_TypedSplit(benchmark::State& state) {
  for (auto _ : state) {
    const std::unique_ptr<BYTE[]> pBuffer(NewBuffer());
    std::vector<PlainRow> rows;
    if (!TypedSplit(reinterpret_cast<const char*>(pBuffer.get()), SharedText().size(), rows) ||
        rows.size() != XD_RowCount || rows.back().nLong[0] != XD_RowCount - 1)
      state.SkipWithError("typed split failed");
    benchmark::DoNotOptimize(rows.data());
  }
}

void BM_LoadIntoRecords(benchmark::State& state) {
  for (auto _ : state) {
    WideFile File;
    if (FAILED(File.LoadExcel(NewBuffer(), static_cast<DWORD>(SharedText().size()))) ||
        File.m_Table.GetDataCount() != XD_RowCount)
      state.SkipWithError("load failed");
  }
}

}  // namespace

// The peak held while the buffer is copied and loaded into records, against the file's size.  The
// text is made before the count starts: it is the benchmark's input, not the load's.
void PrintLoadPeak() {
  SharedText();
  const size_t nPeak = PeakMemory::PeakOf([] {
    WideFile File;
    File.LoadExcel(NewBuffer(), static_cast<DWORD>(SharedText().size()));
  });
  printf("peak held while loading = %.2f x the file's %zu bytes (goal: under 4)\n",
         static_cast<double>(nPeak) / static_cast<double>(SharedText().size()), SharedText().size());
}

int main(int argc, char** argv) {
  BenchRatio::Initialize(&argc, argv);
  PrintLoadPeak();
  BenchRatio::Register("BM_PlainSplit", BM_PlainSplit);
  BenchRatio::Register("BM_TypedSplit", BM_TypedSplit);
  BenchRatio::Register("BM_LoadIntoRecords", BM_LoadIntoRecords);
  return BenchRatio::Main(argc, argv, "BM_TypedSplit", "BM_LoadIntoRecords",
                          "load into records / split into cells of their columns' types", 2);
}
