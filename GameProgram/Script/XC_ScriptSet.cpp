/*
 * Builds one XC_Script for each child of a text node and keeps the context those scripts share:
 * render environment, message assigner, parameters, resources, and a render node they hang under.
 * Init either creates these shared objects and owns them, or borrows those of a parent script;
 * Fini undoes whichever was done. Load reads a file, memory or a node into scripts, and RunScript
 * runs them in list order. Each script's parameters and resources chain to the set's. A trace file
 * can be opened per set, in a directory shared by all sets.
 */
#include "GameProgram/Script/XC_ScriptSet.h"

#include <memory>

#include "GameProgram/Common/FileWrapper.h"
#include "GameProgram/Common/XC_ErrorReport.h"

namespace {

// Shared by every set; empty while tracing is off.
XC_String g_strTraceDirectory;

// The part of a path after its last '\' or '/'.
const char* FileNamePart(const char* szPath) {
  // For example, "a\\b/c.txt" gives "c.txt"; a path without a separator is returned whole.
  const char* szName = szPath;
  for (const char* p = szPath; *p; ++p) {
    if (*p == '\\' || *p == '/') szName = p + 1;
  }
  return szName;
}

}  // namespace

XC_ScriptSet::XC_ScriptSet()
    : m_pTNodeScriptSet(nullptr),
      m_pEnvironmentOfRender(nullptr),
      m_pScriptMessageAssigner(nullptr),
      m_pScriptParameter(nullptr),
      m_pScriptResourceObj(nullptr),
      m_hTraceFile(INVALID_HANDLE_VALUE),
      m_bInit(FALSE),
      m_bOwnObjects(FALSE) {}

XC_ScriptSet::~XC_ScriptSet() { Fini(); }

void XC_ScriptSet::SetTraceDirectory(const char* szDirectory) { g_strTraceDirectory = szDirectory; }

HRESULT XC_ScriptSet::Init(XC_EnvironmentOfRender* pEnvironmentOfRender) {
  // Fini first, so a second Init releases earlier owned objects and scripts.
  XC_FAILED_REPORT(Fini());
  // Only asserted: a null environment is still stored, and Init goes on.
  XC_ASSERT(pEnvironmentOfRender);
  m_pEnvironmentOfRender = pEnvironmentOfRender;
  m_bOwnObjects = TRUE;
  m_pScriptMessageAssigner = new XC_ScriptMessageAssigner;
  m_pScriptParameter = new XC_ScriptParameter;
  m_pScriptResourceObj = new XC_ScriptResource;
  m_bInit = TRUE;
  return S_OK;
}

HRESULT XC_ScriptSet::Init(XC_Script* pParentScript, BOOL bLinkNode) {
  XC_FAILED_REPORT(Fini());
  // Cleared before the assert, so a failed borrowing Init leaves nothing marked as owned, and
  // m_bInit stays FALSE.
  m_bOwnObjects = FALSE;
  if (!XC_ASSERT(pParentScript)) return E_FAIL;
  // The render node is linked only when asked, but Fini detaches it in every borrowed case.
  if (bLinkNode) m_RenderNode.SetParent(pParentScript->GetRenderNode());
  m_pEnvironmentOfRender = pParentScript->GetEnvironmentOfRender();
  m_pScriptMessageAssigner = pParentScript->GetScriptMessageAssigner();
  m_pScriptParameter = pParentScript->GetScriptParameter();
  m_pScriptResourceObj = pParentScript->GetScriptResource();
  XC_ASSERT(m_pEnvironmentOfRender);
  XC_ASSERT(m_pScriptMessageAssigner);
  XC_ASSERT(m_pScriptParameter);
  XC_ASSERT(m_pScriptResourceObj);
  m_bInit = TRUE;
  return S_OK;
}

HRESULT XC_ScriptSet::Fini() {
  if (!m_bInit) return S_OK;
  // Scripts are destroyed first, while the shared objects they were given and chained to still
  // exist.
  XC_FAILED_REPORT(Clear( ));
  m_pEnvironmentOfRender = nullptr;
  if (m_bOwnObjects) {
    delete m_pScriptMessageAssigner;
    delete m_pScriptParameter;
    delete m_pScriptResourceObj;
  } else {
    // In the borrowed case the node may hang under the parent script's node, so it is detached.
    m_RenderNode.RemoveFromParent();
  }
  m_pScriptMessageAssigner = nullptr;
  m_pScriptParameter = nullptr;
  m_pScriptResourceObj = nullptr;
  m_bOwnObjects = FALSE;
  CloseTraceFile();
  m_bInit = FALSE;
  return S_OK;
}

