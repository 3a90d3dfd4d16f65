// A plain load of the text format into the text tree's shapes, for the text tree benchmark: the
// file read whole and split with memchr as the floor splits it, or on one shared scan of its
// bytes (bench/SharedScanLines.h); a leaf per name and value owning copies of its texts in its
// block, a node per section with its name copied, and each node's lists made at their exact size
// when it closes.  Blocks come from the text block heap, as the tree's do.  What it costs over the
// floor is what the shapes themselves cost, on either split.
#pragma once

#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "GameProgram/Common/XC_TextBlockHeap.h"
#include "bench/ReadAndSplitLines.h"
#include "bench/SharedScanLines.h"

namespace BenchRatio {

struct PlainLeaf {
  char* pName;
  char* pValue;
};

struct PlainNode {
  PlainNode** ppChildren;
  size_t nChildren;
  PlainLeaf** ppLeaves;
  size_t nLeaves;
  char* pName;
  PlainNode* pParent;
};

class PlainShapedTree {
public:
  PlainShapedTree() = default;
  PlainShapedTree(const PlainShapedTree&) = delete;
  PlainShapedTree& operator=(const PlainShapedTree&) = delete;
  ~PlainShapedTree() { FreeContent(&m_Root); }

  const PlainNode& Root() const { return m_Root; }

  // Replaces the tree by the file's, split as the floor splits it; false when it cannot be read.
  bool Load(const char* szPath) {
    return LoadWith(szPath, [this](std::string_view text) {
      bool bEnded = false;
      ForEachLine(text, [this, &bEnded](std::string_view line) {
        if (!bEnded) bEnded = !ReadLine(line);
      });
    });
  }
  // The same, split on one shared scan of the file's bytes.
  bool LoadOnSharedScan(const char* szPath) {
    return LoadWith(szPath, [this](std::string_view text) {
      bool bEnded = false;
      ForEachScannedLine(text, [this, &bEnded](const ScannedLine& line) {
        if (!bEnded) bEnded = !ReadScannedLine(line);
      });
    });
  }

private:
  struct Open {
    PlainNode* pNode;
    size_t nLeavesFrom;
    size_t nNodesFrom;
  };

  template <class Split>
  bool LoadWith(const char* szPath, Split split) {
    FreeContent(&m_Root);
    size_t nSize = 0;
    const std::unique_ptr<char[]> pText = ReadWholeFile(szPath, &nSize);
    if (!pText) return false;
    m_Open.assign(1, {&m_Root, 0, 0});
    split(std::string_view(pText.get(), nSize));
    while (!m_Open.empty()) Close();
    return true;
  }
  // False when the line ends the whole load (a '}' at the top level).  A NUL is read as the floor
  // reads it: as any other byte.
  bool ReadLine(std::string_view line) {
    std::string_view name, value;
    if (SplitNameValue(line, &name, &value)) {
      AddLeaf(name, value);
      return true;
    }
    line = CutComment(line);
    if (const size_t nOpen = line.find('['); nOpen != std::string_view::npos) {
      OpenNode(TrimBlanks(line.substr(nOpen)));
      return true;
    }
    return line.find('}') == std::string_view::npos || CloseInner();
  }
  // The same for a line as the shared scan gives it, with the text tree's reading of a NUL.
  bool ReadScannedLine(const ScannedLine& line) {
    const auto Text = [](const char* pBegin, const char* pEnd) {
      return TrimBlanks(std::string_view(pBegin, static_cast<size_t>(pEnd - pBegin)));
    };
    if (line.pEqual) {
      AddLeaf(Text(line.pBegin, line.pEqual), Text(line.pEqual + 1, line.pTextEnd));
      return true;
    }
    if (line.pBracket) {
      OpenNode(Text(line.pBracket, line.pTextEnd));
      return true;
    }
    return !line.bClose || CloseInner();
  }
  // One copy from the name's start to the value's end; the NULs are written over the copy.
  void AddLeaf(std::string_view name, std::string_view value) {
    const size_t nTexts = static_cast<size_t>(value.data() + value.size() - name.data());
    auto* pLeaf = static_cast<PlainLeaf*>(XC_TextBlockHeap::Allocate(sizeof(PlainLeaf) + nTexts + 1));
    pLeaf->pName = reinterpret_cast<char*>(pLeaf + 1);
    pLeaf->pValue = pLeaf->pName + (value.data() - name.data());
    memcpy(pLeaf->pName, name.data(), nTexts);
    pLeaf->pName[name.size()] = '\0';
    pLeaf->pValue[value.size()] = '\0';
    m_Leaves.push_back(pLeaf);
  }
  void OpenNode(std::string_view text) {
    auto* pNode = static_cast<PlainNode*>(XC_TextBlockHeap::Allocate(sizeof(PlainNode) + text.size() + 1));
    *pNode = {nullptr, 0, nullptr, 0, reinterpret_cast<char*>(pNode + 1), m_Open.back().pNode};
    memcpy(pNode->pName, text.data(), text.size());
    pNode->pName[text.size()] = '\0';
    m_Nodes.push_back(pNode);
    m_Open.push_back({pNode, m_Leaves.size(), m_Nodes.size()});
  }
  // False at the top level, where a '}' ends the whole load.
  bool CloseInner() {
    if (m_Open.size() == 1) return false;
    Close();
    return true;
  }
  // The innermost open node takes its items, in lists of their exact size.
  void Close() {
    const Open open = m_Open.back();
    m_Open.pop_back();
    open.pNode->nLeaves = m_Leaves.size() - open.nLeavesFrom;
    open.pNode->ppLeaves = TakeItems(m_Leaves, open.nLeavesFrom);
    open.pNode->nChildren = m_Nodes.size() - open.nNodesFrom;
    open.pNode->ppChildren = TakeItems(m_Nodes, open.nNodesFrom);
  }
  template <class T>
  static T** TakeItems(std::vector<T*>& items, size_t nFrom) {
    const size_t nCount = items.size() - nFrom;
    if (nCount == 0) return nullptr;
    auto** ppList = static_cast<T**>(XC_TextBlockHeap::Allocate(nCount * sizeof(T*)));
    memcpy(ppList, items.data() + nFrom, nCount * sizeof(T*));
    items.resize(nFrom);
    return ppList;
  }
  static void FreeContent(PlainNode* pNode) {
    for (size_t i = 0; i < pNode->nChildren; ++i) {
      FreeContent(pNode->ppChildren[i]);
      XC_TextBlockHeap::Free(pNode->ppChildren[i]);
    }
    for (size_t i = 0; i < pNode->nLeaves; ++i) XC_TextBlockHeap::Free(pNode->ppLeaves[i]);
    XC_TextBlockHeap::Free(pNode->ppChildren);
    XC_TextBlockHeap::Free(pNode->ppLeaves);
    *pNode = {nullptr, 0, nullptr, 0, pNode->pName, pNode->pParent};
  }

  PlainNode m_Root{nullptr, 0, nullptr, 0, nullptr, nullptr};
  std::vector<PlainLeaf*> m_Leaves;
  std::vector<PlainNode*> m_Nodes;
  std::vector<Open> m_Open;
};

}  // namespace BenchRatio
