// A named node of a text tree: an ordered list of leaves and of child nodes, which it owns, and
// typed reads of its leaves with defaults.  Reads and writes the indented text format.
#pragma once

#include <new>
#include <string_view>
#include <vector>

#include "GameProgram/Common/XC_TextBlockHeap.h"
#include "GameProgram/Common/XC_TextLeaf.h"
#include "GameProgram/Common/XC_TextReader.h"
#include "Platform/Win32/Windows.h"

class XC_IOTextFile;
class XI_TextSectionReader;

class XC_TextNode {
public:
  XC_TextNode();
  XC_TextNode(const XC_TextNode&) = delete;
  XC_TextNode& operator=(const XC_TextNode&) = delete;

  // Nodes live in the text block heap, beside their leaves.
  static void* operator new(size_t nSize);
  static void* operator new(size_t nSize, const std::nothrow_t&) noexcept;
  static void operator delete(void* pBlock) noexcept;

  virtual ~XC_TextNode();
  // Replaces the content by the lines that follow in the file, up to this node's closing line.
  virtual HRESULT LoadFromTextFile(XC_IOTextFile* pTextFile);
  virtual HRESULT SaveToTextFile(XC_IOTextFile* pTextFile, const char* szIndent);
  // A deep copy; null when it cannot be made.
  virtual XC_TextNode* Clone();
  // Name, leaf names and values (not comments) and clones of the children.
  virtual HRESULT CopyFrom(XC_TextNode* pSource);
  // Deletes every child and leaf; name, parent and user data stay.
  virtual HRESULT Clear();
  virtual HRESULT SetName(const char* szName);
  virtual const char* GetName() const;
  virtual void SetParent(XC_TextNode* pParent);
  virtual XC_TextNode* GetParent() const;
  virtual int GetChildNodeCount() const;
  // Takes ownership.
  virtual HRESULT AddChildNode(XC_TextNode* pNode);
  // Before the child at the index; appends at or past the end.
  virtual HRESULT InsertChildNode(XC_TextNode* pNode, int nIndex);
  // Takes a child out and deletes it; a node that is not a child is left to its owner (S_FALSE).
  virtual HRESULT DeleteChildNode(XC_TextNode* pNode);
  // Takes the node out without deleting it; S_FALSE when it is not a child.
  virtual HRESULT RemoveChildNode(XC_TextNode* pNode);
  virtual XC_TextNode* CreateChildNode(const char* pNodeName);
  // Null past the end.
  virtual XC_TextNode* GetChildNode(int nIndex) const;
  // The first child of exactly that name (brackets included, case-sensitive).
  virtual XC_TextNode* FindChildNode(const char* szName) const;
  virtual int GetLeafCount() const;
  virtual HRESULT AddLeaf(const char* szName, float fValue);
  virtual HRESULT AddLeaf(const char* szName, DWORD dwValue);
  virtual HRESULT AddLeaf(const char* szName, int nValue);
  virtual HRESULT AddLeaf(const char* szName, const char* szValue, const char* szComment);
  virtual HRESULT AddLeaf(const char* szName, const char* szValue);
  // Takes ownership.
  virtual HRESULT AddLeaf(XC_TextLeaf* pTLeaf);
  virtual HRESULT InsertLeaf(XC_TextLeaf* pTLeaf, int nIndex);
  // Takes a leaf out and deletes it; a leaf of another node is left to its owner (S_FALSE).
  virtual HRESULT DeleteLeaf(XC_TextLeaf* pTLeaf);
  // Takes the leaf out without deleting it; S_FALSE when it is not a leaf of this node.
  virtual HRESULT RemoveLeaf(XC_TextLeaf* pTLeaf);
  virtual XC_TextLeaf* GetLeaf(int nIndex) const;
  // The first leaf of exactly that name; null when none or for a null name.
  virtual XC_TextLeaf* FindLeaf(const char* szName) const;
  // Sets the first leaf of that name, or appends one.
  virtual HRESULT SetLeaf(const char* szName, float fValue);
  virtual HRESULT SetLeaf(const char* szName, DWORD dwValue);
  virtual HRESULT SetLeaf(const char* szName, int nValue);
  virtual HRESULT SetLeaf(const char* szName, const char* szValue);
  // Typed reads of the first leaf of that name; the default only when there is no such leaf.
  virtual const char* GetLeafStr(const char* szName, const char* szDefault) const;
  virtual int GetLeafInt(const char* szName, int nDefault) const;
  virtual DWORD GetLeafDword(const char* szName, DWORD dwDefault) const;
  virtual float GetLeafFloat(const char* szName, float fDefault) const;
  virtual bool GetLeafBool(const char* szName, bool bDefault) const;
  virtual bool GetLeafXYZ(const char* szName, float* pfX, float* pfY, float* pfZ) const;
  virtual DWORD GetLeafColor(const char* szName, DWORD dwDefault) const;
  virtual bool GetLeafRGBA(const char* szName, int* pR, int* pG, int* pB, int* pA) const;
  virtual DWORD GetUserData() const;
  virtual void SetUserData(DWORD dwData);
  virtual DWORD GetUserData2() const;
  virtual void SetUserData2(DWORD dwData);

protected:
  // Replaces the content by the items that follow, up to this node's closing line.  The top-level
  // sections the section reader takes are not built.
  HRESULT LoadItems(XC_TextReader& reader, XI_TextSectionReader* pSections);
  // Swaps leaves and children with the other node.  The children's parents are left as they
  // were: for content set aside while this node is loaded again, and given back to it or deleted.
  void SwapContent(XC_TextNode& other);

private:
  // A new node whose name shares its block; null when it cannot be made.
  static XC_TextNode* CreateNamed(std::string_view name);
  bool IsNameInBlock() const { return m_pName == reinterpret_cast<const char*>(this + 1); }
  // Moves the items read into this node since the given places of the load's lists into its own.
  void TakeLoaded(size_t nLeavesFrom, size_t nNodesFrom);
  // A leaf of the load, made from a line as the reader gives it; a leaf that cannot be made is
  // reported and left out.
  void AddParsedLeaf(std::string_view name, std::string_view value);
  // Copies name, leaves and clones of the children into this new, empty node.
  void CopyContent(const XC_TextNode& source);

  DWORD m_dwUserData;
  DWORD m_dwUserData2;
  std::vector<XC_TextNode*, XC_TextBlockHeap::Allocator<XC_TextNode*>> m_ChildNodeList;
  std::vector<XC_TextLeaf*, XC_TextBlockHeap::Allocator<XC_TextLeaf*>> m_LeafList;
  char* m_pName;
  XC_TextNode* m_pParent;
};