void XC_ScriptSet::OpenTraceFile(const char* szScriptName) {
  CloseTraceFile();
  if (g_strTraceDirectory.empty()) return;
  // The directory is joined as it stands, so it must end with a separator. For example, "Trace\\"
  // and "a/c.txt" give "Trace\\c.txt.sdi".
  const XC_String strTrace = g_strTraceDirectory + FileNamePart(szScriptName) + ".sdi";
  // CREATE_ALWAYS empties an existing file. If creation fails, the handle stays
  // INVALID_HANDLE_VALUE and tracing stays off.
  m_hTraceFile = CreateFileA(strTrace.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
}

void XC_ScriptSet::CloseTraceFile() {
  if (m_hTraceFile == INVALID_HANDLE_VALUE) return;
  // Scripts drop the handle before it is closed, so none keeps a closed handle.
  for (DWORD i = 0; i < m_PAL_Script.Count(); ++i) m_PAL_Script.GetPtr(i)->SetTraceFileHandle(INVALID_HANDLE_VALUE);
  CloseHandle(m_hTraceFile);
  m_hTraceFile = INVALID_HANDLE_VALUE;
}

HRESULT XC_ScriptSet::Load(const char* szScriptName) {
  if (!XC_ASSERT(szScriptName)) return E_FAIL;
  // The trace file is opened even when the loading below then fails.
  OpenTraceFile(szScriptName);
  if (!XC_ASSERT(g_pGameDataFileWrapper)) return E_FAIL;
  BYTE* pBuffer = nullptr;
  DWORD dwSize = 0;
  XC_FAILED_RETURN(g_pGameDataFileWrapper->GetFileMemory( szScriptName , &pBuffer , &dwSize ));
  // The buffer is freed when Load returns, after LoadMem has used it.
  const std::unique_ptr<BYTE[]> Buffer(pBuffer);
  const HRESULT hr = LoadMem(pBuffer, dwSize);
  if (FAILED(hr)) {
    XC_REPORT(nullptr);
    return hr;
  }
  return S_OK;
}

HRESULT XC_ScriptSet::LoadMem(const void* pData, DWORD dwSize) {
  // The tree is kept as a member because the loaded scripts use its nodes, and Clear empties it.
  XC_FAILED_RETURN(m_TTreeData.LoadMem( pData , dwSize ));
  XC_FAILED_RETURN(Load( &m_TTreeData ));
  return S_OK;
}

HRESULT XC_ScriptSet::Load(XC_TextNode* pTNode) {
  // Load adds scripts without clearing earlier ones, so loading twice gives the scripts of both
  // loads.
  if (!m_bInit) {
    XC_REPORT("XC_ScriptSet::Load Error , UnInit");
    return E_FAIL;
  }
  if (!XC_ASSERT(pTNode)) return E_FAIL;
  m_pTNodeScriptSet = pTNode;
  for (int i = 0; i < pTNode->GetChildNodeCount(); ++i) {
    XC_TextNode* pTNodeChild = pTNode->GetChildNode(i);
    if (!XC_ASSERT(pTNodeChild)) continue;
    // Each child node is one script; a failing child is reported, and the rest still load.
    XC_FAILED_REPORT(CreateScript( pTNodeChild ));
  }
  return S_OK;
}

HRESULT XC_ScriptSet::CreateScript(XC_TextNode* pTNodeScript) {
  XC_Script* pScriptObj = new XC_Script;
  // A failed Init is reported, but the script is still loaded and added.
  XC_FAILED_REPORT(pScriptObj->Init( m_pEnvironmentOfRender , m_pScriptMessageAssigner ));
  // Names a script lacks fall through to the set, and when the set borrowed from a parent script,
  // further up that script's chain.
  pScriptObj->GetScriptParameter()->SetParent(m_pScriptParameter);
  pScriptObj->GetScriptResource()->SetParent(m_pScriptResourceObj);
  XC_FAILED_REPORT(pScriptObj->Load( pTNodeScript ));
  pScriptObj->GetRenderNode()->SetParent(&m_RenderNode);
  if (m_hTraceFile != INVALID_HANDLE_VALUE) pScriptObj->SetTraceFileHandle(m_hTraceFile);
  // AddScript's result is ignored, so CreateScript gives S_OK even when adding fails.
  AddScript(pScriptObj);
  return S_OK;
}

HRESULT XC_ScriptSet::AddScript(XC_Script* pScriptObj) {
  if (SUCCEEDED(m_PAL_Script.Add(pScriptObj))) return S_OK;
  XC_REPORT("m_PAL_Script.Add( pScriptObj )");
  // On a failed add the script is finalized and deleted here, since no list owns it.
  pScriptObj->Fini();
  delete pScriptObj;
  return E_FAIL;
}

HRESULT XC_ScriptSet::Clear() {
  // Every script is destroyed before the list entries are removed from the end.
  for (DWORD i = 0; i < m_PAL_Script.Count(); ++i) {
    XC_Script* pScriptObj = m_PAL_Script.GetPtr(i);
    if (!XC_ASSERT(pScriptObj)) continue;
    pScriptObj->Fini();
    delete pScriptObj;
  }
  while (m_PAL_Script.Count() > 0) m_PAL_Script.RemoveAt(m_PAL_Script.Count() - 1);
  m_TTreeData.Clear();
  m_pTNodeScriptSet = nullptr;
  return S_OK;
}

HRESULT XC_ScriptSet::RunScript() {
  for (DWORD i = 0; i < m_PAL_Script.Count(); ++i) {
    // The first failing script stops the run, and the scripts after it do not run this time.
    XC_FAILED_RETURN(m_PAL_Script.GetPtr(i)->RunScript());
  }
  return S_OK;
}

DWORD XC_ScriptSet::GetWorkCount() {
  DWORD dwCount = 0;
  for (DWORD i = 0; i < m_PAL_Script.Count(); ++i) {
    if (XC_ASSERT(m_PAL_Script.GetPtr(i))) dwCount += m_PAL_Script.GetPtr(i)->GetWorkCount();
  }
  return dwCount;
}

DWORD XC_ScriptSet::GetScriptCount() { return m_PAL_Script.Count(); }

BOOL XC_ScriptSet::ForgetRenderObj(const XC_RenderingObject* pRenderObj) {
  // Without a resource table this part is FALSE. The |= below still checks every script after a
  // match.
  BOOL bNamed = m_pScriptResourceObj && m_pScriptResourceObj->ForgetRenderObj(pRenderObj);
  for (DWORD i = 0; i < m_PAL_Script.Count(); ++i) bNamed |= m_PAL_Script.GetPtr(i)->ForgetRenderObj(pRenderObj);
  return bNamed;
}

XC_Script* XC_ScriptSet::FindScript(const char* szName) {
  if (!XC_ASSERT(szName)) return nullptr;
  for (DWORD i = 0; i < m_PAL_Script.Count(); ++i) {
    // The first script with that name wins when names repeat.
    if (m_PAL_Script.GetPtr(i)->GetName() == XC_String(szName)) return m_PAL_Script.GetPtr(i);
  }
  return nullptr;
}

XC_Script* XC_ScriptSet::GetScript(DWORD dwIndex) { return m_PAL_Script.GetPtr(dwIndex); }

XC_EnvironmentOfRender* XC_ScriptSet::GetEnvironmentOfRender() {
  XC_ASSERT(m_pEnvironmentOfRender);
  return m_pEnvironmentOfRender;
}

XC_ScriptMessageAssigner* XC_ScriptSet::GetScriptMessageAssigner() {
  XC_ASSERT(m_pScriptMessageAssigner);
  return m_pScriptMessageAssigner;
}

XC_RenderNode* XC_ScriptSet::GetRenderNode() { return &m_RenderNode; }

XC_ScriptParameter* XC_ScriptSet::GetScriptParameter() {
  XC_ASSERT(m_pScriptParameter);
  return m_pScriptParameter;
}

XC_ScriptResource* XC_ScriptSet::GetScriptResource() {
  XC_ASSERT(m_pScriptResourceObj);
  return m_pScriptResourceObj;
}
