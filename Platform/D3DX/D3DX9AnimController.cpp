// The animation controller: outputs by name, registered sets, tracks and the global time.
#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "Platform/Com/ComBase.h"
#include "Platform/D3DX/D3DX9Anim.h"

namespace {

// A registered output. The name is copied, but the four pointers are kept as given and written
// through on every AdvanceTime, so what they point to must outlive the controller's use of them.
// Any pointer may be null and is then skipped.
struct Output {
  std::string strName;
  D3DXMATRIX* pMatrix;
  D3DXVECTOR3* pScale;
  D3DXQUATERNION* pRotation;
  D3DXVECTOR3* pTranslation;
};

// Each track starts with no set, weight 1, speed 1, position 0, enabled and low priority. The
// vector of tracks is sized once in the constructor.
struct Track {
  ID3DXAnimationSet* pSet = nullptr;
  D3DXTRACK_DESC Desc{D3DXPRIORITY_LOW, 1.0f, 1.0f, 0.0, TRUE};
};

// The weighted blend of what the enabled tracks give one output.
struct Blend {
  float fWeight = 0.0f;
  D3DXVECTOR3 Scale;
  D3DXQUATERNION Rotation;
  D3DXVECTOR3 Translation;

  // Keeps a running weighted average, in which each new sample pulls the blend toward itself by
  // its share of the total weight. With weights 1 then 3, the second call lerps by 3/4, giving (1
  // A + 3 B) / 4; a third sample of weight 4 then lerps by 4/8. The first sample is copied as it
  // stands, since there is nothing to blend with yet.
  void Add(float fTrackWeight, const D3DXVECTOR3& S, const D3DXQUATERNION& R, const D3DXVECTOR3& T) {
    if (fWeight <= 0.0f) {
      Scale = S;
      Rotation = R;
      Translation = T;
    } else {
      const float fShare = fTrackWeight / (fWeight + fTrackWeight);
      D3DXVec3Lerp(&Scale, &Scale, &S, fShare);
      D3DXQuaternionSlerp(&Rotation, &Rotation, &R, fShare);
      D3DXVec3Lerp(&Translation, &Translation, &T, fShare);
    }
    fWeight += fTrackWeight;
  }
};

class AnimController : public ComObject<ID3DXAnimationController> {
public:
  // The event count is only stored and reported. The track count fixes the size of m_Tracks for
  // the controller's life.
  AnimController(UINT nOutputs, UINT nSets, UINT nTracks, UINT nEvents)
      : m_nMaxOutputs(nOutputs), m_nMaxSets(nSets), m_nMaxEvents(nEvents), m_Tracks(nTracks) {}

  HRESULT QueryInterface(REFIID riid, void** ppvObject) override { return QueryFor(riid, ppvObject, {}); }
  UINT GetMaxNumAnimationOutputs() override { return m_nMaxOutputs; }
  UINT GetMaxNumAnimationSets() override { return m_nMaxSets; }
  UINT GetMaxNumTracks() override { return static_cast<UINT>(m_Tracks.size()); }
  UINT GetMaxNumEvents() override { return m_nMaxEvents; }

  HRESULT RegisterAnimationOutput(LPCSTR Name, D3DXMATRIX* pMatrix, D3DXVECTOR3* pScale, D3DXQUATERNION* pRotation,
                                  D3DXVECTOR3* pTranslation) override {
    // Fails on a null name, on a full table, or on a name already registered, so each name maps to
    // exactly one output.
    if (!Name || m_Outputs.size() >= m_nMaxOutputs || FindOutput(Name)) return D3DERR_INVALIDCALL;
    m_Outputs.push_back(Output{Name, pMatrix, pScale, pRotation, pTranslation});
    return D3D_OK;
  }

