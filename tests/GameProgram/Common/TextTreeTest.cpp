#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "GameProgram/Common/XC_IOTextFile.h"
#include "GameProgram/Common/XC_TextBlockHeap.h"
#include "GameProgram/Common/XC_TextLines.h"
#include "GameProgram/Common/XC_TextMarks.h"
#include "GameProgram/Common/XC_TextReader.h"
#include "GameProgram/Common/XC_TextTree.h"
#include "GameProgram/Common/XI_TextSectionReader.h"
#include "bench/ReadAndSplitLines.h"
#include "tests/ReportLog.h"
#include "tests/TestSupport.h"

namespace {

// The example tree of the format: [Sys] with two leaves and a child [List].
const std::string XD_ExampleBytes =
    "\r\n[Sys]\r\n{\r\n\tfFrameTime = 0.1\r\n\tbLoop = 1\r\n"
    "\r\n\t[List]\r\n\t{\r\n\t\tn = 3\r\n\t}\r\n}\r\n";

void LoadBytes(XC_TextTree& tree, const std::string& strBytes) {
  ASSERT_EQ(tree.LoadMem(strBytes.data(), static_cast<DWORD>(strBytes.size())), S_OK);
}

std::string SavedBytes(XC_TextTree& tree) {
  TestSupport::TempFolder folder;
  const std::string strPath = folder / "Tree.txt";
  EXPECT_EQ(tree.Save(strPath.c_str()), S_OK);
  return TestSupport::ReadFile(strPath);
}

// The tree as one line of text: nodes as name{...}, leaves as name=value;.
std::string Outline(const XC_TextNode& node) {
  std::string strOut = node.GetName() ? node.GetName() : "(null)";
  strOut += "{";
  for (int i = 0; i < node.GetLeafCount(); ++i)
    strOut += std::string(node.GetLeaf(i)->GetName()) + "=" + node.GetLeaf(i)->GetValue() + ";";
  for (int i = 0; i < node.GetChildNodeCount(); ++i) strOut += Outline(*node.GetChildNode(i));
  return strOut + "}";
}

std::string OutlineOf(const std::string& strBytes) {
  XC_TextTree tree;
  tree.LoadMem(strBytes.data(), static_cast<DWORD>(strBytes.size()));
  return Outline(tree);
}

// The nodes of a tree without the root's own leaves, which are never saved.
std::string SavedPart(const XC_TextNode& root) {
  std::string strOut;
  for (int i = 0; i < root.GetChildNodeCount(); ++i) strOut += Outline(*root.GetChildNode(i));
  return strOut;
}

int Depth(const XC_TextNode& node) {
  int nDepth = 0;
  for (const XC_TextNode* p = &node; p->GetChildNodeCount() > 0; p = p->GetChildNode(0)) ++nDepth;
  return nDepth;
}

}  // namespace

TEST(XC_TextTree, ExampleRoundTripIsByteExact) {
  XC_TextTree built;
  XC_TextNode* pSys = built.CreateChildNode("[Sys]");
  pSys->AddLeaf("fFrameTime", "0.1");
  pSys->AddLeaf("bLoop", "1");
  pSys->CreateChildNode("[List]")->AddLeaf("n", "3");
  EXPECT_EQ(SavedBytes(built), XD_ExampleBytes);

  TestSupport::TempFolder folder;
  const std::string strPath = folder / "Game.ini";
  TestSupport::WriteFile(strPath, XD_ExampleBytes);
  XC_TextTree loaded;
  ASSERT_EQ(loaded.LoadFile(strPath.c_str()), S_OK);
  EXPECT_EQ(Outline(loaded), "[root]{[Sys]{fFrameTime=0.1;bLoop=1;[List]{n=3;}}}");
  EXPECT_EQ(SavedBytes(loaded), XD_ExampleBytes);
  EXPECT_EQ(loaded.FindChildNode("[Sys]")->FindChildNode("[List]")->GetParent(), loaded.FindChildNode("[Sys]"));
  EXPECT_EQ(loaded.FindChildNode("[Sys]")->GetParent(), &loaded);
}

