// Scripts that exercise the immediate commands, run headless: a script set on the test scene, and
// persons whose animations are one page without pictures, so no device is needed.
#pragma once

#include <string>
#include <vector>

#include "GameProgram/RenderingObject/XC_Person.h"
#include "GameProgram/Resource/XC_2DTextureManager.h"
#include "GameProgram/Resource/XC_AnimationManager.h"
#include "GameProgram/Resource/XC_SoundManager.h"
#include "tests/GameProgram/Resource/TextureTestSupport.h"
#include "tests/GameProgram/Script/ScriptTestSupport.h"

namespace ScriptTest {

// The scripts' plain objects are of the type "probe".
inline const XC_RenderObjType<ProbeObject> g_CommandProbeType("probe");

class CommandScriptFixture : public ScriptFixture {
protected:
  CommandScriptFixture() : m_pOldAnimationManager(g_pAnimationManager) {
    // Pages without pictures or sounds never reach the picture and sound managers.
    m_Animations.Init(m_Pack.Pack(), &m_Images, &m_Sounds);
    g_pAnimationManager = &m_Animations;
    for (const char* szView : {"hero/00A.ant", "hero/00B.ant"}) m_Pack.Write(szView, "1\r\ntest\r\n100 0 0 -1 0 0 0 0 10\r\n");
  }
  ~CommandScriptFixture() override {
    m_Set.Fini();
    m_Animations.Fini();
    g_pAnimationManager = m_pOldAnimationManager;
  }

  // The file's scripts loaded into the test's set, not yet run.
  XC_ScriptSet* LoadScripts(const char* szFile, const std::string& strText) {
    WriteScript(szFile, strText);
    EXPECT_EQ(m_Set.Init(&m_Scene.m_Environment), S_OK);
    EXPECT_EQ(m_Set.Load(szFile), S_OK);
    return &m_Set;
  }
  // A person of the animations "hero", facing direction 2, among the script's objects by name.
  XC_Person* AddPerson(XC_Script* pScript, const char* szName) {
    auto* pPerson = new XC_Person;
    EXPECT_EQ(pPerson->SetPerson("hero", 0, 2), S_OK);
    pPerson->SetName(szName);
    EXPECT_EQ(pScript->GetRenderObjManager()->AddRenderingObject(pPerson), S_OK);
    EXPECT_EQ(pScript->GetScriptResource()->AddRenderObjToResource(pPerson), S_OK);
    return pPerson;
  }
  // Every text that must have been reported, each checked on its own.
  void ExpectReported(const std::vector<std::string>& Texts) {
    for (const std::string& strText : Texts) EXPECT_TRUE(Reported(strText)) << strText;
  }

  TextureTest::FolderPack m_Pack;
  XC_2DTextureManager m_Images;
  XC_SoundManager m_Sounds;
  XC_AnimationManager m_Animations;
  XC_AnimationManager* m_pOldAnimationManager;
  XC_ScriptSet m_Set;
};

}  // namespace ScriptTest
