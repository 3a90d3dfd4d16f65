/*
 * Adds four game-facing handlers to the inherited command map under their script names. Each
 * handler reads its parameters from the command object and acts through g_pGame or
 * g_pGameController. Only SetAudioVolume hands a sprite work back through rpSpriteWorkObj; the
 * others leave it untouched.
 */
#include "Code/XC_GameScriptCommand.h"

#include <cstring>
#include <memory>
#include <new>

#include "Code/XC_Game.h"
#include "Code/XC_GameController.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_TextNode.h"
#include "GameProgram/SpriteWork/XC_SetAudioVolume.h"

namespace {

// The second of the music player's two volume factors: the first is the player's own setting.
constexpr DWORD XD_ScriptVolumeIndex = 1;

// The game's background-music player; without a game there is none, which is reported.
XC_ShowAudio* BackgroundMusic() { return XC_ASSERT(g_pGame) ? g_pGame->GetBackgroundMusicObj() : nullptr; }

}  // namespace

XC_GameScriptCommand::XC_GameScriptCommand() {
  m_CommandMap["ShowVideo"] = ShowVideo;
  m_CommandMap["LoadScriptFile"] = LoadScriptFile;
  m_CommandMap["LoadScriptString"] = LoadScriptString;
  m_CommandMap["SetAudioVolume"] = SetAudioVolume;
}

XC_GameScriptCommand::~XC_GameScriptCommand() = default;

HRESULT XC_GameScriptCommand::ShowVideo(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*&) {
  const XC_String stringVideoName = pCommandObj->GetParameterString("VideoName", "");
  // With no game, the command is reported and still answers S_OK, so the script runs on.
  if (!XC_ASSERT(g_pGame)) return S_OK;
  // A video refused (one already playing, or a file that cannot be loaded) does not stop the script.
  if (g_pGame->PlayVideo(stringVideoName.c_str()) != S_OK) XC_REPORT("g_pGame->ShowVideo( stringVideoName.c_str() )");
  return S_OK;
}

HRESULT XC_GameScriptCommand::LoadScriptFile(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*&) {
  const XC_String stringScriptName = pCommandObj->GetParameterString("ScriptName", "nil");
  // A missing ScriptName reads as "nil" and is reported without text, as is a value of "nil". Both
  // answer S_OK.
  if (stringScriptName == "nil") {
    XC_REPORT(nullptr);
    return S_OK;
  }
  // Unlike ShowVideo, a missing controller fails the command.
  if (!XC_ASSERT(g_pGameController)) return E_FAIL;
  return g_pGameController->AddScriptFileToStack(stringScriptName.c_str());
}

HRESULT XC_GameScriptCommand::LoadScriptString(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*&) {
  XC_TextNode* pTNode = pCommandObj->GetTextNodeObj();
  if (!XC_ASSERT(pTNode)) return E_FAIL;
  if (!XC_ASSERT(g_pGameController)) return E_FAIL;
  for (int i = 0; i < pTNode->GetLeafCount(); ++i) {
    XC_TextLeaf* pTLeafSet = pTNode->GetLeaf(i);
    // Other leaves are skipped. The name is matched case-sensitively.
    if (std::strcmp(pTLeafSet->GetName(), "Script") != 0) continue;
    // Statements queued before a refused one stay on the stack.
    XC_FAILED_RETURN(g_pGameController->AddScriptStringToStack( pTLeafSet->GetStr() ));
  }
  return S_OK;
}

HRESULT XC_GameScriptCommand::SetAudioVolume(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj) {
  // The unique_ptr deletes the work on every early return. The nothrow new lets the assert see a
  // null instead of an exception.
  std::unique_ptr<XC_SetAudioVolume> pSetAudioVolumeObj(new (std::nothrow) XC_SetAudioVolume);
  if (!XC_ASSERT(pSetAudioVolumeObj)) return E_FAIL;
  XC_ShowAudio* pMusicObj = BackgroundMusic();
  // With no player, or a failed binding, the command answers E_FAIL and rpSpriteWorkObj keeps its
  // value.
  if (!pMusicObj || FAILED(pSetAudioVolumeObj->SetShowAudioObj(pMusicObj))) return E_FAIL;
  // A missing dwVolume reads as 0.
  pSetAudioVolumeObj->m_dwVolume = pCommandObj->GetParameterDWORD("dwVolume", 0);
  pSetAudioVolumeObj->m_dwVolumeIndex = XD_ScriptVolumeIndex;
  // Ownership passes to the caller only here, once the work is fully set.
  rpSpriteWorkObj = pSetAudioVolumeObj.release();
  return S_OK;
}
