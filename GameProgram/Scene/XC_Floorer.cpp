/*
 * Builds, keeps, picks, saves and draws the scene's cell grid. Cell records sit in m_FloorList,
 * and the vertex buffer m_pFloorVB runs in step with it, six vertices per cell starting at i * 6.
 * Every grid is built the same way: StartFloor clears the old grid, allocates the records and
 * locks a new buffer; SetCell then writes each cell; FinishFloor unlocks the buffer and only then
 * sets the size. The loaders are the node-tree form, the streamed text form and the old node form,
 * and all three feed that path. Picking, saving and the old loader lock the buffer again because
 * the heights live only in its vertices.
 */
#include "GameProgram/Scene/XC_Floorer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_String.h"
#include "GameProgram/Common/XC_TextNode.h"
#include "GameProgram/Common/XC_TextReader.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/D3DCommon/XF_D3DCommon.h"
#include "GameProgram/Resource/XC_2DTexturePacker.h"
#include "GameProgram/Resource/XC_Texture.h"

namespace {

// Centre, four corners, then the first corner again: a fan of four triangles, or a closed outline
// of four segments starting at vertex 1.
constexpr DWORD kVerticesPerFloor = 6;
constexpr DWORD kFloorFVF = D3DFVF_XYZ | D3DFVF_TEX1;
constexpr DWORD kFocusFVF = D3DFVF_XYZ | D3DFVF_DIFFUSE;
// Starting best distance for picking: hits at 1000 or beyond never count, and a miss reports this
// value.
constexpr float kNoHitDistance = 1000.0f;

// Corners of a cell's fan after its centre, then the first corner again to close the outline.
constexpr float kCornerX[5] = {0.0f, 1.0f, 1.0f, 0.0f, 0.0f};
// PlaceCell negates these z offsets, so rows run towards negative z, while the texture's v takes
// them unnegated.
constexpr float kCornerZ[5] = {0.0f, 0.0f, 1.0f, 1.0f, 0.0f};

// Drops the texture coordinates so the vertex can be handed to the triangle test.
D3DXVECTOR3 VertexPosition(const VERTEX_XYZ_TEX1& Vertex) { return D3DXVECTOR3(Vertex.x, Vertex.y, Vertex.z); }

// Reads up to nMost numbers (the floor file writes them with "%f"), stopping at the first that is
// not one; gives how many were read.  A grid has a million cells to read: this is many times quicker
// than sscanf.
int ReadFloats(const char* szText, float* pfValues, int nMost) {
  int nRead = 0;
  // The end pointer staying at szText means no number was consumed. For example "1.5 2 x" gives 2
  // and fills two values.
  for (char* pEnd = nullptr; nRead < nMost; ++nRead) {
    const float fValue = Com_StringToFloat(szText, &pEnd);
    if (pEnd == szText) break;
    pfValues[nRead] = fValue;
    szText = pEnd;
  }
  return nRead;
}

// The leaves a current-form cell is read from: its numbers, then its heights.
constexpr std::string_view kCellLeafNames[] = {"dwPropertyID",    "dwThrough_SOUTH", "dwThrough_EAST",
                                               "dwThrough_NORTH", "dwThrough_WEST",  "vec"};
constexpr int kCellLeafCount = static_cast<int>(std::size(kCellLeafNames));
// Index 5, the "vec" leaf; indices 0 to 4 are the five numbers, in dwNumbers order.
constexpr int kHeightsLeaf = kCellLeafCount - 1;

// The index of a cell leaf's name, or -1.  A grid has six million leaves: the name is told by its
// length and one letter, then compared once.
constexpr int CellLeafOf(std::string_view name) {
  int nLeaf = -1;
  // "dwThrough_" is ten letters, so index 10 is the first letter of the direction. "vec" has
  // length 3, "dwPropertyID" 12, EAST/WEST 14 and SOUTH/NORTH 15.
  switch (name.size()) {
    case 3: nLeaf = 5; break;
    case 12: nLeaf = 0; break;
    case 14: nLeaf = name[10] == 'E' ? 2 : 4; break;
    case 15: nLeaf = name[10] == 'S' ? 1 : 3; break;
  }
  // The full comparison rejects other names of the same length: "dwThrough_EASX" guesses 2, fails
  // the compare and gives -1.
  return nLeaf >= 0 && name == kCellLeafNames[nLeaf] ? nLeaf : -1;
}

constexpr bool FindsEveryCellLeaf() {
  for (int nLeaf = 0; nLeaf < kCellLeafCount; ++nLeaf) {
    if (CellLeafOf(kCellLeafNames[nLeaf]) != nLeaf) return false;
  }
  return true;
}
// Checked at compile time: a renamed or added leaf name that the length switch misroutes stops the
// build instead of being dropped on every read.
static_assert(FindsEveryCellLeaf());
// 2048 * 2048 = 4,194,304 cells.
constexpr DWORD kMostCells = XC_Floorer::XD_MaxFloorSide * XC_Floorer::XD_MaxFloorSide;

// A grid holding under half the cells it declares is damaged, not short of a few: building it
// would cost memory and time for cells that are not there.
bool IsDamaged(DWORD dwHeld, DWORD dwWidth, DWORD dwLength) {
  // The 64-bit products keep width * length read from a file from wrapping. For 10 x 10, 49 held
  // is damaged (98 < 100) and 50 is not.
  return uint64_t{dwHeld} * 2 < uint64_t{dwWidth} * dwLength;
}

// A current-form section's size as its leaves come, the first of each name counting.
struct XS_GridSize {
  DWORD dwWidth = 0;
  DWORD dwLength = 0;
  BYTE byTaken = 0;  // bit 0 the width, bit 1 the length