TEST(XC_TextTree, ReadsLinesAsTheFormatSays) {
  struct Case {
    const char* szName;
    std::string strBytes;
    const char* szOutline;
  } cases[] = {
      {"comment after a value", "[A]\n{\nnHP = 100   \t// base\n}", "[root]{[A]{nHP=100;}}"},
      {"comment alone and a slash in a value", "// note\n[A]\n{\nszPath = a/b\n}", "[root]{[A]{szPath=a/b;}}"},
      {"further '=' stay in the value", "[A]\n{\nszText = a = b\n}", "[root]{[A]{szText=a = b;}}"},
      {"blanks inside a value stay", "[A]\n{\n\tszName =  Long Sword \t\n}", "[root]{[A]{szName=Long Sword;}}"},
      {"empty name and value", "[A]\n{\n=\n}", "[root]{[A]{=;}}"},
      {"comment after a node name", "[Sys] // system\n{\n}", "[root]{[Sys]{}}"},
      {"brace on the header line", "[Sys] {\nn = 1\n}", "[root]{[Sys] {{n=1;}}"},
      {"text before '[' is dropped", "xx [Sys]\n{\n}", "[root]{[Sys]{}}"},
      {"'=' decides before '['", "[a=b]", "[root]{[a=b];}"},
      {"top-level leaves go to the root", "n = 1\n[A]\n{\n}\nm = 2", "[root]{n=1;m=2;[A]{}}"},
      {"a second '}' closes nothing more", "[A]\n{\n[B]\n{\n} }\nn = 1\n}", "[root]{[A]{n=1;[B]{}}}"},
      {"extra '}' at the top ends the load", "[A]\n{\n}\n}\n[B]\n{\n}", "[root]{[A]{}}"},
      {"unterminated node", "[A]\n{\nn = 1\n[B]\n{\nm = 2", "[root]{[A]{n=1;[B]{m=2;}}}"},
      {"no braces at all nest every node", "[A]\nn = 1\n[B]\n[C]\n", "[root]{[A]{n=1;[B]{[C]{}}}}"},
      {"other lines are skipped", "[A]\n{\njunk line\n\t\n}", "[root]{[A]{}}"},
      {"a NUL ends the text of its line only", std::string("n = 1\0x = 3\nm = 2", 17), "[root]{n=1;m=2;}"},
      // The marks are single bytes: a Big5 trail byte of '[' or '}' counts in a line without '='.
      {"Big5 trail byte '['", "[A]\n{\n\xA4[\n}\n}", "[root]{[A]{[{}}}"},
      {"Big5 trail byte '}'", "[A]\n{\n\xA4}\nn = 1\n}", "[root]{n=1;[A]{}}"},
      {"Big5 text in names and values", "[長劍]\n{\n名稱 = 長劍\n}", "[root]{[長劍]{名稱=長劍;}}"},
  };
  for (const Case& c : cases) EXPECT_EQ(OutlineOf(c.strBytes), c.szOutline) << c.szName;
}

TEST(XC_TextTree, TypedReads) {
  XC_TextTree tree;
  LoadBytes(tree,
            "[Sys]\n{\nn = abc\nnHP = -12\ndwFlags = 0xff\ndwMinus = -1\nfTime = 0.25\nbOn = TRUE\nbOff = True\n"
            "xyzPos = 1.5 , -2 , 3\nxyzShort = 1 , 2\nrgbaColor = 255 , 128 , 0 , 255\nrgbaWide = 300 , -1 , 0 , 128\n"
            "rgbaShort = 1 , 2 , 3\nszName = 長劍\nszName = second\n}");
  const XC_TextNode* pSys = tree.FindChildNode("[Sys]");
  ASSERT_NE(pSys, nullptr);
  EXPECT_EQ(tree.FindChildNode("[sys]"), nullptr);
  EXPECT_EQ(pSys->GetLeafInt("n", 7), 0);  // a leaf that exists wins over the default
  EXPECT_EQ(pSys->GetLeafInt("nHP", 7), -12);
  EXPECT_EQ(pSys->GetLeafInt("nMissing", 7), 7);
  EXPECT_EQ(pSys->GetLeafDword("dwFlags", 0), 255u);
  EXPECT_EQ(pSys->GetLeafDword("dwMinus", 0), 0xFFFFFFFFu);
  EXPECT_FLOAT_EQ(pSys->GetLeafFloat("fTime", 9.0f), 0.25f);
  EXPECT_FLOAT_EQ(pSys->GetLeafFloat("fMissing", 9.0f), 9.0f);
  EXPECT_TRUE(pSys->GetLeafBool("bOn", false));
  EXPECT_FALSE(pSys->GetLeafBool("bOff", true));
  EXPECT_TRUE(pSys->GetLeafBool("bMissing", true));
  EXPECT_STREQ(pSys->GetLeafStr("szName", "x"), "長劍");  // the first of two
  EXPECT_STREQ(pSys->GetLeafStr("szMissing", "x"), "x");
  EXPECT_EQ(pSys->FindLeaf(nullptr), nullptr);

  float fX = 9, fY = 9, fZ = 9;
  EXPECT_TRUE(pSys->GetLeafXYZ("xyzPos", &fX, &fY, &fZ));
  EXPECT_EQ(std::make_tuple(fX, fY, fZ), std::make_tuple(1.5f, -2.0f, 3.0f));
  EXPECT_FALSE(pSys->GetLeafXYZ("xyzShort", &fX, &fY, &fZ));
  EXPECT_EQ(std::make_tuple(fX, fY, fZ), std::make_tuple(0.0f, 0.0f, 0.0f));
  fX = 9;
  EXPECT_FALSE(pSys->GetLeafXYZ("xyzMissing", &fX, &fY, &fZ));
  EXPECT_EQ(fX, 0.0f);

  EXPECT_EQ(pSys->GetLeafColor("rgbaColor", 1), 0xFFFF8000u);
  EXPECT_EQ(pSys->GetLeafColor("rgbaWide", 1), 0x80FFFF00u);
  EXPECT_EQ(pSys->GetLeafColor("rgbaShort", 1), 1u);
  EXPECT_EQ(pSys->GetLeafColor("rgbaMissing", 2), 2u);
  int nR = 0, nG = 0, nB = 0, nA = 0;
  EXPECT_TRUE(pSys->GetLeafRGBA("rgbaWide", &nR, &nG, &nB, &nA));
  EXPECT_EQ(std::make_tuple(nR, nG, nB, nA), std::make_tuple(300, -1, 0, 128));
  EXPECT_FALSE(pSys->GetLeafRGBA("rgbaShort", &nR, &nG, &nB, &nA));
  EXPECT_EQ(std::make_tuple(nR, nG, nB, nA), std::make_tuple(255, 255, 255, 255));
  EXPECT_FALSE(pSys->GetLeafRGBA("rgbaMissing", &nR, &nG, &nB, &nA));
}

