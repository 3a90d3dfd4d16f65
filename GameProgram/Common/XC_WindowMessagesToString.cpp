/*
 * Keeps the most recent window messages as fixed-width text lines in a ring, overwriting the
 * oldest. Initiate allocates the ring. AddMessage formats each message not filtered out into the
 * slot at the write cursor and moves the cursor on. GetMessageString reads a slot back by its age,
 * counted from the newest. Names come from a table sorted by message number; numbers missing from
 * it are printed in hex.
 */
#include "GameProgram/Common/XC_WindowMessagesToString.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"

namespace {

// Size of every line buffer, terminator included; snprintf cuts longer text to fit.
constexpr DWORD XD_MessageLineSize = 260;

struct NamedMessage {
  UINT uMsg;
  const char* szName;
};

// Sorted by number for the binary search.
constexpr NamedMessage g_MessageNames[] = {
    {0x0000, "WM_NULL"}, {0x0001, "WM_CREATE"}, {0x0002, "WM_DESTROY"}, {0x0003, "WM_MOVE"},
    {0x0005, "WM_SIZE"}, {0x0006, "WM_ACTIVATE"}, {0x0007, "WM_SETFOCUS"}, {0x0008, "WM_KILLFOCUS"},
    {0x000A, "WM_ENABLE"}, {0x000B, "WM_SETREDRAW"}, {0x000C, "WM_SETTEXT"}, {0x000D, "WM_GETTEXT"},
    {0x000E, "WM_GETTEXTLENGTH"}, {0x000F, "WM_PAINT"}, {0x0010, "WM_CLOSE"}, {0x0011, "WM_QUERYENDSESSION"},
    {0x0012, "WM_QUIT"}, {0x0013, "WM_QUERYOPEN"}, {0x0014, "WM_ERASEBKGND"}, {0x0015, "WM_SYSCOLORCHANGE"},
    {0x0016, "WM_ENDSESSION"}, {0x0018, "WM_SHOWWINDOW"}, {0x001A, "WM_WININICHANGE"},
    {0x001B, "WM_DEVMODECHANGE"}, {0x001C, "WM_ACTIVATEAPP"}, {0x001D, "WM_FONTCHANGE"},
    {0x001E, "WM_TIMECHANGE"}, {0x001F, "WM_CANCELMODE"}, {0x0020, "WM_SETCURSOR"},
    {0x0021, "WM_MOUSEACTIVATE"}, {0x0022, "WM_CHILDACTIVATE"}, {0x0023, "WM_QUEUESYNC"},
    {0x0024, "WM_GETMINMAXINFO"}, {0x0026, "WM_PAINTICON"}, {0x0027, "WM_ICONERASEBKGND"},
    {0x0028, "WM_NEXTDLGCTL"}, {0x002A, "WM_SPOOLERSTATUS"}, {0x002B, "WM_DRAWITEM"},
    {0x002C, "WM_MEASUREITEM"}, {0x002D, "WM_DELETEITEM"}, {0x002E, "WM_VKEYTOITEM"},
    {0x002F, "WM_CHARTOITEM"}, {0x0030, "WM_SETFONT"}, {0x0031, "WM_GETFONT"}, {0x0032, "WM_SETHOTKEY"},
    {0x0033, "WM_GETHOTKEY"}, {0x0037, "WM_QUERYDRAGICON"}, {0x0039, "WM_COMPAREITEM"},
    {0x0041, "WM_COMPACTING"}, {0x0044, "WM_COMMNOTIFY"}, {0x0046, "WM_WINDOWPOSCHANGING"},
    {0x0047, "WM_WINDOWPOSCHANGED"}, {0x0048, "WM_POWER"}, {0x004A, "WM_COPYDATA"},
    {0x004B, "WM_CANCELJOURNAL"}, {0x004E, "WM_NOTIFY"}, {0x0050, "WM_INPUTLANGCHANGEREQUEST"},
    {0x0051, "WM_INPUTLANGCHANGE"}, {0x0052, "WM_TCARD"}, {0x0053, "WM_HELP"}, {0x0054, "WM_USERCHANGED"},
    {0x0055, "WM_NOTIFYFORMAT"}, {0x007B, "WM_CONTEXTMENU"}, {0x007C, "WM_STYLECHANGING"},
    {0x007D, "WM_STYLECHANGED"}, {0x007E, "WM_DISPLAYCHANGE"}, {0x007F, "WM_GETICON"}, {0x0080, "WM_SETICON"},
    {0x0081, "WM_NCCREATE"}, {0x0082, "WM_NCDESTROY"}, {0x0083, "WM_NCCALCSIZE"}, {0x0084, "WM_NCHITTEST"},
    {0x0085, "WM_NCPAINT"}, {0x0086, "WM_NCACTIVATE"}, {0x0087, "WM_GETDLGCODE"}, {0x0088, "WM_SYNCPAINT"},
    {0x0100, "WM_KEYDOWN"}, {0x0101, "WM_KEYUP"}, {0x0102, "WM_CHAR"}, {0x0103, "WM_DEADCHAR"},
    {0x0104, "WM_SYSKEYDOWN"}, {0x0105, "WM_SYSKEYUP"}, {0x0106, "WM_SYSCHAR"}, {0x0107, "WM_SYSDEADCHAR"},
    {0x0108, "WM_KEYLAST"}, {0x010D, "WM_IME_STARTCOMPOSITION"}, {0x010E, "WM_IME_ENDCOMPOSITION"},
    {0x010F, "WM_IME_COMPOSITION"}, {0x0110, "WM_INITDIALOG"}, {0x0111, "WM_COMMAND"},
    {0x0112, "WM_SYSCOMMAND"}, {0x0113, "WM_TIMER"}, {0x0114, "WM_HSCROLL"}, {0x0115, "WM_VSCROLL"},
    {0x0116, "WM_INITMENU"}, {0x0117, "WM_INITMENUPOPUP"}, {0x011F, "WM_MENUSELECT"}, {0x0120, "WM_MENUCHAR"},
    {0x0121, "WM_ENTERIDLE"}, {0x0132, "WM_CTLCOLORMSGBOX"}, {0x0133, "WM_CTLCOLOREDIT"},
    {0x0134, "WM_CTLCOLORLISTBOX"}, {0x0135, "WM_CTLCOLORBTN"}, {0x0136, "WM_CTLCOLORDLG"},
    {0x0137, "WM_CTLCOLORSCROLLBAR"}, {0x0138, "WM_CTLCOLORSTATIC"}, {0x0200, "WM_MOUSEMOVE"},
    {0x0201, "WM_LBUTTONDOWN"}, {0x0202, "WM_LBUTTONUP"}, {0x0203, "WM_LBUTTONDBLCLK"},
    {0x0204, "WM_RBUTTONDOWN"}, {0x0205, "WM_RBUTTONUP"}, {0x0206, "WM_RBUTTONDBLCLK"},
    {0x0207, "WM_MBUTTONDOWN"}, {0x0208, "WM_MBUTTONUP"}, {0x0209, "WM_MBUTTONDBLCLK"},
    {0x020A, "WM_MOUSEWHEEL"}, {0x0210, "WM_PARENTNOTIFY"}, {0x0211, "WM_ENTERMENULOOP"},
    {0x0212, "WM_EXITMENULOOP"}, {0x0213, "WM_NEXTMENU"}, {0x0214, "WM_SIZING"}, {0x0215, "WM_CAPTURECHANGED"},
    {0x0216, "WM_MOVING"}, {0x0218, "WM_POWERBROADCAST"}, {0x0219, "WM_DEVICECHANGE"},
    {0x0220, "WM_MDICREATE"}, {0x0221, "WM_MDIDESTROY"}, {0x0222, "WM_MDIACTIVATE"}, {0x0223, "WM_MDIRESTORE"},
    {0x0224, "WM_MDINEXT"}, {0x0225, "WM_MDIMAXIMIZE"}, {0x0226, "WM_MDITILE"}, {0x0227, "WM_MDICASCADE"},
    {0x0228, "WM_MDIICONARRANGE"}, {0x0229, "WM_MDIGETACTIVE"}, {0x0230, "WM_MDISETMENU"},
    {0x0231, "WM_ENTERSIZEMOVE"}, {0x0232, "WM_EXITSIZEMOVE"}, {0x0233, "WM_DROPFILES"},
    {0x0234, "WM_MDIREFRESHMENU"}, {0x0281, "WM_IME_SETCONTEXT"}, {0x0282, "WM_IME_NOTIFY"},
    {0x0283, "WM_IME_CONTROL"}, {0x0284, "WM_IME_COMPOSITIONFULL"}, {0x0285, "WM_IME_SELECT"},
    {0x0286, "WM_IME_CHAR"}, {0x0290, "WM_IME_KEYDOWN"}, {0x0291, "WM_IME_KEYUP"}, {0x02A1, "WM_MOUSEHOVER"},
    {0x02A3, "WM_MOUSELEAVE"}, {0x0300, "WM_CUT"}, {0x0301, "WM_COPY"}, {0x0302, "WM_PASTE"},
    {0x0303, "WM_CLEAR"}, {0x0304, "WM_UNDO"}, {0x0305, "WM_RENDERFORMAT"}, {0x0306, "WM_RENDERALLFORMATS"},
    {0x0307, "WM_DESTROYCLIPBOARD"}, {0x0308, "WM_DRAWCLIPBOARD"}, {0x0309, "WM_PAINTCLIPBOARD"},
    {0x030A, "WM_VSCROLLCLIPBOARD"}, {0x030B, "WM_SIZECLIPBOARD"}, {0x030C, "WM_ASKCBFORMATNAME"},
    {0x030D, "WM_CHANGECBCHAIN"}, {0x030E, "WM_HSCROLLCLIPBOARD"}, {0x030F, "WM_QUERYNEWPALETTE"},
    {0x0310, "WM_PALETTEISCHANGING"}, {0x0311, "WM_PALETTECHANGED"}, {0x0312, "WM_HOTKEY"},
    {0x0317, "WM_PRINT"}, {0x0318, "WM_PRINTCLIENT"}, {0x0358, "WM_HANDHELDFIRST"},
    {0x035F, "WM_HANDHELDLAST"}, {0x0360, "WM_AFXFIRST"}, {0x037F, "WM_AFXLAST"}, {0x038F, "WM_PENWINLAST"},
    {0x8000, "WM_APP"},
};

// Messages that arrive too often to be worth a line.
constexpr UINT kSetCursor = 0x0020, kNcHitTest = 0x0084, kKeyDown = 0x0100, kKeyUp = 0x0101, kChar = 0x0102;
// The ignored mouse range is inclusive, 0x0200 through 0x020A, so mouse moves, button clicks and
// the wheel are all dropped.
constexpr UINT kMouseFirst = 0x0200, kMouseWheel = 0x020A;

}  // namespace

