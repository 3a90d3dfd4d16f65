// A plain program in the shapes of sprites and their works, for the sprite benchmark: a manager
// walks its list of timers and calls each running one's frame hook; a sprite's hook walks its list
// of works and makes one update call per work; a work holds its own times and a pointer to the
// object it drives, and changes that object through the object's own setters.  Those calls are
// virtual, as the engine's are, and each object and work is a heap block of its own.  Nothing else
// of the engine's is in it: no ranks, no delays, no modes, no end messages, no names.  The blocks
// are as small as their fields, or padded to the sizes given, a derived class's fields after its
// base's (at the engine's sizes, a frame walks through as much memory as the engine's frame).
// What it costs over the plain loop is what the shapes cost.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "GameProgram/SpriteWork/XC_RenderObjWork_SetColor.h"
#include "Platform/D3DX/D3DX9Math.h"
#include "Platform/Win32/Windows.h"

namespace BenchRatio {

// The sizes of the blocks, each at least as large as its fields (0: as small as they are): the
// object, a timer, a sprite (a timer and the sprite's own fields after it), a work's base, a move
// or turn and a fade (each a work's base and its own fields after it).
struct PlainShapedSizes {
  size_t nObject;
  size_t nTimer;
  size_t nSprite;
  size_t nWorkBase;
  size_t nChange;
  size_t nFade;
};

// The padding that brings a block of nFields bytes to nSize (at least one byte).
constexpr size_t PaddingTo(size_t nSize, size_t nFields) { return nSize > nFields ? nSize - nFields : 1; }

template <size_t nSize, size_t nFields>
struct PlainShapedPadding {
  char m_Pad[PaddingTo(nSize, nFields)];
};

struct PlainShapedNode {
  D3DXVECTOR3 vPosition{0.0f, 0.0f, 0.0f};
  D3DXVECTOR3 vRotation{0.0f, 0.0f, 0.0f};
  BOOL bDirty = FALSE;
};

// A node and its colour, set through virtual setters; the colour lies past the padding, as the
// engine's lies past its node.
template <PlainShapedSizes Sizes>
class PlainShapedObject {
public:
  virtual ~PlainShapedObject() = default;
  virtual void SetPosition(const D3DXVECTOR3& vPosition) {
    m_Node.vPosition = vPosition;
    m_Node.bDirty = TRUE;
  }
  virtual void SetRotation(const D3DXVECTOR3& vRotation) {
    m_Node.vRotation = vRotation;
    m_Node.bDirty = TRUE;
  }
  virtual void SetColor(DWORD dwColor) { m_dwColor = dwColor; }
  const D3DXVECTOR3& GetPosition() const { return m_Node.vPosition; }
  const D3DXVECTOR3& GetRotation() const { return m_Node.vRotation; }

private:
  PlainShapedNode m_Node;
  PlainShapedPadding<Sizes.nObject, sizeof(void*) + sizeof(PlainShapedNode) + sizeof(DWORD)> m_Pad;
  DWORD m_dwColor = 0xFFFFFFFF;
};

// A work's times and target; Update adds the time, sets the progress and says when it is done.
template <PlainShapedSizes Sizes>
class PlainShapedWork {
public:
  using Object = PlainShapedObject<Sizes>;

  PlainShapedWork(Object* pObject, float fWorkTime) : m_pObject(pObject), m_fWorkTime(fWorkTime) {}
  virtual ~PlainShapedWork() = default;
  virtual bool Update(float fElapsedTime) = 0;

protected:
  bool Step(float fElapsedTime) {
    m_fElapsedTime += fElapsedTime;
    m_fProgress = m_fElapsedTime / m_fWorkTime;
    if (m_fProgress < 1.0f) return false;
    m_fProgress = 1.0f;
    return true;
  }

  Object* m_pObject;
  float m_fWorkTime;
  float m_fElapsedTime = 0.0f;
  float m_fProgress = 0.0f;

private:
  PlainShapedPadding<Sizes.nWorkBase, sizeof(void*) * 2 + sizeof(float) * 3> m_Pad;
};

// Moves or turns its object by the part of the whole change due by now that it has not applied yet.
template <PlainShapedSizes Sizes, bool bTurn>
class PlainShapedChange final : public PlainShapedWork<Sizes> {
public:
  using Object = PlainShapedObject<Sizes>;

