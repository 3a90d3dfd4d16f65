// The lines of an .ant animation file: the page count, one line per page and one per picture.
// Names are cut at 259 characters: a longer name makes its line fail.
#pragma once

#include "Platform/Direct3D9/D3D9Types.h"
#include "Platform/Win32/Windows.h"

struct XS_AnimationPageLine {
  int iTime;  // milliseconds
  int nPageValue;
  char szSoundName[MAX_PATH];  // "-1" for none
  int nPicCount;
  float fSphere[4];  // centre x, y, z and radius
};

struct XS_AnimationPicLine {
  char szTextureName[MAX_PATH];
  int nCullFlag;
  D3DMATRIX matTransform;  // the fourth column is (0, 0, 0, 1)
  DWORD dwColorOp;
  DWORD dwAlphaOp;
  DWORD bAlphaBlend;
  DWORD dwSrcBlend;
  DWORD dwDestBlend;
  DWORD dwColor;
};

class XC_AnimationLineReader {
public:
  // The number of fields converted (1 when the line holds a count).
  static int ReadPageCount(const char* szLine, int* pnPageCount);
  // The number of fields converted, of 9; fewer when the sound name is too long.
  static int ReadPageLine(const char* szLine, XS_AnimationPageLine* pPage);
  // The number of fields converted, of 20; fewer when the image name is too long.
  static int ReadPicLine(const char* szLine, XS_AnimationPicLine* pPic);

  static constexpr int XD_PageFieldCount = 9;
  static constexpr int XD_PicFieldCount = 20;

private:
  // A name that filled its buffer and goes on in the line was cut.
  static bool IsNameCut(const char* szName, const char* szLine, int nNameEnd);
};