  void TakeLeaf(std::string_view name, const char* szValue) {
    const BYTE byBit = name == "dwWidth" ? 1 : name == "dwLength" ? 2 : 0;
    // Names other than the two sizes, and any repeat of one, are ignored.
    if (!byBit || (byTaken & byBit)) return;
    byTaken |= byBit;
    (byBit == 1 ? dwWidth : dwLength) = XC_String::ToDword(szValue);
  }
  // The cells the grid can hold: those declared once both sizes are read, the most a grid has before.
  DWORD Room() const {
    // Until both sizes are read, cells up to the largest grid are taken. For example a 3 x 2 grid
    // gives 6, and a declared 5000 x 5000 gives 4,194,304.
    if (byTaken != 3) return kMostCells;
    return static_cast<DWORD>(std::min<uint64_t>(uint64_t{dwWidth} * dwLength, kMostCells));
  }
  bool Holds(DWORD dwCell) const { return dwCell < Room(); }
  // Both sizes read, and enough cells held that the grid will not be refused as damaged.
  bool HasEnough(DWORD dwHeld) const { return byTaken == 3 && !IsDamaged(dwHeld, dwWidth, dwLength); }
  // Both sizes read, and a grid can be built of them.
  bool IsBuildable() const {
    // The same range StartFloor enforces, so a grid started from this size is not refused for it.
    return byTaken == 3 && dwWidth >= 1 && dwWidth <= XC_Floorer::XD_MaxFloorSide && dwLength >= 1 &&
           dwLength <= XC_Floorer::XD_MaxFloorSide;
  }
};

}  // namespace

// Starts with no grid, no texture and no focus cell (-1). 0x2FFFFFFF is the outline colour
// DrawCells uses.
XC_Floorer::XC_Floorer()
    : m_dwWidth(0),
      m_dwLength(0),
      m_dwFloorCount(0),
      m_FloorList(nullptr),
      m_pTextureObj(nullptr),
      m_dwGridColor(0x2FFFFFFF),
      m_pFloorVB(nullptr),
      m_bShowFloorGrid(0),
      m_pFocusFloorVB(nullptr),
      m_pFocusFloorLineVB(nullptr),
      m_lFocusFloorIdx(-1) {
  MoveY(0.05f);
  XC_SetDirectState* pStates = GetSetDirectStateObj();
  // Blending is set here once for the object; Z writes stay off so the translucent overlay leaves
  // the depth buffer as it was.
  pStates->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  pStates->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  pStates->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  pStates->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
}

// Fini nulls what it releases, so an explicit Fini followed by this destructor releases nothing
// twice.
XC_Floorer::~XC_Floorer() { Fini(); }

HRESULT XC_Floorer::Init() {
  IDirect3DDevice9* pD3DDevice = g_pVar->g_pD3DDevice;
  // Both focus buffers need the device, so Init must come after it exists.
  if (!XC_ASSERT(pD3DDevice)) return E_FAIL;
  XC_FAILED_RETURN(pD3DDevice->CreateVertexBuffer( 6 * sizeof( VERTEX_XYZ_DIFFUSE ) , 0 , kFocusFVF , D3DPOOL_MANAGED , &m_pFocusFloorVB , nullptr ));
  XC_FAILED_RETURN(pD3DDevice->CreateVertexBuffer( 32 * sizeof( VERTEX_XYZ_DIFFUSE ) , 0 , kFocusFVF , D3DPOOL_MANAGED , &m_pFocusFloorLineVB , nullptr ));
  return S_OK;
}

HRESULT XC_Floorer::Fini() {
  if (m_pFocusFloorVB) m_pFocusFloorVB->Release();
  if (m_pFocusFloorLineVB) m_pFocusFloorLineVB->Release();
  // Nulling makes a second Fini, such as from the destructor, a no-op for these buffers.
  m_pFocusFloorVB = nullptr;
  m_pFocusFloorLineVB = nullptr;
  XC_FAILED_REPORT(ClearFloor());
  XC_FAILED_REPORT(ClearTexture());
  return S_OK;
}

// As a node's typed reads give them: the first leaf of each name counts, and a number leaf that is
// missing gives 0.
struct XC_Floorer::XS_CellValues {
  // Property id, then the SOUTH, EAST, NORTH and WEST values, in kCellLeafNames order.
  DWORD dwNumbers[kHeightsLeaf] = {};
  float fHeights[5] = {};
  BYTE byTaken = 0;  // a bit per leaf name

  bool Has(int nLeaf) const { return (byTaken >> nLeaf) & 1; }
  void Take(int nLeaf, const char* szValue) {
    if (Has(nLeaf)) return;
    byTaken |= static_cast<BYTE>(1 << nLeaf);
    // The bit is set before the value is parsed, so a later leaf of the same name is ignored even
    // when this one was malformed.
    if (nLeaf < kHeightsLeaf) {
      dwNumbers[nLeaf] = XC_String::ToDword(szValue);
      return;
    }
    // Heights the leaf does not give stay 0.
    XC_ASSERT(ReadFloats(szValue, fHeights, 5) == 5);
  }
  void TakeLeaf(std::string_view name, const char* szValue) {
    const int nLeaf = CellLeafOf(name);
    // Unknown leaf names are skipped.
    if (nLeaf >= 0) Take(nLeaf, szValue);
  }
};

HRESULT XC_Floorer::CreateFloor(DWORD dwWidth, DWORD dwLength) {
  // dwHeld is 0, so every cell is new and the lambda is never called.
  return BuildFloor(dwWidth, dwLength, 0, [](DWORD) { return XS_CellValues(); });
}

template <class CellAt>
HRESULT XC_Floorer::BuildFloor(DWORD dwWidth, DWORD dwLength, DWORD dwHeld, CellAt cellAt) {
  VERTEX_XYZ_TEX1* pVertices = StartFloor(dwWidth, dwLength);
  if (!pVertices) return E_FAIL;
  // StartFloor has limited both sides to 2048, so this product fits a DWORD. cellAt is called once
  // per held index, in order; held cells beyond width * length are never asked for.
  for (DWORD i = 0; i < dwWidth * dwLength; ++i) {
    if (i < dwHeld) {
      const XS_CellValues cell = cellAt(i);
      // One report per held cell that lacks its "vec" leaf; its numbers are still set.
      if (!SetCell(i, dwWidth, &cell, pVertices)) ReportNoHeights();
    } else {
      SetCell(i, dwWidth, nullptr, pVertices);
    }
  }
  FinishFloor(dwWidth, dwLength);
  return S_OK;
}

