/*
 * Checks the floor grid. The tests cover building and clearing grids within the size limits,
 * converting between cell indices and column-row pairs, and highlighting cells and squares drawn
 * through the GL-backed device fixture. They also cover picking cells with rays, and saving to and
 * loading from text trees in the current "[Floorer+]" and old "[Floorer]" forms. Loading is
 * checked two ways: through a node the tree built, and straight from the text by an
 * XC_FloorerSectionReader passed to LoadMem; both must give the same grid and reports. The last
 * tests swap g_pVar->g_pD3DDevice for a device that refuses vertex buffers.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/Common/XC_TextTree.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Scene/XC_Floorer.h"
#include "GameProgram/Scene/XC_FloorerSectionReader.h"
#include "bench/ReadAndSplitLines.h"
#include "tests/GameProgram/D3DCommon/NullDevice.h"
#include "tests/GameProgram/DirectState/GLDeviceFixture.h"
#include "tests/ReportLog.h"
#include "tests/TestSupport.h"

namespace {

// Opaque red, with the alpha byte full.
constexpr DWORD kRed = 0xFFFF0000;

// A "[Floorer+]" node text of width x length cells; cell i has property i, south passability i % 2
// and the heights i, i + 0.25, i + 0.5, i + 0.75, i + 1.
std::string CurrentFormText(DWORD dwWidth, DWORD dwLength) {
  // Cell 5, for example, gets property 5, south 1 and heights 5.000000 5.250000 5.500000 5.750000
  // 6.000000. %f writes six decimals, as the saved form does, so the text round-trips byte for
  // byte.
  std::string strText = "\r\n[Floorer+]\r\n{\r\n\tdwWidth = " + std::to_string(dwWidth) +
                        "\r\n\tdwLength = " + std::to_string(dwLength) + "\r\n";
  for (DWORD i = 0; i < dwWidth * dwLength; ++i) {
    char szVec[128];
    std::snprintf(szVec, sizeof(szVec), "%f %f %f %f %f ", i * 1.0, i + 0.25, i + 0.5, i + 0.75, i + 1.0);
    char szName[32];
    // Cells are named by their three-digit index, as in Floor000.
    std::snprintf(szName, sizeof(szName), "[Floor%03u]", i);
    strText += std::string("\r\n\t") + szName + "\r\n\t{\r\n\t\tdwPropertyID = " + std::to_string(i) +
               "\r\n\t\tdwThrough_SOUTH = " + std::to_string(i % 2) +
               "\r\n\t\tdwThrough_EAST = 0\r\n\t\tdwThrough_NORTH = 1\r\n\t\tdwThrough_WEST = 0\r\n\t\tvec = " +
               szVec + "\r\n\t}\r\n";
  }
  return strText + "}\r\n";
}

// Save writes only to a path, so the tree goes through a temporary file and is read back as bytes.
std::string SavedBytes(XC_TextTree& tree) {
  TestSupport::TempFolder folder;
  const std::string strPath = folder / "Floor.txt";
  EXPECT_EQ(tree.Save(strPath.c_str()), S_OK);
  return TestSupport::ReadFile(strPath);
}

void Load(XC_TextTree& tree, const std::string& strBytes) {
  // An ASSERT in this helper returns only from the helper, so callers carry on after a failed
  // load.
  ASSERT_EQ(tree.LoadMem(strBytes.data(), static_cast<DWORD>(strBytes.size())), S_OK);
}

// The floor saved into a fresh "[Floorer+]" node, as file bytes.
std::string SavedFloor(XC_Floorer& Floorer) {
  XC_TextTree tree;
  EXPECT_EQ(Floorer.SaveToTextTree(tree.CreateChildNode("[Floorer+]")), S_OK);
  return SavedBytes(tree);
}

// The saved bytes loaded into a new floor and saved again.
std::string ReloadedAndSaved(const std::string& strSaved) {
  XC_TextTree reloaded;
  Load(reloaded, strSaved);
  XC_Floorer Again;
  // A second load and save of the saved bytes must give the same bytes again.
  EXPECT_EQ(Again.LoadFromTextTree(reloaded.FindChildNode("[Floorer+]")), S_OK);
  return SavedFloor(Again);
}

class FloorerTest : public GLDeviceTest {
protected:
  // A camera above the grid looking down at it from the near side, its matrices on the device.
  void PlaceCamera() {
    m_Camera.SetPerspectiveProjection(D3DX_PI / 3.0f, kWidth, kHeight, 0.5f, 100.0f);
    m_Camera.SetCamera(2.5f, 0.0f, -2.0f, 7.0f, 0.0f, 1.0f);
    m_pDevice->SetTransform(D3DTS_VIEW, m_Camera.GetViewMatrix());
    m_pDevice->SetTransform(D3DTS_PROJECTION, m_Camera.GetProjectionMatrix());
    // Depth testing is off, so the overlay shows wherever it is drawn.
    m_pDevice->SetRenderState(D3DRS_ZENABLE, FALSE);
  }
  void DrawFloor(XC_Floorer& Floorer) {
    Clear();
    m_pDevice->BeginScene();
    // The floor's own state object brackets Draw.
    Floorer.GetSetDirectStateObj()->Begin();
    Floorer.Draw();
    Floorer.GetSetDirectStateObj()->End();
    m_pDevice->EndScene();
  }
  // Screen pixels whose red is clearly lit.
  std::vector<POINT> RedPixels() {
    std::vector<POINT> Points;
    for (UINT y = 0; y < kHeight; ++y) {
      for (UINT x = 0; x < kWidth; ++x) {
        const DWORD dw = Pixel(x, y);
        // Needs red above 100 with the low 16 bits under 0x2020, which limits green to 0x20 at
        // most, with blue under 0x20 when green is 0x20.
        if (((dw >> 16) & 0xFF) > 100 && (dw & 0xFFFF) < 0x2020) Points.push_back({LONG(x), LONG(y)});
      }
    }
    return Points;
  }

  XC_CameraMan m_Camera;
};

// The floor grid benchmark's floor does the loader's job: every cell's property, passabilities and
// heights as the floor loads them, on a grid the floor saved itself.
TEST_F(FloorerTest, BenchmarkFloorReadsTheLoadedCells) {
  XC_TextTree tree;
  Load(tree, CurrentFormText(5, 3));
  XC_Floorer Floorer;
  // Loads 5 x 3 cells of the current form.
  ASSERT_EQ(Floorer.LoadFromTextTree(tree.FindChildNode("[Floorer+]")), S_OK);
  TestSupport::TempFolder folder;
  const std::string strPath = folder / "Floor.txt";
  // The benchmark reads the floor's saved output, not the source text.
  TestSupport::WriteFile(strPath, SavedFloor(Floorer));
  BenchRatio::PlainGrid Grid;
  ASSERT_TRUE(BenchRatio::ReadGrid(strPath.c_str(), &Grid));
  ASSERT_EQ(std::make_tuple(Grid.dwWidth, Grid.dwLength, Grid.nCells), std::make_tuple(5u, 3u, size_t{15}));
  for (DWORD i = 0; i < Grid.nCells; ++i) {
    const BenchRatio::PlainCell& Cell = Grid.pCells[i];
    // Each benchmark cell must match the floor's getters, with passability in south, east, north,
    // west order.
    EXPECT_EQ(Cell.dwPropertyID, static_cast<uint32_t>(Floorer.GetFloorPropertyID(i))) << i;
    const DWORD dwThrough[4] = {Floorer.GetThroughSouth(i), Floorer.GetThroughEast(i), Floorer.GetThroughNorth(i),
                                Floorer.GetThroughWest(i)};
    EXPECT_TRUE(std::equal(dwThrough, dwThrough + 4, Cell.dwThrough)) << i;
    // The heights of the vertices, as the loader read them from the same text.
    const std::vector<float> Expected = {i * 1.0f, i + 0.25f, i + 0.5f, i + 0.75f, i + 1.0f};
    EXPECT_EQ(std::vector<float>(Cell.fHeights, Cell.fHeights + 5), Expected) << i;
    // The floor's height is the first of the five values.
    EXPECT_EQ(Floorer.GetFloorHeight(i), Cell.fHeights[0]) << i;
  }
}

TEST_F(FloorerTest, IndicesAndCellCoordinatesConvertBothWaysAndRefuseWhatLiesOffTheGrid) {
  XC_Floorer Floorer;
  // Index = row * width + column, so on a 10-wide grid index 23 is column 3, row 2, and column 9,
  // row 7 is index 79.
  ASSERT_EQ(Floorer.CreateFloor(10, 8), S_OK);
  EXPECT_EQ(Floorer.GetFloorsCount(), 80u);
  LONG lX = -5, lZ = -5;
  ASSERT_EQ(Floorer.GetFloorXZFromFloorIdx(23, &lX, &lZ), S_OK);
  EXPECT_EQ(lX, 3);
  EXPECT_EQ(lZ, 2);
  DWORD dwIdx = 999;
  ASSERT_EQ(Floorer.GetFloorIdxFromFloorXZ(&dwIdx, 3u, 2u), S_OK);
  EXPECT_EQ(dwIdx, 23u);
  LONG lIdx = 999;
  ASSERT_EQ(Floorer.GetFloorIdxFromFloorXZ(&lIdx, 9L, 7L), S_OK);
  EXPECT_EQ(lIdx, 79);

  struct XS_Refused {
    LONG lX, lZ;
  };
  // DWORD coordinates equal to the width or length lie off the grid.
  for (const XS_Refused& Case : {XS_Refused{10, 0}, XS_Refused{0, 8}}) {
    dwIdx = 999;
    EXPECT_EQ(Floorer.GetFloorIdxFromFloorXZ(&dwIdx, DWORD(Case.lX), DWORD(Case.lZ)), E_FAIL);
    EXPECT_EQ(dwIdx, 999u) << "the out value is left alone";
  }
  // The LONG overload also refuses negatives.
  for (const XS_Refused& Case : {XS_Refused{-1, 0}, XS_Refused{0, -1}, XS_Refused{10, 0}, XS_Refused{0, 8}}) {
    lIdx = 999;
    EXPECT_EQ(Floorer.GetFloorIdxFromFloorXZ(&lIdx, Case.lX, Case.lZ), E_FAIL) << Case.lX << "," << Case.lZ;
    EXPECT_EQ(lIdx, 999);
  }
  // -1 and 80, the cell count, are both off a grid of 80 cells.
  for (LONG lBad : {-1L, 80L}) EXPECT_EQ(Floorer.GetFloorXZFromFloorIdx(lBad, &lX, &lZ), E_FAIL) << lBad;

  ASSERT_EQ(Floorer.CreateFloor(1, 1), S_OK);
  ASSERT_EQ(Floorer.GetFloorXZFromFloorIdx(0, &lX, &lZ), S_OK);
  EXPECT_EQ(lX, 0);
  EXPECT_EQ(lZ, 0);
  // Cells span +x and -z from the origin, so the single cell's centre is (0.5, 0, -0.5) at its
  // height of 0.
  const D3DXVECTOR3 vCentre = Floorer.GetFloorPosition(0);
  EXPECT_FLOAT_EQ(vCentre.x, 0.5f);
  EXPECT_FLOAT_EQ(vCentre.y, 0.0f);
  EXPECT_FLOAT_EQ(vCentre.z, -0.5f);
  EXPECT_EQ(Floorer.GetFloorXZFromFloorIdx(1, &lX, &lZ), E_FAIL);
  EXPECT_EQ(m_Log.Text(), "") << "refusals are answers, not faults";

  // Out-of-range getters return 0 but, unlike the conversions, report a failed check.
  EXPECT_EQ(Floorer.GetFloorHeight(1), 0.0f);
  EXPECT_EQ(Floorer.GetThroughWest(5), 0u);
  EXPECT_TRUE(Reported("( dwFloorIdx < m_dwFloorCount ) failed"));
}

TEST_F(FloorerTest, OnlyGridsOfOneTo2048CellsASideAreBuilt) {
  XC_Floorer Floorer;
  ASSERT_EQ(Floorer.CreateFloor(3, 2), S_OK);
  EXPECT_TRUE(Floorer.IsRenderable());
  // A width or length of 0 or 2049 is refused.
  for (auto Size : {std::pair<DWORD, DWORD>{0, 5}, {2049, 1}, {5, 0}, {1, 2049}}) {
    EXPECT_EQ(Floorer.CreateFloor(Size.first, Size.second), E_FAIL);
    EXPECT_EQ(Floorer.GetFloorsCount(), 6u) << "a refused size leaves the grid as it was";
  }
  EXPECT_TRUE(Reported("地板建立錯誤"));
  // 2048 is the largest side accepted.
  ASSERT_EQ(Floorer.CreateFloor(2048, 1), S_OK);
  EXPECT_EQ(Floorer.GetFloorerWidth(), 2048u);
  EXPECT_EQ(Floorer.GetFloorerLength(), 1u);
  // Clearing drops every cell, and the floor is no longer renderable.
  ASSERT_EQ(Floorer.ClearFloor(), S_OK);
  EXPECT_EQ(Floorer.GetFloorsCount(), 0u);
  EXPECT_FALSE(Floorer.IsRenderable());
}

TEST_F(FloorerTest, SquaresHighlightTheirCellsAndStopAtTheGridsEdges) {
  XC_Floorer Floorer;
  ASSERT_EQ(Floorer.CreateFloor(5, 4), S_OK);
  // Lists the highlighted cell indices in ascending order.
  auto Shown = [&] {
    std::vector<DWORD> Cells;
    for (DWORD i = 0; i < Floorer.GetFloorsCount(); ++i) {
      if (Floorer.GetFloorShowState(i)) Cells.push_back(i);
    }
    return Cells;
  };
  // On the 5-wide grid, cell 6 is column 1, row 1. A square of 2 covers columns 1 to 2 and rows 1
  // to 2, giving cells 6, 7, 11 and 12.
  ASSERT_EQ(Floorer.ShowFloor_DrawFloorSquare(6, 2, kRed), S_OK);
  EXPECT_EQ(Shown(), (std::vector<DWORD>{6, 7, 11, 12})) << "the cell is the square's corner of least column and row";
  ASSERT_EQ(Floorer.ShowFloor_NoDrawFloorSquare(6, 2), S_OK);
  EXPECT_EQ(Shown(), std::vector<DWORD>{});

  // Cell 4 is in the last column, so the square's next column falls off the grid and is dropped.
  ASSERT_EQ(Floorer.ShowFloor_DrawFloorSquare(4, 2, kRed), S_OK);
  EXPECT_EQ(Shown(), (std::vector<DWORD>{4, 9})) << "only the last column's two cells";
  // Cell 19 is the far corner, so a square of 3 there shows only itself; squares add to the cells
  // already shown.
  ASSERT_EQ(Floorer.ShowFloor_DrawFloorSquare(19, 3, kRed), S_OK);
  EXPECT_EQ(Shown(), (std::vector<DWORD>{4, 9, 19}));
  // 20 is past the last cell, and -1 is refused as well.
  EXPECT_EQ(Floorer.ShowFloor_DrawFloorSquare(20, 1, kRed), E_FAIL);
  EXPECT_EQ(Floorer.ShowFloor_DrawFloorSquare(-1, 1, kRed), E_FAIL);

  EXPECT_EQ(Floorer.ShowFloor_DrawFloor(20, kRed), E_FAIL);
  EXPECT_TRUE(Reported("XC_Floorer::ShowFloor_DrawFloor , dwFloorIdx >= m_dwFloorCount "));
  EXPECT_EQ(Floorer.ShowFloor_NoDrawFloor(20), E_FAIL);
  ASSERT_EQ(Floorer.ShowFloor_NoDrawAllFloor(), S_OK);
  EXPECT_EQ(Shown(), std::vector<DWORD>{});
}

TEST_F(FloorerTest, HighlightedCellsAreDrawnInTheirColourOverTheGround) {
  XC_Floorer Floorer;
  ASSERT_EQ(Floorer.CreateFloor(5, 4), S_OK);
  PlaceCamera();
  // With nothing highlighted, no pixel of the plain ground passes the red filter.
  DrawFloor(Floorer);
  EXPECT_TRUE(RedPixels().empty()) << "nothing is highlighted";

  ASSERT_EQ(Floorer.ShowFloor_DrawFloor(7, kRed), S_OK);
  DrawFloor(Floorer);
  const std::vector<POINT> Lit = RedPixels();
  // More than 30 lit pixels leave a middle pixel well inside the drawn cell.
  ASSERT_GT(Lit.size(), 30u);
  // The overlay blends over the ground: opaque red stays opaque, and the built colour is half blue.
  EXPECT_PIXEL(Pixel(Lit[Lit.size() / 2].x, Lit[Lit.size() / 2].y), 0xFF0000);

  ASSERT_EQ(Floorer.ShowFloor_DrawFloor(7, 0x80FF0000), S_OK);
  DrawFloor(Floorer);
  // With alpha 0x80, the same pixel's red is halved to 0x80.
  EXPECT_PIXEL(Pixel(Lit[Lit.size() / 2].x, Lit[Lit.size() / 2].y), 0x800000);
}

TEST_F(FloorerTest, ARayThroughAScreenPointPicksTheCellDrawnThere) {
  XC_Floorer Floorer;
  ASSERT_EQ(Floorer.CreateFloor(5, 4), S_OK);
  PlaceCamera();
  // Covers both corner cells and two inner ones: each is highlighted, then the pick ray is cast
  // through the centre of the middle lit pixel.
  for (DWORD dwCell : {0u, 7u, 13u, 19u}) {
    ASSERT_EQ(Floorer.ShowFloor_NoDrawAllFloor(), S_OK);
    ASSERT_EQ(Floorer.ShowFloor_DrawFloor(dwCell, kRed), S_OK);
    DrawFloor(Floorer);
    const std::vector<POINT> Lit = RedPixels();
    ASSERT_FALSE(Lit.empty()) << dwCell;
    const POINT Middle = Lit[Lit.size() / 2];
    D3DXVECTOR3 vOrigin, vDirection;
    m_Camera.GetPickRay(Middle.x + 0.5f, Middle.y + 0.5f, &vOrigin, &vDirection);
    DWORD dwPicked = 999;
    float fDistance = 0.0f;
    // The overlay floats 0.05 above the stored cells, so the ray meets the cell a hair beyond it.
    ASSERT_TRUE(Floorer.PickFloor(&vOrigin, &vDirection, &dwPicked, &fDistance, FALSE)) << dwCell;
    EXPECT_EQ(dwPicked, dwCell);
    EXPECT_GT(fDistance, 1.0f);
    EXPECT_LT(fDistance, 20.0f);
    // TRUE restricts picking to highlighted cells, and the distance pointer may be null.
    ASSERT_TRUE(Floorer.PickFloor(&vOrigin, &vDirection, &dwPicked, nullptr, TRUE));
    EXPECT_EQ(dwPicked, dwCell) << "the shown cell alone is looked at";
  }

  ASSERT_EQ(Floorer.ShowFloor_NoDrawAllFloor(), S_OK);
  const D3DXVECTOR3 vOrigin(2.5f, 5.0f, -2.5f), vDown(0.0f, -1.0f, 0.0f);
  DWORD dwPicked = 999;
  float fDistance = 0.0f;
  // No cell is shown, so the restricted pick fails; it is expected to write cell 0 and a distance
  // of 1000.
  EXPECT_FALSE(Floorer.PickFloor(&vOrigin, &vDown, &dwPicked, &fDistance, TRUE));
  EXPECT_EQ(dwPicked, 0u);
  EXPECT_EQ(fDistance, 1000.0f);
  const D3DXVECTOR3 vAway(0.0f, 1.0f, 0.0f);
  // A ray pointing up, away from the grid, misses.
  EXPECT_FALSE(Floorer.PickFloor(&vOrigin, &vAway, &dwPicked, &fDistance, FALSE));
  ASSERT_TRUE(Floorer.PickFloor(&vOrigin, &vDown, &dwPicked, &fDistance, FALSE));
  EXPECT_EQ(dwPicked, 12u) << "straight down onto column 2, row 2";
  // The ray starts 5 above the flat grid, so the distance is 5.
  EXPECT_FLOAT_EQ(fDistance, 5.0f);
}

TEST_F(FloorerTest, TheCurrentFormSavesAndReloadsByteForByte) {
  // Uses 3 x 2 cells.
  const std::string strText = CurrentFormText(3, 2);
  XC_TextTree tree;
  Load(tree, strText);
  XC_Floorer Floorer;
  ASSERT_EQ(Floorer.LoadFromTextTree(tree.FindChildNode("[Floorer+]")), S_OK);
  EXPECT_EQ(Floorer.GetFloorerWidth(), 3u);
  EXPECT_EQ(Floorer.GetFloorPropertyID(4), 4);
  EXPECT_EQ(Floorer.GetThroughSouth(5), 1u);
  EXPECT_EQ(Floorer.GetThroughNorth(5), 1u);
  EXPECT_FLOAT_EQ(Floorer.GetFloorHeight(5), 5.0f);
  // The cell's position sits at its first height, 5 for cell 5.
  EXPECT_FLOAT_EQ(Floorer.GetFloorPosition(5).y, 5.0f);
  const std::string strSaved = SavedFloor(Floorer);
  // The saved text equals the loaded text byte for byte, and stays so after a reload.
  EXPECT_EQ(strSaved, strText);
  EXPECT_EQ(ReloadedAndSaved(strSaved), strText);
  EXPECT_EQ(m_Log.Text(), "");

  // A straight-down ray meets a corner triangle at the height between centre and corners.
  const D3DXVECTOR3 vOrigin(0.5f, 10.0f, -0.9f), vDown(0.0f, -1.0f, 0.0f);
  DWORD dwPicked = 0;
  float fDistance = 0.0f;
  ASSERT_TRUE(Floorer.PickFloor(&vOrigin, &vDown, &dwPicked, &fDistance, FALSE));
  EXPECT_EQ(dwPicked, 0u);
  // Cell 0 has centre height 0 and corner heights 0.25, 0.5, 0.75 and 1 at (0, 0), (1, 0), (1, -1)
  // and (0, -1). The point (0.5, -0.9) lies 0.8 of the way from the centre to the midpoint of the
  // z = -1 edge, whose height is (0.75 + 1) / 2 = 0.875. So the ray meets the surface at 0.8 *
  // 0.875 = 0.7.
  EXPECT_NEAR(10.0f - fDistance, 0.8f * 0.875f, 1e-4f) << "centre 0, far corners 0.75 and 1";
}

TEST_F(FloorerTest, TheOldFormPlacesEachCornerByWhereItLiesFromTheCentre) {
  // One cell; its corners listed in a shuffled order, as (x, y, z) each.
  const std::string strOld =
      "\r\n[Floorer]\r\n{\r\n\tlWidth = 1\r\n\tlLength = 1\r\n"
      "\r\n\t[Floor000]\r\n\t{\r\n\t\tfHeight = 2.5\r\n\t\tlPropertyID = -3\r\n\t\tdwThrough_EAST = 1\r\n"
      "\t\tvec = 1 4 -1 0 1 0 0 3 -1 1 2 0\r\n\t}\r\n}\r\n";
  XC_TextTree tree;
  Load(tree, strOld);
  XC_Floorer Floorer;
  ASSERT_EQ(Floorer.LoadFromOldTextTree(tree.FindChildNode("[Floorer]")), S_OK);
  EXPECT_EQ(Floorer.GetFloorPropertyID(0), -3);
  EXPECT_EQ(Floorer.GetThroughEast(0), 1u);
  // The old vec lists four (x, y, z) corners in any order, with fHeight as the centre. Sorted by
  // position, (0,1,0), (1,2,0), (1,4,-1) and (0,3,-1) give 2.5 1 2 4 3. lPropertyID -3 is written
  // as dwPropertyID -3, and unlisted passabilities are saved as 0.
  const std::string strExpected =
      "\r\n[Floorer+]\r\n{\r\n\tdwWidth = 1\r\n\tdwLength = 1\r\n"
      "\r\n\t[Floor000]\r\n\t{\r\n\t\tdwPropertyID = -3\r\n\t\tdwThrough_SOUTH = 0\r\n\t\tdwThrough_EAST = 1\r\n"
      "\t\tdwThrough_NORTH = 0\r\n\t\tdwThrough_WEST = 0\r\n"
      "\t\tvec = 2.500000 1.000000 2.000000 4.000000 3.000000 \r\n\t}\r\n}\r\n";
  const std::string strSaved = SavedFloor(Floorer);
  EXPECT_EQ(strSaved, strExpected) << "near-left 1, near-right 2, far-right 4, far-left 3";
  EXPECT_EQ(ReloadedAndSaved(strSaved), strExpected);
  EXPECT_EQ(m_Log.Text(), "");
}

TEST_F(FloorerTest, DamagedFloorTextsAreReportedAndTheReadableCellsStillLoad) {
  XC_TextTree tree;
  // Three cells are declared: the first is complete, the second has no heights, and the third is
  // missing.
  Load(tree, "\r\n[Floorer+]\r\n{\r\n\tdwWidth = 3\r\n\tdwLength = 1\r\n"
             "\r\n\t[Floor000]\r\n\t{\r\n\t\tdwPropertyID = 7\r\n\t\tvec = 1 2 3 4 5\r\n\t}\r\n"
             "\r\n\t[Floor001]\r\n\t{\r\n\t\tdwPropertyID = 8\r\n\t}\r\n}\r\n");
  XC_Floorer Floorer;
  ASSERT_EQ(Floorer.LoadFromTextTree(tree.FindChildNode("[Floorer+]")), S_OK);
  // The second cell's missing vec is reported and leaves its height at 0. The missing third cell
  // takes property 0 and is counted in its own report.
  EXPECT_TRUE(Reported("( lpctstrGetStr ) failed"));
  EXPECT_TRUE(Reported("3 x 1 cells declared , 1 missing take their defaults"));
  EXPECT_FLOAT_EQ(Floorer.GetFloorHeight(0), 1.0f);
  EXPECT_EQ(Floorer.GetFloorPropertyID(1), 8);
  EXPECT_FLOAT_EQ(Floorer.GetFloorHeight(1), 0.0f);
  EXPECT_EQ(Floorer.GetFloorPropertyID(2), 0);

  XC_TextTree empty;
  Load(empty, "\r\n[Floorer+]\r\n{\r\n\tdwWidth = 3\r\n\tdwLength = 1\r\n}\r\n");
  // A size with no cells at all fails and clears the floor, so saving it fails too.
  EXPECT_EQ(Floorer.LoadFromTextTree(empty.FindChildNode("[Floorer+]")), E_FAIL);
  EXPECT_EQ(Floorer.GetFloorsCount(), 0u) << "a failed load leaves no grid";
  XC_TextTree saved;
  EXPECT_EQ(Floorer.SaveToTextTree(saved.CreateChildNode("[Floorer+]")), E_FAIL);
}

// What a load of a "[Floorer+]" text gives: its result, the saved grid and the reports, one a line
// and sorted (the two ways report the same things in a different order).
struct LoadOutcome {
  // The defaulted == compares the result, saved text and sorted reports, while operator<< lets
  // gtest print a mismatch.
  HRESULT hr;
  std::string strSaved;
  std::vector<std::string> Reports;
  bool operator==(const LoadOutcome&) const = default;
};

std::ostream& operator<<(std::ostream& Out, const LoadOutcome& Outcome) {
  Out << "hr " << Outcome.hr << ", saved " << Outcome.strSaved.size() << " bytes, reports:";
  for (const std::string& strReport : Outcome.Reports) Out << " [" << strReport << "]";
  return Out;
}

class FloorerTextTest : public FloorerTest {
protected:
  // Loads the text with the grid read from its node of the whole tree, or straight from the text.
  LoadOutcome LoadOnce(const std::string& strText, bool bStraight) {
    // Cleared before each load so both ways start from the same report state.
    g_pErrorReport->ClearShownMessages();
    // Only the log written by this load is collected.
    const size_t nLogFrom = m_Log.Text().size();
    XC_Floorer Floorer;
    XC_TextTree tree;
    XC_FloorerSectionReader section(&Floorer);
    LoadOutcome Outcome = {E_FAIL, "", {}};
    // With the section reader, the grid is read while the text is parsed, and no node is made for
    // it.
    EXPECT_EQ(tree.LoadMem(strText.data(), static_cast<DWORD>(strText.size()), bStraight ? &section : nullptr), S_OK);
    if (bStraight) {
      EXPECT_TRUE(section.HasRead());
      EXPECT_EQ(tree.FindChildNode("[Floorer+]"), nullptr) << "the grid's section makes no node";
      // The straight read gives no result code, so having cells stands for success.
      Outcome.hr = Floorer.GetFloorsCount() ? S_OK : E_FAIL;
    } else {
      Outcome.hr = Floorer.LoadFromTextTree(tree.FindChildNode("[Floorer+]"));
    }
    // Only a grid with cells is saved; an empty one leaves the saved text empty.
    if (Floorer.GetFloorsCount()) Outcome.strSaved = SavedFloor(Floorer);
    // The other sections still load into the tree, whatever the grid's section held.
    EXPECT_NE(tree.FindChildNode("[After]"), nullptr);
    std::istringstream Lines(m_Log.Text().substr(nLogFrom));
    for (std::string strLine; std::getline(Lines, strLine);) {
      if (!strLine.empty() && strLine != "\r") Outcome.Reports.push_back(strLine);
    }
    std::sort(Outcome.Reports.begin(), Outcome.Reports.end());
    return Outcome;
  }
};

// The grid read cell by cell straight from a scene's text is the grid read from the section's node,
// on sound and on damaged sections, with the same reports.
TEST_F(FloorerTextTest, TheGridReadStraightFromTheTextIsTheGridOfItsNode) {
  // A cell of property 3 with heights 1 to 5 and no passabilities listed.
  const std::string strCell = "\r\n\t[Floor]\r\n\t{\r\n\t\tdwPropertyID = 3\r\n\t\tvec = 1 2 3 4 5\r\n\t}\r\n";
  const std::string strSize = "\tdwWidth = 2\r\n\tdwLength = 1\r\n";
  const struct {
    const char* szCase;
    std::string strSection;
  } cases[] = {
      {"sound", CurrentFormText(4, 3)},
      {"size after the cells, duplicate leaves",
       "[Floorer+]\r\n{\r\n" + strCell +
           "\t[Floor]\r\n\t{\r\n\t\tvec = 9 8 7 6 5\r\n\t\tvec = 1 1 1 1 1\r\n\t\tdwPropertyID = 0x1F\r\n"
           "\t\tdwPropertyID = 4\r\n\t}\r\n\tdwWidth = 2\r\n\tdwLength = 1\r\n\tdwWidth = 5\r\n}\r\n"},
      {"nested nodes, comments, leaves of other names",
       "[Floorer+]\r\n{\r\n" + strSize +
           "\t[Floor] // first\r\n\t{\r\n\t\t[Inner]\r\n\t\t{\r\n\t\t\tvec = 7 7 7 7 7\r\n\t\t\t[Deeper]\r\n"
           "\t\t\t{\r\n\t\t\t}\r\n\t\t\tdwPropertyID = 9\r\n\t\t}\r\n\t\tfHeight = 4\r\n"
           "\t\tvec = 0.5 -1 2e1 3 4 // heights\r\n\t}\r\n" +
           strCell + "}\r\n"},
      {"a missing and a short height list, a cell missing",
       "[Floorer+]\r\n{\r\n\tdwWidth = 3\r\n\tdwLength = 1\r\n\t[Floor]\r\n\t{\r\n\t\tdwPropertyID = 2\r\n\t}\r\n"
       "\t[Floor]\r\n\t{\r\n\t\tvec = 1 2 x\r\n\t}\r\n}\r\n"},
      {"more cells than declared", "[Floorer+]\r\n{\r\n" + strSize + strCell + strCell + strCell + "}\r\n"},
      {"too few cells", "[Floorer+]\r\n{\r\n\tdwWidth = 3\r\n\tdwLength = 3\r\n" + strCell + "}\r\n"},
      {"too few cells, one without heights",
       "[Floorer+]\r\n{\r\n\tdwWidth = 3\r\n\tdwLength = 3\r\n" + strCell + "\t[Floor]\r\n\t{\r\n\t}\r\n}\r\n"},
      {"no cells", "[Floorer+]\r\n{\r\n" + strSize + "}\r\n"},
      {"no size", "[Floorer+]\r\n{\r\n" + strCell + "}\r\n"},
      {"too large", "[Floorer+]\r\n{\r\n\tdwWidth = 1\r\n\tdwLength = 4096\r\n" + strCell + strCell + "}\r\n"},
  };
  for (const auto& c : cases) {
    // Each section sits between [Before] and [After], so both loads must also leave the
    // neighbouring sections readable.
    const std::string strText = "\r\n[Before]\r\n{\r\n\tn = 1\r\n}\r\n" + c.strSection + "[After]\r\n{\r\n}\r\n";
    const LoadOutcome FromNode = LoadOnce(strText, false);
    // The node-based load runs first, then the straight one; the two must match in result, saved
    // bytes and reports.
    EXPECT_EQ(LoadOnce(strText, true), FromNode) << c.szCase;
  }
  // A section left open runs to the end of the text, as its node does.
  const std::string strOpen = "[After]\r\n{\r\n}\r\n[Floorer+]\r\n{\r\n" + strSize + strCell;
  EXPECT_EQ(LoadOnce(strOpen, true), LoadOnce(strOpen, false));
}

// The process's peak resident memory so far, in megabytes.
long PeakMegabytes() {
  rusage Usage = {};
  getrusage(RUSAGE_SELF, &Usage);
  // On Linux ru_maxrss is in kilobytes, so dividing by 1024 gives megabytes.
  return Usage.ru_maxrss / 1024;
}

// A device that makes no buffers and counts the vertex buffers asked of it.
class BufferCountingDevice : public NullDevice {
public:
  int nVertexBuffers = 0;
  HRESULT CreateVertexBuffer(UINT, DWORD, DWORD, D3DPOOL, IDirect3DVertexBuffer9**, HANDLE*) override {
    ++nVertexBuffers;
    // The count rises before the refusal, so a failed request still shows.
    return E_NOTIMPL;
  }
};

TEST_F(FloorerTest, AGridDeclaringTheLargestSizeWithOneCellIsRefusedAtOnce) {
  const std::string strCell = "\r\n\t[Floor000]\r\n\t{\r\n\t\tdwPropertyID = 1\r\n\t\tvec = 0 0 0 0 0\r\n\t}\r\n}\r\n";
  // 2048 x 2048 passes the size limit, but only one cell follows.
  const std::string strCurrentSize = "\tdwWidth = 2048\r\n\tdwLength = 2048\r\n";
  // The current form read straight from the scene's text, as the game reads it, and from its node.
  const struct {
    const char* szNode;
    std::string strSize;
    HRESULT (XC_Floorer::*pLoad)(XC_TextNode*);  // null: straight from the text
  } forms[] = {{"[Floorer+]", strCurrentSize, nullptr},
               {"[Floorer+]", strCurrentSize, &XC_Floorer::LoadFromTextTree},
               {"[Floorer]", "\tlWidth = 2048\r\n\tlLength = 2048\r\n", &XC_Floorer::LoadFromOldTextTree}};
  const long nPeakBefore = PeakMegabytes();
  const double dBegin = TestSupport::CounterSeconds();
  // Refused before it is built: no grid buffer is asked for.
  BufferCountingDevice Device;
  // The floor takes its device from g_pVar, so the counting device is put there, and the old one
  // is restored after the loop.
  IDirect3DDevice9* pOldDevice = g_pVar->g_pD3DDevice;
  g_pVar->g_pD3DDevice = &Device;
  // Each of the three forms must fail or stay empty without asking for a vertex buffer.
  for (const auto& form : forms) {
    Device.nVertexBuffers = 0;
    const std::string strText = std::string("\r\n") + form.szNode + "\r\n{\r\n" + form.strSize + strCell;
    XC_Floorer Floorer;
    XC_TextTree tree;
    if (form.pLoad) {
      Load(tree, strText);
      EXPECT_EQ((Floorer.*form.pLoad)(tree.FindChildNode(form.szNode)), E_FAIL) << form.szNode;
    } else {
      XC_FloorerSectionReader section(&Floorer);
      ASSERT_EQ(tree.LoadMem(strText.data(), static_cast<DWORD>(strText.size()), &section), S_OK);
      EXPECT_TRUE(section.HasRead());
    }
    EXPECT_EQ(Floorer.GetFloorsCount(), 0u) << form.szNode << (form.pLoad ? "" : " read straight");
    EXPECT_EQ(Device.nVertexBuffers, 0) << form.szNode << (form.pLoad ? "" : " read straight");
  }
  g_pVar->g_pD3DDevice = pOldDevice;
  const double dSeconds = TestSupport::CounterSeconds() - dBegin;
  // The report gives the declared size and the single cell held.
  EXPECT_TRUE(Reported("XC_Floorer , 2048 x 2048 cells declared , 1 held"));
  // Building the declared grid took 3 s and 700 MB.
  EXPECT_LT(dSeconds, 0.5);
  // Peak memory must grow by under 32 MB across the three loads.
  EXPECT_LT(PeakMegabytes() - nPeakBefore, 32);
}

// A grid read straight from the text too asks once for the buffer and is refused, the rest of the
// scene's text still read.
TEST(FloorerWithoutBuffers, AFloorWhoseBufferCannotBeMadeIsTriedOnceAndClearedSoSavesAndPicksFindNoGrid) {
  TestSupport::ReportLog Log;
  BufferCountingDevice Device;
  IDirect3DDevice9* pOldDevice = g_pVar->g_pD3DDevice;
  g_pVar->g_pD3DDevice = &Device;
  {
    XC_Floorer Floorer;
    // Init passes the device's E_NOTIMPL through.
    EXPECT_EQ(Floorer.Init(), E_NOTIMPL);
    // The buffer failure makes CreateFloor fail with a report naming CreateVertexBuffer, and
    // leaves no cells.
    EXPECT_EQ(Floorer.CreateFloor(4, 4), E_FAIL);
    EXPECT_NE(Log.Text().find("CreateVertexBuffer"), std::string::npos);
    EXPECT_EQ(Floorer.GetFloorsCount(), 0u);
    EXPECT_FALSE(Floorer.IsRenderable());
    XC_TextTree tree;
    EXPECT_EQ(Floorer.SaveToTextTree(tree.CreateChildNode("[Floorer+]")), E_FAIL);
    const D3DXVECTOR3 vOrigin(0.5f, 5.0f, -0.5f), vDown(0.0f, -1.0f, 0.0f);
    DWORD dwPicked = 999;
    // With no grid, the pick fails without touching dwPicked.
    EXPECT_FALSE(Floorer.PickFloor(&vOrigin, &vDown, &dwPicked, nullptr, FALSE));
    EXPECT_EQ(dwPicked, 999u) << "no grid: nothing written";
    EXPECT_EQ(Floorer.ShowFloor_DrawFloorSquare(0, 2, kRed), E_FAIL);
    Floorer.Draw();
    XC_TextTree text;
    Load(text, CurrentFormText(2, 2));
    // Loading a node fails the same way.
    EXPECT_EQ(Floorer.LoadFromTextTree(text.FindChildNode("[Floorer+]")), E_FAIL);
    Device.nVertexBuffers = 0;
    XC_TextTree scene;
    XC_FloorerSectionReader section(&Floorer);
    const std::string strScene = CurrentFormText(16, 16) + "[After]\r\n{\r\n}\r\n";
    EXPECT_EQ(scene.LoadMem(strScene.data(), static_cast<DWORD>(strScene.size()), &section), S_OK);
    EXPECT_TRUE(section.HasRead());
    // The straight read of a 16 x 16 grid asks for a buffer once, is refused and leaves no cells,
    // yet [After] is still parsed.
    EXPECT_EQ(Device.nVertexBuffers, 1);
    EXPECT_EQ(Floorer.GetFloorsCount(), 0u);
    EXPECT_NE(scene.FindChildNode("[After]"), nullptr);
  }
  g_pVar->g_pD3DDevice = pOldDevice;
}

}  // namespace