TEST(XC_TextTree, TypedWrites) {
  XC_TextTree tree;
  XC_TextNode* pNode = tree.CreateChildNode("[Data]");
  pNode->AddLeaf("fTime", 0.1f);
  pNode->AddLeaf("dwAll", 0xFFFFFFFFu);
  pNode->AddLeaf("nHP", -5);
  pNode->AddLeaf("szName", "長劍", "a comment");
  pNode->AddLeaf("nHP", 6);
  pNode->SetLeaf("nHP", 7);                   // only the first of the two
  pNode->SetLeaf("fNew", 2.5f);               // appended
  pNode->SetLeaf("dwNew", static_cast<DWORD>(3));
  pNode->SetLeaf("szName", "短劍");
  EXPECT_EQ(Outline(*pNode), "[Data]{fTime=0.100000;dwAll=-1;nHP=7;szName=短劍;nHP=6;fNew=2.500000;dwNew=3;}");
  EXPECT_STREQ(pNode->FindLeaf("szName")->GetComment(), "a comment");
  EXPECT_EQ(SavedBytes(tree),
            "\r\n[Data]\r\n{\r\n\tfTime = 0.100000\r\n\tdwAll = -1\r\n\tnHP = 7\r\n\tszName = 短劍\r\n\tnHP = 6\r\n"
            "\tfNew = 2.500000\r\n\tdwNew = 3\r\n}\r\n");
}

TEST(XC_TextTree, SaveWritesOnlyTheChildNodesOfTheRoot) {
  XC_TextTree tree;
  tree.AddLeaf("nRootLeaf", 1);
  tree.CreateChildNode("[A]");
  EXPECT_EQ(SavedBytes(tree), "\r\n[A]\r\n{\r\n}\r\n");
}

TEST(XC_TextTree, LoadReplacesTheWholeContent) {
  XC_TextTree tree;
  LoadBytes(tree, XD_ExampleBytes);
  LoadBytes(tree, "n = 1\n[B]\n{\n}");
  EXPECT_EQ(Outline(tree), "[root]{n=1;[B]{}}");
}

TEST(XC_TextTree, CloneAndCopyAreDeepAndDropComments) {
  XC_TextTree tree;
  LoadBytes(tree, XD_ExampleBytes);
  XC_TextNode* pSys = tree.FindChildNode("[Sys]");
  pSys->FindLeaf("bLoop")->SetComment("loop it");
  std::unique_ptr<XC_TextNode> pClone(pSys->Clone());
  ASSERT_NE(pClone, nullptr);
  EXPECT_EQ(Outline(*pClone), Outline(*pSys));
  EXPECT_EQ(pClone->FindLeaf("bLoop")->GetComment(), nullptr);
  EXPECT_EQ(pClone->GetChildNode(0)->GetParent(), pClone.get());
  pSys->SetLeaf("bLoop", "0");
  EXPECT_STREQ(pClone->GetLeafStr("bLoop", ""), "1");
  EXPECT_EQ(pSys->CopyFrom(pSys), S_OK);  // copying a node onto itself changes nothing
  EXPECT_EQ(Outline(*pSys), "[Sys]{fFrameTime=0.1;bLoop=0;[List]{n=3;}}");
  EXPECT_EQ(pSys->CopyFrom(pSys->GetChildNode(0)), S_OK);  // nor does copying a node from inside it fail
  EXPECT_EQ(Outline(tree), "[root]{[List]{n=3;}}");
}