VERTEX_XYZ_TEX1* XC_Floorer::StartFloor(DWORD dwWidth, DWORD dwLength) {
  // Checked before any multiplication, so width * length is at most 4,194,304.
  if (dwWidth < 1 || dwWidth > XD_MaxFloorSide || dwLength < 1 || dwLength > XD_MaxFloorSide) {
    XC_REPORT("地板建立錯誤");
    return nullptr;
  }
  // The old grid goes first, which leaves m_dwFloorCount at 0 while the new one is filled:
  // accessors see no cells until FinishFloor.
  XC_FAILED_REPORT(ClearFloor());
  m_FloorList = new (std::nothrow) XS_Floor[dwWidth * dwLength];
  if (!XC_ASSERT(m_FloorList)) return nullptr;
  // Without its buffer the grid cannot be saved, picked or drawn: none is kept.
  VERTEX_XYZ_TEX1* pVertices = CreateFloorBuffer(dwWidth * dwLength);
  // Without a buffer the records are freed too, so no sizeless half-grid is left behind.
  if (!pVertices) ClearFloor();
  return pVertices;
}

// Each cell's record and vertices are written together, once: a grid of a million cells has
// 120 MB of vertices, too many to go over twice.
bool XC_Floorer::SetCell(DWORD i, DWORD dwWidth, const XS_CellValues* pCell, VERTEX_XYZ_TEX1* pVertices) {
  // Every cell starts from the same default record, so values a cell does not give keep these
  // defaults.
  m_FloorList[i] = XS_Floor{0.0f, 0, 0, 0x7F0000FF, 0, 0, 0, 0};
  VERTEX_XYZ_TEX1* pCellVertices = pVertices + i * kVerticesPerFloor;
  // Column and row from the index. For example, width 4 and i = 9 give column 1, row 2.
  PlaceCell(pCellVertices, static_cast<float>(i % dwWidth), static_cast<float>(i / dwWidth));
  // PlaceCell has already zeroed the heights, and PutCell overwrites them; a new cell (null)
  // always succeeds.
  return !pCell || PutCell(*pCell, &m_FloorList[i], pCellVertices);
}

void XC_Floorer::FinishFloor(DWORD dwWidth, DWORD dwLength) {
  // Ends the lock that StartFloor took through CreateFloorBuffer.
  m_pFloorVB->Unlock();
  m_dwWidth = dwWidth;
  m_dwLength = dwLength;
  m_dwFloorCount = dwWidth * dwLength;
  SetRenderable(TRUE);
}

VERTEX_XYZ_TEX1* XC_Floorer::CreateFloorBuffer(DWORD dwCells) {
  IDirect3DDevice9* pD3DDevice = g_pVar->g_pD3DDevice;
  if (!XC_ASSERT(pD3DDevice)) return nullptr;
  const UINT nSize = dwCells * kVerticesPerFloor * sizeof(VERTEX_XYZ_TEX1);
  // Clearing the pointer on failure keeps ClearFloor from releasing it.
  if (FAILED(XC_FAILED_REPORT(pD3DDevice->CreateVertexBuffer( nSize , 0 , kFloorFVF , D3DPOOL_MANAGED , &m_pFloorVB , nullptr )))) {
    m_pFloorVB = nullptr;
    return nullptr;
  }
  // Returned locked; the caller must unlock, as FinishFloor does.
  return LockFloorBuffer();
}

void XC_Floorer::PlaceCell(VERTEX_XYZ_TEX1* pCell, float fX, float fZ) {
  // Centre of the cell: for cell (2, 3) it is (2.5, 0, -3.5) with uv (0.5, 0.5). Vertex 3 of that
  // cell is (3, 0, -4) with uv (1, 1).
  pCell[0] = {fX + 0.5f, 0.0f, -(fZ + 0.5f), 0.5f, 0.5f};
  for (int k = 0; k < 5; ++k) {
    pCell[k + 1] = {fX + kCornerX[k], 0.0f, -(fZ + kCornerZ[k]), kCornerX[k], kCornerZ[k]};
  }
}

VERTEX_XYZ_TEX1* XC_Floorer::LockFloorBuffer() {
  if (!XC_ASSERT(m_pFloorVB)) return nullptr;
  void* pData = nullptr;
  // Offset and size 0 lock the whole buffer; each caller unlocks it when done.
  if (FAILED(XC_FAILED_REPORT(m_pFloorVB->Lock( 0 , 0 , &pData , 0 )))) return nullptr;
  return static_cast<VERTEX_XYZ_TEX1*>(pData);
}

HRESULT XC_Floorer::ClearFloor() {
  // Highlights are cleared while the old count is still set. With no grid, the loop, the delete
  // and the release all do nothing.
  XC_FAILED_REPORT(ShowFloor_NoDrawAllFloor());
  delete[] m_FloorList;
  m_FloorList = nullptr;
  if (m_pFloorVB) m_pFloorVB->Release();
  m_pFloorVB = nullptr;
  m_dwWidth = 0;
  m_dwLength = 0;
  m_dwFloorCount = 0;
  SetRenderable(FALSE);
  return S_OK;
}

HRESULT XC_Floorer::SetTexture(XC_Texture* pTextureObj) {
  // The same object passed again keeps its pointer without a release; a different one or null
  // releases the old texture.
  if (m_pTextureObj && m_pTextureObj != pTextureObj) m_pTextureObj->Release();
  m_pTextureObj = pTextureObj;
  return S_OK;
}

