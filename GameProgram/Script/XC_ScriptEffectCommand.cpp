/*
 * Builds the works of the effect commands. ResidualImage binds a trail work to "Object" and copies
 * its keys and render states into it. PlaySound builds a sound work from "SoundName". Each work
 * stays in a unique_ptr until its setup is done, so any failure deletes it.
 */
#include "GameProgram/Script/XC_ScriptEffectCommand.h"

#include "GameProgram/Script/XC_ScriptTarget.h"
#include "GameProgram/SpecialEfficacy/XC_ResidualImage.h"
#include "GameProgram/SpriteWork/XC_PlaySoundWork.h"

void XC_ScriptEffectCommand::Register(std::map<XC_String, XC_ScriptCommand::CommandHandler, std::less<>>* pCommandMap) {
  (*pCommandMap)["ResidualImage"] = ResidualImage;
  (*pCommandMap)["PlaySound"] = PlaySound;
}

HRESULT XC_ScriptEffectCommand::ResidualImage(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj) {
  // A null result from BindWork fails the command.
  auto pWork = XC_ScriptTarget::BindWork<XC_ResidualImage>(XC_ScriptTarget::FindRenderObj(pCommandObj, "Object"),
                                                           &XC_ResidualImage::SetTargetRenderingObject);
  if (!pWork) return E_FAIL;
  pWork->bWaitEveryResidualImageDeath = pCommandObj->GetParameterBOOL("bWaitEveryResidualImageDeath", FALSE);
  pWork->fLifeTime = pCommandObj->GetParameterFLOAT("fLifeTime", 0.0f);
  pWork->fSamplingFrequency = pCommandObj->GetParameterFLOAT("fSamplingFrequency", 0.0f);
  pWork->dwColorStart = pCommandObj->GetParameterDWORD("dwColorStart", 0);
  pWork->dwColorEnd = pCommandObj->GetParameterDWORD("dwColorEnd", 0);
  XC_SetDirectState* pSetDirectState = &pWork->m_SetDirectState;
  // The blend states go in first, and each "SetDirectState" leaf is applied after them, in the
  // order ForEachLeafNamed visits the leaves.
  if (pCommandObj->GetParameterBOOL("bAlphaBlen", FALSE)) {
    pSetDirectState->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    pSetDirectState->SetRenderState(D3DRS_SRCBLEND, pCommandObj->GetParameterDWORD("dwSrcBlend", 0));
    pSetDirectState->SetRenderState(D3DRS_DESTBLEND, pCommandObj->GetParameterDWORD("dwDestBlend", 0));
  }
  XC_ScriptTarget::ForEachLeafNamed(pCommandObj, "SetDirectState", [pSetDirectState](XC_TextLeaf* pTLeafSet) {
    // A leaf that fails is only reported; the other leaves are still applied and the command
    // succeeds.
    XC_FAILED_REPORT(pSetDirectState->ScriptSetDirectState( pTLeafSet->GetStr() ));
  });
  rpSpriteWorkObj = pWork.release();
  return S_OK;
}

HRESULT XC_ScriptEffectCommand::PlaySound(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj) {
  auto pWork = std::make_unique<XC_PlaySoundWork>();
  // A sound that cannot be set fails the command, and the work is deleted.
  if (FAILED(pWork->SetSound(pCommandObj->GetParameterString("SoundName", "").c_str()))) return E_FAIL;
  rpSpriteWorkObj = pWork.release();
  return S_OK;
}