TEST(XC_TextTree, ChildAndLeafLists) {
  XC_TextTree tree;
  XC_TextNode* pA = tree.CreateChildNode("[A]");
  auto* pB = new XC_TextNode;
  pB->SetName("[B]");
  auto* pC = new XC_TextNode;
  pC->SetName("[C]");
  tree.InsertChildNode(pB, 0);
  tree.InsertChildNode(pC, 99);
  EXPECT_EQ(Outline(tree), "[root]{[B]{}[A]{}[C]{}}");
  EXPECT_EQ(pB->GetParent(), &tree);
  EXPECT_EQ(tree.GetChildNode(3), nullptr);
  EXPECT_EQ(tree.GetChildNode(-1), nullptr);
  EXPECT_EQ(tree.RemoveChildNode(pB), S_OK);
  EXPECT_EQ(tree.RemoveChildNode(pB), S_FALSE);
  EXPECT_EQ(tree.DeleteChildNode(pB), S_FALSE);  // not a child: left to its owner
  EXPECT_EQ(pB->GetName(), std::string("[B]"));
  delete pB;
  EXPECT_EQ(tree.DeleteChildNode(pA), S_OK);
  EXPECT_EQ(Outline(tree), "[root]{[C]{}}");

  auto* pLeaf = new XC_TextLeaf;
  pLeaf->SetName("x");
  pLeaf->SetValue("1");
  pC->AddLeaf("y", "2");
  pC->InsertLeaf(pLeaf, 0);
  EXPECT_EQ(pC->GetLeaf(0), pLeaf);
  EXPECT_EQ(pC->GetLeaf(2), nullptr);
  EXPECT_EQ(pC->RemoveLeaf(pLeaf), S_OK);
  EXPECT_EQ(pC->DeleteLeaf(pLeaf), S_FALSE);
  pC->AddLeaf(pLeaf);
  EXPECT_EQ(pC->DeleteLeaf(pLeaf), S_OK);
  EXPECT_EQ(Outline(*pC), "[C]{y=2;}");

  pC->SetUserData(5);
  pC->SetUserData2(6);
  pC->Clear();
  EXPECT_EQ(std::make_tuple(pC->GetUserData(), pC->GetUserData2(), pC->GetLeafCount()), std::make_tuple(5u, 6u, 0));
  EXPECT_STREQ(pC->GetName(), "[C]");
}

// A loaded tree's leaves point into the text it keeps: what is taken out of the tree keeps its
// texts after the tree and its text are gone, and after another tree reuses that memory.
TEST(XC_TextTree, NodesAndLeavesTakenOutOutliveTheTree) {
  auto pTree = std::make_unique<XC_TextTree>();
  LoadBytes(*pTree, XD_ExampleBytes);
  XC_TextNode* pSys = pTree->FindChildNode("[Sys]");
  ASSERT_NE(pSys, nullptr);
  XC_TextLeaf* pLoop = pSys->FindLeaf("bLoop");
  ASSERT_EQ(pSys->RemoveLeaf(pLoop), S_OK);
  ASSERT_EQ(pTree->RemoveChildNode(pSys), S_OK);
  pTree.reset();
  XC_TextTree other;
  LoadBytes(other, std::string(XD_ExampleBytes.size(), 'x'));
  EXPECT_EQ(Outline(*pSys), "[Sys]{fFrameTime=0.1;[List]{n=3;}}");
  EXPECT_EQ(std::string(pLoop->GetName()) + "=" + pLoop->GetValue(), "bLoop=1");
  pLoop->SetValue("0");
  EXPECT_STREQ(pLoop->GetValue(), "0");
  delete pLoop;
  delete pSys;
}

void CollectLeaves(const XC_TextNode& node, std::vector<std::pair<std::string, std::string>>* pPairs) {
  for (int i = 0; i < node.GetLeafCount(); ++i) pPairs->emplace_back(node.GetLeaf(i)->GetName(), node.GetLeaf(i)->GetValue());
  for (int i = 0; i < node.GetChildNodeCount(); ++i) CollectLeaves(*node.GetChildNode(i), pPairs);
}

// The text tree benchmark's floor does the loader's job: the same names and values, comments, blanks
// and Big5 bytes included.
TEST(XC_TextTree, BenchmarkFloorReadsTheLoadedNamesAndValues) {
  const std::string strBytes =
      "\r\n[Object1]\r\n{\r\n\tszName = \xAA\xF8\xBC\\\r\n\tnHP = 120 // base value\r\n\t bLoop=1\t \r\n"
      "\t// n = 5\r\n\txyz =  1.5 , -2 , 0.25\r\n\tempty =\r\n\r\n\t[Part]\r\n\t{\r\n\t\tdwIndex = 0x1f\r\n"
      "\t\tstrTexture = texture\\part1.bmp\r\n\t}\r\n}\r\n";
  TestSupport::TempFolder folder;
  const std::string strPath = folder / "Tree.txt";
  TestSupport::WriteFile(strPath, strBytes);
  XC_TextTree tree;
  ASSERT_EQ(tree.LoadFile(strPath.c_str()), S_OK);
  std::vector<std::pair<std::string, std::string>> loaded, split;
  CollectLeaves(tree, &loaded);
  BenchRatio::ReadNameValues(strPath.c_str(), [&split](std::string_view name, std::string_view value) {
    split.emplace_back(name, value);
  });
  EXPECT_EQ(loaded.size(), 7u);
  EXPECT_EQ(split, loaded);
}

TEST(XC_TextTree, NullArgumentsAreReported) {
  TestSupport::ReportLog log;
  XC_TextTree tree;
  EXPECT_EQ(tree.AddChildNode(nullptr), E_POINTER);
  EXPECT_EQ(tree.CreateChildNode(nullptr), nullptr);
  EXPECT_EQ(tree.AddLeaf(static_cast<XC_TextLeaf*>(nullptr)), E_POINTER);
  EXPECT_EQ(tree.DeleteLeaf(nullptr), E_POINTER);
  for (const char* szText : {"( pNode ) failed", "( pNodeName ) failed", "( pTLeaf ) failed"})
    EXPECT_THAT(log.Text(), testing::HasSubstr(szText));
  EXPECT_EQ(tree.GetChildNodeCount() + tree.GetLeafCount(), 0);
}

