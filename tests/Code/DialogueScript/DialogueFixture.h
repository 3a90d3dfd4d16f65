// What the dialogue tests share: the widgets' headless screen (device, fonts, the sample's
// animations, the mouse and the cursor), a keyboard on its window, the dialogue command set, and a
// game-data folder of the test's own holding the speakers and the scenes it writes.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Code/DialogueScript/XC_DialogueScript.h"
#include "Code/DialogueScript/XC_DialogueScriptCommand.h"
#include "Code/DialogueScript/XC_DialogueScriptManager.h"
#include "GameProgram/Common/FileWrapper.h"
#include "GameProgram/Common/XC_Addressee.h"
#include "GameProgram/Input/XC_InputObject.h"
#include "GameProgram/Input/XC_InputOfKeyboard.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "GameProgram/Resource/XC_AnimationObject.h"
#include "Platform/DirectInput/DirectInput.h"
#include "tests/Code/Ui/PointerFixture.h"

namespace DialogueTest {

// Three speakers of one colour written three ways, the separators mixed, and a line of two tokens.
constexpr char kPersonData[] =
    "0xFF00FF00 , Ann , Face\\Sailor.ant\r\n"
    "4278255360\tBob\tFace\\Merchant.ant\r\n"
    "0XFF00FF00 (Cy) Face\\Captain.ant\r\n"
    "0xFF0000FF Dee\r\n";
constexpr DWORD kSpeakerColor = 0xFF00FF00;

// The lines every test scene shows; the Big5 ones are characters the widgets' fonts hold.
constexpr char kLines[] = "購買販\r\nA\\nB\r\nAA\\nBB\\nCC\r\nHello\r\n";
constexpr DWORD kLineCount = 4;
// The sample arrow's two blinking pages.
constexpr DWORD kArrowColors[] = {0xFFE650, 0xA08228};

// Notes every message a work sends it.
class Listener : public XC_Addressee {
public:
  HRESULT OnCallBackMsg(DWORD, DWORD, DWORD dwMessage, DWORD) override {
    m_Messages.push_back(dwMessage);
    return S_OK;
  }
  std::vector<DWORD> m_Messages;
};

// The name of the animation a picture shows; "" for none.
inline std::string AnimationOf(XC_RenderAnimation* pAnimation) {
  XC_AnimationObject* pAniObj = nullptr;
  if (!pAnimation || FAILED(pAnimation->GetAnimationObject(&pAniObj)) || !pAniObj) return "";
  const std::string strName = pAniObj->GetName();
  pAniObj->Release();
  return strName;
}

class DialogueScreenTest : public WidgetTest::PointerScreenTest {
protected:
  void SetUp() override {
    WidgetTest::PointerScreenTest::SetUp();
    g_pErrorReport->SetShowOnce(0);
    ASSERT_EQ(m_InputObj.Init(m_hWnd, nullptr), S_OK);
    ASSERT_EQ(m_Keyboard.Init(&m_InputObj), S_OK);
    m_pOldKeyboard = g_pInputOfKeyboardObj;
    g_pInputOfKeyboardObj = &m_Keyboard;
    m_pOldWrapper = g_pGameDataFileWrapper;
    m_pWrapper.reset(Com_CreateDirectoryWrapper(m_Data.Path().c_str()));
    g_pGameDataFileWrapper = m_pWrapper.get();
    g_pDialogueScriptCommandObj = &m_Commands;
    WriteData("Dialogue/DialoguePersonData.txt", kPersonData);
    WriteData("Lines.txt", kLines);
  }
  void TearDown() override {
    m_Manager.Fini();
    g_pDialogueScriptCommandObj = nullptr;
    g_pGameDataFileWrapper = m_pOldWrapper;
    g_pInputOfKeyboardObj = m_pOldKeyboard;
    m_Keyboard.Fini();
    m_InputObj.Fini();
    g_pErrorReport->SetShowOnce(1);
    WidgetTest::PointerScreenTest::TearDown();
  }

  void WriteData(const std::string& strName, const std::string& strText) { TestSupport::WriteFile(m_Data / strName, strText); }
  bool Reported(const std::string& strText) const { return m_Log.Text().find(strText) != std::string::npos; }

