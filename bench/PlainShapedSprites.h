// A plain program in the shapes of sprites and their works, for the sprite benchmark, with every step
// those shapes take in a frame and nothing more.  A manager walks its ranks of timers in order; a
// running timer takes the frame time, scaled or not, times its speed, adds it to its time and calls
// its hook.  A sprite's hook stops it when it has no work, else walks its works: a waiting work
// counts down its delay and begins, a chained sprite stops at a work still waiting or running, each
// running work is stepped (time, progress, the 1e-7 test, the done test) and a done one ends, sends
// its end message and is deleted.  The moves and turns read the node's local values and set them
// through the node's setters, which mark the transform dirty; the fades blend and set the colour
// through the object's setter.  Calls go through virtual functions where the shapes have them, and
// every object, timer and work is a heap block of its own.  It leaves out what guards a walk against
// a hook that clears its sprite or makes or destroys timers: hooks here do neither.
//
// The blocks are as small as their fields, or padded to the sizes given, a derived class's fields
// after its base's padding: at the engine's sizes a frame walks through as much memory as the
// engine's frame.  What it costs over the plain loop is what the shapes cost.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "Platform/D3DX/D3DX9Math.h"
#include "Platform/Win32/Windows.h"

namespace BenchRatio {

// The sizes of the blocks (0: as small as their fields): the node and the object built on it, the
// timer and the sprite built on it, the work's base and the move, turn and fade built on it.
struct PlainShapedSizes {
  size_t nNode;
  size_t nObject;
  size_t nTimer;
  size_t nSprite;
  size_t nWorkBase;
  size_t nMove;
  size_t nTurn;
  size_t nFade;
};

// T padded to nSize bytes, or T itself when its fields take that much already.
template <class T, size_t nSize, bool bPadded = (nSize > sizeof(T))>
class PlainShapedBlock : public T {
public:
  using T::T;

private:
  char m_Pad[nSize - sizeof(T)] = {};
};

template <class T, size_t nSize>
class PlainShapedBlock<T, nSize, false> : public T {
public:
  using T::T;
};

class PlainShapedNode {
public:
  virtual ~PlainShapedNode() = default;
  virtual void SetPositionFromVector(const D3DXVECTOR3& vPosition) {
    m_vPosition = vPosition;
    m_bDirty = TRUE;
  }
  virtual void SetRotationFromVector(const D3DXVECTOR3& vRotation) {
    m_vRotation = vRotation;
    m_bDirty = TRUE;
  }
  const D3DXVECTOR3& GetLocalPosition() const { return m_vPosition; }
  const D3DXVECTOR3& GetLocalRotation() const { return m_vRotation; }

private:
  BOOL m_bDirty = FALSE;
  D3DXVECTOR3 m_vPosition{0.0f, 0.0f, 0.0f};
  D3DXVECTOR3 m_vRotation{0.0f, 0.0f, 0.0f};
  D3DXVECTOR3 m_vScale{1.0f, 1.0f, 1.0f};
};

template <PlainShapedSizes Sizes>
class PlainShapedObject : public PlainShapedBlock<PlainShapedNode, Sizes.nNode> {
public:
  virtual void SetColor(DWORD dwColor) { m_dwColor = dwColor; }
  DWORD GetColor() const { return m_dwColor; }

private:
  DWORD m_dwColor = 0xFFFFFFFF;
};

class PlainShapedWork {
public:
  // Told when a work ends.
  using Addressee = void (*)(void* pContext, PlainShapedWork* pWork);

  virtual ~PlainShapedWork() = default;
  virtual void BeginWork() {}
  virtual void EndWork() {}
  // True when done, the progress then exactly 1.
  virtual bool UpdateWork(float fElapsedTime) {
    m_fElapsedTime += fElapsedTime;
    m_fProgress = m_fElapsedTime / m_fWorkTime;
    if (m_fProgress < 1.0f && m_fWorkTime >= 1e-7f) return false;
    m_fProgress = 1.0f;
    return true;
  }
  // Counts down the delay; true once it has run out and the work has begun, the surplus kept.
  bool WaitForDelay(float fElapsedTime) {
    m_fElapsedTime += fElapsedTime;
    if (m_fElapsedTime < m_fDelayTime) return false;
    m_fElapsedTime -= m_fDelayTime;
    BeginWork();
    m_bWaiting = false;
    return true;
  }
  void SendEndMessage() {
    for (const auto& [pAddressee, pContext] : m_Addressees) pAddressee(pContext, this);
  }

