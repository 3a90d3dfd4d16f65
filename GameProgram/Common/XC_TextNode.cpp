#include "GameProgram/Common/XC_TextNode.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_IOTextFile.h"
#include "GameProgram/Common/XC_TextLines.h"
#include "GameProgram/Common/XI_TextSectionReader.h"

namespace {

// The leaves and children of the nodes being read, one range per node above its parent's: a node's
// lists are made at their size when its closing line is read, in one allocation each, instead of
// growing (the text block heap does not reuse what a growing list leaves behind).
thread_local std::vector<XC_TextLeaf*> s_LoadedLeaves;
thread_local std::vector<XC_TextNode*> s_LoadedNodes;

// A float as "%f" writes it, in a string as long as the text (std::to_string formats "%f").
std::string FloatText(float fValue) { return std::to_string(fValue); }

// Room for a few items from the start, so that a node read from a file grows its lists in one or
// two steps instead of four or five.
constexpr size_t XD_FirstListRoom = 8;

template <class List, class T>
HRESULT InsertAt(List& list, T* pItem, int nIndex) {
  if (list.capacity() == 0) list.reserve(XD_FirstListRoom);
  const size_t nAt = std::min(static_cast<size_t>(std::max(nIndex, 0)), list.size());
  if (nAt == list.size())
    list.push_back(pItem);
  else
    list.insert(list.begin() + nAt, pItem);
  return S_OK;
}

template <class List, class T>
HRESULT RemoveFrom(List& list, T* pItem) {
  const auto it = std::find(list.begin(), list.end(), pItem);
  if (it == list.end()) return S_FALSE;
  list.erase(it);
  return S_OK;
}

// Deletes every item of the list.  Freeing a tree waits on memory rather than on work (each node
// and leaf is touched once, to run its destructor and give its block back), so the items a few
// places ahead are fetched while this one is deleted, and so are the blocks that follow it in its
// slab: a tree is freed in nearly the order it was carved, and what lies a little further on in
// the slab is what the next nodes and leaves hold.
template <class List>
void DeleteEach(List& list) {
  constexpr size_t XD_Ahead = 16;
  constexpr size_t XD_SlabAhead = 1024;
  const auto Fetch = [](const void* pItem) {
    // The block's header sits just before the item.
    __builtin_prefetch(static_cast<const char*>(pItem) - sizeof(void*));
    __builtin_prefetch(static_cast<const char*>(pItem) + sizeof(void*) * 4);
  };
  for (size_t i = 0; i < std::min(XD_Ahead, list.size()); ++i) Fetch(list[i]);
  for (size_t i = 0; i < list.size(); ++i) {
    if (i + XD_Ahead < list.size()) Fetch(list[i + XD_Ahead]);
    Fetch(reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(list[i]) + XD_SlabAhead));
    delete list[i];
  }
  list.clear();
}

// Moves the items a node read, from nFrom on in the load's list, into the node's own (most nodes
// read no children: nothing is done for them).
template <class List, class Loaded>
void TakeLoadedRange(List* pList, Loaded* pLoaded, size_t nFrom) {
  if (pLoaded->size() == nFrom) return;
  pList->assign(pLoaded->begin() + static_cast<ptrdiff_t>(nFrom), pLoaded->end());
  pLoaded->erase(pLoaded->begin() + static_cast<ptrdiff_t>(nFrom), pLoaded->end());
}

template <class List>
typename List::value_type ItemAt(const List& list, int nIndex) {
  return nIndex >= 0 && static_cast<size_t>(nIndex) < list.size() ? list[nIndex] : nullptr;
}

}  // namespace

void* XC_TextNode::operator new(size_t nSize) { return XC_TextBlockHeap::AllocateOrThrow(nSize); }

void* XC_TextNode::operator new(size_t nSize, const std::nothrow_t&) noexcept { return XC_TextBlockHeap::Allocate(nSize); }

