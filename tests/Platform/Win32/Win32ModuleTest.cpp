/*
 * Exercises the module loader: JDLL_BindFileNodeManager_R loads by its file name alone, in any
 * folder or letter case, and exports only its two factory functions. The object they hand out
 * refuses project calls, and unknown modules and null handles fail with the matching last-error
 * codes. Loads are counted, so a handle stays usable until it is freed once per load.
 */
#include <gtest/gtest.h>

#include "Platform/BindFile/BindFileLibrary.h"
#include "Platform/Win32/Win32Error.h"
#include "Platform/Win32/Win32Module.h"

namespace {

template <class Function>
Function Export(HMODULE hModule, const char* szName) {
  // Casts the looked-up address to the function type the caller names; a failed lookup stays null.
  return reinterpret_cast<Function>(GetProcAddress(hModule, szName));
}

TEST(Win32Module, BindFileStandInLoadsByFileNameFromAnyFolder) {
  HMODULE hFirst = LoadLibraryA("C:\\Game\\JDLL_BindFileNodeManager_R.dll");
  HMODULE hSecond = LoadLibraryA("/somewhere/else/jdll_bindfilenodemanager_r");
  ASSERT_NE(hFirst, nullptr);
  EXPECT_EQ(hFirst, hSecond);

  auto pGet = Export<JD_Get_BindFileNodeManagerObj_Func>(hFirst, "JD_Get_BindFileNodeManagerObj");
  auto pDel = Export<JD_Del_BindFileNodeManagerObj_Func>(hFirst, "JD_Del_BindFileNodeManagerObj");
  ASSERT_NE(pGet, nullptr);
  ASSERT_NE(pDel, nullptr);
  EXPECT_EQ(GetProcAddress(hFirst, "ProjectOpen"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));

  JD_BindFileNodeManager* pObject = nullptr;
  // With the two keys swapped the factory refuses with E_NOINTERFACE and leaves the output null;
  // only the order A, B yields an object.
  EXPECT_EQ(pGet(&JD_BindFileNodeManagerKeyB, &JD_BindFileNodeManagerKeyA, &pObject), E_NOINTERFACE);
  EXPECT_EQ(pObject, nullptr);
  ASSERT_EQ(pGet(&JD_BindFileNodeManagerKeyA, &JD_BindFileNodeManagerKeyB, &pObject), S_OK);
  ASSERT_NE(pObject, nullptr);
  EXPECT_EQ(pObject->ProjectOpen("Data\\Texture\\Texture.jbf"), JD_E_NOTAVAILABLE);
  BYTE* pData = nullptr;
  // Starts at 7 so the test can see the failed read set the size back to 0.
  DWORD dwSize = 7;
  EXPECT_LT(pObject->GetFileEx("a.bmp", &pData, &dwSize), 0);
  EXPECT_EQ(dwSize, 0u);
  EXPECT_EQ(pObject->ProjectClose(), 0);
  EXPECT_EQ(pDel(&JD_BindFileNodeManagerKeyA, &JD_BindFileNodeManagerKeyB, pObject), S_OK);

  EXPECT_TRUE(FreeLibrary(hFirst));
  // Both loads gave the same handle, so the first FreeLibrary only drops the count and exports are
  // still found; the second frees it.
  EXPECT_NE(GetProcAddress(hFirst, "JD_Get_BindFileNodeManagerObj"), nullptr);
  EXPECT_TRUE(FreeLibrary(hSecond));
  EXPECT_EQ(GetProcAddress(hFirst, "JD_Get_BindFileNodeManagerObj"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_FALSE(FreeLibrary(hFirst));
}

TEST(Win32Module, UnknownModulesAndHandlesFail) {
  EXPECT_EQ(LoadLibraryA("C:\\Windows\\kernel32.dll"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
  EXPECT_EQ(GetProcAddress(nullptr, "JD_Get_BindFileNodeManagerObj"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_FALSE(FreeLibrary(nullptr));
}

}  // namespace
