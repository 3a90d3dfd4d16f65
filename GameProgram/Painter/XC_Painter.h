// The render queue of one module: its rendering objects filed by layer, drawn layer by layer in
// ascending order with a fresh depth buffer for each layer that has something to draw.  Within a
// group id the world objects form one layer and the screen objects the next.
#pragma once

#include <functional>
#include <map>

#include "GameProgram/Painter/XI_Painter.h"

class XC_RenderQueueGroup;

// Render-queue group ids run from RQG_00 (0) to 99; lower ids are drawn first.
enum : DWORD {
  RQG_00 = 0,
  RQG_None = 100,  // no group; never a valid id
};

class XC_Painter : public XI_Painter {
public:
  XC_Painter();
  XC_Painter(const XC_Painter&) = delete;
  XC_Painter& operator=(const XC_Painter&) = delete;

  ~XC_Painter() override;
  BOOL AddRenderObj(XC_RenderingObject* pRenderObj) override;
  BOOL RemoveRenderObj(XC_RenderingObject* pRenderObj) override;
  virtual void Render();
  virtual void DeleteAllGroups();
  virtual DWORD GetRenderObjCount_Total();
  virtual DWORD GetRenderObjCount_Render();
  // Every registered object, layer by layer in drawing order: what the module offers the eye.  Kept
  // for the tests that read a screen as a player sees it; the game never walks it.
  void ForEachRenderObj(const std::function<void(XC_RenderingObject*)>& Visit) const;

  // The frame's counters, shared by every painter.  The draw window lets through the objects
  // whose running index lies after the first index and within the length.
  static void BeginFrame();
  static int32_t GetRenderIndex() { return s_nRenderIndex; }
  static void SetRenderIndex(int32_t nIndex) { s_nRenderIndex = nIndex; }
  static int32_t GetDrawWindowFirst() { return s_nDrawWindowFirst; }
  static int32_t GetDrawWindowLength() { return s_nDrawWindowLength; }
  // Neither goes below 0.
  static void SetDrawWindow(int32_t nFirst, int32_t nLength);
  // Objects registered and objects queued, summed over the painters drawn this frame.
  static int32_t GetFrameRenderObjCount_Total() { return s_nFrameTotal; }
  static int32_t GetFrameRenderObjCount_Render() { return s_nFrameRender; }

private:
  static DWORD GroupKey(XC_RenderingObject* pRenderObj);
  static void ClearDepth();

  std::map<DWORD, XC_RenderQueueGroup*> m_Groups;

  static int32_t s_nRenderIndex;
  static int32_t s_nDrawWindowFirst;
  static int32_t s_nDrawWindowLength;
  static int32_t s_nFrameTotal;
  static int32_t s_nFrameRender;
};
