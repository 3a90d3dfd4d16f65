/*
 * Runs the save/load screen. Initiate builds every button, animation and text once. Enable
 * captures a small copy of the screen, scans the Save folder for two-digit slot folders, opens the
 * page holding the newest record and pushes the module. Each Update first carries out a question
 * the yes/no dialog has answered, then reads the mouse to turn pages, switch tabs or ask a new
 * question; m_nAskState carries the pending question from the asking frame to the answering one. A
 * save writes the record and the captured picture into Save\NN and reloads that slot's outline; a
 * load hands the record to the game and pops the module.
 */
#include "Code/RecordModule/XC_RecordModule.h"

#include <memory>
#include <string>

#include "Code/Data/XC_DataManager.h"
#include "Code/Ui/XC_DialogAskYesNo.h"
#include "Code/XC_Game.h"
#include "Code/XC_GameText.h"
#include "Code/XD_PlainColors.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/FileWrapper.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_TextTree.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/D3DCommon/XF_D3DCommon.h"
#include "GameProgram/Input/XC_Mouse.h"
#include "GameProgram/Input/XC_MouseState.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"

XC_RecordModule* g_pRecordModule = nullptr;

namespace {

// The middle of the three system fonts.
constexpr DWORD XD_TextFont = 1;
constexpr DWORD XD_BackupUsableColor = 0xFFFFFFFF;
constexpr DWORD XD_BackupGreyColor = 0xFF7F7F7F;
// The screen is captured as a 128 by 128 picture.
constexpr int XD_PictureSize = 128;
// Game texts: the backup button's label and the three questions.
constexpr DWORD XD_TextBackup = 31;
constexpr DWORD XD_TextAskSave = 40;
constexpr DWORD XD_TextAskLoad = 41;
constexpr DWORD XD_TextAskBackup = 42;
// Asked when the clear save's screen is left with nothing saved.
constexpr DWORD XD_TextAskLeaveUnsaved = 44;

// This is the question awaiting an answer; while it is AS_None, the dialog's result is not acted
// on here.
enum { AS_None = 0, AS_Save = 1, AS_Load = 2, AS_LoadBackup = 3, AS_LeaveUnsaved = 4 };

// A null game path gives an empty prefix, so every path becomes relative.
std::string GameFolder() { return g_pVar->g_szGamePath ? g_pVar->g_szGamePath : ""; }

// For example, slot 7 gives the game folder followed by Save\07.
std::string SlotFolder(int nIndex) { return GameFolder() + Com_FormatString("Save\\%02d", nIndex); }

// A text of its own: the formatter's buffers are reused by the calls it is handed to.
std::string PictureName(int nIndex) { return Com_FormatString("Save\\%02d\\picture.bmp", nIndex); }

// The slot number of a folder entry named with exactly two digits, else -1.
int SlotOfEntry(const WIN32_FIND_DATAA& Entry) {
  // Plain files are skipped; only folders hold records.
  if (!(Entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return -1;
  const char* szName = Entry.cFileName;
  const auto IsDigit = [](char c) { return c >= '0' && c <= '9'; };
  // For example, "07" passes, while "7", "070", "." and ".." all fail.
  if (!IsDigit(szName[0]) || !IsDigit(szName[1]) || szName[2] != '\0') return -1;
  // The result always lies between 0 and 99, within m_RecordItemList.
  return (szName[0] - '0') * 10 + (szName[1] - '0');
}

bool IsFolder(const std::string& strPath) {
  const DWORD dwAttributes = GetFileAttributesA(strPath.c_str());
  // A missing path yields INVALID_FILE_ATTRIBUTES, whose directory bit is set, so it has to be
  // excluded first.
  return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The outline of a record (archive or folder) as a text tree.  A record that is not there is a
// failure; reading never creates one.
HRESULT ReadOutline(const std::string& strRecord, XC_TextTree* pTree) {
  std::unique_ptr<IFileWrapper> pFileWrapper;
  // A record is either an archive with the ".wrap" suffix or a plain folder; the wrapper is opened
  // only when one of them is present.
  if (Com_FileExists((strRecord + ".wrap").c_str()) || IsFolder(strRecord)) {
    pFileWrapper.reset(Com_OpenFileWrapper(strRecord.c_str(), 1));
  }
  if (!pFileWrapper) {
    XC_REPORT("pFileWrapper");
    return E_FAIL;
  }
  BYTE* pBuffer = nullptr;
  DWORD dwSize = 0;
  XC_FAILED_RETURN(pFileWrapper->GetFileMemory( g_szOutline , &pBuffer , &dwSize ));
  // A parse failure is only reported; the version check decides what the tree is worth.
  XC_FAILED_REPORT(pTree->LoadMem( pBuffer , dwSize ));
  // The buffer is the caller's to free.
  delete[] pBuffer;
  return S_OK;
}

// A missing nVersion leaf reads as 0.
bool IsCurrentVersion(const XC_TextTree& Tree) { return Tree.GetLeafInt("nVersion", 0) == g_nRecordVersion; }

}  // namespace

XC_RecordModule::XC_RecordModule()
    : m_nMode(XD_RecordSave),
      m_bSaveTab(TRUE),
      m_bBackupExist(FALSE),
      m_pRA_ScrollBar(nullptr),
      m_pRS_Page(nullptr),
      m_pRA_Background(nullptr),
      m_pRA_Help(nullptr),
      m_pRS_Help(nullptr),
      m_CurSel(0),
      m_nCurPage(0),
      m_nLastPage(XD_RecordCount / XD_ItemsPerPage - 1),
      m_pRA_Tab(nullptr),
      m_pRS_Backup(nullptr),
      m_pRA_New(nullptr),
      m_nNewestIndex(-1),
      m_nAskState(AS_None),
      m_bSaved(FALSE),
      m_pPictureBuffer(nullptr) {}

// The captured picture is the only resource released here.
XC_RecordModule::~XC_RecordModule() { ReleasePicture(); }

const XS_RecordItem* XC_RecordModule::GetRecordItem(int nIndex) const {
  // An out-of-range index gives null instead of reading past the array.
  return nIndex >= 0 && nIndex < XD_RecordCount ? &m_RecordItemList[nIndex] : nullptr;
}

XC_ButtonRecordItem* XC_RecordModule::GetItemButton(int nItem) {
  return nItem >= 0 && nItem < XD_ItemsPerPage ? &m_ButtonRecordItem[nItem] : nullptr;
}

HRESULT XC_RecordModule::Initiate(XC_ModuleManager* pModuleManager) {
  SetModuleManager(pModuleManager);
  XC_EnvironmentOfRender* pEnvironment = GetEnvironmentOfRender();
  m_RenderObjManager.SetEnvironmentOfRender(pEnvironment);
  // The top-left corner of the screen: below, y runs negative down the screen.
  m_RenderObjManager.SetPosition(-400.0f, 300.0f, 0.0f);
  for (int i = 0; i < XD_ItemsPerPage; ++i) {
    XC_ButtonRecordItem& Item = m_ButtonRecordItem[i];
    XC_FAILED_REPORT(Item.Initiate( pEnvironment ));
    // Slots are stacked 109 units apart: item 0 sits at y -65 and item 4 at -65 - 436 = -501.
    PlaceButton(&Item, 47.0f, -65.0f - 109.0f * static_cast<float>(i), -20.0f);
    Item.Visible();
  }
  m_pRA_Help = NewAnimation("menu\\Help.ant", 0.0f, 0.0f, 50.0f);
  m_pRS_Help = NewText(90.0f, -20.0f, -20.0f);
  m_pRS_Help->SetRenderFontFrame(TRUE);
  m_pRS_Help->SetAutoLineFeed(TRUE);
  m_pRS_Help->SetLineMaxLength(700.0f);
  m_pRS_Help->SetString("按滑鼠右鍵離開存讀檔介面", XD_White);
  m_pRA_Background = NewAnimation("record\\sl_background.ant", 0.0f, 0.0f, 100.0f);
  // No file yet: UpdateSaveLoadIcon loads the tab picture that matches the tab.
  m_pRA_Tab = NewAnimation(nullptr, 46.0f, -30.0f, -10.0f);
  m_pRA_New = NewAnimation("record\\sl_new.ant", 0.0f, 0.0f, -50.0f);
  InitiateButton(&m_ButtonChangeTab, "record\\sl_changeicon.ant", 165.0f, -36.0f, -20.0f);
  m_ButtonChangeTab.Visible();
  InitiateButton(&m_ButtonUp, "UI\\arrow_UP.ant", 759.0f, -241.0f, -30.0f);
  m_ButtonUp.Visible();
  InitiateButton(&m_ButtonDown, "UI\\arrow_DOWN.ant", 759.0f, -343.0f, -30.0f);
  m_ButtonDown.Visible();
  InitiateButton(&m_ButtonBackup, "record\\sl_bar02.ant", 386.0f, -30.0f, -20.0f);
  m_pRA_ScrollBar = NewAnimation("ui\\scrollbar.ant", 761.0f, -249.0f, -20.0f);
  m_pRS_Page = NewText(770.0f, -312.0f, -25.0f);
  m_pRS_Page->SetRenderFontFrame(TRUE);
  m_pRS_Page->SetAligeText(1);
  m_pRS_Backup = NewText(181.0f, -17.0f, -20.0f);
  m_pRS_Backup->SetAligeText(1);
  // With the button's animation present, the label becomes its child, and the position set next is
  // relative to it.
  if (m_ButtonBackup.GetButtonAnimation()) m_ButtonBackup.GetButtonAnimation()->AddChild(m_pRS_Backup);
  m_pRS_Backup->SetPosition(181.0f, -17.0f, -20.0f);
  m_pRS_Backup->SetString(XF_GameText(XD_TextBackup), XD_White);
  m_RenderObjManager.SetCoordinateSystem(CS_Screen);
  m_RenderObjManager.SetShow(TRUE);
  // Hidden until UpdatePage finds the newest slot on the shown page.
  m_pRA_New->SetShow(FALSE);
  return S_OK;
}

XC_RenderAnimation* XC_RecordModule::NewAnimation(const char* szAnimation, float fX, float fY, float fZ) {
  XC_RenderAnimation* pAnimation = new XC_RenderAnimation;
  if (szAnimation) XC_FAILED_REPORT(pAnimation->LoadAnimation( szAnimation ));
  m_RenderObjManager.AddRenderingObject(pAnimation);
  pAnimation->SetPosition(fX, fY, fZ);
  return pAnimation;
}

XC_RenderString* XC_RecordModule::NewText(float fX, float fY, float fZ) {
  XC_RenderString* pText = new XC_RenderString(XD_TextFont);
  m_RenderObjManager.AddRenderingObject(pText);
  pText->SetPosition(fX, fY, fZ);
  return pText;
}

void XC_RecordModule::InitiateButton(XC_Button* pButton, const char* szButtonAni, float fX, float fY, float fZ) {
  XC_FAILED_REPORT(pButton->Initiate( GetEnvironmentOfRender() , szButtonAni ));
  PlaceButton(pButton, fX, fY, fZ);
}

void XC_RecordModule::PlaceButton(XC_Button* pButton, float fX, float fY, float fZ) {
  // Buttons join as children of the manager, so their positions are measured from its top-left
  // corner.
  m_RenderObjManager.AddChild(pButton);
  pButton->SetPosition(fX, fY, fZ);
}

HRESULT XC_RecordModule::Finish() {
  ReleasePicture();
  return S_OK;
}

void XC_RecordModule::ReleasePicture() {
  // Set to null after release, so later calls from OnPop, Finish or the destructor do nothing.
  if (m_pPictureBuffer) m_pPictureBuffer->Release();
  m_pPictureBuffer = nullptr;
}

HRESULT XC_RecordModule::Enable(int nMode) {
  // Only modes 0 to 3 are accepted.
  if (nMode < XD_RecordSave || nMode > XD_RecordLoadOnly) {
    XC_REPORT(Com_FormatString("XC_RecordModule::Enable , nMode = %d", nMode));
    return E_INVALIDARG;
  }
  m_nMode = nMode;
  // The save and save-only modes start on the save tab; both load modes start on the load tab.
  m_bSaveTab = nMode == XD_RecordSave || nMode == XD_RecordSaveOnly;
  if (nMode == XD_RecordSave || nMode == XD_RecordLoad) {
    m_ButtonChangeTab.Visible();
  } else {
    m_ButtonChangeTab.Hidden();
  }
  if (nMode != XD_RecordLoadOnly) {
    // The screen as it stood when the player asked to save: the slot's picture.
    ReleasePicture();
    // Captured before PushModule, while the screen still shows the game. A failed capture returns
    // before the push, so nothing below runs.
    XC_FAILED_RETURN(XF_SaveBackBufferToFileMemory( g_pVar->g_pD3DDevice , &m_pPictureBuffer , D3DFMT_R8G8B8 , XD_PictureSize , XD_PictureSize ));
  }
  // The order matters: UpdatePage relies on the m_nCurPage and m_nNewestIndex that FindAllRecord
  // sets.
  XC_FAILED_RETURN(UpdateSaveLoadIcon());
  XC_FAILED_RETURN(FindAllRecord( ));
  XC_FAILED_RETURN(UpdatePage());
  if (g_pMouseObj) g_pMouseObj->SetShow(TRUE);
  // Pushing runs OnPush, which resets the question, the saved flag and the backup state.
  return PushModule();
}

HRESULT XC_RecordModule::UpdateSaveLoadIcon() {
  if (!XC_ASSERT(m_pRA_Tab)) return E_FAIL;
  XC_FAILED_REPORT(m_pRA_Tab->LoadAnimation( m_bSaveTab ? "record\\tabsave.ant" : "record\\tabload.ant" ));
  return S_OK;
}

HRESULT XC_RecordModule::FindAllRecord() {
  m_nNewestIndex = -1;
  // Every slot is marked empty first, so a folder deleted since the last opening shows empty.
  for (XS_RecordItem& Item : m_RecordItemList) Item.bValid = FALSE;
  WIN32_FIND_DATAA Entry{};
  HANDLE hFind = FindFirstFileA((GameFolder() + "Save\\*").c_str(), &Entry);
  // No save folder: every slot is empty and the page stays.
  if (hFind == INVALID_HANDLE_VALUE) return S_OK;
  // The newest slot is the valid one with the greatest date under EasyString's >. A valid slot
  // whose date is not greater than this empty start never becomes newest.
  EasyString strNewestDate("");
  do {
    const int nIndex = SlotOfEntry(Entry);
    if (nIndex < 0) continue;
    const std::string strFileName = GameFolder() + "Save\\" + Entry.cFileName;
    // A failed read is reported and leaves the slot empty, because LoadOutline clears bValid
    // first.
    XC_FAILED_REPORT(LoadOutline( &m_RecordItemList[nIndex] , strFileName.c_str() ));
    // Of equal dates the one met first stays the newest.
    if (m_RecordItemList[nIndex].bValid && m_RecordItemList[nIndex].strDate > strNewestDate) {
      strNewestDate = m_RecordItemList[nIndex].strDate;
      m_nNewestIndex = nIndex;
    }
  } while (FindNextFileA(hFind, &Entry));
  FindClose(hFind);
  // For example, newest slot 23 opens page 23 / 5 = 4, shown as 5; with no record, page 0 opens.
  m_nCurPage = m_nNewestIndex < 0 ? 0 : m_nNewestIndex / XD_ItemsPerPage;
  return S_OK;
}

HRESULT XC_RecordModule::LoadOutline(XS_RecordItem* pRecordItem, const char* szRecord) {
  if (!XC_ASSERT(pRecordItem) || !XC_ASSERT(szRecord)) return E_FAIL;
  // Cleared before reading, so any failure below leaves the slot empty.
  pRecordItem->bValid = FALSE;
  XC_TextTree Tree;
  // The outline sits in the record named "save" inside the slot folder, the same path that
  // SaveRecord writes and LoadRecord hands to the game.
  XC_FAILED_RETURN(ReadOutline( std::string( szRecord ) + "\\save" , &Tree ));
  // Another version's outline is not this build's: the slot shows empty, without a report.
  if (!IsCurrentVersion(Tree)) return S_OK;
  EasyString* const apFields[] = {&pRecordItem->strDate,     &pRecordItem->strChapter, &pRecordItem->strPart,
                                  &pRecordItem->strRound,    &pRecordItem->strPleyerLv, &pRecordItem->strGameLv,
                                  &pRecordItem->strMoney,    &pRecordItem->strPlaytime};
  const char* const aszLeaves[] = {"strDate",     "strChapter", "strPart",  "strRound",
                                   "strPleyerLv", "strGameLv",  "strMoney", "strPlaytime"};
  // The two arrays pair by position; missing leaves read as empty strings.
  for (size_t i = 0; i < std::size(apFields); ++i) *apFields[i] = Tree.GetLeafStr(aszLeaves[i], "");
  pRecordItem->bValid = TRUE;
  return S_OK;
}

HRESULT XC_RecordModule::UpdatePage() {
  if (!XC_ASSERT(m_pRA_New) || !XC_ASSERT(m_pRS_Page)) return E_FAIL;
  m_pRA_New->SetShow(FALSE);
  m_nLastPage = XD_RecordCount / XD_ItemsPerPage - 1;
  // A page past the last falls back to the first.
  if (m_nCurPage > m_nLastPage) m_nCurPage = 0;
  for (int i = 0; i < XD_ItemsPerPage; ++i) {
    // For example, page 2, item 3 shows slot 13.
    const int nIndex = m_nCurPage * XD_ItemsPerPage + i;
    XC_ButtonRecordItem& Item = m_ButtonRecordItem[i];
    Item.SetRecordItem(&m_RecordItemList[nIndex], PictureName(nIndex).c_str());
    // On the load tab an empty slot cannot be clicked; on the save tab every slot can.
    if (!m_bSaveTab && !m_RecordItemList[nIndex].bValid) {
      Item.Disable();
    } else {
      Item.Enable();
    }
    // The marker was hidden above and reappears only when the newest slot is on this page.
    if (nIndex == m_nNewestIndex) ShowNewMark(i);
  }
  // Pages are shown one-based.
  m_pRS_Page->SetString(Com_FormatString("%d", m_nCurPage + 1), XD_White);
  return S_OK;
}

void XC_RecordModule::ShowNewMark(int nItem) {
  // The marker is attached to the slot's button at offset 0, 0, so it is drawn with that slot.
  m_ButtonRecordItem[nItem].AddChild(m_pRA_New);
  m_pRA_New->SetPosition(0.0f, 0.0f, -50.0f);
  m_pRA_New->SetShow(TRUE);
}

HRESULT XC_RecordModule::OnPush() {
  // Each opening starts with no question pending, nothing saved and the disk backup unknown until
  // CheckBackup.
  m_nAskState = AS_None;
  m_bSaved = FALSE;
  m_bBackupExist = FALSE;
  CheckBackup();
  // In save-only mode the backup button is turned off after CheckBackup, whatever it found.
  if (m_nMode == XD_RecordSaveOnly) EnableBackup(FALSE);
  return S_OK;
}

void XC_RecordModule::CheckBackup() {
  // An in-memory backup enables the button without touching the disk. m_bBackupExist stays FALSE,
  // so LoadBackup writes the backup out first.
  if (g_pDataManager && g_pDataManager->HasBackup()) {
    EnableBackup(TRUE);
    return;
  }
  const std::string strBackup = GameFolder() + "Save\\backup";
  if (Com_FileExists((strBackup + ".wrap").c_str())) {
    XC_TextTree Tree;
    // An unreadable backup is reported and the button keeps the state it had.
    if (FAILED(XC_FAILED_REPORT(ReadOutline( strBackup , &Tree )))) return;
    m_bBackupExist = IsCurrentVersion(Tree);
  }
  // Without a ".wrap" file, m_bBackupExist keeps the FALSE set by OnPush and the button is
  // disabled.
  EnableBackup(m_bBackupExist);
}

void XC_RecordModule::EnableBackup(BOOL bUsable) {
  if (bUsable) {
    m_ButtonBackup.Enable();
  } else {
    m_ButtonBackup.Disable();
  }
  // The label is greyed along with a disabled button.
  if (m_pRS_Backup) m_pRS_Backup->SetColor(bUsable ? XD_BackupUsableColor : XD_BackupGreyColor);
}

HRESULT XC_RecordModule::OnPop() {
  ReleasePicture();
  // Null records drop each slot's texture, so the pictures are read again at the next opening.
  for (XC_ButtonRecordItem& Item : m_ButtonRecordItem) Item.SetRecordItem(nullptr, nullptr);
  return S_OK;
}

HRESULT XC_RecordModule::OnBecomeTop() {
  ResetInput();
  return S_OK;
}

HRESULT XC_RecordModule::OnLeaveTop() {
  ResetInput();
  return S_OK;
}

void XC_RecordModule::ResetInput() {
  // The stack has dropped the click that closed the dialog above; the pointed-at looks follow the
  // cursor at once.
  if (!g_pMouseStateObj) return;
  // Marked as moved so that UpdateMouse recomputes the hover state though the cursor stood still,
  // with no time elapsed.
  g_pMouseStateObj->SetMoved(TRUE);
  for (XC_ButtonRecordItem& Item : m_ButtonRecordItem) Item.UpdateMouse(0.0f);
  m_ButtonUp.UpdateMouse(0.0f);
  m_ButtonDown.UpdateMouse(0.0f);
  m_ButtonChangeTab.UpdateMouse(0.0f);
  m_ButtonBackup.UpdateMouse(0.0f);
}

void XC_RecordModule::Update(float fElapsedTime) {
  // A pending question is settled at this Update: carried out if the dialog answered yes,
  // otherwise dropped. An answer that closed the screen ends the frame.
  if (CarryOutAnswer()) return;
  m_nAskState = AS_None;
  UpdateInput(fElapsedTime);
}

BOOL XC_RecordModule::CarryOutAnswer() {
  if (m_nAskState == AS_None || !g_pDialogAskYesNo || !g_pDialogAskYesNo->GetResult()) return FALSE;
  switch (m_nAskState) {
    case AS_Save:
      SaveToSlot();
      // After a save the screen stays open, and input is read in the same frame.
      return FALSE;
    case AS_Load:
      // The screen closes when LoadRecord succeeds, which fails only on a null folder or a missing
      // game.
      return SUCCEEDED(LoadRecord(SlotFolder(m_CurSel).c_str()));
    case AS_LoadBackup:
      return LoadBackup();
    case AS_LeaveUnsaved:
      XC_FAILED_REPORT(PopModule());
      return TRUE;
    default:
      return FALSE;
  }
}

void XC_RecordModule::SaveToSlot() {
  const std::string strRecord = SlotFolder(m_CurSel);
  // A save that failed leaves the slot's outline, picture and marker as they were.
  if (FAILED(XC_FAILED_REPORT(SaveRecord( strRecord.c_str() )))) return;
  m_bSaved = TRUE;
  // The outline is read back from disk, so the button shows what was actually written.
  XC_FAILED_REPORT(LoadOutline( &m_RecordItemList[m_CurSel] , strRecord.c_str() ));
  // For example, slot 13 is item 3; the clicked slot is always on the shown page.
  const int nItem = m_CurSel % XD_ItemsPerPage;
  m_ButtonRecordItem[nItem].SetRecordItem(&m_RecordItemList[m_CurSel], PictureName(m_CurSel).c_str());
  m_nNewestIndex = m_CurSel;
  // The new-record marker moves to the slot just saved.
  ShowNewMark(nItem);
}

BOOL XC_RecordModule::LoadBackup() {
  if (!m_bBackupExist) {
    // The backup is only in memory: it goes to disk first, and nothing loads when it cannot.
    if (!XC_ASSERT(g_pDataManager)) return FALSE;
    if (FAILED(XC_FAILED_REPORT(g_pDataManager->Backup_Restore()))) return FALSE;
  }
  if (!XC_ASSERT(g_pGame)) return FALSE;
  const std::string strBackupFile = GameFolder() + "Save\\backup";
  // The game's result is only reported; the screen closes either way.
  XC_FAILED_REPORT(g_pGame->LoadRecord( strBackupFile.c_str() ));
  XC_FAILED_REPORT(PopModule());
  return TRUE;
}

void XC_RecordModule::UpdateInput(float fElapsedTime) {
  if (g_pMouseStateObj && g_pMouseStateObj->IsRButtonPressed()) {
    // The game a clear save carries is lost unless it is saved: leaving without is asked first.
    if (m_nMode == XD_RecordSaveOnly && !m_bSaved) {
      Ask(XD_TextAskLeaveUnsaved, AS_LeaveUnsaved);
      return;
    }
    XC_FAILED_REPORT(PopModule());
    return;
  }
  // A tab switch rebuilds the page, so the slots are enabled for the new tab; nothing else is read
  // this frame.
  if (m_ButtonChangeTab.UpdateMouse(fElapsedTime) == XD_ButtonClicked) {
    m_bSaveTab = !m_bSaveTab;
    UpdateSaveLoadIcon();
    UpdatePage();
    return;
  }
  if (UpdatePageStep(fElapsedTime)) return;
  // If several slots report a click in one frame, the last one sets m_CurSel and the question.
  for (int i = 0; i < XD_ItemsPerPage; ++i) {
    if (m_ButtonRecordItem[i].UpdateMouse(fElapsedTime) != XD_ButtonClicked) continue;
    m_CurSel = m_nCurPage * XD_ItemsPerPage + i;
    if (m_bSaveTab) {
      // One question for an empty slot and a used one: its wording covers writing over a record.
      Ask(XD_TextAskSave, AS_Save);
    } else {
      Ask(XD_TextAskLoad, AS_Load);
    }
  }
  // Checked after the slots, so a backup click in the same frame replaces a slot's question.
  if (m_ButtonBackup.UpdateMouse(fElapsedTime) == XD_ButtonClicked) Ask(XD_TextAskBackup, AS_LoadBackup);
}

BOOL XC_RecordModule::UpdatePageStep(float fElapsedTime) {
  int nStep = 0;
  // The up arrow and a forward wheel step back; the down arrow and a backward wheel step forward.
  // Opposite inputs cancel out.
  if (m_ButtonUp.UpdateMouse(fElapsedTime) == XD_ButtonClicked) --nStep;
  if (m_ButtonDown.UpdateMouse(fElapsedTime) == XD_ButtonClicked) ++nStep;
  const float fWheel = g_pMouseStateObj ? g_pMouseStateObj->GetWheelDelta() : 0.0f;
  if (fWheel > 0.0f) --nStep;
  if (fWheel < 0.0f) ++nStep;
  if (nStep == 0) return FALSE;
  m_nCurPage += nStep;
  // Pages wrap around: forward from 19 goes to 0, and back from 0 goes to 19.
  if (m_nCurPage > m_nLastPage) m_nCurPage = 0;
  if (m_nCurPage < 0) m_nCurPage = m_nLastPage;
  UpdatePage();
  return TRUE;
}

void XC_RecordModule::Ask(DWORD dwTextID, int nAskState) {
  if (!XC_ASSERT(g_pDialogAskYesNo)) return;
  g_pDialogAskYesNo->Enable(XF_GameText(dwTextID));
  // Recorded once the dialog is open; CarryOutAnswer pairs it with the dialog's result.
  m_nAskState = nAskState;
}

HRESULT XC_RecordModule::LoadRecord(const char* szRecord) {
  if (!XC_ASSERT(szRecord) || !XC_ASSERT(g_pGame)) return E_FAIL;
  // The game's result is not checked; the screen closes after the request.
  g_pGame->LoadRecord((std::string(szRecord) + "\\save").c_str());
  XC_FAILED_REPORT(PopModule());
  return S_OK;
}

HRESULT XC_RecordModule::SaveRecord(const char* szRecord) {
  if (!XC_ASSERT(szRecord) || !XC_ASSERT(g_pDataManager)) return E_FAIL;
  // The slot folder is created first, since an empty slot has none.
  XC_FAILED_RETURN(Com_CreatePath( szRecord ));
  XC_FAILED_RETURN(g_pDataManager->SaveRecord( ( std::string( szRecord ) + "\\save" ).c_str() , 1 ));
  // The record is saved whatever becomes of its picture.
  XC_FAILED_REPORT(WritePicture( szRecord ));
  return S_OK;
}

HRESULT XC_RecordModule::WritePicture(const char* szRecord) {
  // Null when no picture is held, such as after load-only opening or a pop.
  if (!XC_ASSERT(m_pPictureBuffer)) return E_FAIL;
  const std::string strPicture = std::string(szRecord) + "\\picture.bmp";
  // Replaced whole: a failed write never leaves half a picture.
  const HRESULT hr = Com_MemToFile(strPicture.c_str(), m_pPictureBuffer->GetBufferPointer(),
                                   m_pPictureBuffer->GetBufferSize(), 1);
  // The report names the full picture path.
  if (FAILED(hr)) XC_REPORT(Com_FormatString("XC_RecordModule::WritePicture Error , szPicture = %s", strPicture.c_str()));
  return hr;
}
