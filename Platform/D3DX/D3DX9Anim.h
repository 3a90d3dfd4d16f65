// D3DX animation: key-framed animation sets and the animation controller that plays them on
// tracks and writes the animated frames' matrices (scale, then rotation, then translation).
#pragma once

#include "Platform/D3DX/D3DX9Mesh.h"

typedef double DOUBLE;

enum D3DXPLAYBACK_TYPE : DWORD {
  D3DXPLAY_LOOP = 0,
  D3DXPLAY_ONCE = 1,
  D3DXPLAY_PINGPONG = 2,
};

enum D3DXPRIORITY_TYPE : DWORD {
  D3DXPRIORITY_LOW = 0,
  D3DXPRIORITY_HIGH = 1,
};

struct D3DXTRACK_DESC {
  D3DXPRIORITY_TYPE Priority;
  FLOAT Weight;
  FLOAT Speed;
  DOUBLE Position;
  BOOL Enable;
};
typedef D3DXTRACK_DESC* LPD3DXTRACK_DESC;

// Callback keys are never read from X files: AdvanceTime accepts a handler and never calls it.
class ID3DXAnimationCallbackHandler {
public:
  virtual HRESULT HandleCallback(UINT Track, LPVOID pCallbackData) = 0;

protected:
  ~ID3DXAnimationCallbackHandler() = default;
};
typedef ID3DXAnimationCallbackHandler* LPD3DXANIMATIONCALLBACKHANDLER;

class ID3DXAnimationSet : public IUnknown {
public:
  virtual LPCSTR GetName() = 0;
  // Seconds.
  virtual DOUBLE GetPeriod() = 0;
  virtual DOUBLE GetPeriodicPosition(DOUBLE Position) = 0;
  virtual UINT GetNumAnimations() = 0;
  // An animation is named after the frame it moves.
  virtual HRESULT GetAnimationNameByIndex(UINT Index, LPCSTR* ppName) = 0;
  virtual HRESULT GetAnimationIndexByName(LPCSTR pName, UINT* pIndex) = 0;
  // The animation's scale, rotation and translation at a periodic position (seconds).
  virtual HRESULT GetSRT(DOUBLE PeriodicPosition, UINT Animation, D3DXVECTOR3* pScale, D3DXQUATERNION* pRotation,
                         D3DXVECTOR3* pTranslation) = 0;
};
typedef ID3DXAnimationSet* LPD3DXANIMATIONSET;

class ID3DXAnimationController : public IUnknown {
public:
  virtual UINT GetMaxNumAnimationOutputs() = 0;
  virtual UINT GetMaxNumAnimationSets() = 0;
  virtual UINT GetMaxNumTracks() = 0;
  virtual UINT GetMaxNumEvents() = 0;
  // The matrix written for the animations named Name; the three component outputs may be null.
  virtual HRESULT RegisterAnimationOutput(LPCSTR Name, D3DXMATRIX* pMatrix, D3DXVECTOR3* pScale,
                                          D3DXQUATERNION* pRotation, D3DXVECTOR3* pTranslation) = 0;
  virtual HRESULT RegisterAnimationSet(LPD3DXANIMATIONSET pAnimSet) = 0;
  virtual HRESULT UnregisterAnimationSet(LPD3DXANIMATIONSET pAnimSet) = 0;
  virtual UINT GetNumAnimationSets() = 0;
  virtual HRESULT GetAnimationSet(UINT Index, LPD3DXANIMATIONSET* ppAnimationSet) = 0;
  virtual HRESULT GetAnimationSetByName(LPCSTR szName, LPD3DXANIMATIONSET* ppAnimationSet) = 0;
  // Moves the global time and every enabled track's position on by TimeDelta (times the track's
  // speed) and writes the outputs of the animations on the enabled tracks.
  virtual HRESULT AdvanceTime(DOUBLE TimeDelta, LPD3DXANIMATIONCALLBACKHANDLER pCallbackHandler) = 0;
  // Sets the global time to 0; the tracks keep their positions.
  virtual HRESULT ResetTime() = 0;
  virtual DOUBLE GetTime() = 0;
  virtual HRESULT SetTrackAnimationSet(UINT Track, LPD3DXANIMATIONSET pAnimSet) = 0;
  virtual HRESULT GetTrackAnimationSet(UINT Track, LPD3DXANIMATIONSET* ppAnimSet) = 0;
  virtual HRESULT SetTrackPriority(UINT Track, D3DXPRIORITY_TYPE Priority) = 0;
  virtual HRESULT SetTrackSpeed(UINT Track, FLOAT Speed) = 0;
  virtual HRESULT SetTrackWeight(UINT Track, FLOAT Weight) = 0;
  virtual HRESULT SetTrackPosition(UINT Track, DOUBLE Position) = 0;
  virtual HRESULT SetTrackEnable(UINT Track, BOOL Enable) = 0;
  virtual HRESULT SetTrackDesc(UINT Track, LPD3DXTRACK_DESC pDesc) = 0;
  virtual HRESULT GetTrackDesc(UINT Track, LPD3DXTRACK_DESC pDesc) = 0;
  // A controller with the same outputs, animation sets, tracks and time, and room for the given
  // numbers of outputs, sets, tracks and events.
  virtual HRESULT CloneAnimationController(UINT MaxNumAnimationOutputs, UINT MaxNumAnimationSets, UINT MaxNumTracks,
                                           UINT MaxNumEvents, LPD3DXANIMATIONCONTROLLER* ppAnimController) = 0;
};

HRESULT D3DXCreateAnimationController(UINT MaxNumAnimationOutputs, UINT MaxNumAnimationSets, UINT MaxNumTracks,
                                      UINT MaxNumEvents, LPD3DXANIMATIONCONTROLLER* ppAnimController);