HRESULT XC_Floorer::ClearTexture() {
  if (m_pTextureObj) m_pTextureObj->Release();
  m_pTextureObj = nullptr;
  return S_OK;
}

HRESULT XC_Floorer::SetShowFloorGrid(BOOL bShow) {
  // DrawCells outlines every cell when this is nonzero, and otherwise only highlighted ones.
  m_bShowFloorGrid = bShow;
  return S_OK;
}

DWORD XC_Floorer::GetFloorsCount() { return m_dwFloorCount; }

DWORD XC_Floorer::GetFloorerWidth() { return m_dwWidth; }

DWORD XC_Floorer::GetFloorerLength() { return m_dwLength; }

HRESULT XC_Floorer::GetFloorerSize(DWORD* pdwOutWidth, DWORD* pdwOutLength) {
  // Each non-null out pointer is written; a null one is reported and skipped.
  if (XC_ASSERT(pdwOutWidth)) *pdwOutWidth = m_dwWidth;
  if (XC_ASSERT(pdwOutLength)) *pdwOutLength = m_dwLength;
  return S_OK;
}

HRESULT XC_Floorer::GetFloorIdxFromFloorXZ(DWORD* pdwOutFloorIdx, DWORD dwX, DWORD dwZ) {
  if (!XC_ASSERT(pdwOutFloorIdx)) return E_FAIL;
  // Outside the grid fails without a report. With no grid the width and length are 0, so every
  // coordinate fails.
  if (dwX >= m_dwWidth || dwZ >= m_dwLength) return E_FAIL;
  *pdwOutFloorIdx = dwZ * m_dwWidth + dwX;
  XC_ASSERT(*pdwOutFloorIdx < m_dwFloorCount);
  return S_OK;
}

HRESULT XC_Floorer::GetFloorIdxFromFloorXZ(LONG* plOutFloorIdx, LONG lX, LONG lZ) {
  if (!XC_ASSERT(plOutFloorIdx)) return E_FAIL;
  // Negative coordinates fail before the cast.
  if (lX < 0 || lZ < 0 || static_cast<DWORD>(lX) >= m_dwWidth || static_cast<DWORD>(lZ) >= m_dwLength) return E_FAIL;
  *plOutFloorIdx = lZ * static_cast<LONG>(m_dwWidth) + lX;
  XC_ASSERT(*plOutFloorIdx < (LONG)m_dwFloorCount);
  return S_OK;
}

HRESULT XC_Floorer::GetFloorXZFromFloorIdx(LONG lFloorIdx, LONG* plOutFloorX, LONG* plOutFloorZ) {
  if (!XC_ASSERT(plOutFloorX) || !XC_ASSERT(plOutFloorZ)) return E_FAIL;
  // With no grid the count is 0 and every index fails here, so the division below never meets a
  // zero width.
  if (lFloorIdx < 0 || static_cast<DWORD>(lFloorIdx) >= m_dwFloorCount) return E_FAIL;
  *plOutFloorX = lFloorIdx % static_cast<LONG>(m_dwWidth);
  *plOutFloorZ = lFloorIdx / static_cast<LONG>(m_dwWidth);
  return S_OK;
}

XS_Floor* XC_Floorer::CheckedFloor(DWORD dwFloorIdx) {
  // The assertion reports an index out of range.
  if (!XC_ASSERT(dwFloorIdx < m_dwFloorCount)) return nullptr;
  return &m_FloorList[dwFloorIdx];
}

template <class Value>
Value XC_Floorer::FloorValue(DWORD dwFloorIdx, Value XS_Floor::*pField) {
  const XS_Floor* pFloor = CheckedFloor(dwFloorIdx);
  // A pointer to a member lets one check serve every field getter.
  return pFloor ? pFloor->*pField : Value(0);
}

D3DXVECTOR3 XC_Floorer::GetFloorPosition(DWORD dwFloorIdx) {
  const XS_Floor* pFloor = CheckedFloor(dwFloorIdx);
  if (!pFloor) return D3DXVECTOR3(0.0f, 0.0f, 0.0f);
  // The middle of the cell at the record's height, without the object's own offset. For example,
  // width 4 and index 9 give (1.5, h, -2.5).
  return D3DXVECTOR3(static_cast<float>(dwFloorIdx % m_dwWidth) + 0.5f, pFloor->fHeight,
                     -(static_cast<float>(dwFloorIdx / m_dwWidth) + 0.5f));
}

float XC_Floorer::GetFloorHeight(DWORD dwFloorIdx) { return FloorValue(dwFloorIdx, &XS_Floor::fHeight); }

LONG XC_Floorer::GetFloorPropertyID(DWORD dwFloorIdx) {
  // The stored DWORD is reinterpreted as LONG.
  return static_cast<LONG>(FloorValue(dwFloorIdx, &XS_Floor::dwPropertyID));
}

DWORD XC_Floorer::GetFloorShowState(DWORD dwFloorIdx) { return FloorValue(dwFloorIdx, &XS_Floor::bDrawFloor); }

DWORD XC_Floorer::GetThroughSouth(DWORD dwFloorIdx) { return FloorValue(dwFloorIdx, &XS_Floor::dwThrough_SOUTH); }

DWORD XC_Floorer::GetThroughEast(DWORD dwFloorIdx) { return FloorValue(dwFloorIdx, &XS_Floor::dwThrough_EAST); }

DWORD XC_Floorer::GetThroughNorth(DWORD dwFloorIdx) { return FloorValue(dwFloorIdx, &XS_Floor::dwThrough_NORTH); }

DWORD XC_Floorer::GetThroughWest(DWORD dwFloorIdx) { return FloorValue(dwFloorIdx, &XS_Floor::dwThrough_WEST); }