  HRESULT RegisterAnimationSet(LPD3DXANIMATIONSET pAnimSet) override {
    if (!pAnimSet || m_Sets.size() >= m_nMaxSets) return D3DERR_INVALIDCALL;
    // A set registered twice is refused. Each registered set holds one reference, which
    // UnregisterAnimationSet or the destructor releases.
    if (std::find(m_Sets.begin(), m_Sets.end(), pAnimSet) != m_Sets.end()) return D3DERR_INVALIDCALL;
    pAnimSet->AddRef();
    m_Sets.push_back(pAnimSet);
    return D3D_OK;
  }

  HRESULT UnregisterAnimationSet(LPD3DXANIMATIONSET pAnimSet) override {
    auto Found = std::find(m_Sets.begin(), m_Sets.end(), pAnimSet);
    // Any track still playing the set is cleared first, through SetTrackAnimationSet so that the
    // track's own reference is dropped. Only then is the registry's reference released. The track
    // index comes from the track's place in m_Tracks.
    if (!pAnimSet || Found == m_Sets.end()) return D3DERR_INVALIDCALL;
    for (Track& TheTrack : m_Tracks) {
      if (TheTrack.pSet == pAnimSet) SetTrackAnimationSet(static_cast<UINT>(&TheTrack - m_Tracks.data()), nullptr);
    }
    m_Sets.erase(Found);
    pAnimSet->Release();
    return D3D_OK;
  }

  UINT GetNumAnimationSets() override { return static_cast<UINT>(m_Sets.size()); }

  HRESULT GetAnimationSet(UINT Index, LPD3DXANIMATIONSET* ppAnimationSet) override {
    if (!ppAnimationSet || Index >= m_Sets.size()) return D3DERR_INVALIDCALL;
    // The caller receives its own reference and must release it.
    return HandOut(m_Sets[Index], ppAnimationSet);
  }

  HRESULT GetAnimationSetByName(LPCSTR szName, LPD3DXANIMATIONSET* ppAnimationSet) override {
    if (!szName || !ppAnimationSet) return D3DERR_INVALIDCALL;
    for (ID3DXAnimationSet* pSet : m_Sets) {
      // Returns the first registered set whose name matches exactly; sets without a name are
      // skipped.
      if (pSet->GetName() && std::strcmp(pSet->GetName(), szName) == 0) return HandOut(pSet, ppAnimationSet);
    }
    *ppAnimationSet = nullptr;
    return D3DERR_NOTFOUND;
  }

  // The callback handler is ignored. Positions move by TimeDelta times each enabled track's speed,
  // so speed 2 and TimeDelta 0.25 move a track by 0.5. Positions are never wrapped here;
  // WriteOutput folds them into each set's period. Every output is rewritten only after all tracks
  // have moved.
  HRESULT AdvanceTime(DOUBLE TimeDelta, LPD3DXANIMATIONCALLBACKHANDLER) override {
    m_dTime += TimeDelta;
    for (Track& TheTrack : m_Tracks) {
      if (TheTrack.Desc.Enable) TheTrack.Desc.Position += TimeDelta * TheTrack.Desc.Speed;
    }
    for (const Output& TheOutput : m_Outputs) WriteOutput(TheOutput);
    return D3D_OK;
  }

  // Only the global time is cleared. Track positions do not depend on it, so playback continues
  // where it was.
  HRESULT ResetTime() override {
    m_dTime = 0.0;
    return D3D_OK;
  }

  DOUBLE GetTime() override { return m_dTime; }

  // The new set is referenced before the old one is released, so passing the set a track already
  // holds never drops its count to zero. The set need not be registered, and null empties the
  // track.
  HRESULT SetTrackAnimationSet(UINT Track, LPD3DXANIMATIONSET pAnimSet) override {
    if (Track >= m_Tracks.size()) return D3DERR_INVALIDCALL;
    if (pAnimSet) pAnimSet->AddRef();
    if (m_Tracks[Track].pSet) m_Tracks[Track].pSet->Release();
    m_Tracks[Track].pSet = pAnimSet;
    return D3D_OK;
  }

