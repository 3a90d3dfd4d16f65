// Adds one drawable class to the type-name factory while the program starts.  A class's own
// source file holds one, for example
//   const XC_RenderObjType<XC_RenderPic> g_RenderPicType("pic");
// and the engine library is linked whole, so such a file is never left out of the program.
#pragma once

#include "GameProgram/RenderingObject/XC_RenderObjAnalyzer.h"

template <class T>
class XC_RenderObjType {
public:
  explicit XC_RenderObjType(const char* szType) {
    XC_RenderObjAnalyzer::GetInstance()->RegisterRenderObjType(szType, &Analyze);
  }

private:
  static XC_RenderingObject* Analyze(XC_TextNode* pTNode) {
    return XC_RenderObjAnalyzer::LoadNewRenderObj(new T, pTNode);
  }
};
