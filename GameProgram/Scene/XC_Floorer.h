// The battle grid of a scene: width x length square cells of one world unit on the ground plane,
// rows running towards negative z (index = z * width + x).  Each cell keeps five heights in its
// vertex buffer (centre and four corners, drawn as a fan), a property id, four passability values
// and a highlight.  It draws the highlighted cells, and the outlines of them or of every cell, as
// a translucent overlay lifted 0.05 above the stored heights.
#pragma once

#include <vector>

#include "GameProgram/RenderingObject/XC_RenderingObject.h"
#include "GameProgram/Scene/XS_Floor.h"
#include "Platform/Direct3D9/D3D9.h"
#include "Platform/D3DX/D3DX9Math.h"

class XC_Texture;
class XC_TextNode;
class XC_TextReader;
struct VERTEX_XYZ_TEX1;

// Position and one colour: the FVF D3DFVF_XYZ | D3DFVF_DIFFUSE.
struct VERTEX_XYZ_DIFFUSE {
  float x, y, z;
  DWORD dwColor;
};

class XC_Floorer : public XC_RenderingObject {
public:
  static constexpr DWORD XD_MaxFloorSide = 2048;

  XC_Floorer();
  ~XC_Floorer() override;

  virtual HRESULT Init();
  virtual HRESULT Fini();
  virtual HRESULT CreateFloor(DWORD dwWidth, DWORD dwLength);
  virtual HRESULT ClearFloor();
  // Takes over the caller's reference.
  virtual HRESULT SetTexture(XC_Texture* pTextureObj);
  virtual HRESULT ClearTexture();
  virtual HRESULT SetShowFloorGrid(BOOL bShow);

  virtual DWORD GetFloorsCount();
  virtual DWORD GetFloorerWidth();
  virtual DWORD GetFloorerLength();
  virtual HRESULT GetFloorerSize(DWORD* pdwOutWidth, DWORD* pdwOutLength);
  virtual HRESULT GetFloorIdxFromFloorXZ(DWORD* pdwOutFloorIdx, DWORD dwX, DWORD dwZ);
  virtual HRESULT GetFloorIdxFromFloorXZ(LONG* plOutFloorIdx, LONG lX, LONG lZ);
  virtual HRESULT GetFloorXZFromFloorIdx(LONG lFloorIdx, LONG* plOutFloorX, LONG* plOutFloorZ);
  virtual D3DXVECTOR3 GetFloorPosition(DWORD dwFloorIdx);
  virtual float GetFloorHeight(DWORD dwFloorIdx);
  virtual LONG GetFloorPropertyID(DWORD dwFloorIdx);
  virtual DWORD GetFloorShowState(DWORD dwFloorIdx);
  virtual DWORD GetThroughSouth(DWORD dwFloorIdx);
  virtual DWORD GetThroughEast(DWORD dwFloorIdx);
  virtual DWORD GetThroughNorth(DWORD dwFloorIdx);
  virtual DWORD GetThroughWest(DWORD dwFloorIdx);

  virtual HRESULT ShowFloor_DrawFloor(DWORD dwFloorIdx, DWORD dwColor);
  virtual HRESULT ShowFloor_NoDrawFloor(DWORD dwFloorIdx);
  // The cell is the square's corner of smallest column and row; cells past the grid are skipped.
  virtual HRESULT ShowFloor_DrawFloorSquare(LONG lFloorIdx, DWORD dwSize, DWORD dwColor);
  virtual HRESULT ShowFloor_NoDrawFloorSquare(LONG lFloorIdx, DWORD dwSize);
  virtual HRESULT ShowFloor_NoDrawAllFloor();

  // The first cell the world ray meets (lowest index on a tie); 0 with index 0 and distance 1000
  // when none, 0 writing nothing when there is no grid.
  virtual BOOL PickFloor(const D3DXVECTOR3* pvRayOrigin, const D3DXVECTOR3* pvRayDir, DWORD* pdwOutFloorIdx,
                         float* pfOutDistance, BOOL bOnlyShown);

  virtual HRESULT SaveToTextTree(XC_TextNode* pTNode);
  virtual HRESULT LoadFromTextTree(XC_TextNode* pTNode);
  virtual HRESULT LoadFromOldTextTree(XC_TextNode* pTNode);
  // The grid LoadFromTextTree builds from a "[Floorer+]" node, read cell by cell straight from the
  // text, the section's header just read: a grid's million cells make no nodes and leaves.  Reads
  // through the section's closing line.
  HRESULT LoadFromText(XC_TextReader& reader);

