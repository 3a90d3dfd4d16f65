/*
 * Tests the animation manager, which reads animation text files from a pack and turns them into
 * objects holding pages and pictures. Pages point at sound objects, and pictures load their
 * textures through the texture manager. Each test sets up sounds, images and the fallback "error"
 * files, then starts the three managers in dependency order. Files that cannot be read come back
 * as the fallback animation, with a report in the log. Pictures do not load their textures at
 * once. They join a shared waiting set that later calls drain, a given number at a time or all at
 * once, in the order they were read.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameProgram/Common/XC_IOTextFile.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/Resource/XC_2DTextureManager.h"
#include "GameProgram/Resource/XC_AnimationManager.h"
#include "GameProgram/Resource/XC_SoundManager.h"
#include "tests/GameProgram/Resource/TextureTestSupport.h"
#include "tests/ReportLog.h"
#include "tests/TestSupport.h"

using TestSupport::ReportLog;
using TestSupport::TempFolder;

namespace {

// A 24-bit BMP of one colour.
std::string Bmp(int nSide, DWORD dwColor) {
  // The pixel callback ignores its coordinates, so every pixel gets dwColor.
  const auto Bytes = TextureTest::Bmp24(nSide, nSide, [=](int, int) { return dwColor; });
  return std::string(Bytes.begin(), Bytes.end());
}

// The nineteen picture fields after a name: cull 1, identity rotation with no translation, colour
// and alpha operation 4, no blending, factors 5 and 6, and an opaque white colour.
const char* const kPic = " 1 1 0 0 0 1 0 0 0 1 0 0 0 4 4 0 5 6 ffffffff\r\n";

class AnimationManagerTest : public testing::Test {
protected:
  // The error.WAV, error.bmp and error.ant files are the fallbacks used when a named resource is
  // missing or bad.
  void SetUp() override {
    TestSupport::WriteFile(m_SoundFolder / "error.WAV", TestSupport::SquareWave(0.1, 1000));
    TestSupport::WriteFile(m_SoundFolder / "hit.wav", TestSupport::SquareWave(0.1, 1000));
    m_pack.Write("a.bmp", Bmp(8, 0xFF0000));
    m_pack.Write("b.bmp", Bmp(8, 0x0000FF));
    m_pack.Write("error.bmp", Bmp(8, 0x00FF00));
    // The fallback animation has one page of 100 with sound -1, meaning none, and one picture of
    // error.bmp.
    m_pack.Write("error.ant", "1\r\nerror\r\n100 0 0 -1 1 0 0 0 10\r\nerror.bmp" + std::string(kPic));
    // Sounds and images start before animations, because the animation manager is given both.
    ASSERT_EQ(m_sounds.Init(reinterpret_cast<HWND>(1), m_SoundFolder.Path().c_str()), S_OK);
    ASSERT_EQ(m_images.Init(m_pack.Pack(), 256, 32, TRUE), S_OK);
    ASSERT_EQ(m_animations.Init(m_pack.Pack(), &m_images, &m_sounds), S_OK);
  }
  // Shutdown runs in reverse order, so animations let go of textures and sounds before their
  // managers end.
  void TearDown() override {
    m_animations.Fini();
    m_images.Fini();
    m_sounds.Fini();
  }

  // The file is written into the pack first, so the manager reads the text just given.
  XC_AnimationObject* Load(const std::string& strName, const std::string& strText) {
    m_pack.Write(strName, strText);
    return m_animations.GetAnimationObject(strName.c_str());
  }

  TempFolder m_SoundFolder;
  TextureTest::FolderPack m_pack;
  XC_SoundManager m_sounds;
  XC_2DTextureManager m_images;
  XC_AnimationManager m_animations;
};

TEST_F(AnimationManagerTest, PagesAndPicturesLoadAsTheFileSays) {
  const std::string strText = std::string("2\r\nany text at all\r\n") +
                              "250 7 0 hit.wav 2 1 2 3 40\r\n"
                              "a.bmp 1 2 0 0 0 3 0 0 0 1 10 20 30 4 4 1 5 2 80FFFFFF\r\n"
                              "b.bmp 0 1 0 0 0 1 0 0 0 1 0 0 0 7 4 0 5 6 ffffffff\r\n"
                              "1500 -3 9 -1 1 0 0 0 5\r\n"
                              "b.bmp" + kPic;
  XC_AnimationObject* pAnimation = Load("walk.ant", strText);
  ASSERT_NE(pAnimation, nullptr);
  EXPECT_STREQ(pAnimation->GetName(), "walk.ant");
  ASSERT_EQ(pAnimation->GetPageCount(), 2u);

  XC_AnimationPage* pFirst = pAnimation->GetPage(0);
  // Page times are read as milliseconds: 250 becomes 0.25 and, below, 1500 becomes 1.5.
  EXPECT_FLOAT_EQ(pFirst->m_fTime, 0.25f);
  EXPECT_EQ(pFirst->m_nPageValue, 7);
  ASSERT_NE(pFirst->m_pMusicObj, nullptr);
  EXPECT_STREQ(pFirst->m_pMusicObj->GetName(), "hit.wav");
  // The first picture's blend field is 1, which marks the page as holding an alpha picture.
  EXPECT_EQ(pFirst->m_bHasAlphaPic, TRUE);
  EXPECT_FLOAT_EQ(pFirst->m_BoundingSphere.vCenter.y, 2.0f);
  EXPECT_FLOAT_EQ(pFirst->m_BoundingSphere.fRadius, 40.0f);
  ASSERT_EQ(pFirst->GetPicCount(), 2u);

  XC_AnimationPic* pAlpha = pFirst->GetPic(0);
  EXPECT_STREQ(pAlpha->m_szTextureName, "a.bmp");
  EXPECT_EQ(pAlpha->m_nCullFlag, 1);
  EXPECT_FLOAT_EQ(pAlpha->m_matTransform._11, 2.0f);
  EXPECT_FLOAT_EQ(pAlpha->m_matTransform._22, 3.0f);
  EXPECT_FLOAT_EQ(pAlpha->m_matTransform._42, 20.0f);
  EXPECT_FLOAT_EQ(pAlpha->m_matTransform._44, 1.0f);
  EXPECT_EQ(pAlpha->m_dwColor, 0x80FFFFFFu);
  EXPECT_EQ(pAlpha->m_DirectState.GetStateCount(), 4u) << "blend on, its two factors and fog off";
  XC_AnimationPic* pColorOp = pFirst->GetPic(1);
  // Colour operation 7 differs from the default 4 and adds state. The blend flag of 0 adds none.
  EXPECT_EQ(pColorOp->m_DirectState.GetStateCount(), 3u) << "the two stage operations and fog off";

  XC_AnimationPage* pSecond = pAnimation->GetPage(1);
  EXPECT_FLOAT_EQ(pSecond->m_fTime, 1.5f);
  EXPECT_EQ(pSecond->m_pMusicObj, nullptr) << "-1 is no sound";
  EXPECT_EQ(pSecond->m_bHasAlphaPic, FALSE);
  EXPECT_EQ(pSecond->GetPic(0)->m_DirectState.GetStateCount(), 0u) << "modulate without blending adds no state";

  // A lookup differing only in case returns the same object with one more reference, which is why
  // it is released twice.
  EXPECT_EQ(m_animations.GetAnimationObject("WALK.ANT"), pAnimation) << "shared by normalised name";
  pAnimation->Release();
  pAnimation->Release();
}

// Every case is loaded under the same name, bad.ant, and each must come back as error.ant with its
// own report text in the log.
TEST_F(AnimationManagerTest, FilesThatCannotBeReadBecomeTheErrorAnimation) {
  const std::string strLong(300, 'x');
  const struct {
    const char* szWhat;
    std::string strText;
    const char* szReport;
  } cases[] = {
      {"not a number", "many\r\nx\r\n", "讀取Ani參數 PageCount 錯誤"},
      {"no pages", "0\r\nx\r\n", "Ani 張數不得為0"},
      {"negative pages", "-2\r\nx\r\n", "Ani 張數不得為0"},
      {"empty", "", "lpctstrGetLine"},
      {"eight page fields", "1\r\nx\r\n100 0 0 -1 1 0 0 0\r\n", "ANI::LoadPage錯誤"},
      {"missing page", "2\r\nx\r\n100 0 0 -1 0 0 0 0 1\r\n", "lpctstrGetLine"},
      {"long sound name", "1\r\nx\r\n100 0 0 " + strLong + " 0 0 0 0 1\r\n", "ANI::LoadPage錯誤"},
      {"nineteen picture fields", "1\r\nx\r\n100 0 0 -1 1 0 0 0 1\r\na.bmp 1 1 0 0 0 1 0 0 0 1 0 0 0 4 4 0 5 6\r\n",
       "LoadResource Error , bad.ant"},
      {"long image name", "1\r\nx\r\n100 0 0 -1 1 0 0 0 1\r\n" + strLong + kPic, "LoadResource Error , bad.ant"},
      {"missing picture", "1\r\nx\r\n100 0 0 -1 2 0 0 0 1\r\na.bmp" + std::string(kPic), "lpctstrGetLine"},
  };
  for (const auto& c : cases) {
    ReportLog log;
    XC_AnimationObject* pAnimation = Load("bad.ant", c.strText);
    ASSERT_NE(pAnimation, nullptr) << c.szWhat;
    EXPECT_STREQ(pAnimation->GetName(), "error.ant") << c.szWhat;
    EXPECT_NE(log.Text().find(c.szReport), std::string::npos) << c.szWhat << "\n" << log.Text();
    pAnimation->Release();
  }
  // Because a failed load leaves nothing waiting, a later drain cannot reach pictures of objects
  // that were never kept.
  EXPECT_EQ(XC_AnimationPic::GetWaitingPicCount(), 0u) << "pictures of failed loads wait for nothing";

  ReportLog log;
  XC_AnimationObject* pMissing = m_animations.GetAnimationObject("none.ant");
  EXPECT_STREQ(pMissing->GetName(), "error.ant");
  EXPECT_NE(log.Text().find("讀取檔案失敗 \"none.ant\""), std::string::npos);
  pMissing->Release();
  // The named default file is used in place of the missing one.
  XC_AnimationObject* pDefault = m_animations.GetAnimationObjectWithDefault("none.ant", "error.ant");
  EXPECT_STREQ(pDefault->GetName(), "error.ant");
  pDefault->Release();
}

// The four pictures repeat a.bmp and include a missing image, testing both shared and fallback
// textures.
TEST_F(AnimationManagerTest, PicturesLoadAFewAtATimeOrAllAtOnce) {
  std::string strText = "1\r\nx\r\n100 0 0 -1 4 0 0 0 1\r\n";
  for (const char* szName : {"a.bmp", "b.bmp", "a.bmp", "none.bmp"}) strText += szName + std::string(kPic);
  XC_AnimationObject* pAnimation = Load("four.ant", strText);
  ASSERT_EQ(pAnimation->GetPage(0)->GetPicCount(), 4u);
  EXPECT_EQ(XC_AnimationPic::GetWaitingPicCount(), 4u);
  EXPECT_EQ(pAnimation->GetPage(0)->GetPic(0)->m_p2DTextureObj, nullptr) << "nothing is loaded yet";

  // Loading two takes the first two read and leaves two waiting. Loading all drains the rest.
  ASSERT_EQ(XC_AnimationPic::LoadAnimationPic(2), S_OK);
  EXPECT_EQ(XC_AnimationPic::GetWaitingPicCount(), 2u);
  ASSERT_EQ(XC_AnimationPic::LoadAnimationPicAll(), S_OK);
  EXPECT_EQ(XC_AnimationPic::GetWaitingPicCount(), 0u);
  for (DWORD i = 0; i < 4; ++i) {
    XC_AnimationPic* pPic = pAnimation->GetPage(0)->GetPic(i);
    EXPECT_EQ(pPic->m_bLoadedTexture, TRUE) << i;
    ASSERT_NE(pPic->m_p2DTextureObj, nullptr) << i;
  }
  // Pictures naming the same image share one texture object.
  EXPECT_EQ(pAnimation->GetPage(0)->GetPic(0)->m_p2DTextureObj, pAnimation->GetPage(0)->GetPic(2)->m_p2DTextureObj);
  // An image missing from the pack falls back to error.bmp.
  EXPECT_STREQ(pAnimation->GetPage(0)->GetPic(3)->m_p2DTextureObj->GetName(), "error.bmp");
  pAnimation->Release();
}

TEST_F(AnimationManagerTest, WaitingPicturesLoadInTheOrderTheyWereReadWhereverTheyLie) {
  // Read from the last address to the first: an order by address would load them backwards.
  XC_AnimationPic Pics[3];
  // Pics[2] is read first and Pics[0] last, so each step loads the next lower index. After k
  // loads, indices 3-k and up are loaded.
  for (int i = 2; i >= 0; --i) {
    XC_IOTextFile Line;
    const std::string strLine = "a.bmp" + std::string(kPic);
    ASSERT_EQ(Line.LoadFromMemory(strLine.c_str(), static_cast<DWORD>(strLine.size())), S_OK);
    ASSERT_EQ(Pics[i].LoadPic(&Line, &m_images), S_OK);
  }
  for (int i = 2; i >= 0; --i) {
    ASSERT_EQ(XC_AnimationPic::LoadAnimationPic(1), S_OK);
    for (int j = 0; j < 3; ++j) EXPECT_EQ(Pics[j].m_bLoadedTexture, j >= i ? TRUE : FALSE) << "picture " << j << " after " << 3 - i;
  }
}

// With error.bmp gone, a missing image has no fallback either.
TEST_F(AnimationManagerTest, APictureWithoutAnyImageIsDroppedAndLoadingEnds) {
  m_pack.Remove("error.bmp");
  XC_AnimationObject* pAnimation =
      Load("lost.ant", "1\r\nx\r\n100 0 0 -1 2 0 0 0 1\r\nnone.bmp" + std::string(kPic) + "a.bmp" + kPic);
  ASSERT_EQ(XC_AnimationPic::GetWaitingPicCount(), 2u);
  ReportLog log;
  // The picture with no image is dropped from the set and logged, and the drain still reaches the
  // next picture.
  ASSERT_EQ(XC_AnimationPic::LoadAnimationPicAll(), S_OK);
  EXPECT_EQ(XC_AnimationPic::GetWaitingPicCount(), 0u);
  EXPECT_EQ(pAnimation->GetPage(0)->GetPic(0)->m_p2DTextureObj, nullptr);
  EXPECT_NE(pAnimation->GetPage(0)->GetPic(1)->m_p2DTextureObj, nullptr);
  EXPECT_NE(log.Text().find("pAnimationPic->CheckTextureExist()"), std::string::npos) << log.Text();
  pAnimation->Release();
}

// Releasing the last reference removes its unloaded pictures, so a later drain never touches freed
// pictures.
TEST_F(AnimationManagerTest, ReleasedAnimationsTakeTheirPicturesOutOfTheWaitingSet) {
  XC_AnimationObject* pAnimation = Load("one.ant", "1\r\nx\r\n100 0 0 -1 1 0 0 0 1\r\na.bmp" + std::string(kPic));
  EXPECT_EQ(XC_AnimationPic::GetWaitingPicCount(), 1u);
  pAnimation->Release();
  EXPECT_EQ(XC_AnimationPic::GetWaitingPicCount(), 0u);
}

}  // namespace