  PlainShapedChange(Object* pObject, float fWorkTime, const D3DXVECTOR3& vChange)
      : PlainShapedWork<Sizes>(pObject, fWorkTime), m_vChange(vChange) {}
  bool Update(float fElapsedTime) override {
    const bool bDone = this->Step(fElapsedTime);
    const D3DXVECTOR3 vDue = m_vChange * this->m_fProgress;
    Object* pObject = this->m_pObject;
    if (bTurn) pObject->SetRotation(pObject->GetRotation() + (vDue - m_vApplied));
    else pObject->SetPosition(pObject->GetPosition() + (vDue - m_vApplied));
    m_vApplied = vDue;
    return bDone;
  }

private:
  D3DXVECTOR3 m_vChange;
  D3DXVECTOR3 m_vApplied{0.0f, 0.0f, 0.0f};
  PlainShapedPadding<Sizes.nChange, sizeof(PlainShapedWork<Sizes>) + 2 * sizeof(D3DXVECTOR3)> m_Pad;
};

// Fades its object's colour from white, blended as the engine's colour work blends.
template <PlainShapedSizes Sizes>
class PlainShapedFade final : public PlainShapedWork<Sizes> {
public:
  PlainShapedFade(PlainShapedObject<Sizes>* pObject, float fWorkTime, DWORD dwColor)
      : PlainShapedWork<Sizes>(pObject, fWorkTime), m_dwColor(dwColor) {}
  bool Update(float fElapsedTime) override {
    const bool bDone = this->Step(fElapsedTime);
    this->m_pObject->SetColor(XC_RenderObjWork_SetColor::BlendColor(0xFFFFFFFF, m_dwColor, this->m_fProgress));
    return bDone;
  }

private:
  DWORD m_dwColor;
  PlainShapedPadding<Sizes.nFade, sizeof(PlainShapedWork<Sizes>) + sizeof(DWORD)> m_Pad;
};

template <PlainShapedSizes Sizes>
class PlainShapedTimer {
public:
  virtual ~PlainShapedTimer() = default;
  virtual void OnTimer(float fElapsedTime) = 0;
  bool IsRunning() const { return m_bRunning; }

private:
  bool m_bRunning = true;
  PlainShapedPadding<Sizes.nTimer, sizeof(void*) * 2> m_Pad;
};

// Its works side by side; a work that is done is deleted.
template <PlainShapedSizes Sizes>
class PlainShapedSprite final : public PlainShapedTimer<Sizes> {
public:
  void AddWork(std::unique_ptr<PlainShapedWork<Sizes>> pWork) { m_Works.push_back(std::move(pWork)); }
  void OnTimer(float fElapsedTime) override {
    for (size_t i = 0; i < m_Works.size();) {
      if (m_Works[i]->Update(fElapsedTime)) m_Works.erase(m_Works.begin() + static_cast<std::ptrdiff_t>(i));
      else ++i;
    }
  }

private:
  std::vector<std::unique_ptr<PlainShapedWork<Sizes>>> m_Works;
  PlainShapedPadding<Sizes.nSprite, sizeof(PlainShapedTimer<Sizes>) + sizeof(m_Works)> m_Pad;
};

// Objects and sprites with a move, a turn and a fade each, on a list of timers.
template <PlainShapedSizes Sizes>
class PlainShapedScene {
public:
  using Object = PlainShapedObject<Sizes>;
  using Sprite = PlainShapedSprite<Sizes>;

  // Each of the three works with its change for the object's index.
  template <class MoveOf, class TurnOf, class ColorOf>
  PlainShapedScene(int nCount, float fWorkTime, MoveOf moveOf, TurnOf turnOf, ColorOf colorOf) {
    for (int n = 0; n < nCount; ++n) {
      m_Objects.push_back(std::make_unique<Object>());
      m_Sprites.push_back(std::make_unique<Sprite>());
      Object* pObject = m_Objects.back().get();
      Sprite& sprite = *m_Sprites.back();
      sprite.AddWork(std::make_unique<PlainShapedChange<Sizes, false>>(pObject, fWorkTime, moveOf(n)));
      sprite.AddWork(std::make_unique<PlainShapedChange<Sizes, true>>(pObject, fWorkTime, turnOf(n)));
      sprite.AddWork(std::make_unique<PlainShapedFade<Sizes>>(pObject, fWorkTime, colorOf(n)));
      m_Timers.push_back(&sprite);
    }
  }
  void Frame(float fElapsedTime) {
    for (PlainShapedTimer<Sizes>* pTimer : m_Timers) {
      if (pTimer->IsRunning()) pTimer->OnTimer(fElapsedTime);
    }
  }

private:
  std::vector<std::unique_ptr<Object>> m_Objects;
  std::vector<std::unique_ptr<Sprite>> m_Sprites;
  std::vector<PlainShapedTimer<Sizes>*> m_Timers;
};

}  // namespace BenchRatio