HRESULT XC_Floorer::ShowFloor_DrawFloor(DWORD dwFloorIdx, DWORD dwColor) {
  if (dwFloorIdx >= m_dwFloorCount) {
    XC_REPORT("XC_Floorer::ShowFloor_DrawFloor , dwFloorIdx >= m_dwFloorCount ");
    return E_FAIL;
  }
  // The colour is kept until the next call; ShowFloor_NoDrawFloor clears only the flag.
  m_FloorList[dwFloorIdx].dwDrawColor = dwColor;
  m_FloorList[dwFloorIdx].bDrawFloor = 1;
  return S_OK;
}

HRESULT XC_Floorer::ShowFloor_NoDrawFloor(DWORD dwFloorIdx) {
  // Out of range fails here without a report, unlike ShowFloor_DrawFloor.
  if (dwFloorIdx >= m_dwFloorCount) return E_FAIL;
  m_FloorList[dwFloorIdx].bDrawFloor = 0;
  return S_OK;
}

template <class Step>
HRESULT XC_Floorer::WalkSquare(LONG lFloorIdx, DWORD dwSize, Step step) {
  LONG lX = 0, lZ = 0;
  // The starting cell must be on the grid, or nothing is walked.
  if (FAILED(GetFloorXZFromFloorIdx(lFloorIdx, &lX, &lZ))) return E_FAIL;
  // Rows and columns past the grid hold no cell, so the walk stops at its edges.
  for (DWORD dwZ = static_cast<DWORD>(lZ); dwZ < m_dwLength && dwZ - lZ < dwSize; ++dwZ) {
    for (DWORD dwX = static_cast<DWORD>(lX); dwX < m_dwWidth && dwX - lX < dwSize; ++dwX) {
      DWORD dwFloorIdx = 0;
      if (SUCCEEDED(GetFloorIdxFromFloorXZ(&dwFloorIdx, dwX, dwZ))) step(dwFloorIdx);
    }
  }
  return S_OK;
}

HRESULT XC_Floorer::ShowFloor_DrawFloorSquare(LONG lFloorIdx, DWORD dwSize, DWORD dwColor) {
  // Cells are marked one by one, so out-of-range ones from the walk cannot occur.
  return WalkSquare(lFloorIdx, dwSize, [&](DWORD dwFloorIdx) { ShowFloor_DrawFloor(dwFloorIdx, dwColor); });
}

HRESULT XC_Floorer::ShowFloor_NoDrawFloorSquare(LONG lFloorIdx, DWORD dwSize) {
  return WalkSquare(lFloorIdx, dwSize, [&](DWORD dwFloorIdx) { ShowFloor_NoDrawFloor(dwFloorIdx); });
}

HRESULT XC_Floorer::ShowFloor_NoDrawAllFloor() {
  // Only the flags are cleared; the colours stay.
  for (DWORD i = 0; i < m_dwFloorCount; ++i) m_FloorList[i].bDrawFloor = 0;
  return S_OK;
}

BOOL XC_Floorer::PickFloor(const D3DXVECTOR3* pvRayOrigin, const D3DXVECTOR3* pvRayDir, DWORD* pdwOutFloorIdx,
                           float* pfOutDistance, BOOL bOnlyShown) {
  // No grid gives FALSE with nothing written.
  if (!m_pFloorVB) return FALSE;
  if (!XC_ASSERT(m_FloorList) || !XC_ASSERT(pvRayOrigin) || !XC_ASSERT(pvRayDir) || !XC_ASSERT(pdwOutFloorIdx)) {
    return FALSE;
  }
  const VERTEX_XYZ_TEX1* pVertices = LockFloorBuffer();
  if (!pVertices) return FALSE;
  float fBestDistance = kNoHitDistance;
  DWORD dwBestIdx = 0;
  BOOL bFound = FALSE;
  for (DWORD i = 0; i < m_dwFloorCount; ++i) {
    // Only the value 1 restricts picking to highlighted cells.
    if (bOnlyShown == 1 && m_FloorList[i].bDrawFloor != 1) continue;
    const VERTEX_XYZ_TEX1* pCell = pVertices + i * kVerticesPerFloor;
    // The fan's four triangles are centre, k, k+1 for k = 1 to 4; vertex 5 repeats vertex 1,
    // closing the fourth. The heights come from the buffer, so sloped cells are hit where they are
    // drawn.
    for (int k = 1; k <= 4; ++k) {
      float fDistance = 0.0f;
      if (!XF_IntersectTriangle(*pvRayOrigin, *pvRayDir, VertexPosition(pCell[0]), VertexPosition(pCell[k]),
                                VertexPosition(pCell[k + 1]), &fDistance, nullptr, nullptr)) {
        continue;
      }
      // Strict less-than keeps the lowest index when distances tie.
      if (fDistance < fBestDistance) {
        fBestDistance = fDistance;
        dwBestIdx = i;
        bFound = TRUE;
      }
      // After the first triangle a cell's hit is measured, the cell is done.
      break;
    }
  }
  // The lock is released before any output is written.
  m_pFloorVB->Unlock();
  *pdwOutFloorIdx = dwBestIdx;
  if (pfOutDistance) *pfOutDistance = fBestDistance;
  return bFound;
}