  float m_fDelayTime = 0.0f;
  float m_fWorkTime = 0.0f;
  float m_fElapsedTime = 0.0f;
  float m_fProgress = 0.0f;
  bool m_bWaiting = false;

private:
  // Those told when it ends (none in the benchmark, whose works run on).
  std::vector<std::pair<Addressee, void*>> m_Addressees;
};

// Moves its node by the part of the displacement due by now that it has not applied yet: straight or
// on an arc, at an even pace or from a begin speed to an end speed.
template <PlainShapedSizes Sizes>
class PlainShapedMove : public PlainShapedBlock<PlainShapedWork, Sizes.nWorkBase> {
public:
  PlainShapedMove(PlainShapedNode* pNode, const D3DXVECTOR3& vMove) : m_pNode(pNode), m_vMove(vMove) {}
  void BeginWork() override {
    if (!m_pNode) return;
    if (m_bAbsolute) {
      m_vMove -= m_pNode->GetLocalPosition();
      m_bAbsolute = false;
    }
    if (this->m_fWorkTime >= 0.0f) return;
    m_fSpeedBegin = std::max(m_fSpeedBegin, 0.01f);
    m_fSpeedEnd = std::max(m_fSpeedEnd, 0.01f);
    m_fDistance = D3DXVec3Length(&m_vMove);
    this->m_fWorkTime =
        m_fDistance / (m_fSpeedBegin + (m_fSpeedEnd - m_fSpeedBegin) * (1.0f - m_fSpeedChangePoint) / 2.0f);
    m_bSpeedMode = this->m_fWorkTime >= 1e-6f;
    if (!m_bSpeedMode) this->m_fWorkTime = 0.0f;
  }
  bool UpdateWork(float fElapsedTime) override {
    if (!m_pNode) return PlainShapedWork::UpdateWork(fElapsedTime);
    const D3DXVECTOR3 vPosition = m_pNode->GetLocalPosition();
    const bool bDone = PlainShapedWork::UpdateWork(fElapsedTime);
    m_vCurrent = bDone ? m_vMove : Offset(m_bSpeedMode ? SpeedShare() : this->m_fProgress);
    m_pNode->SetPositionFromVector(vPosition + (m_vCurrent - m_vApplied));
    m_vApplied = m_vCurrent;
    return bDone;
  }

private:
  float SpeedShare() const {
    const float fTime = this->m_fElapsedTime;
    if (this->m_fProgress <= m_fSpeedChangePoint) return fTime * m_fSpeedBegin / m_fDistance;
    const float fChanging = fTime - this->m_fWorkTime * m_fSpeedChangePoint;
    const float fGain =
        (m_fSpeedEnd - m_fSpeedBegin) * fChanging / ((1.0f - m_fSpeedChangePoint) * this->m_fWorkTime);
    return (fTime * m_fSpeedBegin + fGain * fChanging / 2.0f) / m_fDistance;
  }
  D3DXVECTOR3 Offset(float fShare) const {
    D3DXVECTOR3 vOffset = m_vMove * fShare;
    if (m_bArc) {
      const float fRise = fShare > 0.5f ? 2.0f - 2.0f * fShare : 2.0f * fShare;
      const float fBase = (1.0f + fRise) * (1.0f + fRise);
      vOffset.y += m_fArcHeight * (1.0f - 1.0f / (fBase * fBase));
    }
    return vOffset;
  }

