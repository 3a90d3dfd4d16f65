/*
 * Checks that XC_LuaScript::LoadFile runs only files inside the script folder of the static data
 * wrapper. It writes one script inside StaticData/script and one outside, tries four names that
 * lead outside, then runs the inside one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Code/LuaScript/XC_LuaScript.h"
#include "GameProgram/Common/FileWrapper.h"
#include "tests/Code/Data/ReportLog.h"
#include "tests/Code/LuaScript/LuaGlobalText.h"

// Script names come from content and save records: only files inside the script folder run.
TEST(ScriptFolder, NamesLeadingOutOfTheScriptFolderAreRefused) {
  TestSupport::ReportLog Reports;
  TestSupport::TempFolder Folder;
  TestSupport::WriteFile(Folder / "StaticData/script/site/ok.txt", "Ran = 'inside'");
  TestSupport::WriteFile(Folder / "StaticData/outside.txt", "Ran = 'outside'");
  std::unique_ptr<IFileWrapper> pStaticData(Com_CreateDirectoryWrapper((Folder / "StaticData").c_str()));
  g_pStaticDataFileWrapper = pStaticData.get();
  XC_LuaScript Script;
  ASSERT_EQ(Script.Initiate(), S_OK);
  // The four names: a parent step, a climb out through a subfolder, an absolute path and a drive
  // path. Each must fail and be logged with its name.
  for (const std::string& strName : {std::string("..\\outside.txt"), std::string("site\\..\\..\\outside.txt"),
                                     Folder / "StaticData/outside.txt", std::string("C:\\outside.txt")}) {
    EXPECT_EQ(Script.LoadFile(strName.c_str()), E_FAIL) << strName;
    EXPECT_NE(Reports.Text().find("XC_LuaScript::LoadFile( " + strName + " ) refused"), std::string::npos) << strName;
  }
  // The global Ran is still nil, so none of the outside chunks ran.
  EXPECT_EQ(LuaGlobalText(Script.GetLuaState()->GetState(), "Ran"), "nil");
  // The name is written Site\ok.txt while the folder was made as site, and it is still expected to
  // load.
  EXPECT_EQ(Script.LoadFile("Site\\ok.txt"), S_OK);
  EXPECT_EQ(LuaGlobalText(Script.GetLuaState()->GetState(), "Ran"), "inside");
  // The global is reset before pStaticData frees the wrapper at the end of scope.
  g_pStaticDataFileWrapper = nullptr;
}