  // The keyboard's read of the frame, after the window's messages.
  void ReadInput() {
    WindowTestSupport::PumpMessages();
    m_Keyboard.Update();
  }
  // One frame of the scripts' clocks, with the mouse's events of the frame.
  void ScriptFrame(float fElapsedTime) {
    ReadInput();
    m_Mouse.Update(fElapsedTime);
    m_Timers.Update(fElapsedTime);
    m_Mouse.ClearEvents();
  }

  // The pointer moved to a screen pixel in one frame of the scripts' clocks, then a left press in
  // the next; the window's messages are left alone so that nothing else moves the pointer.
  void PointAt(float fX, float fY, float fElapsedTime = 0.02f) {
    m_Mouse.SetPosition(fX, fY);
    m_Mouse.SetMoved(TRUE);
    m_Timers.Update(fElapsedTime);
    m_Mouse.ClearEvents();
  }
  void PressLeft(float fElapsedTime = 0.02f) {
    m_Mouse.MsgProc(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    m_Timers.Update(fElapsedTime);
    m_Mouse.MsgProc(WM_LBUTTONUP, 0, 0);
    m_Mouse.ClearEvents();
  }

  // A dialogue scene of the manager, loaded from the text and started.
  XC_DialogueScript* RunScene(const std::string& strScene) {
    m_Manager.Fini();
    EXPECT_EQ(m_Manager.InitScriptManager(m_pScreen->GetEnvironmentOfRender()), S_OK);
    EXPECT_EQ(m_Manager.LoadMem(strScene.data(), static_cast<DWORD>(strScene.size())), S_OK);
    EXPECT_EQ(m_Manager.RunScript(), S_OK);
    return dynamic_cast<XC_DialogueScript*>(m_Manager.GetScript(0));
  }
  template <class T>
  T* Object(const char* szName) {
    return dynamic_cast<T*>(m_Manager.GetScript(0)->GetScriptResource()->FindRenderObj(szName));
  }

  TestSupport::TempFolder m_Data;
  XC_InputObject m_InputObj;
  XC_InputOfKeyboard m_Keyboard;
  XC_DialogueScriptCommand m_Commands;
  XC_DialogueScriptManager m_Manager;

private:
  XC_InputOfKeyboard* m_pOldKeyboard = nullptr;
  IFileWrapper* m_pOldWrapper = nullptr;
  std::unique_ptr<IFileWrapper> m_pWrapper;
};

// A string resource of the talk box, text objects by the names the commands look for.
inline std::string StringResource(const std::string& strName, float fX = -200.0f, float fY = 100.0f) {
  return "  [" + strName + "]\r\n  {\r\n   Type = string\r\n   Name = " + strName +
         "\r\n   CoordinateSystem = Screen\r\n   Data = \r\n   bAutoLineFeed = TRUE\r\n   fLineMaxLength = 300\r\n"
         "   [Matrix]\r\n   {\r\n    fPosX = " + std::to_string(fX) + "\r\n    fPosY = " + std::to_string(fY) +
         "\r\n   }\r\n  }\r\n";
}
inline std::string AniResource(const std::string& strName, const char* szAni = "Face\\Sailor.ant") {
  return "  [" + strName + "]\r\n  {\r\n   Type = ani\r\n   Name = " + strName +
         "\r\n   CoordinateSystem = Screen\r\n   bPlay = FALSE\r\n   AniName = " + szAni + "\r\n  }\r\n";
}
// The resources of one talk box: NameX, PortraitX, TalkX, FrameX and FaceX of the suffix.
inline std::string TalkBox(const std::string& strSuffix) {
  return StringResource("Name" + strSuffix) + AniResource("Portrait" + strSuffix) + StringResource("Talk" + strSuffix) +
         AniResource("Frame" + strSuffix, "menu\\TalkFrame.ant") + AniResource("Face" + strSuffix);
}
// A "[Dialogue]" node of the resources whose [Init] event holds the actions.
inline std::string DialogueNode(const std::string& strResources, const std::string& strActions,
                                const char* szName = "[Dialogue]") {
  return std::string(szName) + "\r\n{\r\n [Sys]\r\n {\r\n  DialogueFile = Lines.txt\r\n }\r\n [Resource]\r\n {\r\n" +
         strResources + " }\r\n [ActionList]\r\n {\r\n  [Init]\r\n  {\r\n" + strActions + "  }\r\n }\r\n}\r\n";
}

}  // namespace DialogueTest