HRESULT XC_Floorer::SaveToTextTree(XC_TextNode* pTNode) {
  if (!XC_ASSERT(pTNode)) return E_FAIL;
  // With no grid nothing is written, not even the sizes.
  if (m_dwFloorCount == 0) return E_FAIL;
  pTNode->AddLeaf("dwWidth", m_dwWidth);
  pTNode->AddLeaf("dwLength", m_dwLength);
  const VERTEX_XYZ_TEX1* pVertices = LockFloorBuffer();
  if (!pVertices) return E_FAIL;
  for (DWORD i = 0; i < m_dwFloorCount; ++i) {
    // Loaders go by child order, not by these names, so the "%03d" width matters only to readers
    // of the file.
    XC_TextNode* pCellNode = pTNode->CreateChildNode(Com_FormatString("[Floor%03d]", i));
    if (!XC_ASSERT(pCellNode)) continue;
    const XS_Floor& Floor = m_FloorList[i];
    pCellNode->AddLeaf("dwPropertyID", Floor.dwPropertyID);
    pCellNode->AddLeaf("dwThrough_SOUTH", Floor.dwThrough_SOUTH);
    pCellNode->AddLeaf("dwThrough_EAST", Floor.dwThrough_EAST);
    pCellNode->AddLeaf("dwThrough_NORTH", Floor.dwThrough_NORTH);
    pCellNode->AddLeaf("dwThrough_WEST", Floor.dwThrough_WEST);
    const VERTEX_XYZ_TEX1* pCell = pVertices + i * kVerticesPerFloor;
    char szVec[5 * 64];
    // Vertices 0 to 4 hold the centre and four corner heights; vertex 5 copies vertex 1 and is not
    // saved.
    std::snprintf(szVec, sizeof(szVec), "%f %f %f %f %f ", pCell[0].y, pCell[1].y, pCell[2].y, pCell[3].y,
                  pCell[4].y);
    pCellNode->AddLeaf("vec", szVec);
  }
  m_pFloorVB->Unlock();
  return S_OK;
}

HRESULT XC_Floorer::CheckHeld(DWORD dwHeld, DWORD dwWidth, DWORD dwLength) {
  const uint64_t nDeclared = static_cast<uint64_t>(dwWidth) * dwLength;
  // No cells fails without a report.
  if (dwHeld == 0) return E_FAIL;
  if (IsDamaged(dwHeld, dwWidth, dwLength)) {
    XC_REPORT(Com_FormatString("XC_Floorer , %u x %u cells declared , %u held", dwWidth, dwLength,
                               static_cast<unsigned int>(dwHeld)));
    return E_FAIL;
  }
  // For example, 10 x 10 with 80 held reports 20 missing and succeeds. A zero width or length with
  // cells held passes here, and StartFloor then refuses the size.
  if (dwHeld < nDeclared) {
    XC_REPORT(Com_FormatString("XC_Floorer , %u x %u cells declared , %u missing take their defaults", dwWidth,
                               dwLength, static_cast<unsigned int>(nDeclared - dwHeld)));
  }
  return S_OK;
}

void XC_Floorer::LoadThrough(XC_TextNode* pCellNode, XS_Floor* pFloor) {
  // A missing leaf gives 0.
  pFloor->dwThrough_SOUTH = pCellNode->GetLeafDword("dwThrough_SOUTH", 0);
  pFloor->dwThrough_EAST = pCellNode->GetLeafDword("dwThrough_EAST", 0);
  pFloor->dwThrough_NORTH = pCellNode->GetLeafDword("dwThrough_NORTH", 0);
  pFloor->dwThrough_WEST = pCellNode->GetLeafDword("dwThrough_WEST", 0);
}

XC_Floorer::XS_CellValues XC_Floorer::CellOfNode(XC_TextNode* pCellNode) {
  XS_CellValues cell;
  for (int nLeaf = 0; nLeaf < kCellLeafCount; ++nLeaf) {
    // Each of the six names is looked up once.
    const XC_TextLeaf* pTLeaf = pCellNode->FindLeaf(kCellLeafNames[nLeaf].data());
    // A leaf without a value reads as a missing one.
    if (pTLeaf && pTLeaf->GetValue()) cell.Take(nLeaf, pTLeaf->GetValue());
  }
  return cell;
}

bool XC_Floorer::PutCell(const XS_CellValues& cell, XS_Floor* pFloor, VERTEX_XYZ_TEX1* pVertices) {
  // The numbers are set even when the heights are missing.
  pFloor->dwPropertyID = cell.dwNumbers[0];
  pFloor->dwThrough_SOUTH = cell.dwNumbers[1];
  pFloor->dwThrough_EAST = cell.dwNumbers[2];
  pFloor->dwThrough_NORTH = cell.dwNumbers[3];
  pFloor->dwThrough_WEST = cell.dwNumbers[4];
  if (!cell.Has(kHeightsLeaf)) return false;
  // The record's height is the centre height.
  pFloor->fHeight = cell.fHeights[0];
  for (int k = 0; k < 5; ++k) pVertices[k].y = cell.fHeights[k];
  // Vertex 5 repeats corner 1, so the fan and the outline close.
  pVertices[5].y = cell.fHeights[1];
  return true;
}

void XC_Floorer::ReportNoHeights() {
  // Named for the heights' text, as the report has always named it.
  const bool lpctstrGetStr = false;
  // XC_ASSERT on a false value raises exactly one report per call.
  XC_ASSERT(lpctstrGetStr);
}

template <class CellAt>
HRESULT XC_Floorer::BuildGrid(DWORD dwHeld, DWORD dwWidth, DWORD dwLength, CellAt cellAt) {
  // An empty or damaged grid is refused before anything is built.
  if (FAILED(CheckHeld(dwHeld, dwWidth, dwLength))) return E_FAIL;
  return SUCCEEDED(BuildFloor(dwWidth, dwLength, dwHeld, cellAt)) ? S_OK : E_FAIL;
}

HRESULT XC_Floorer::LoadFromTextTree(XC_TextNode* pTNode) {
  // Cleared first, so any failure below leaves no grid.
  XC_FAILED_REPORT(ClearFloor());
  if (!XC_ASSERT(pTNode)) return E_FAIL;
  // Every child counts as a held cell and cell i is child i, whatever its name. Missing sizes read
  // 0 and StartFloor refuses them.
  return BuildGrid(static_cast<DWORD>(pTNode->GetChildNodeCount()), pTNode->GetLeafDword("dwWidth", 0),
                   pTNode->GetLeafDword("dwLength", 0),
                   [pTNode](DWORD i) { return CellOfNode(pTNode->GetChildNode(static_cast<int>(i))); });
}