  void Draw() override;
  BOOL IsAlphaBlend() override { return TRUE; }
  // Drawn behind every other blended object.
  float GetCameraDepth(XC_Frustum*) override { return 2000000.0f; }

private:
  // The cell's record, or null (reported) when the index is out of range.
  XS_Floor* CheckedFloor(DWORD dwFloorIdx);
  // A field of the cell's record; 0 (reported) for an index out of range.
  template <class Value>
  Value FloorValue(DWORD dwFloorIdx, Value XS_Floor::*pField);
  // Calls the step with the index of every cell of the square that lies on the grid.
  template <class Step>
  HRESULT WalkSquare(LONG lFloorIdx, DWORD dwSize, Step step);
  // Builds a grid of the given size, cell i for i below dwHeld from cellAt(i), the rest new.
  template <class CellAt>
  HRESULT BuildFloor(DWORD dwWidth, DWORD dwLength, DWORD dwHeld, CellAt cellAt);
  // Clears, then makes the records and the locked floor buffer of a grid of that size, to be filled
  // with SetCell and ended with FinishFloor (the grid has no size until then); null (reported) on
  // failure.
  VERTEX_XYZ_TEX1* StartFloor(DWORD dwWidth, DWORD dwLength);
  struct XS_CellValues;
  // Writes cell i of a started grid dwWidth wide: from the values given, or as a new cell; false
  // for values without heights (PutCell).
  bool SetCell(DWORD i, DWORD dwWidth, const XS_CellValues* pCell, VERTEX_XYZ_TEX1* pVertices);
  void FinishFloor(DWORD dwWidth, DWORD dwLength);
  // Sets the cells kept before a streamed grid was started as its first cells (those it has room
  // for) and lets them go; gives the count of those set without heights.
  DWORD SetKeptCells(std::vector<XS_CellValues>* pCells, DWORD dwWidth, DWORD dwLength, VERTEX_XYZ_TEX1* pVertices);
  // Ends a grid whose cells were set while they were read: refused, or the missing cells made new
  // and the cells set without heights reported, as a grid built at the end reports them.
  HRESULT FinishStreamedFloor(DWORD dwHeld, DWORD dwWithoutHeights, DWORD dwWidth, DWORD dwLength,
                              VERTEX_XYZ_TEX1* pVertices);
  // Creates the floor buffer and locks it whole; null (reported) on failure.
  VERTEX_XYZ_TEX1* CreateFloorBuffer(DWORD dwCells);
  // The six vertices of the cell at column fX, row fZ, every height 0.
  static void PlaceCell(VERTEX_XYZ_TEX1* pCell, float fX, float fZ);
  // Locks the whole floor buffer; null (reported) without one.
  VERTEX_XYZ_TEX1* LockFloorBuffer();
  // A current-form cell as its leaves give it.
  static XS_CellValues CellOfNode(XC_TextNode* pCellNode);
  // Puts one current-form cell into the record and its six vertices; false, its heights left 0,
  // when it has none.
  static bool PutCell(const XS_CellValues& cell, XS_Floor* pFloor, VERTEX_XYZ_TEX1* pVertices);
  static void ReportNoHeights();
  // Builds the current form's grid of the given size from the cells held, cell i being cellAt(i).
  template <class CellAt>
  HRESULT BuildGrid(DWORD dwHeld, DWORD dwWidth, DWORD dwLength, CellAt cellAt);
  void LoadOldCell(XC_TextNode* pCellNode, XS_Floor* pFloor, VERTEX_XYZ_TEX1* pVertices);
  static void LoadThrough(XC_TextNode* pCellNode, XS_Floor* pFloor);
  // E_FAIL for a grid without cells or with under half the cells it declares; a grid short of a
  // few is reported, its missing cells to take their defaults.
  HRESULT CheckHeld(DWORD dwHeld, DWORD dwWidth, DWORD dwLength);
  void DrawCells(IDirect3DDevice9* pDevice);

  DWORD m_dwWidth;
  DWORD m_dwLength;
  DWORD m_dwFloorCount;
  XS_Floor* m_FloorList;
  XC_Texture* m_pTextureObj;
  DWORD m_dwGridColor;
  IDirect3DVertexBuffer9* m_pFloorVB;
  DWORD m_bShowFloorGrid;
  IDirect3DVertexBuffer9* m_pFocusFloorVB;
  IDirect3DVertexBuffer9* m_pFocusFloorLineVB;
  LONG m_lFocusFloorIdx;
};