  // A held set comes back with an added reference. An empty track gives null together with D3D_OK.
  HRESULT GetTrackAnimationSet(UINT Track, LPD3DXANIMATIONSET* ppAnimSet) override {
    if (Track >= m_Tracks.size() || !ppAnimSet) return D3DERR_INVALIDCALL;
    *ppAnimSet = m_Tracks[Track].pSet;
    if (*ppAnimSet) (*ppAnimSet)->AddRef();
    return D3D_OK;
  }

  HRESULT SetTrackPriority(UINT Track, D3DXPRIORITY_TYPE Priority) override {
    return ChangeTrack(Track, [Priority](D3DXTRACK_DESC& Desc) { Desc.Priority = Priority; });
  }
  HRESULT SetTrackSpeed(UINT Track, FLOAT Speed) override {
    return ChangeTrack(Track, [Speed](D3DXTRACK_DESC& Desc) { Desc.Speed = Speed; });
  }
  HRESULT SetTrackWeight(UINT Track, FLOAT Weight) override {
    return ChangeTrack(Track, [Weight](D3DXTRACK_DESC& Desc) { Desc.Weight = Weight; });
  }
  HRESULT SetTrackPosition(UINT Track, DOUBLE Position) override {
    return ChangeTrack(Track, [Position](D3DXTRACK_DESC& Desc) { Desc.Position = Position; });
  }
  HRESULT SetTrackEnable(UINT Track, BOOL Enable) override {
    return ChangeTrack(Track, [Enable](D3DXTRACK_DESC& Desc) { Desc.Enable = Enable; });
  }
  // Copies the whole description, including the position, so it also moves the track in time.
  HRESULT SetTrackDesc(UINT Track, LPD3DXTRACK_DESC pDesc) override {
    if (!pDesc) return D3DERR_INVALIDCALL;
    return ChangeTrack(Track, [pDesc](D3DXTRACK_DESC& Desc) { Desc = *pDesc; });
  }
  HRESULT GetTrackDesc(UINT Track, LPD3DXTRACK_DESC pDesc) override {
    if (Track >= m_Tracks.size() || !pDesc) return D3DERR_INVALIDCALL;
    *pDesc = m_Tracks[Track].Desc;
    return D3D_OK;
  }

  // The clone needs room for every output and set, but it may have fewer tracks. Only the first
  // min(MaxNumTracks, current track count) tracks are copied, and any extra tracks keep their
  // defaults. Copied outputs point at the same matrices, so both controllers write into them. Each
  // set gets its own reference in the clone.
  HRESULT CloneAnimationController(UINT MaxNumAnimationOutputs, UINT MaxNumAnimationSets, UINT MaxNumTracks,
                                   UINT MaxNumEvents, LPD3DXANIMATIONCONTROLLER* ppAnimController) override {
    if (!ppAnimController) return D3DERR_INVALIDCALL;
    *ppAnimController = nullptr;
    if (MaxNumAnimationOutputs < m_Outputs.size() || MaxNumAnimationSets < m_Sets.size()) return D3DERR_INVALIDCALL;
    AnimController* pClone = new (std::nothrow)
        AnimController(MaxNumAnimationOutputs, MaxNumAnimationSets, MaxNumTracks, MaxNumEvents);
    if (!pClone) return E_OUTOFMEMORY;
    pClone->m_Outputs = m_Outputs;
    for (ID3DXAnimationSet* pSet : m_Sets) pClone->RegisterAnimationSet(pSet);
    for (UINT i = 0; i < std::min<size_t>(MaxNumTracks, m_Tracks.size()); ++i) {
      pClone->SetTrackAnimationSet(i, m_Tracks[i].pSet);
      pClone->m_Tracks[i].Desc = m_Tracks[i].Desc;
    }
    pClone->m_dTime = m_dTime;
    *ppAnimController = pClone;
    return D3D_OK;
  }

private:
  // Each track and each registry entry holds its own reference, so a set that is both registered
  // and on a track is released once for each.
  ~AnimController() override {
    for (Track& TheTrack : m_Tracks) {
      if (TheTrack.pSet) TheTrack.pSet->Release();
    }
    for (ID3DXAnimationSet* pSet : m_Sets) pSet->Release();
  }

