/*
 * Turns single text lines of an .ant file into fields with sscanf. Each reader returns how many
 * fields it converted, so callers compare the result with XD_PageFieldCount or XD_PicFieldCount.
 * Page and picture lines are read in two passes: first the name, with %n recording where it ended,
 * then the numbers from that offset. The split lets IsNameCut refuse a name that did not fit
 * before any number is trusted.
 */
#include "GameProgram/Resource/XC_AnimationLineReader.h"

#include <cctype>
#include <cstdio>
#include <cstring>

int XC_AnimationLineReader::ReadPageCount(const char* szLine, int* pnPageCount) {
  return std::sscanf(szLine, "%d", pnPageCount);
}

bool XC_AnimationLineReader::IsNameCut(const char* szName, const char* szLine, int nNameEnd) {
  // A name shorter than 259 characters was read whole. Only one that filled the buffer can have
  // been cut, and it was cut when the line goes on with a non-space character.
  if (std::strlen(szName) < MAX_PATH - 1) return false;
  const char cNext = szLine[nNameEnd];
  return cNext != 0 && !std::isspace(static_cast<unsigned char>(cNext));
}

int XC_AnimationLineReader::ReadPageLine(const char* szLine, XS_AnimationPageLine* pPage) {
  int nIgnored = 0;
  int nNameEnd = 0;
  const int nFirst = std::sscanf(szLine, "%d %d %d %259s%n", &pPage->iTime, &pPage->nPageValue, &nIgnored,
                                 pPage->szSoundName, &nNameEnd);
  if (nFirst < 4) return nFirst;
  // Returning 3 keeps the count below 9, so the caller rejects the line.
  if (IsNameCut(pPage->szSoundName, szLine, nNameEnd)) return 3;
  const int nRest = std::sscanf(szLine + nNameEnd, "%d %f %f %f %f", &pPage->nPicCount, &pPage->fSphere[0],
                                &pPage->fSphere[1], &pPage->fSphere[2], &pPage->fSphere[3]);
  // sscanf gives EOF when nothing follows the name; then only the first four fields count, e.g. 4
  // instead of 9.
  return nRest < 0 ? nFirst : nFirst + nRest;
}

int XC_AnimationLineReader::ReadPicLine(const char* szLine, XS_AnimationPicLine* pPic) {
  int nNameEnd = 0;
  const int nFirst = std::sscanf(szLine, "%259s%n", pPic->szTextureName, &nNameEnd);
  if (nFirst < 1) return 0;
  if (IsNameCut(pPic->szTextureName, szLine, nNameEnd)) return 0;
  D3DMATRIX& m = pPic->matTransform;
  int nColorOp = 0, nAlphaOp = 0, nAlphaBlend = 0, nSrcBlend = 0, nDestBlend = 0;
  unsigned int uColor = 0;
  const int nRest = std::sscanf(szLine + nNameEnd, "%d %f %f %f %f %f %f %f %f %f %f %f %f %d %d %d %d %d %x",
                                &pPic->nCullFlag, &m._11, &m._12, &m._13, &m._21, &m._22, &m._23, &m._31, &m._32,
                                &m._33, &m._41, &m._42, &m._43, &nColorOp, &nAlphaOp, &nAlphaBlend, &nSrcBlend,
                                &nDestBlend, &uColor);
  // The file gives three columns of each row; the fourth column is set here even when the parse
  // fell short.
  m._14 = m._24 = m._34 = 0.0f;
  m._44 = 1.0f;
  pPic->dwColorOp = static_cast<DWORD>(nColorOp);
  pPic->dwAlphaOp = static_cast<DWORD>(nAlphaOp);
  pPic->bAlphaBlend = static_cast<DWORD>(nAlphaBlend);
  pPic->dwSrcBlend = static_cast<DWORD>(nSrcBlend);
  pPic->dwDestBlend = static_cast<DWORD>(nDestBlend);
  pPic->dwColor = uColor;
  return nRest < 0 ? nFirst : nFirst + nRest;
}
