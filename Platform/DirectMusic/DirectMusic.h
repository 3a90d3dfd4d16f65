// DirectMusic as the sound manager uses it: a loader with a search folder that loads wave files
// as segments, and a performance that plays segments (secondary ones overlapping) at a master
// volume.  Sound goes out through SDL_mixer; when no audio device opens, everything loads and
// plays silently and reports success, as on a machine with a silent device.
#pragma once

#include "Platform/Com/ComBase.h"

typedef LONG MUSIC_TIME;
typedef LONGLONG REFERENCE_TIME;

class IDirectMusic;
class IDirectSound;
typedef IDirectSound* LPDIRECTSOUND;
struct DMUS_AUDIOPARAMS;

extern const CLSID CLSID_DirectMusicLoader;
extern const CLSID CLSID_DirectMusicPerformance;
extern const CLSID CLSID_DirectMusicSegment;
extern const IID IID_IDirectMusicLoader8;
extern const IID IID_IDirectMusicPerformance8;
extern const IID IID_IDirectMusicSegment8;
extern const GUID GUID_DirectMusicAllTypes;
extern const GUID GUID_StandardMIDIFile;
extern const GUID GUID_PerfMasterVolume;

// Default audio-path types of InitAudio.
#define DMUS_APATH_SHARED_STEREOPLUSREVERB 1
#define DMUS_APATH_DYNAMIC_3D 6
#define DMUS_APATH_DYNAMIC_MONO 7
#define DMUS_APATH_DYNAMIC_STEREO 8

#define DMUS_AUDIOF_ALL 0x3F
#define DMUS_SEGF_SECONDARY 0x80

// Master volume in hundredths of a decibel.
#define DMUS_VOLUME_MAX 2000
#define DMUS_VOLUME_MIN (-20000)

#define DMUS_E_NOT_FOUND (static_cast<HRESULT>(0x88781161u))
#define DMUS_E_NOT_INIT (static_cast<HRESULT>(0x88781162u))
#define DMUS_E_TRACK_NOT_FOUND (static_cast<HRESULT>(0x88781166u))
#define DMUS_E_LOADER_BADPATH (static_cast<HRESULT>(0x88781181u))
#define DMUS_E_LOADER_FAILEDOPEN (static_cast<HRESULT>(0x88781182u))
#define DMUS_E_LOADER_FORMATNOTSUPPORTED (static_cast<HRESULT>(0x88781183u))
#define DMUS_E_NO_AUDIOPATH_CONFIG (static_cast<HRESULT>(0x88781215u))

class IDirectMusicAudioPath : public IUnknown {
protected:
  ~IDirectMusicAudioPath() = default;
};
typedef IDirectMusicAudioPath IDirectMusicAudioPath8;

class IDirectMusicSegmentState : public IUnknown {
protected:
  ~IDirectMusicSegmentState() = default;
};

class IDirectMusicSegment : public IUnknown {
public:
  // Wave segments have no tracks: every parameter gives DMUS_E_TRACK_NOT_FOUND.
  virtual HRESULT SetParam(REFGUID rguidType, DWORD dwGroupBits, DWORD dwIndex, MUSIC_TIME mtTime, void* pParam) = 0;

protected:
  ~IDirectMusicSegment() = default;
};

class IDirectMusicSegment8 : public IDirectMusicSegment {
public:
  // Wave segments carry no audio-path configuration: DMUS_E_NO_AUDIOPATH_CONFIG.
  virtual HRESULT GetAudioPathConfig(IUnknown** ppAudioPathConfig) = 0;
  // pAudioPath is the performance (audio paths are not made by this layer).
  virtual HRESULT Download(IUnknown* pAudioPath) = 0;
  virtual HRESULT Unload(IUnknown* pAudioPath) = 0;

protected:
  ~IDirectMusicSegment8() = default;
};

class IDirectMusicPerformance : public IUnknown {
public:
  // A null segment stops everything; segment states are not supported.  mtTime and dwFlags are
  // taken as "now".
  virtual HRESULT Stop(IDirectMusicSegment* pSegment, IDirectMusicSegmentState* pSegmentState, MUSIC_TIME mtTime,
                       DWORD dwFlags) = 0;
  // S_OK while an instance of the segment plays, S_FALSE otherwise.
  virtual HRESULT IsPlaying(IDirectMusicSegment* pSegment, IDirectMusicSegmentState* pSegState) = 0;
  // Only GUID_PerfMasterVolume: a LONG in hundredths of a decibel, clamped to
  // DMUS_VOLUME_MIN .. DMUS_VOLUME_MAX.  Other parameters give E_NOTIMPL.
  virtual HRESULT SetGlobalParam(REFGUID rguidType, void* pParam, DWORD dwSize) = 0;
  virtual HRESULT CloseDown() = 0;

protected:
  ~IDirectMusicPerformance() = default;
};

class IDirectMusicPerformance8 : public IDirectMusicPerformance {
public:
  // Opens the audio output.  No DirectMusic or DirectSound object is handed back; a given
  // DirectSound object is not used.  A missing audio device still gives S_OK (silent output).
  virtual HRESULT InitAudio(IDirectMusic** ppDirectMusic, LPDIRECTSOUND* ppDirectSound, HWND hWnd,
                            DWORD dwDefaultPathType, DWORD dwPChannelCount, DWORD dwFlags,
                            DMUS_AUDIOPARAMS* pParams) = 0;
  // Plays a segment of this layer at once.  DMUS_SEGF_SECONDARY plays it over everything else;
  // without it the segment replaces the primary segment playing.  Segment names, transitions,
  // segment-state out-pointers and pFrom are not supported (E_NOTIMPL); pAudioPath must be null.
  virtual HRESULT PlaySegmentEx(IUnknown* pSource, const WCHAR* pwzSegmentName, IUnknown* pTransition, DWORD dwFlags,
                                int64_t i64StartTime, IDirectMusicSegmentState** ppSegmentState, IUnknown* pFrom,
                                IUnknown* pAudioPath) = 0;
  // No configuration comes from this layer's segments, so any given one is refused (E_INVALIDARG).
  virtual HRESULT CreateAudioPath(IUnknown* pSourceConfig, BOOL fActivate, IDirectMusicAudioPath** ppNewPath) = 0;

protected:
  ~IDirectMusicPerformance8() = default;
};

class IDirectMusicLoader : public IUnknown {
public:
  // One folder serves every object type.  S_FALSE when it is already the search folder,
  // DMUS_E_LOADER_BADPATH when it is not an existing folder.  fClear empties the cache.
  virtual HRESULT SetSearchDirectory(REFGUID rguidClass, const WCHAR* pwzPath, BOOL fClear) = 0;

protected:
  ~IDirectMusicLoader() = default;
};

class IDirectMusicLoader8 : public IDirectMusicLoader {
public:
  // S_OK when the object was in the cache and is dropped from it, S_FALSE when it was not there.
  virtual HRESULT ReleaseObjectByUnknown(IUnknown* pObject) = 0;
  // Loads a wave file (a relative name is looked up in the search folder) as a segment
  // (CLSID_DirectMusicSegment).  Loaded files are cached: the same file gives the same object.
  // DMUS_E_LOADER_FAILEDOPEN when the file cannot be read, DMUS_E_LOADER_FORMATNOTSUPPORTED when
  // it is no wave file.
  virtual HRESULT LoadObjectFromFile(REFGUID rguidClassID, REFIID iidInterfaceID, const WCHAR* pwzFilePath,
                                     void** ppObject) = 0;

protected:
  ~IDirectMusicLoader8() = default;
};