  // Adds a reference on behalf of the caller.
  static HRESULT HandOut(ID3DXAnimationSet* pSet, LPD3DXANIMATIONSET* ppAnimationSet) {
    pSet->AddRef();
    *ppAnimationSet = pSet;
    return D3D_OK;
  }

  // Shared bounds check for the per-field setters; the lambda edits the description in place.
  template <class Change>
  HRESULT ChangeTrack(UINT Track, Change TheChange) {
    if (Track >= m_Tracks.size()) return D3DERR_INVALIDCALL;
    TheChange(m_Tracks[Track].Desc);
    return D3D_OK;
  }

  // Compares case-sensitively against the stored copy of each name.
  const Output* FindOutput(LPCSTR Name) const {
    for (const Output& TheOutput : m_Outputs) {
      if (TheOutput.strName == Name) return &TheOutput;
    }
    return nullptr;
  }

  // Outputs that no enabled track animates keep what they hold.
  void WriteOutput(const Output& TheOutput) {
    // Tracks are blended in index order. A track contributes only if it has a set, is enabled and
    // has positive weight, its set has an animation with this output's name, and GetSRT succeeds.
    // The position is folded into the set's period first, so position 5 in a 2-second set samples
    // at 1.
    Blend Result;
    for (const Track& TheTrack : m_Tracks) {
      UINT nAnimation = 0;
      if (!TheTrack.pSet || !TheTrack.Desc.Enable || TheTrack.Desc.Weight <= 0.0f) continue;
      if (FAILED(TheTrack.pSet->GetAnimationIndexByName(TheOutput.strName.c_str(), &nAnimation))) continue;
      D3DXVECTOR3 Scale;
      D3DXQUATERNION Rotation;
      D3DXVECTOR3 Translation;
      const DOUBLE dPosition = TheTrack.pSet->GetPeriodicPosition(TheTrack.Desc.Position);
      if (FAILED(TheTrack.pSet->GetSRT(dPosition, nAnimation, &Scale, &Rotation, &Translation))) continue;
      Result.Add(TheTrack.Desc.Weight, Scale, Rotation, Translation);
    }
    if (Result.fWeight <= 0.0f) return;
    // The matrix applies scale, then rotation, then translation, with no scaling or rotation
    // centre.
    if (TheOutput.pMatrix) {
      D3DXMatrixTransformation(TheOutput.pMatrix, nullptr, nullptr, &Result.Scale, nullptr, &Result.Rotation,
                               &Result.Translation);
    }
    if (TheOutput.pScale) *TheOutput.pScale = Result.Scale;
    if (TheOutput.pRotation) *TheOutput.pRotation = Result.Rotation;
    if (TheOutput.pTranslation) *TheOutput.pTranslation = Result.Translation;
  }

  UINT m_nMaxOutputs;
  UINT m_nMaxSets;
  UINT m_nMaxEvents;
  std::vector<Output> m_Outputs;
  std::vector<ID3DXAnimationSet*> m_Sets;
  std::vector<Track> m_Tracks;
  // Changed only by AdvanceTime, ResetTime and cloning, and reported by GetTime.
  double m_dTime = 0.0;
};

}  // namespace

// On allocation failure *ppAnimController is set to null and E_OUTOFMEMORY is returned.
HRESULT D3DXCreateAnimationController(UINT MaxNumAnimationOutputs, UINT MaxNumAnimationSets, UINT MaxNumTracks,
                                      UINT MaxNumEvents, LPD3DXANIMATIONCONTROLLER* ppAnimController) {
  if (!ppAnimController) return D3DERR_INVALIDCALL;
  *ppAnimController = new (std::nothrow)
      AnimController(MaxNumAnimationOutputs, MaxNumAnimationSets, MaxNumTracks, MaxNumEvents);
  return *ppAnimController ? D3D_OK : E_OUTOFMEMORY;
}