// There is no ring until Initiate. With a count of 0, AddMessage writes nothing and every age
// passed to GetMessageString is out of range.
XC_WindowMessagesToString::XC_WindowMessagesToString() : m_dwLineCount(0), m_ppLines(nullptr), m_dwNextLine(0) {}

XC_WindowMessagesToString::~XC_WindowMessagesToString() { FreeLines(); }

// Run by Initiate and by the destructor. With nothing allocated, the loop runs zero times and
// delete[] of null does nothing. The count is reset so a freed ring is never indexed afterwards.
void XC_WindowMessagesToString::FreeLines() {
  for (DWORD i = 0; i < m_dwLineCount; ++i) delete[] m_ppLines[i];
  delete[] m_ppLines;
  m_ppLines = nullptr;
  m_dwLineCount = 0;
}

// Any earlier ring and its lines are freed, and the cursor returns to slot 0.
HRESULT XC_WindowMessagesToString::Initiate(DWORD dwLineCount) {
  FreeLines();
  m_ppLines = new char*[dwLineCount];
  m_dwLineCount = dwLineCount;
  for (DWORD i = 0; i < dwLineCount; ++i) {
    m_ppLines[i] = new char[XD_MessageLineSize];
    // Each slot starts with placeholder text, so reading an age not yet written returns it rather
    // than uninitialized bytes.
    std::strcpy(m_ppLines[i], "NoneMessage");
  }
  m_dwNextLine = 0;
  return S_OK;
}

