// The Windows-shaped interface the system code is written against.
#pragma once

#include "Platform/CodePage/CodePage.h"
#include "Platform/CRunTime/CRunTime.h"
#include "Platform/Gdi/Gdi.h"
#include "Platform/Win32/Win32Cursor.h"
#include "Platform/Win32/Win32Error.h"
#include "Platform/Win32/Win32File.h"
#include "Platform/Win32/Win32Geometry.h"
#include "Platform/Win32/Win32Keyboard.h"
#include "Platform/Win32/Win32Message.h"
#include "Platform/Win32/Win32Sync.h"
#include "Platform/Win32/Win32Time.h"
#include "Platform/Win32/Win32Types.h"
#include "Platform/Win32/Win32Window.h"
