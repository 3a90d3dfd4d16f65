// The bind-file library "JDLL_BindFileNodeManager_R.dll": its node manager object opens one .jbf
// pack and reads named files from it.  The library itself cannot be had here: the layer loads an
// in-process stand-in in its place (Win32Module), whose packs are never available, so that callers
// go on to the pack's plain folder.
#pragma once

#include "Platform/Com/ComBase.h"
#include "Platform/Win32/Win32Types.h"

// The two identifiers every call of the library's exports passes unchanged.
inline constexpr GUID JD_BindFileNodeManagerKeyA = {
    0x4D92E36C, 0xD7AE, 0x405D, {0x9B, 0x28, 0x22, 0x81, 0x25, 0xCF, 0x38, 0x9A}};
inline constexpr GUID JD_BindFileNodeManagerKeyB = {
    0x7E87A006, 0x895E, 0x4BD1, {0xB3, 0x4E, 0x76, 0xBB, 0x34, 0x5E, 0xD7, 0xF3}};

// What the stand-in answers to an open or a read: the pack is not available.
#define JD_E_NOTAVAILABLE (static_cast<HRESULT>(0x80070032u))

class JD_BindFileNodeManager {
public:
  virtual ~JD_BindFileNodeManager() = default;
  // 0 when the archive is open.
  virtual LONG ProjectOpen(const char* szProjectPath) = 0;
  // 0 on success.
  virtual LONG ProjectClose() = 0;
  // With *ppData null writes the file's size; with a buffer of that size fills it.  Negative on
  // failure.
  virtual LONG GetFileEx(const char* szFileName, BYTE** ppData, DWORD* pdwSize) = 0;
};

// The two exports, as GetProcAddress hands them out.
typedef HRESULT (*JD_Get_BindFileNodeManagerObj_Func)(const GUID* pKeyA, const GUID* pKeyB,
                                                      JD_BindFileNodeManager** ppObject);
typedef HRESULT (*JD_Del_BindFileNodeManagerObj_Func)(const GUID* pKeyA, const GUID* pKeyB,
                                                      JD_BindFileNodeManager* pObject);

// The stand-in's side, for the module table of Win32Module.
namespace BindFileLibrary {
extern const char szFileName[];
HRESULT GetBindFileNodeManagerObj(const GUID* pKeyA, const GUID* pKeyB, JD_BindFileNodeManager** ppObject);
HRESULT DelBindFileNodeManagerObj(const GUID* pKeyA, const GUID* pKeyB, JD_BindFileNodeManager* pObject);
}  // namespace BindFileLibrary
