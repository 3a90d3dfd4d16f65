// The foundation's free functions: formatted text in a ring of temporary slots, normalised paths,
// random numbers, angles, whole-file reads and writes, and helpers on strings.
#pragma once

#include <functional>
#include <string>

#include "GameProgram/Common/XC_String.h"
#include "Platform/Win32/Windows.h"

// Single-precision angle constants.
constexpr float XD_2PI = 6.2831855f;
constexpr float XD_PI = 3.1415927f;
constexpr float XD_PI_2 = 1.5707964f;
constexpr float XD_PI_4 = 0.7853982f;
constexpr float XD_DegreeToRadian = 0.017453292f;

// Size of one slot of the temporary string ring, and the number of slots.
constexpr DWORD XD_TempStringSize = 260;
constexpr DWORD XD_TempStringCount = 50;

// Big5 lead bytes as the foundation's byte rules read them.  Names, paths and tokens take every byte
// from 0x81 up (0xFF included) as the start of a pair; font words take every byte above 127.  Text
// measured as code page 950 uses the code page's own IsDBCSLeadByte (0x81 to 0xFE).
inline bool Com_IsNameLeadByte(char c) { return static_cast<unsigned char>(c) >= 0x81; }
inline bool Com_IsWordLeadByte(char c) { return static_cast<unsigned char>(c) > 0x7F; }

// Paths take either slash; trimming drops spaces, tabs and carriage returns.
inline bool Com_IsPathSeparator(char c) { return c == '/' || c == '\\'; }
inline bool Com_IsTrimmedBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

char* Com_GetTempString();
// Null when the result would be 260 characters or longer; then no slot is taken.
char* Com_FormatString(const char* szFormat, ...) __attribute__((format(printf, 1, 2)));
char* Com_GetNormalizedPath(const char* szPath);
HRESULT Com_StrCopy(char** ppTarget, const char* szSource);

int Com_RandInt(int a, int b);
DWORD Com_RandUInt(DWORD a, DWORD b);
float Com_RandFloat(float a, float b);
float Com_AngleDelta(float a, float b);
int Com_AngleToQuadrant(float a);
bool Com_FloatEqual(float a, float b, float fEpsilon);

HRESULT Com_CreatePath(const char* szPath);
HRESULT Com_FileToMem(const char* szFileName, BYTE** ppBuffer, DWORD* pdwSize);
// dwMode 1 replaces the file through Com_ReplaceFile (written beside it as name + ".saving"); any
// other mode appends to it in place.
HRESULT Com_MemToFile(const char* szFileName, const void* pBuffer, DWORD dwSize, DWORD dwMode);
// Replaces a file so that a crash or a power cut at any moment leaves the old file or the new one
// whole: Write makes the new file under szPending, beside it; that is flushed to the disk, moved over
// the file and the folder flushed.  When a step fails the pending file is deleted and the failure
// returned; before the move the old file is untouched.
HRESULT Com_ReplaceFile(const char* szFileName, const char* szPending, const std::function<HRESULT()>& Write);
bool Com_FileExists(const char* szFileName);

void Com_TrimString(std::string& str);
void Com_NormalizePathString(std::string& str);
void Com_StringToLower(std::string& str);
void Com_FitStringLength(std::string& str, DWORD dwLength, const char* szFill);
// Numbers read from text by one rule, the C library's (the numeric locale is "C"): an integer as
// atoi reads it, a real number as atof and strtod read it, narrowed for a float; a leading number,
// 0 when there is none.  ppEnd, when given, gets where the number ends (the text itself when there
// is none).  Quicker than the library on the plain decimal numbers of content.
int Com_StringToInt(const char* szText);
double Com_StringToDouble(const char* szText, char** ppEnd = nullptr);
float Com_StringToFloat(const char* szText, char** ppEnd = nullptr);
void Com_NumberToCommaString(XC_String& str, DWORD dwNumber);
