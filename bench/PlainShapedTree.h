// A plain load of the text format into the text tree's shapes, for the text tree benchmark: the
// file read whole and split on one shared scan of its bytes (bench/SharedScanLines.h), as the floor
// splits it; a leaf per name and value owning copies of its texts in its block, a node per section
// with its name copied, and each node's lists made at their exact size when it closes.  Blocks come
// from the text block heap, as the tree's do.  What it costs over the floor is what the shapes
// themselves cost.
#pragma once

#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "GameProgram/Common/XC_TextBlockHeap.h"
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

  // Replaces the tree by the file's; false when it cannot be read.
  bool Load(const char* szPath) {
    FreeContent(&m_Root);
    size_t nSize = 0;
    const std::unique_ptr<char[]> pText = ReadWholeFile(szPath, &nSize);
    if (!pText) return false;
    m_Open.assign(1, {&m_Root, 0, 0});
    bool bEnded = false;
    ForEachScannedLine(std::string_view(pText.get(), nSize), [this, &bEnded](const ScannedLine& line) {
      if (!bEnded) bEnded = !ReadLine(line);
    });
    while (!m_Open.empty()) Close();
    return true;
  }

private:
  struct Open {
    PlainNode* pNode;
    size_t nLeavesFrom;
    size_t nNodesFrom;
  };

  // False when the line ends the whole load (a '}' at the top level).
  bool ReadLine(const ScannedLine& line) {
    if (line.pEqual) {
      AddLeaf(ScannedText(line.pBegin, line.pEqual), ScannedText(line.pEqual + 1, line.pTextEnd));
      return true;
    }
    if (line.pBracket) {
      OpenNode(ScannedText(line.pBracket, line.pTextEnd));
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
