// The command set of dialogue scripts: the game's commands and six of a dialogue scene.  The first
// five address the running script's objects by a word and the "Target" suffix (NameA, PortraitA,
// TalkA, FrameA, FaceA by default): names and faces of the speakers, the talk box's frame page, a
// line revealed word by word, or a choice among rows.  "PersonToFloor" walks a battle unit.
#pragma once

#include "Code/XC_GameScriptCommand.h"

class XC_DialogueScriptCommand : public XC_GameScriptCommand {
public:
  XC_DialogueScriptCommand();
  ~XC_DialogueScriptCommand() override;

  // The handlers, reached only through the analyser.
  // "dwPerson": speaker's name and face; "dwExpression": the face's page; "dwTalk": a talk work.
  static HRESULT Dialogue(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);
  // "dwPersonIdx" (speaker 0 by default): the face of the speaker on the Face object.
  static HRESULT SetFace(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);
  // "dwExpression": the page of the Face object.
  static HRESULT SetExpression(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);
  // "dwPersonIdx": speaker's name; "dwPage": talk-box frame page; "dwTalk": a talk work.
  static HRESULT Talk(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);
  // As "Talk", but the line's rows are shown at once and "dwItemCoun" of them can be chosen.
  static HRESULT Option(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);
  // "Object" and "dwFloorIdx": the battle unit of that name walks to the floor cell.
  static HRESULT PersonToFloor(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);
};

// The command set of every dialogue script; made with the game's device objects.
extern XC_DialogueScriptCommand* g_pDialogueScriptCommandObj;