void XC_TextNode::operator delete(void* pBlock) noexcept { XC_TextBlockHeap::Free(pBlock); }

XC_TextNode::XC_TextNode() : m_dwUserData(0), m_dwUserData2(0), m_pName(nullptr), m_pParent(nullptr) {}

XC_TextNode::~XC_TextNode() {
  Clear();
  if (!IsNameInBlock()) XC_TextBlockHeap::Free(m_pName);
}

XC_TextNode* XC_TextNode::CreateNamed(std::string_view name) {
  void* pBlock = XC_TextBlockHeap::Allocate(sizeof(XC_TextNode) + name.size() + 1);
  if (!XC_ASSERT(pBlock)) return nullptr;
  XC_TextNode* pNode = ::new (pBlock) XC_TextNode;
  pNode->m_pName = reinterpret_cast<char*>(pNode + 1);
  memcpy(pNode->m_pName, name.data(), name.size());
  pNode->m_pName[name.size()] = '\0';
  return pNode;
}

HRESULT XC_TextNode::LoadFromTextFile(XC_IOTextFile* pTextFile) {
  Clear();
  if (!XC_ASSERT(pTextFile)) return E_POINTER;
  XC_TextLines lines(pTextFile);
  XC_TextReader reader(lines);
  return LoadItems(reader, nullptr);
}

// Inline: the loader's loop makes a leaf this way for every leaf line.
inline void XC_TextNode::AddParsedLeaf(std::string_view name, std::string_view value) {
  if (XC_TextLeaf* pTLeaf = XC_TextLeaf::CreateFromLine(name, value)) s_LoadedLeaves.push_back(pTLeaf);
}

HRESULT XC_TextNode::LoadItems(XC_TextReader& reader, XI_TextSectionReader* pSections) {
  Clear();
  // The nodes being read, this one first, each with where its items start in the load's lists.
  // One loop reads them all, a node opened by its header and closed by its closing line; however
  // the reading ends, every node still open takes what was read into it, the innermost first.
  struct XS_Open {
    XC_TextNode* pNode;
    size_t nLeavesFrom;
    size_t nNodesFrom;
  };
  struct XS_OpenNodes {
    // The reader opens no more than XD_TextNodeDepthMax levels.
    XS_Open open[XD_TextNodeDepthMax + 1];
    int nInner = -1;
    explicit XS_OpenNodes(XC_TextNode* pNode) { Open(pNode); }
    ~XS_OpenNodes() {
      while (nInner >= 0) Close();
    }
    void Open(XC_TextNode* pNode) { open[++nInner] = {pNode, s_LoadedLeaves.size(), s_LoadedNodes.size()}; }
    void Close() {
      const XS_Open& inner = open[nInner--];
      inner.pNode->TakeLoaded(inner.nLeavesFrom, inner.nNodesFrom);
    }
  } nodes(this);
  for (;;) {
    switch (reader.Next()) {
      case XC_TextReader::XE_Leaf: AddParsedLeaf(reader.GetName(), reader.GetValue()); break;
      case XC_TextReader::XE_Node: {
        if (nodes.nInner == 0 && pSections && pSections->ReadSection(reader.GetName(), reader)) break;
        // A node that cannot be made leaves its lines to the node around it.
        XC_TextNode* pTNode = CreateNamed(reader.GetName());
        if (!XC_ASSERT(pTNode)) break;
        pTNode->m_pParent = nodes.open[nodes.nInner].pNode;
        s_LoadedNodes.push_back(pTNode);
        nodes.Open(pTNode);
        break;
      }
      case XC_TextReader::XE_Close:
        if (nodes.nInner == 0) return S_OK;
        nodes.Close();
        break;
      case XC_TextReader::XE_End: return S_OK;
    }
  }
}

void XC_TextNode::SwapContent(XC_TextNode& other) {
  m_LeafList.swap(other.m_LeafList);
  m_ChildNodeList.swap(other.m_ChildNodeList);
}