HRESULT XC_Floorer::LoadFromText(XC_TextReader& reader) {
  XC_FAILED_REPORT(ClearFloor());
  // The reader sits just past the section's header, so its cells are at one level deeper.
  const int nSectionDepth = reader.GetDepth();
  XS_GridSize size;
  // The cells are kept until the size is known and they are enough for the grid not to be refused;
  // from then on they go straight into the grid, as most of a saved grid's cells do.
  VERTEX_XYZ_TEX1* pVertices = nullptr;
  bool bStarted = false;  // the grid was tried: a device that cannot make its buffer is asked once
  std::vector<XS_CellValues> cells;
  XS_CellValues cell;
  bool bInCell = false;  // a cell the grid can hold is being read
  DWORD dwHeld = 0;
  DWORD dwWithoutHeights = 0;  // of the cells set, reported once the grid is known to be kept
  const auto EndCell = [&] {
    // The exchange clears the flag, so a cell closed by its own closing line and again by the next
    // node's opening is stored only once.
    if (!std::exchange(bInCell, false)) return;
    if (!pVertices) cells.push_back(cell);
    else if (!SetCell(dwHeld - 1, size.dwWidth, &cell, pVertices)) ++dwWithoutHeights;
  };
  for (XC_TextReader::XE_Item item; (item = reader.Next()) != XC_TextReader::XE_End;) {
    const int nDepth = reader.GetDepth();
    if (item == XC_TextReader::XE_Close) {
      // A close above the section's depth ends the section.
      if (nDepth < nSectionDepth) break;
      if (nDepth == nSectionDepth) EndCell();
    } else if (item == XC_TextReader::XE_Node) {
      // Deeper nodes are skipped, and their leaves fail the depth check below.
      if (nDepth != nSectionDepth + 1) continue;
      EndCell();
      // Checked as each cell opens, counting the cells before it. For 100 x 100 the grid starts at
      // cell 5000 (10000 is not under 10000); the first 5000 are kept and the rest streamed. Size
      // leaves that come after some cells can still start it later.
      if (!bStarted && size.IsBuildable() && size.HasEnough(dwHeld)) {
        bStarted = true;
        pVertices = StartFloor(size.dwWidth, size.dwLength);
        // Kept cells are written and their memory freed before streaming goes on.
        if (pVertices) dwWithoutHeights = SetKeptCells(&cells, size.dwWidth, size.dwLength, pVertices);
      }
      // The rest of a grid that could not be started is read past, not kept.
      const bool bRoom = size.Holds(dwHeld++);
      // When the grid was tried but has no buffer, cells are no longer read.
      bInCell = bRoom && (pVertices || !bStarted);
      cell = XS_CellValues();
    } else if (nDepth == nSectionDepth) {
      size.TakeLeaf(reader.GetName(), reader.GetValueText());
    } else if (bInCell && nDepth == nSectionDepth + 1) {
      cell.TakeLeaf(reader.GetName(), reader.GetValueText());
    }
  }
  // Stores a last cell whose closing line never came.
  EndCell();
  if (pVertices) return FinishStreamedFloor(dwHeld, dwWithoutHeights, size.dwWidth, size.dwLength, pVertices);
  // StartFloor has already cleared and reported.
  if (bStarted) return E_FAIL;
  // Reached when the size was never known or buildable, or when too few cells were read ever to
  // start. For 10 x 10 with exactly 50 cells, cell 50 opens with 49 before it, so the grid never
  // starts, and here CheckHeld accepts 50.
  return BuildGrid(dwHeld, size.dwWidth, size.dwLength, [&cells](DWORD i) -> const XS_CellValues& { return cells[i]; });
}

DWORD XC_Floorer::SetKeptCells(std::vector<XS_CellValues>* pCells, DWORD dwWidth, DWORD dwLength,
                               VERTEX_XYZ_TEX1* pVertices) {
  // Cells read before the size was known can outnumber the grid; the extra ones are dropped.
  const DWORD dwKept = static_cast<DWORD>(std::min<size_t>(pCells->size(), dwWidth * dwLength));
  DWORD dwWithoutHeights = 0;
  for (DWORD i = 0; i < dwKept; ++i) {
    if (!SetCell(i, dwWidth, &(*pCells)[i], pVertices)) ++dwWithoutHeights;
  }
  // Swapping with an empty vector frees the memory, which clear would keep.
  std::vector<XS_CellValues>().swap(*pCells);
  return dwWithoutHeights;
}

HRESULT XC_Floorer::FinishStreamedFloor(DWORD dwHeld, DWORD dwWithoutHeights, DWORD dwWidth, DWORD dwLength,
                                        VERTEX_XYZ_TEX1* pVertices) {
  // The buffer is still locked from StartFloor, so it is unlocked before ClearFloor releases it.
  if (FAILED(CheckHeld(dwHeld, dwWidth, dwLength))) {
    m_pFloorVB->Unlock();
    ClearFloor();
    return E_FAIL;
  }
  // The reports wait until here, so a refused grid raises none.
  for (DWORD n = 0; n < dwWithoutHeights; ++n) ReportNoHeights();
  // Cells from dwHeld on are new ones. When dwHeld reaches width * length, nothing is done.
  for (DWORD i = dwHeld; i < dwWidth * dwLength; ++i) SetCell(i, dwWidth, nullptr, pVertices);
  FinishFloor(dwWidth, dwLength);
  return S_OK;
}