TEST(XC_TextTree, LeafTextsCanBeReplaced) {
  XC_TextTree tree;
  LoadBytes(tree, "n = 1\nm = 長劍 // note");
  // A loaded leaf's texts share its block: one takes the other's text, then a comment is added.
  XC_TextLeaf* pSecond = tree.GetLeaf(1);
  pSecond->SetValue(pSecond->GetName());
  pSecond->SetComment("c");
  pSecond->SetName("x");
  EXPECT_EQ(std::string(pSecond->GetName()) + pSecond->GetValue() + pSecond->GetComment(), "xmc");
  XC_TextLeaf* pLeaf = tree.GetLeaf(0);
  pLeaf->SetName(pLeaf->GetName());  // its own text
  pLeaf->SetValue("長一點的值");
  pLeaf->SetComment("c");
  EXPECT_EQ(std::string(pLeaf->GetName()) + pLeaf->GetValue() + pLeaf->GetComment(), "n長一點的值c");
  pLeaf->SetValue(nullptr);
  EXPECT_EQ(pLeaf->GetValue(), nullptr);
  EXPECT_EQ(pLeaf->GetInt(), 0);  // a missing value reads as empty text
  pLeaf->Clear();
  EXPECT_EQ(pLeaf->GetName(), nullptr);
  // Views without data make a leaf of empty texts.
  XC_TextNode Node;
  Node.AddLeaf(XC_TextLeaf::Create({}, {}));
  EXPECT_EQ(std::string(Node.GetLeaf(0)->GetName()) + "|" + Node.GetLeaf(0)->GetValue(), "|");
}