void XC_TextNode::TakeLoaded(size_t nLeavesFrom, size_t nNodesFrom) {
  TakeLoadedRange(&m_LeafList, &s_LoadedLeaves, nLeavesFrom);
  TakeLoadedRange(&m_ChildNodeList, &s_LoadedNodes, nNodesFrom);
}

HRESULT XC_TextNode::SaveToTextFile(XC_IOTextFile* pTextFile, const char* szIndent) {
  if (!XC_ASSERT(pTextFile)) return E_POINTER;
  // A line is built whole whatever its length, so a long value is written as it is.
  const std::string strIndent(szIndent ? szIndent : "");
  std::string strLine = "\r\n" + strIndent + (m_pName ? m_pName : "");
  pTextFile->AddLine(strLine.c_str());
  pTextFile->AddLine((strIndent + "{").c_str());
  for (const XC_TextLeaf* pTLeaf : m_LeafList) {
    strLine.assign(strIndent).append("\t").append(pTLeaf->GetName() ? pTLeaf->GetName() : "");
    strLine.append(" = ").append(pTLeaf->GetValue() ? pTLeaf->GetValue() : "");
    pTextFile->AddLine(strLine.c_str());
  }
  const std::string strChildIndent = strIndent + "\t";
  for (XC_TextNode* pNode : m_ChildNodeList) pNode->SaveToTextFile(pTextFile, strChildIndent.c_str());
  pTextFile->AddLine((strIndent + "}").c_str());
  return S_OK;
}

XC_TextNode* XC_TextNode::Clone() {
  XC_TextNode* pTNodeNew = new (std::nothrow) XC_TextNode;
  if (!XC_ASSERT(pTNodeNew)) return nullptr;
  pTNodeNew->CopyContent(*this);
  return pTNodeNew;
}

HRESULT XC_TextNode::CopyFrom(XC_TextNode* pSource) {
  if (!XC_ASSERT(pSource)) return E_POINTER;
  if (pSource == this) return S_OK;
  // The source may lie inside this node, where Clear would delete it: it is copied aside first.
  const std::unique_ptr<XC_TextNode> pCopy(pSource->Clone());
  if (!pCopy) return E_OUTOFMEMORY;
  Clear();
  SetName(pCopy->GetName());
  for (XC_TextLeaf* pTLeaf : pCopy->m_LeafList) AddLeaf(pTLeaf);
  for (XC_TextNode* pNode : pCopy->m_ChildNodeList) AddChildNode(pNode);
  pCopy->m_LeafList.clear();
  pCopy->m_ChildNodeList.clear();
  return S_OK;
}

void XC_TextNode::CopyContent(const XC_TextNode& source) {
  SetName(source.m_pName);
  for (const XC_TextLeaf* pTLeaf : source.m_LeafList) AddLeaf(pTLeaf->GetName(), pTLeaf->GetValue());
  for (XC_TextNode* pNode : source.m_ChildNodeList) {
    if (XC_TextNode* pCopy = pNode->Clone()) AddChildNode(pCopy);
  }
}

HRESULT XC_TextNode::Clear() {
  DeleteEach(m_ChildNodeList);
  DeleteEach(m_LeafList);
  return S_OK;
}

HRESULT XC_TextNode::SetName(const char* szName) {
  // Copy before freeing: the new name may be the old one.
  char* pOld = IsNameInBlock() ? nullptr : m_pName;
  m_pName = XC_TextBlockHeap::CopyText(szName, szName ? strlen(szName) : 0);
  XC_TextBlockHeap::Free(pOld);
  if (szName && !XC_ASSERT(m_pName)) return E_OUTOFMEMORY;
  return S_OK;
}

const char* XC_TextNode::GetName() const { return m_pName; }
void XC_TextNode::SetParent(XC_TextNode* pParent) { m_pParent = pParent; }
XC_TextNode* XC_TextNode::GetParent() const { return m_pParent; }
int XC_TextNode::GetChildNodeCount() const { return static_cast<int>(m_ChildNodeList.size()); }