  PlainShapedNode* m_pNode;
  bool m_bAbsolute = false;
  D3DXVECTOR3 m_vMove;
  bool m_bArc = false;
  float m_fArcHeight = 0.0f;
  float m_fSpeedBegin = 0.01f;
  float m_fSpeedEnd = 0.01f;
  float m_fSpeedChangePoint = 0.0f;
  bool m_bSpeedMode = false;
  float m_fDistance = 0.0f;
  D3DXVECTOR3 m_vCurrent{0.0f, 0.0f, 0.0f};
  D3DXVECTOR3 m_vApplied{0.0f, 0.0f, 0.0f};
};

// Turns its node by the part of the whole turn due by now that it has not applied yet.
template <PlainShapedSizes Sizes>
class PlainShapedTurn : public PlainShapedBlock<PlainShapedWork, Sizes.nWorkBase> {
public:
  PlainShapedTurn(PlainShapedNode* pNode, const D3DXVECTOR3& vTurn) : m_pNode(pNode), m_vTurn(vTurn) {}
  void BeginWork() override {
    if (!m_pNode || !m_bAbsolute) return;
    m_vTurn -= m_pNode->GetLocalRotation();
    m_bAbsolute = false;
  }
  bool UpdateWork(float fElapsedTime) override {
    const bool bDone = PlainShapedWork::UpdateWork(fElapsedTime);
    if (!m_pNode) return bDone;
    const D3DXVECTOR3 vDue = m_vTurn * this->m_fProgress - m_vApplied;
    m_vApplied += vDue;
    m_pNode->SetRotationFromVector(m_pNode->GetLocalRotation() + vDue);
    return bDone;
  }

private:
  PlainShapedNode* m_pNode;
  bool m_bAbsolute = false;
  D3DXVECTOR3 m_vTurn;
  D3DXVECTOR3 m_vApplied{0.0f, 0.0f, 0.0f};
};

// Fades its object's colour, channel by channel, from its colour at the start.
template <PlainShapedSizes Sizes>
class PlainShapedFade : public PlainShapedBlock<PlainShapedWork, Sizes.nWorkBase> {
public:
  PlainShapedFade(PlainShapedObject<Sizes>* pObject, DWORD dwColor) : m_pObject(pObject), m_dwColor(dwColor) {}
  void BeginWork() override {
    if (m_pObject) m_dwColorStart = m_pObject->GetColor();
  }
  bool UpdateWork(float fElapsedTime) override {
    const bool bDone = PlainShapedWork::UpdateWork(fElapsedTime);
    if (!m_pObject) return bDone;
    m_pObject->SetColor(bDone ? m_dwColor : Blend(this->m_fProgress));
    return bDone;
  }

private:
  DWORD Blend(float fShare) const {
    DWORD dwColor = 0;
    for (int nShift = 0; nShift < 32; nShift += 8) {
      const float fStart = static_cast<float>((m_dwColorStart >> nShift) & 0xFF);
      const float fEnd = static_cast<float>((m_dwColor >> nShift) & 0xFF);
      dwColor |= static_cast<DWORD>(fShare * fEnd + (1.0f - fShare) * fStart) << nShift;
    }
    return dwColor;
  }

  PlainShapedObject<Sizes>* m_pObject;
  DWORD m_dwColor;
  DWORD m_dwColorStart = 0xFFFFFFFF;
};

class PlainShapedTimerManager;

class PlainShapedTimer {
public:
  PlainShapedTimer(PlainShapedTimerManager& manager, DWORD dwRank);
  virtual ~PlainShapedTimer();
  PlainShapedTimer(const PlainShapedTimer&) = delete;
  PlainShapedTimer& operator=(const PlainShapedTimer&) = delete;
  virtual void OnTimer(float) {}

  bool m_bRunning = false;
  bool m_bUseTimeScale = true;
  float m_fSpeed = 1.0f;
  float m_fTime = 0.0f;
  DWORD m_dwRank;
  PlainShapedTimerManager& m_Manager;
};

// Ranks walked in order, each in the order its timers joined.  Hooks make and destroy no timers.
class PlainShapedTimerManager {
public:
  static constexpr DWORD XD_RankCount = 11;