// Content that is not a proper tree loads without failing, as far as it makes sense.
TEST(XC_TextTree, MalformedContentIsHandled) {
  const std::string strLongName(5000, 'N');
  const std::string strLongValue(70000, 'v');
  std::string strJunk(64 * 1024, '\0');
  std::mt19937 random(7);
  for (char& ch : strJunk) ch = static_cast<char>(random());
  std::string strJunkWithoutClose = strJunk;
  std::replace(strJunkWithoutClose.begin(), strJunkWithoutClose.end(), '}', '{');
  std::string strDeep;
  for (int i = 0; i < 1000; ++i) strDeep += "[D]\n";

  struct Case {
    const char* szName;
    std::string strBytes;
  } cases[] = {
      {"unterminated node", "[A]\n{\nn = 1\n[B]\n{\n"},
      {"missing braces", "[A]\nn = 1\n[B]\nm = 2\n"},
      {"over-long name and value", "[" + strLongName + "]\n{\n" + strLongName + " = " + strLongValue + "\n}\n"},
      {"binary junk", strJunk},
      {"binary junk read to its end", strJunkWithoutClose},
      {"deep nesting", strDeep},
      {"lead byte at the end", "[A]\n{\nn = \xA4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szName);
    XC_TextTree tree;
    LoadBytes(tree, c.strBytes);
    // What is saved loads back to the same nodes.
    XC_TextTree reloaded;
    LoadBytes(reloaded, SavedBytes(tree));
    EXPECT_EQ(SavedPart(reloaded), SavedPart(tree));
  }
}

TEST(XC_TextTree, LongLinesAreWrittenWhole) {
  XC_TextTree tree;
  const std::string strValue(300, 'v');
  tree.CreateChildNode("[A]")->AddLeaf("szLong", strValue.c_str());
  EXPECT_EQ(SavedBytes(tree), "\r\n[A]\r\n{\r\n\tszLong = " + strValue + "\r\n}\r\n");
}

TEST(XC_TextTree, NestingDeeperThanTheLimitIsReportedAndSkipped) {
  TestSupport::ReportLog log;
  std::string strBytes;
  for (int i = 0; i < 300; ++i) strBytes += "[D]\n";
  strBytes += "n = 1\n";
  XC_TextTree tree;
  LoadBytes(tree, strBytes);
  EXPECT_EQ(Depth(tree), XD_TextNodeDepthMax);
  EXPECT_THAT(log.Text(), testing::HasSubstr("( m_nDepth < XD_TextNodeDepthMax ) failed"));
}

TEST(XC_TextTree, EmptyContentIsReportedAndLoadsNothing) {
  TestSupport::ReportLog log;
  TestSupport::TempFolder folder;
  const std::string strPath = folder / "Empty.txt";
  TestSupport::WriteFile(strPath, "");
  XC_TextTree tree;
  LoadBytes(tree, XD_ExampleBytes);
  EXPECT_EQ(tree.LoadFile(strPath.c_str()), S_OK);
  EXPECT_EQ(Outline(tree), "[root]{}");
  EXPECT_THAT(log.Text(), testing::HasSubstr("( dwSize > 0 ) failed"));
}

TEST(XC_TextTree, FilesThatCannotBeReadFailTheLoad) {
  TestSupport::ReportLog log;
  TestSupport::TempFolder folder;
  XC_TextTree tree;
  LoadBytes(tree, XD_ExampleBytes);
  const std::string strMissing = folder / "Missing.ini";
  EXPECT_EQ(tree.LoadFile(strMissing.c_str()), E_FAIL);
  EXPECT_THAT(log.Text(), testing::HasSubstr("文字樹載入檔案 " + strMissing + " 錯誤 \r\n"));
  // A file that reads short: nothing of it is parsed and the tree stays as it was.
  const std::string strShort = "/sys/devices/system/cpu/online";
  if (TestSupport::FileExists(strShort)) {
    EXPECT_EQ(tree.LoadFile(strShort.c_str()), E_FAIL);
    EXPECT_EQ(Outline(tree), "[root]{[Sys]{fFrameTime=0.1;bLoop=1;[List]{n=3;}}}");
    EXPECT_EQ(tree.GetChildNode(0)->GetParent(), &tree);
  }
  const std::string strNoFolder = folder / "No/Such/Out.ini";
  EXPECT_EQ(tree.Save(strNoFolder.c_str()), E_FAIL);
}

TEST(XC_TextBlockHeap, SlabsGoBackWhenTheirBlocksAreFreed) {
  const size_t nBefore = XC_TextBlockHeap::GetLiveSlabCount();
  {
    XC_TextTree tree;
    std::string strBytes = "[A]\n{\n";
    for (int i = 0; i < 20000; ++i) strBytes += "n" + std::to_string(i) + " = " + std::to_string(i) + "\n";
    LoadBytes(tree, strBytes + "}");
    EXPECT_EQ(tree.GetChildNode(0)->GetLeafInt("n19999", 0), 19999);
  }
  // At most the slab new blocks come from stays.
  EXPECT_LE(XC_TextBlockHeap::GetLiveSlabCount(), nBefore + 1);
}

namespace {

// Takes the sections of one name, keeping their items as "depth:name=value" or "depth:[name" as
// they come, through each section's closing line.
class SectionTaker : public XI_TextSectionReader {
public:
  explicit SectionTaker(std::string_view name) : m_Name(name) {}
  bool ReadSection(std::string_view name, XC_TextReader& reader) override {
    if (name != m_Name) return false;
    const int nDepth = reader.GetDepth();
    for (XC_TextReader::XE_Item item; (item = reader.Next()) != XC_TextReader::XE_End;) {
      if (item == XC_TextReader::XE_Close && reader.GetDepth() < nDepth) break;
      const std::string strDepth = std::to_string(reader.GetDepth()) + ":";
      if (item == XC_TextReader::XE_Leaf) m_strItems += strDepth + std::string(reader.GetName()) + "=" + std::string(reader.GetValue()) + ";";
      if (item == XC_TextReader::XE_Node) m_strItems += strDepth + std::string(reader.GetName()) + ";";
    }
    return true;
  }
  std::string m_strItems;

private:
  std::string_view m_Name;
};

}  // namespace

// A section taken by a section reader is read by it alone, item by item with the tree's rules, and
// the tree holds everything else as it would without the reader.
TEST(XC_TextTree, ASectionReaderTakesItsSectionsAndTheTreeKeepsTheRest) {
  const std::string strBytes =
      "top = 1\r\n[A]\r\n{\r\n\ta = 1\r\n}\r\n[Grid] // taken\r\n{\r\n\tw = 2 // width\r\n\t[Cell]\r\n\t{\r\n"
      "\t\t[Inner]\r\n\t\t{\r\n\t\t\tx=y=z\r\n\t\t}\r\n\t\tv =  1 2 \r\n\t}\r\n}\r\n[B]\r\n{\r\n\t[Grid]\r\n\t{\r\n"
      "\t\tkept = 1\r\n\t}\r\n}\r\n[Grid]\r\n{\r\n\tsecond = 2\r\n}\r\n";
  SectionTaker taker("[Grid]");
  XC_TextTree tree;
  ASSERT_EQ(tree.LoadMem(strBytes.data(), static_cast<DWORD>(strBytes.size()), &taker), S_OK);
  EXPECT_EQ(Outline(tree), "[root]{top=1;[A]{a=1;}[B]{[Grid]{kept=1;}}}") << "only top-level sections are offered";
  EXPECT_EQ(taker.m_strItems, "1:w=2;2:[Cell];3:[Inner];3:x=y=z;2:v=1 2;1:second=2;");

  SectionTaker none("[Other]");
  ASSERT_EQ(tree.LoadMem(strBytes.data(), static_cast<DWORD>(strBytes.size()), &none), S_OK);
  EXPECT_EQ(Outline(tree), OutlineOf(strBytes));
  EXPECT_EQ(none.m_strItems, "");
}

// A node read from a text file leaves the file's lines as they were.
TEST(XC_TextNode, LoadingFromATextFileLeavesItsLinesAlone) {
  const std::string strBytes = "\tname = value // note\r\n\t[Child]\r\n\t{\r\n\t\tn = 3\r\n\t}\r\n}\r\nafter = 1\r\n";
  XC_IOTextFile file;
  ASSERT_EQ(file.LoadFromMemory(strBytes.data(), static_cast<DWORD>(strBytes.size())), S_OK);
  XC_TextNode node;
  node.SetName("[Node]");
  ASSERT_EQ(node.LoadFromTextFile(&file), S_OK);
  EXPECT_EQ(Outline(node), "[Node]{name=value;[Child]{n=3;}}");
  EXPECT_STREQ(file.GetNextLine(), "after = 1") << "reading stops after the node's closing line";
  EXPECT_STREQ(file.GetLine(0), "\tname = value // note");
  EXPECT_STREQ(file.GetLine(2), "\t{");
}

// A file is read a piece at a time: lines across the pieces' edges, a CR LF split by one, and a line
// longer than a piece load as the same bytes in memory do.
TEST(XC_TextTree, AFileReadInPiecesLoadsAsItsBytesInMemory) {
  const size_t nPiece = XC_TextLines::XD_PieceSize;
  // A leaf longer than a piece across the first edge, a comment up to just before the second, and
  // short leaves of every kind of line across it.
  std::string strBytes = "[Long]\r\n{\r\n\tv = " + std::string(nPiece + 6 * 1024, 'x') + "\r\n}\r\n[Many]\r\n{\r\n";
  strBytes += "// " + std::string(2 * nPiece - 2 * 1024 - strBytes.size(), 'c') + "\r\n";
  for (int i = 0; strBytes.size() < 2 * nPiece + 2 * 1024; ++i) {
    strBytes += "\tn" + std::to_string(i) + " = " + std::to_string(i * 7) + (i % 2 ? " // a/b" : "") + (i % 3 ? "\r\n" : "\n");
  }
  strBytes += "}";
  TestSupport::TempFolder folder;
  const std::string strPath = folder / "Pieces.txt";
  XC_TextTree fromMemory;
  LoadBytes(fromMemory, strBytes);
  const std::string strExpected = Outline(fromMemory);
  // Every edge of a piece somewhere in a line, between the two '/' of a comment, on a CR, between
  // CR and LF, on an LF.
  for (size_t nShift = 0; nShift < 24; ++nShift) {
    TestSupport::WriteFile(strPath, std::string(nShift, '\n') + strBytes);
    XC_TextTree fromFile;
    ASSERT_EQ(fromFile.LoadFile(strPath.c_str()), S_OK);
    ASSERT_EQ(Outline(fromFile), strExpected) << nShift;
  }
}

// The line breaks and marks are found wherever they lie among sixty-four bytes, whatever the bytes
// around them, and nothing past the end is taken for one; every place past it counts as a break.
TEST(XC_TextMarks, FindsEveryBreakAndMarkInPlace) {
  const std::string strMarks("=[}/\0", 5);
  std::mt19937 random(11);
  for (size_t nSize = 0; nSize <= 2 * XC_TextMarks::XD_Width; ++nSize) {
    for (int nText = 0; nText < 20; ++nText) {
      // The byte after the end is a mark, as a piece's closing NUL is.
      std::string strText(nSize + 1, '\0');
      for (size_t i = 0; i < nSize; ++i) strText[i] = random() % 3 ? static_cast<char>(random()) : "\r\n=[}/\0"[random() % 7];
      uint64_t qwBreaks = 0, qwMarks = 0;
      for (size_t i = 0; i < XC_TextMarks::XD_Width; ++i) {
        if (i >= nSize || strText[i] == '\r' || strText[i] == '\n') qwBreaks |= uint64_t{1} << i;
        else if (strMarks.find(strText[i]) != std::string::npos) qwMarks |= uint64_t{1} << i;
      }
      const XC_TextMarks::XS_Found found = XC_TextMarks::Find(strText.data(), strText.data() + nSize);
      EXPECT_EQ(found.qwBreaks, qwBreaks) << nSize;
      EXPECT_EQ(found.qwMarks, qwMarks) << nSize;
    }
  }
}

namespace {

// The format's reading rules done the plain way, a line at a time, into an outline.
class ReferenceReader {
public:
  explicit ReferenceReader(const std::string& strBytes) {
    std::string strLine;
    for (const char ch : strBytes + "\n") {
      if (ch != '\r' && ch != '\n') strLine += ch;
      else if (!strLine.empty()) m_Lines.push_back(std::exchange(strLine, {}));
    }
  }
  std::string Outline() {
    m_nNext = 0;
    return "[root]{" + ReadNode(0) + "}";
  }

private:
  static std::string Trim(std::string strText, bool bLeft) {
    while (!strText.empty() && (strText.back() == ' ' || strText.back() == '\t')) strText.pop_back();
    while (bLeft && !strText.empty() && (strText.front() == ' ' || strText.front() == '\t')) strText.erase(0, 1);
    return strText;
  }
  // The leaves, then the children, of the node whose lines follow, up to its closing line.
  std::string ReadNode(int nDepth) {
    std::string strLeaves, strChildren;
    while (m_nNext < m_Lines.size()) {
      std::string strText = m_Lines[m_nNext++];
      strText = strText.substr(0, std::min(strText.find("//"), strText.find('\0')));
      const size_t nEqual = strText.find('=');
      const size_t nOpen = strText.find('[');
      if (nEqual != std::string::npos) {
        strLeaves += Trim(strText.substr(0, nEqual), true) + "=" + Trim(strText.substr(nEqual + 1), true) + ";";
      } else if (nOpen != std::string::npos) {
        if (nDepth >= XD_TextNodeDepthMax) continue;
        const std::string strName = Trim(strText.substr(nOpen), false);
        strChildren += strName + "{" + ReadNode(nDepth + 1) + "}";
      } else if (strText.find('}') != std::string::npos) {
        break;
      }
    }
    return strLeaves + strChildren;
  }

  std::vector<std::string> m_Lines;
  size_t m_nNext = 0;
};

// Random lines of every length up to twice a window, made mostly of the bytes the format reads by,
// ended by every kind of line break.
std::string RandomLines(std::mt19937& random, size_t nSize) {
  static const std::string XD_Bytes("ab \t\t==[[}}{/\0\xA4", 15);
  static const char* const XD_Breaks[] = {"\r\n", "\n", "\r", "\r\n\r\n", "\n\r"};
  std::string strBytes;
  while (strBytes.size() < nSize) {
    const size_t nLength = random() % 130;
    for (size_t i = 0; i < nLength; ++i) strBytes += XD_Bytes[random() % XD_Bytes.size()];
    strBytes += XD_Breaks[random() % 5];
  }
  return strBytes;
}

}  // namespace

// Lines of any length and make, short or long, across the marks' chunks and a file's pieces, read
// as the plain reading of the rules reads them.
TEST(XC_TextTree, RandomLinesLoadAsThePlainReadingOfTheRules) {
  std::mt19937 random(5);
  for (int nText = 0; nText < 40; ++nText) {
    const std::string strBytes = RandomLines(random, 6000);
    ASSERT_EQ(OutlineOf(strBytes), ReferenceReader(strBytes).Outline()) << nText;
  }
  TestSupport::TempFolder folder;
  const std::string strPath = folder / "Random.txt";
  const std::string strBytes = RandomLines(random, XC_TextLines::XD_PieceSize * 5 / 2);
  TestSupport::WriteFile(strPath, strBytes);
  XC_TextTree tree;
  ASSERT_EQ(tree.LoadFile(strPath.c_str()), S_OK);
  EXPECT_EQ(Outline(tree), ReferenceReader(strBytes).Outline());
}

namespace {

// Content-like lines (headers, braces, leaves with comments) among random ones, now and then one
// longer than a file's piece, with every kind of line break and no break after the last.
std::string RandomFile(std::mt19937& random, size_t nSize) {
  static const char* const XD_Lines[] = {"[Object]", "{", "}", "\tszName = Long Sword", "\tnHP = 100 // base",
                                         "\t\tvec = 1 , 2 , 3", "// note", "a/b = c/d /", "x = [y] }", "\t[Part] {"};
  static const char* const XD_Breaks[] = {"\r\n", "\n", "\r", "\r\n\r\n", "\n\r"};
  std::string strBytes;
  while (strBytes.size() < nSize) {
    const unsigned nKind = random() % 100;
    if (nKind < 60) strBytes += XD_Lines[random() % std::size(XD_Lines)];
    else if (nKind < 99) strBytes += RandomLines(random, random() % 200).substr(0, random() % 200);
    else strBytes += "\tv = " + std::string(random() % (XC_TextLines::XD_PieceSize * 5 / 4), "ab/=[}"[random() % 6]);
    if (random() % 50 == 0) strBytes += std::string(1, '\0') + "after the NUL = 1";
    strBytes += XD_Breaks[random() % std::size(XD_Breaks)];
  }
  while (!strBytes.empty() && (strBytes.back() == '\r' || strBytes.back() == '\n')) strBytes.pop_back();
  return strBytes;
}

}  // namespace

// Large files, read a piece at a time and from memory, load as the plain reading of the rules
// reads them: lines across the pieces' and the windows' edges, lines longer than a piece, CR, LF
// and CR LF, NUL, and no line break at the end.
TEST(XC_TextTree, LargeRandomFilesLoadAsThePlainReadingOfTheRules) {
  std::mt19937 random(102);
  TestSupport::TempFolder folder;
  const std::string strPath = folder / "Large.txt";
  for (int nFile = 0; nFile < 4; ++nFile) {
    const std::string strBytes = RandomFile(random, 3 * XC_TextLines::XD_PieceSize);
    const std::string strExpected = ReferenceReader(strBytes).Outline();
    TestSupport::WriteFile(strPath, strBytes);
    XC_TextTree fromFile;
    ASSERT_EQ(fromFile.LoadFile(strPath.c_str()), S_OK);
    EXPECT_EQ(Outline(fromFile), strExpected) << nFile;
    EXPECT_EQ(OutlineOf(strBytes), strExpected) << nFile;
  }
}