// True for the five single messages and the whole mouse range; such messages never reach a slot.
bool XC_WindowMessagesToString::IsIgnored(UINT uMsg) {
  return uMsg == kSetCursor || uMsg == kNcHitTest || uMsg == kKeyDown || uMsg == kKeyUp || uMsg == kChar ||
         (uMsg >= kMouseFirst && uMsg <= kMouseWheel);
}

// lower_bound finds the first entry not below uMsg. It counts only when its number is equal;
// otherwise the result is null.
const char* XC_WindowMessagesToString::MessageName(UINT uMsg) {
  const auto it = std::lower_bound(std::begin(g_MessageNames), std::end(g_MessageNames), uMsg,
                                   [](const NamedMessage& entry, UINT value) { return entry.uMsg < value; });
  return (it != std::end(g_MessageNames) && it->uMsg == uMsg) ? it->szName : nullptr;
}

void XC_WindowMessagesToString::AddMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  // Without a ring there is no slot to write, and the count check also keeps the modulo below from
  // dividing by zero.
  if (IsIgnored(uMsg) || m_dwLineCount == 0) return;
  char* szLine = m_ppLines[m_dwNextLine];
  // Only the low 32 bits of each parameter are printed, matching the %08x fields.
  const unsigned int nWParam = static_cast<unsigned int>(wParam);
  const unsigned int nLParam = static_cast<unsigned int>(lParam);
  if (const char* szName = MessageName(uMsg)) {
    // The name fills 26 columns, left aligned, so the parameter columns line up from line to line.
    snprintf(szLine, XD_MessageLineSize, "%-26s, WPARAM %08x , LPARAM %08x \r\n", szName, nWParam, nLParam);
  } else {
    // The prefix, eight hex digits and the spaces after them also make 26 columns, matching the
    // named form.
    snprintf(szLine, XD_MessageLineSize, "unknown %08x          , WPARAM %08x , LPARAM %08x \r\n", uMsg, nWParam,
             nLParam);
  }
  // Example: with 4 lines the cursor goes 0, 1, 2, 3, 0, so the fifth message overwrites the
  // first.
  m_dwNextLine = (m_dwNextLine + 1) % m_dwLineCount;
}

const char* XC_WindowMessagesToString::GetMessageString(DWORD dwAge) const {
  // Ages from the line count up have no slot; the empty string returned after the report can still
  // be printed.
  if (dwAge >= m_dwLineCount) {
    XC_REPORT(nullptr);
    return "";
  }
  // The newest line sits just before the cursor. Example: with 4 lines and the cursor at 1, age 0
  // gives (1 + 4 - 0 - 1) % 4 = 0, and age 3 gives 1, the oldest and next to be overwritten.
  // Adding the count first keeps the unsigned value from going below zero, since dwAge is below
  // it.
  return m_ppLines[(m_dwNextLine + m_dwLineCount - dwAge - 1) % m_dwLineCount];
}
