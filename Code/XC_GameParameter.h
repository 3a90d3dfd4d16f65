// The gameplay tunables of the game-parameter tree, one set per section.  Keys are read by their
// prefix: f a float, l a long, b a flag; angles are written in degrees and held in radians.
#pragma once

#include "Platform/Win32/Windows.h"

// Each list names, in file order, the kind, the key and whether it is an angle.
#define XD_GAME_PARAMETER_GAME(KEY) \
  KEY(float, fCameraMoveSpeed, 0)   \
  KEY(float, fCameraRotationSpeed, 1)

#define XD_GAME_PARAMETER_MAP(KEY)      \
  KEY(float, fPlaceEnterDistance, 0)    \
  KEY(float, fPlaceHeight, 0)           \
  KEY(float, fVehicleHeight, 0)         \
  KEY(float, fVehicleHeightMax, 0)      \
  KEY(float, fVehicleHeightMin, 0)      \
  KEY(float, fVehicleMoveSpeed, 0)      \
  KEY(float, fVehicleMoveSpeed2, 0)     \
  KEY(float, fVehicleRotateSpeed, 1)    \
  KEY(float, fVehicleTimeSpeed_Stop, 0) \
  KEY(float, fVehicleTimeSpeed_Move, 0) \
  KEY(float, fVehicleTimeSpeed_Move2, 0) \
  KEY(float, fVehicleTimeSpeed_Rotate, 0) \
  KEY(float, fVehicleSmoothMovePar1, 0) \
  KEY(float, fVehicleSmoothMovePar2, 0) \
  KEY(float, fVehicleSmoothRotatePar1, 0) \
  KEY(float, fVehicleSmoothRotatePar2, 0) \
  KEY(float, fVehicleRoll1, 1)          \
  KEY(float, fVehicleRoll2, 1)          \
  KEY(float, fVehicleRoll3, 1)          \
  KEY(float, fCameraRoll1, 1)           \
  KEY(float, fCameraRoll2, 1)           \
  KEY(float, fCameraRoll3, 1)           \
  KEY(BOOL, bCameraSmoothMoveEnable, 0) \
  KEY(float, fCameraSmoothMovePar1, 0)  \
  KEY(float, fCameraSmoothMovePar2, 0)  \
  KEY(BOOL, bCameraSmoothRotateEnable, 0) \
  KEY(float, fCameraSmoothRotatePar1, 0) \
  KEY(float, fCameraSmoothRotatePar2, 0) \
  KEY(float, fCameraMoveSpeed, 0)       \
  KEY(float, fCameraRotationSpeed, 1)   \
  KEY(float, fCameraHeight, 0)          \
  KEY(float, fCameraHeightMax, 0)       \
  KEY(float, fCameraHeightMin, 0)       \
  KEY(float, fCameraPitch, 1)           \
  KEY(float, fCameraPitchMax, 1)        \
  KEY(float, fCameraPitchMin, 1)        \
  KEY(float, fCameraZoom, 0)            \
  KEY(float, fCameraZoomMax, 0)         \
  KEY(float, fCameraZoomMin, 0)

#define XD_GAME_PARAMETER_BATTLE(KEY)     \
  KEY(LONG, lWaitRestorePerHP, 0)         \
  KEY(LONG, lWaitRestorePerSP, 0)         \
  KEY(BOOL, bCameraSmoothMoveEnable, 0)   \
  KEY(float, fCameraSmoothMovePar1, 0)    \
  KEY(float, fCameraSmoothMovePar2, 0)    \
  KEY(BOOL, bCameraSmoothRotateEnable, 0) \
  KEY(float, fCameraSmoothRotatePar1, 0)  \
  KEY(float, fCameraSmoothRotatePar2, 0)  \
  KEY(float, fCameraPitch, 1)             \
  KEY(float, fCameraPitchMax, 1)          \
  KEY(float, fCameraPitchMin, 1)          \
  KEY(float, fCameraZoom, 0)              \
  KEY(float, fCameraZoomMax, 0)           \
  KEY(float, fCameraZoomMin, 0)           \
  KEY(float, fCameraMoveSpeed, 0)         \
  KEY(float, fCameraMoveSpeed2, 0)        \
  KEY(float, fCameraRotationSpeed, 1)     \
  KEY(float, fPersonActionBegin, 0)       \
  KEY(float, fPersonActionInterval, 0)    \
  KEY(float, fPersonActionEnd, 0)         \
  KEY(float, fPersonActionBegin2, 0)      \
  KEY(float, fPersonActionInterval2, 0)   \
  KEY(float, fPersonActionEnd2, 0)        \
  KEY(float, fDisplayAttackDistance, 0)   \
  KEY(float, fDisplayAttackScope, 0)      \
  KEY(float, fDisplayMoveScope, 0)        \
  KEY(float, fDisplaySkillName, 0)        \
  KEY(float, fSkillDelay, 0)              \
  KEY(float, fDisplayGetItem, 0)          \
  KEY(LONG, lRandomScore, 0)              \
  KEY(LONG, lConsumeRAP, 0)               \
  KEY(LONG, lConsumeSP, 0)                \
  KEY(LONG, lConsumeMOR, 0)               \
  KEY(LONG, lMoveScore, 0)                \
  KEY(LONG, lDistanceEnemy, 0)

#define XD_GAME_PARAMETER_CITY(KEY)       \
  KEY(BOOL, bCameraSmoothMoveEnable, 0)   \
  KEY(float, fCameraSmoothMovePar1, 0)    \
  KEY(float, fCameraSmoothMovePar2, 0)    \
  KEY(BOOL, bCameraSmoothRotateEnable, 0) \
  KEY(float, fCameraSmoothRotatePar1, 0)  \
  KEY(float, fCameraSmoothRotatePar2, 0)  \
  KEY(float, fCameraMoveSpeed, 0)         \
  KEY(float, fCameraZoom, 0)

#define XD_GAME_PARAMETER_FIELD(kind, key, angle) kind key = 0;

// Every value, zero until the first load.  Readers use g_GameParameter.Battle.fCameraMoveSpeed.
struct XS_GameParameter {
  struct { XD_GAME_PARAMETER_GAME(XD_GAME_PARAMETER_FIELD) } Game;
  struct { XD_GAME_PARAMETER_MAP(XD_GAME_PARAMETER_FIELD) } Map;
  struct { XD_GAME_PARAMETER_BATTLE(XD_GAME_PARAMETER_FIELD) } Battle;
  struct { XD_GAME_PARAMETER_CITY(XD_GAME_PARAMETER_FIELD) } City;
};

#undef XD_GAME_PARAMETER_FIELD

extern XS_GameParameter g_GameParameter;

// Loads the tree into g_GameParameter; holds nothing of its own.
class XC_GameParameterManager {
public:
  // Reads the file through the game-data source.  A missing section stops the load (later sections
  // keep their values) and fails; a missing key is reported, reads as zero and the load goes on.
  HRESULT LoadParameter(const char* szConfigName);
};

extern XC_GameParameterManager g_GameParameterManager;