  void Register(PlainShapedTimer* pTimer) { m_Ranks[pTimer->m_dwRank].push_back(pTimer); }
  void Unregister(PlainShapedTimer* pTimer) {
    std::vector<PlainShapedTimer*>& rank = m_Ranks[pTimer->m_dwRank];
    rank.erase(std::find(rank.rbegin(), rank.rend(), pTimer).base() - 1);
  }
  void Update(float fElapsedTime) {
    const float fScaled = fElapsedTime * m_fTimeScale;
    for (const std::vector<PlainShapedTimer*>& rank : m_Ranks) {
      for (PlainShapedTimer* pTimer : rank) {
        if (!pTimer->m_bRunning) continue;
        const float fDelta = (pTimer->m_bUseTimeScale ? fScaled : fElapsedTime) * pTimer->m_fSpeed;
        pTimer->m_fTime += fDelta;
        pTimer->OnTimer(fDelta);
      }
    }
  }

private:
  std::vector<PlainShapedTimer*> m_Ranks[XD_RankCount];
  float m_fTimeScale = 1.0f;
};

inline PlainShapedTimer::PlainShapedTimer(PlainShapedTimerManager& manager, DWORD dwRank)
    : m_dwRank(dwRank), m_Manager(manager) {
  m_Manager.Register(this);
}

inline PlainShapedTimer::~PlainShapedTimer() { m_Manager.Unregister(this); }

// Its works in a list, side by side or one after the other; it owns them.
template <PlainShapedSizes Sizes>
class PlainShapedSprite : public PlainShapedBlock<PlainShapedTimer, Sizes.nTimer> {
public:
  explicit PlainShapedSprite(PlainShapedTimerManager& manager)
      : PlainShapedBlock<PlainShapedTimer, Sizes.nTimer>(manager, 4) {}
  ~PlainShapedSprite() override {
    for (PlainShapedWork* pWork : m_Works) delete pWork;
  }
  void AddWork(PlainShapedWork* pWork) {
    pWork->m_bWaiting = m_bChained || pWork->m_fDelayTime > 0.0f;
    if (!pWork->m_bWaiting) {
      pWork->BeginWork();
      if (pWork->UpdateWork(0.0f)) return End(pWork);
    }
    m_Works.push_back(pWork);
    this->m_bRunning = true;
  }
  void OnTimer(float fElapsedTime) override {
    if (m_Works.empty()) {
      this->m_bRunning = false;
      this->m_fTime = 0.0f;
      return;
    }
    for (size_t i = 0; i < m_Works.size();) {
      PlainShapedWork* pWork = m_Works[i];
      if ((pWork->m_bWaiting && !pWork->WaitForDelay(fElapsedTime)) || !pWork->UpdateWork(fElapsedTime)) {
        if (m_bChained) return;
        ++i;
        continue;
      }
      const bool bWasLast = i + 1 == m_Works.size();
      m_Works.erase(m_Works.begin() + static_cast<std::ptrdiff_t>(i));
      End(pWork);
      if (bWasLast) return;
    }
  }

private:
  static void End(PlainShapedWork* pWork) {
    pWork->EndWork();
    pWork->SendEndMessage();
    delete pWork;
  }

  bool m_bChained = false;
  std::vector<PlainShapedWork*> m_Works;
};

// Objects and sprites with a move, a turn and a fade each, on a timer manager of their own.
template <PlainShapedSizes Sizes>
class PlainShapedScene {
public:
  using Object = PlainShapedBlock<PlainShapedObject<Sizes>, Sizes.nObject>;
  using Sprite = PlainShapedBlock<PlainShapedSprite<Sizes>, Sizes.nSprite>;

  // Each of the three works with its change for the object's index.
  template <class MoveOf, class TurnOf, class ColorOf>
  PlainShapedScene(int nCount, float fWorkTime, MoveOf moveOf, TurnOf turnOf, ColorOf colorOf) {
    for (int n = 0; n < nCount; ++n) {
      m_Objects.push_back(std::make_unique<Object>());
      m_Sprites.push_back(std::make_unique<Sprite>(m_Manager));
      Object* pObject = m_Objects.back().get();
      for (PlainShapedWork* pWork :
           {static_cast<PlainShapedWork*>(new PlainShapedBlock<PlainShapedMove<Sizes>, Sizes.nMove>(pObject, moveOf(n))),
            static_cast<PlainShapedWork*>(new PlainShapedBlock<PlainShapedTurn<Sizes>, Sizes.nTurn>(pObject, turnOf(n))),
            static_cast<PlainShapedWork*>(new PlainShapedBlock<PlainShapedFade<Sizes>, Sizes.nFade>(pObject, colorOf(n)))}) {
        pWork->m_fWorkTime = fWorkTime;
        m_Sprites.back()->AddWork(pWork);
      }
    }
  }
  void Frame(float fElapsedTime) { m_Manager.Update(fElapsedTime); }

private:
  PlainShapedTimerManager m_Manager;
  std::vector<std::unique_ptr<Object>> m_Objects;
  std::vector<std::unique_ptr<Sprite>> m_Sprites;
};

}  // namespace BenchRatio