HRESULT XC_Floorer::LoadFromOldTextTree(XC_TextNode* pTNode) {
  XC_FAILED_REPORT(ClearFloor());
  if (!XC_ASSERT(pTNode)) return E_FAIL;
  const LONG lWidth = pTNode->GetLeafInt("lWidth", 0);
  const LONG lLength = pTNode->GetLeafInt("lLength", 0);
  const DWORD dwHeld = static_cast<DWORD>(pTNode->GetChildNodeCount());
  // Negative sizes become huge DWORDs and are refused as damaged. For example, -1 by 10 with 5
  // held gives 10 < 42949672950.
  if (FAILED(CheckHeld(dwHeld, static_cast<DWORD>(lWidth), static_cast<DWORD>(lLength))) ||
      FAILED(CreateFloor(static_cast<DWORD>(lWidth), static_cast<DWORD>(lLength))))
    return E_FAIL;
  // CreateFloor left every cell new and the buffer unlocked; it is locked again to overwrite them.
  VERTEX_XYZ_TEX1* pVertices = LockFloorBuffer();
  if (!pVertices) return E_FAIL;
  for (DWORD i = 0; i < m_dwFloorCount; ++i) {
    XC_TextNode* pChildNode = pTNode->GetChildNode(static_cast<int>(i));
    // Stops at the first missing child; later cells stay new.
    if (!pChildNode) break;
    LoadOldCell(pChildNode, &m_FloorList[i], pVertices + i * kVerticesPerFloor);
  }
  m_pFloorVB->Unlock();
  return S_OK;
}

void XC_Floorer::LoadOldCell(XC_TextNode* pCellNode, XS_Floor* pFloor, VERTEX_XYZ_TEX1* pVertices) {
  pFloor->fHeight = pCellNode->GetLeafFloat("fHeight", 0.0f);
  pFloor->dwPropertyID = static_cast<DWORD>(pCellNode->GetLeafInt("lPropertyID", 0));
  LoadThrough(pCellNode, pFloor);
  // The centre vertex takes the cell's single stored height.
  pVertices[0].y = pFloor->fHeight;
  const char* lpctstrGetStr = pCellNode->GetLeafStr("vec", nullptr);
  if (!XC_ASSERT(lpctstrGetStr)) return;
  float p[12];
  const int nNumbers = std::sscanf(lpctstrGetStr, "%f %f %f %f %f %f %f %f %f %f %f %f", &p[0], &p[1], &p[2], &p[3],
                                   &p[4], &p[5], &p[6], &p[7], &p[8], &p[9], &p[10], &p[11]);
  // The corners are told apart by the centre of all four: without four whole points none is placed.
  if (!XC_ASSERT(nNumbers == 12)) return;
  // The mean of the four points splits them into the four quadrants.
  const float fCenterX = (p[0] + p[3] + p[6] + p[9]) * 0.25f;
  const float fCenterZ = (p[2] + p[5] + p[8] + p[11]) * 0.25f;
  for (int n = 0; n < 4; ++n) {
    const float fX = p[n * 3], fY = p[n * 3 + 1], fZ = p[n * 3 + 2];
    // Smallest x and largest z is corner vertex 1, offset (0, 0) from the cell. For example,
    // points (0,1,0), (1,2,0), (1,3,-1), (0,4,-1) give a centre of (0.5, -0.5) and put heights 1,
    // 2, 3, 4 on vertices 1 to 4.
    if (fX < fCenterX && fZ > fCenterZ) {
      pVertices[1].y = fY;
      pVertices[5].y = fY;
    } else if (fX > fCenterX && fZ > fCenterZ) {
      pVertices[2].y = fY;
    } else if (fX > fCenterX && fZ < fCenterZ) {
      pVertices[3].y = fY;
    } else if (fX < fCenterX && fZ < fCenterZ) {
      pVertices[4].y = fY;
    } else {
      // A point on either centre line fits no quadrant and is reported, leaving that corner at 0.
      XC_REPORT(nullptr);
    }
  }
}

void XC_Floorer::Draw() {
  if (!m_pFloorVB) return;
  IDirect3DDevice9* pDevice = g_pVar->g_pD3DDevice;
  if (!XC_ASSERT(pDevice)) return;
  // With the texture factor as the second argument, each cell's colour comes from
  // D3DRS_TEXTUREFACTOR, which DrawCells sets per cell.
  pDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
  pDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
  pDevice->SetTransform(D3DTS_WORLD, GetWorldMatrix());
  pDevice->SetFVF(kFloorFVF);
  pDevice->SetStreamSource(0, m_pFloorVB, 0, sizeof(VERTEX_XYZ_TEX1));
  if (m_pTextureObj) {
    pDevice->SetTexture(0, m_pTextureObj->GetTexture());
  } else {
    pDevice->SetTexture(0, nullptr);
    // Without a texture, only the factor colour and alpha are used.
    pDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    pDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
  }
  DrawCells(pDevice);
  // The stage is put back to white, diffuse and modulate, so later objects are not tinted by the
  // grid's settings.
  pDevice->SetRenderState(D3DRS_TEXTUREFACTOR, 0xFFFFFFFF);
  pDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  pDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  pDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  pDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
}

void XC_Floorer::DrawCells(IDirect3DDevice9* pDevice) {
  for (DWORD i = 0; i < m_dwFloorCount; ++i) {
    if (m_FloorList[i].bDrawFloor != 1) continue;
    pDevice->SetRenderState(D3DRS_TEXTUREFACTOR, m_FloorList[i].dwDrawColor);
    // Six vertices per cell, and a fan of four triangles from the centre.
    pDevice->DrawPrimitive(D3DPT_TRIANGLEFAN, i * kVerticesPerFloor, 4);
  }
  pDevice->SetRenderState(D3DRS_TEXTUREFACTOR, m_dwGridColor);
  // The outlines are forced to the flat grid colour, even over a texture, and are drawn after the
  // fills so they sit on top.
  pDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
  pDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
  for (DWORD i = 0; i < m_dwFloorCount; ++i) {
    if (!m_bShowFloorGrid && m_FloorList[i].bDrawFloor != 1) continue;
    // Vertices 1 to 5 form four segments around the cell.
    pDevice->DrawPrimitive(D3DPT_LINESTRIP, i * kVerticesPerFloor + 1, 4);
  }
}
