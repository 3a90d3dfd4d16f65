// The character figure: pose files by number and by name, looping poses, prepared poses, turning
// toward a point, the stencil mark and the shadow that follows the person.
#include <gtest/gtest.h>

#include <memory>

#include "GameProgram/RenderingObject/XC_Person.h"
#include "tests/GameProgram/RenderingObject/PerformerSupport.h"

namespace {

// Five pose pairs under two names. Their messages start at 10, 50, 70, 20 and 30, so a page
// message tells which pose file is loaded.
class PersonTest : public PerformerDeviceTest {
protected:
  void SetUp() override {
    PerformerDeviceTest::SetUp();
    WritePair("hero/00", 2, 10);
    WritePair("hero/05", 2, 50);
    WritePair("hero/s05", 2, 70);
    WritePair("hero/12", 2, 20);
    WritePair("mage/00", 2, 30);
    m_pPerson = std::make_unique<XC_Person>();
  }
  // Before the animations it holds go.
  void TearDown() override {
    // The person is freed before the base TearDown finishes the animation manager.
    m_pPerson.reset();
    PerformerDeviceTest::TearDown();
  }
  std::unique_ptr<XC_Person> m_pPerson;
};

TEST_F(PersonTest, PoseNamesGiveTheirIndex) {
  // "s" followed by digits gives the number ORed with XD_NamedPoseBits, so a leading zero changes
  // nothing and a bare "s" gives the bits alone.
  EXPECT_EQ(XC_Person::GetPersonPoseIndex("s5"), 5u | XD_NamedPoseBits);
  EXPECT_EQ(XC_Person::GetPersonPoseIndex("s05"), 5u | XD_NamedPoseBits);
  EXPECT_EQ(XC_Person::GetPersonPoseIndex("s"), XD_NamedPoseBits);
  EXPECT_EQ(XC_Person::SetPersonPoseIndex("walk", 3), S_OK);
  EXPECT_EQ(XC_Person::GetPersonPoseIndex("walk"), 3u);
  // Setting a name again overwrites its index.
  XC_Person::SetPersonPoseIndex("walk", 4);
  EXPECT_EQ(XC_Person::GetPersonPoseIndex("walk"), 4u);
  // A map entry wins over the "s" rule.
  XC_Person::SetPersonPoseIndex("s9", 9);
  EXPECT_EQ(XC_Person::GetPersonPoseIndex("s9"), 9u);
  EXPECT_EQ(XC_Person::GetPersonPoseIndex("jump"), 0u);
  EXPECT_TRUE(Reported("XC_Person::GetPersonPoseIndex , UnKnow Pose  jump"));
  // An unknown name gives 0 and logs it; a null name also gives 0.
  EXPECT_EQ(XC_Person::GetPersonPoseIndex(nullptr), 0u);
}

TEST_F(PersonTest, PosesLoadTheirPairByIndexAndByName) {
  // SetPerson(name, pose, direction) builds the file from the name and a two-digit pose, joined by
  // a backslash: pose 5 gives hero\05A.ant. Pose 5 does not replay.
  ASSERT_EQ(m_pPerson->SetPerson("hero", 5, 1), S_OK);
  EXPECT_TRUE(Shows(m_pPerson.get(), "hero\\05A.ant"));
  EXPECT_EQ(m_pPerson->GetFaceDirection(), 1u);
  EXPECT_FALSE(m_pPerson->GetRePlay());
  ASSERT_EQ(m_pPerson->SetPose(XC_Person::GetPersonPoseIndex("s05")), S_OK);
  EXPECT_TRUE(Shows(m_pPerson.get(), "hero\\s05A.ant"));
  // Page 0 of hero/s05 carries message 70, the first message WritePair gave that pair.
  EXPECT_EQ(m_pPerson->GetPageMessage(0), 70);
  ASSERT_EQ(m_pPerson->SetPose(12), S_OK);
  // Poses 12 and 0 replay, unlike pose 5.
  EXPECT_TRUE(m_pPerson->GetRePlay());
  ASSERT_EQ(m_pPerson->SetPose(0), S_OK);
  EXPECT_TRUE(m_pPerson->GetRePlay());
  EXPECT_TRUE(Shows(m_pPerson.get(), "hero\\00A.ant"));
  // A new name keeps the current pose 0 and loads mage\00A.ant.
  ASSERT_EQ(m_pPerson->SetPersonName("mage"), S_OK);
  EXPECT_TRUE(Shows(m_pPerson.get(), "mage\\00A.ant"));
  EXPECT_STREQ(m_pPerson->GetPersonName(), "mage");
  EXPECT_EQ(m_pPerson->SetPersonName(nullptr), E_FAIL);
}

TEST_F(PersonTest, SettingTheCurrentPoseDoesNotRestart) {
  ASSERT_EQ(m_pPerson->SetPerson("hero", 0, 0), S_OK);
  m_pPerson->SetCurrentPage(1);
  // Asking for the pose already shown keeps page 1, and a different pose starts again at page 0.
  EXPECT_EQ(m_pPerson->SetPose(0), S_OK);
  EXPECT_EQ(m_pPerson->GetCurrentPage(), 1u);
  EXPECT_EQ(m_pPerson->SetPose(5), S_OK);
  EXPECT_EQ(m_pPerson->GetCurrentPage(), 0u);
}

TEST_F(PersonTest, PreparedPosesHoldTheirAnimations) {
  ASSERT_EQ(m_pPerson->SetPerson("hero", 0, 0), S_OK);
  // Pose 5 is added twice, first as kept, then not. The later count of one shows that the second
  // add neither takes another reference nor clears the kept flag.
  EXPECT_EQ(m_pPerson->AddPreparePose(5, TRUE), S_OK);
  EXPECT_EQ(m_pPerson->AddPreparePose(5, FALSE), S_OK);
  EXPECT_EQ(m_pPerson->AddPreparePose(12, FALSE), S_OK);
  // Prepared poses hold their files without showing them; pose 0 stays on show.
  EXPECT_TRUE(Shows(m_pPerson.get(), "hero\\00A.ant"));
  const auto RefCount = [this](const char* szName) {
    XC_AnimationObject* pAniObj = m_Animations.GetAnimationObject(szName);
    // The lookup itself takes a reference, so subtracting one leaves the references held by
    // others.
    const DWORD dwOthers = pAniObj->GetRef() - 1;
    pAniObj->Release();
    return dwOthers;
  };
  EXPECT_EQ(RefCount("hero\\05A.ant"), 1u);
  EXPECT_EQ(RefCount("hero\\12B.ant"), 1u);
  // Clearing with FALSE frees only the poses that are not kept (12 here); TRUE frees the kept ones
  // too.
  EXPECT_EQ(m_pPerson->ClearPreparePose(FALSE), S_OK);
  EXPECT_EQ(RefCount("hero\\05A.ant"), 1u) << "a kept pose stays";
  EXPECT_EQ(RefCount("hero\\12B.ant"), 0u);
  EXPECT_EQ(m_pPerson->ClearPreparePose(TRUE), S_OK);
  EXPECT_EQ(RefCount("hero\\05A.ant"), 0u);
}

struct TurnCase {
  float x, z;
  DWORD dwDirection;
};

TEST_F(PersonTest, TurnToPositionFacesTheLongerAxisAndTiesGoToZ) {
  ASSERT_EQ(m_pPerson->SetPerson("hero", 0, 3), S_OK);
  m_pPerson->SetPosition(1.0f, 0.0f, 1.0f);
  // Measured from (1, 1), the offset (0, 4) faces +z (0), (0, -6) gives 2, (4, 0) gives +x (1) and
  // (-6, 0) gives 3. Equal lengths go to the z axis: (3, 3) gives 0, (-3, -3) gives 2, (3, -3)
  // gives 2 and (-3, 3) gives 0. The target's y of 7 plays no part.
  const TurnCase Cases[] = {{1, 5, 0}, {1, -5, 2}, {5, 1, 1}, {-5, 1, 3}, {4, 4, 0}, {-2, -2, 2}, {4, -2, 2}, {-2, 4, 0}};
  for (const TurnCase& Case : Cases) {
    const D3DXVECTOR3 vTarget(Case.x, 7.0f, Case.z);
    m_pPerson->TurnToPosition(&vTarget);
    EXPECT_EQ(m_pPerson->GetFaceDirection(), Case.dwDirection) << Case.x << " " << Case.z;
  }
  m_pPerson->SetDirection(3);
  const D3DXVECTOR3 vOwn(1.0f, 3.0f, 1.0f);
  // A target at the person's own x and z, though at a different height, leaves the direction as it
  // was.
  m_pPerson->TurnToPosition(&vOwn);
  EXPECT_EQ(m_pPerson->GetFaceDirection(), 3u);
}

TEST_F(PersonTest, MarksItsPixelsAndCarriesItsShadow) {
  DWORD dwValue = 0;
  XC_SetDirectState* pStates = m_pPerson->GetSetDirectStateObj();
  // Reference 2 with write mask 2 and REPLACE on pass: drawn pixels set that stencil bit to 2.
  pStates->GetRenderState(D3DRS_STENCILREF, &dwValue);
  EXPECT_EQ(dwValue, 2u);
  pStates->GetRenderState(D3DRS_STENCILWRITEMASK, &dwValue);
  EXPECT_EQ(dwValue, 2u);
  pStates->GetRenderState(D3DRS_STENCILPASS, &dwValue);
  EXPECT_EQ(dwValue, static_cast<DWORD>(D3DSTENCILOP_REPLACE));
  EXPECT_TRUE(m_pPerson->IsAlphaBlend());
  // A null environment is refused with E_FAIL.
  EXPECT_EQ(m_pPerson->SetEnvironmentOfRender(nullptr), E_FAIL);
  ASSERT_EQ(m_pPerson->SetEnvironmentOfRender(&m_Environment), S_OK);
  XC_RenderShadow* pShadow = m_pPerson->GetShadow();
  // The shadow takes the person as parent and shares its environment; it follows the person's x
  // and z, color and visibility.
  EXPECT_EQ(pShadow->GetParent(), m_pPerson.get());
  EXPECT_EQ(pShadow->GetEnvironmentOfRender(), &m_Environment);
  m_pPerson->SetPosition(2.0f, 0.0f, 3.0f);
  EXPECT_NEAR(pShadow->GetWorldPositionPtr()->x, 2.0f, 1e-5f);
  EXPECT_NEAR(pShadow->GetWorldPositionPtr()->z, 3.0f, 1e-5f);
  m_pPerson->SetColor(0x80FF0000);
  EXPECT_EQ(pShadow->GetColor(), 0x80FF0000u);
  m_pPerson->SetShow(FALSE);
  EXPECT_FALSE(pShadow->IsShow());
}

}  // namespace