HRESULT XC_TextNode::AddChildNode(XC_TextNode* pNode) {
  return InsertChildNode(pNode, GetChildNodeCount());
}

HRESULT XC_TextNode::InsertChildNode(XC_TextNode* pNode, int nIndex) {
  if (!XC_ASSERT(pNode)) return E_POINTER;
  pNode->SetParent(this);
  return InsertAt(m_ChildNodeList, pNode, nIndex);
}

HRESULT XC_TextNode::DeleteChildNode(XC_TextNode* pNode) {
  if (!XC_ASSERT(pNode)) return E_POINTER;
  // Only a node of our own is ours to delete.
  const HRESULT hr = RemoveChildNode(pNode);
  if (hr == S_OK) delete pNode;
  return hr;
}

HRESULT XC_TextNode::RemoveChildNode(XC_TextNode* pNode) {
  if (!XC_ASSERT(pNode)) return E_POINTER;
  return RemoveFrom(m_ChildNodeList, pNode);
}

XC_TextNode* XC_TextNode::CreateChildNode(const char* pNodeName) {
  if (!XC_ASSERT(pNodeName)) return nullptr;
  XC_TextNode* pNode = new (std::nothrow) XC_TextNode;
  if (!XC_ASSERT(pNode)) return nullptr;
  pNode->SetName(pNodeName);
  AddChildNode(pNode);
  return pNode;
}

XC_TextNode* XC_TextNode::GetChildNode(int nIndex) const { return ItemAt(m_ChildNodeList, nIndex); }

XC_TextNode* XC_TextNode::FindChildNode(const char* szName) const {
  if (!szName) return nullptr;
  for (XC_TextNode* pNode : m_ChildNodeList) {
    if (pNode->GetName() && strcmp(pNode->GetName(), szName) == 0) return pNode;
  }
  return nullptr;
}

int XC_TextNode::GetLeafCount() const { return static_cast<int>(m_LeafList.size()); }

HRESULT XC_TextNode::AddLeaf(const char* szName, float fValue) { return AddLeaf(szName, FloatText(fValue).c_str()); }
HRESULT XC_TextNode::AddLeaf(const char* szName, DWORD dwValue) { return AddLeaf(szName, static_cast<int>(dwValue)); }
HRESULT XC_TextNode::AddLeaf(const char* szName, int nValue) { return AddLeaf(szName, std::to_string(nValue).c_str()); }

HRESULT XC_TextNode::AddLeaf(const char* szName, const char* szValue, const char* szComment) {
  XC_TextLeaf* pTLeaf = new (std::nothrow) XC_TextLeaf;
  if (!XC_ASSERT(pTLeaf)) return E_OUTOFMEMORY;
  pTLeaf->SetName(szName);
  pTLeaf->SetValue(szValue);
  pTLeaf->SetComment(szComment);
  return AddLeaf(pTLeaf);
}

HRESULT XC_TextNode::AddLeaf(const char* szName, const char* szValue) { return AddLeaf(szName, szValue, nullptr); }

HRESULT XC_TextNode::AddLeaf(XC_TextLeaf* pTLeaf) { return InsertLeaf(pTLeaf, GetLeafCount()); }

HRESULT XC_TextNode::InsertLeaf(XC_TextLeaf* pTLeaf, int nIndex) {
  if (!XC_ASSERT(pTLeaf)) return E_POINTER;
  return InsertAt(m_LeafList, pTLeaf, nIndex);
}

HRESULT XC_TextNode::DeleteLeaf(XC_TextLeaf* pTLeaf) {
  if (!XC_ASSERT(pTLeaf)) return E_POINTER;
  const HRESULT hr = RemoveLeaf(pTLeaf);
  if (hr == S_OK) delete pTLeaf;
  return hr;
}

