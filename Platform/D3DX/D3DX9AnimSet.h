// A key-framed animation set of an X file: per animated frame its scale, rotation and
// translation keys in ticks, played in a loop over the set's period.
#pragma once

#include <string>
#include <vector>

#include "Platform/Com/ComBase.h"
#include "Platform/D3DX/D3DX9Anim.h"
#include "Platform/D3DX/D3DX9MeshXFileContent.h"

class D3DX9AnimSet : public ComObject<ID3DXAnimationSet> {
public:
  // Kinds of keys an animation lacks are taken from its frame's matrix under pRoot (identity
  // parts when the frame is not there), so that the frame keeps them while it is animated.
  static D3DX9AnimSet* Create(const XFileAnimationSet& Source, double dTicksPerSecond, const D3DXFRAME* pRoot);

  HRESULT QueryInterface(REFIID riid, void** ppvObject) override { return QueryFor(riid, ppvObject, {}); }
  LPCSTR GetName() override { return m_strName.c_str(); }
  DOUBLE GetPeriod() override { return m_dPeriod; }
  DOUBLE GetPeriodicPosition(DOUBLE Position) override;
  UINT GetNumAnimations() override { return static_cast<UINT>(m_Animations.size()); }
  HRESULT GetAnimationNameByIndex(UINT Index, LPCSTR* ppName) override;
  HRESULT GetAnimationIndexByName(LPCSTR pName, UINT* pIndex) override;
  HRESULT GetSRT(DOUBLE PeriodicPosition, UINT Animation, D3DXVECTOR3* pScale, D3DXQUATERNION* pRotation,
                 D3DXVECTOR3* pTranslation) override;

private:
  D3DX9AnimSet(const XFileAnimationSet& Source, double dTicksPerSecond);
  ~D3DX9AnimSet() override = default;

  std::string m_strName;
  double m_dTicksPerSecond;
  double m_dPeriod = 0.0;
  std::vector<XFileAnimation> m_Animations;
};
