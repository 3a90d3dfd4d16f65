// The Windows-shaped interface the system code is written against.
#pragma once

#include "Platform/Big5Text.h"
#include "Platform/CRunTime.h"
#include "Platform/Gdi.h"
#include "Platform/Win32Cursor.h"
#include "Platform/Win32Error.h"
#include "Platform/Win32File.h"
#include "Platform/Win32Geometry.h"
#include "Platform/Win32Keyboard.h"
#include "Platform/Win32Message.h"
#include "Platform/Win32Sync.h"
#include "Platform/Win32Time.h"
#include "Platform/Win32Types.h"
#include "Platform/Win32Window.h"