HRESULT XC_TextNode::RemoveLeaf(XC_TextLeaf* pTLeaf) {
  if (!XC_ASSERT(pTLeaf)) return E_POINTER;
  return RemoveFrom(m_LeafList, pTLeaf);
}

XC_TextLeaf* XC_TextNode::GetLeaf(int nIndex) const { return ItemAt(m_LeafList, nIndex); }

XC_TextLeaf* XC_TextNode::FindLeaf(const char* szName) const {
  if (!szName) return nullptr;
  for (XC_TextLeaf* pTLeaf : m_LeafList) {
    if (pTLeaf->GetName() && strcmp(pTLeaf->GetName(), szName) == 0) return pTLeaf;
  }
  return nullptr;
}

HRESULT XC_TextNode::SetLeaf(const char* szName, float fValue) { return SetLeaf(szName, FloatText(fValue).c_str()); }
HRESULT XC_TextNode::SetLeaf(const char* szName, DWORD dwValue) { return SetLeaf(szName, static_cast<int>(dwValue)); }
HRESULT XC_TextNode::SetLeaf(const char* szName, int nValue) { return SetLeaf(szName, std::to_string(nValue).c_str()); }

HRESULT XC_TextNode::SetLeaf(const char* szName, const char* szValue) {
  XC_TextLeaf* pTLeaf = FindLeaf(szName);
  return pTLeaf ? pTLeaf->SetValue(szValue) : AddLeaf(szName, szValue);
}

const char* XC_TextNode::GetLeafStr(const char* szName, const char* szDefault) const {
  const XC_TextLeaf* pTLeaf = FindLeaf(szName);
  return pTLeaf ? pTLeaf->GetStr() : szDefault;
}

int XC_TextNode::GetLeafInt(const char* szName, int nDefault) const {
  const XC_TextLeaf* pTLeaf = FindLeaf(szName);
  return pTLeaf ? pTLeaf->GetInt() : nDefault;
}

DWORD XC_TextNode::GetLeafDword(const char* szName, DWORD dwDefault) const {
  const XC_TextLeaf* pTLeaf = FindLeaf(szName);
  return pTLeaf ? pTLeaf->GetDword() : dwDefault;
}

float XC_TextNode::GetLeafFloat(const char* szName, float fDefault) const {
  const XC_TextLeaf* pTLeaf = FindLeaf(szName);
  return pTLeaf ? pTLeaf->GetFloat() : fDefault;
}

bool XC_TextNode::GetLeafBool(const char* szName, bool bDefault) const {
  const XC_TextLeaf* pTLeaf = FindLeaf(szName);
  return pTLeaf ? pTLeaf->GetBool() : bDefault;
}

bool XC_TextNode::GetLeafXYZ(const char* szName, float* pfX, float* pfY, float* pfZ) const {
  if (const XC_TextLeaf* pTLeaf = FindLeaf(szName)) return pTLeaf->GetXYZ(pfX, pfY, pfZ);
  *pfX = *pfY = *pfZ = 0.0f;
  return false;
}

DWORD XC_TextNode::GetLeafColor(const char* szName, DWORD dwDefault) const {
  const XC_TextLeaf* pTLeaf = FindLeaf(szName);
  return pTLeaf ? pTLeaf->GetColor(dwDefault) : dwDefault;
}

bool XC_TextNode::GetLeafRGBA(const char* szName, int* pR, int* pG, int* pB, int* pA) const {
  if (const XC_TextLeaf* pTLeaf = FindLeaf(szName)) return pTLeaf->GetRGBA(pR, pG, pB, pA);
  *pR = *pG = *pB = *pA = 255;
  return false;
}

DWORD XC_TextNode::GetUserData() const { return m_dwUserData; }
void XC_TextNode::SetUserData(DWORD dwData) { m_dwUserData = dwData; }
DWORD XC_TextNode::GetUserData2() const { return m_dwUserData2; }
void XC_TextNode::SetUserData2(DWORD dwData) { m_dwUserData2 = dwData; }
