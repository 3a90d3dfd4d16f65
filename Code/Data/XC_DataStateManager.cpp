/*
 * Defines the global state manager pointer and registers its single table.
 */
#include "Code/Data/XC_DataStateManager.h"

XC_DataStateManager* g_pDataStateManager = nullptr;

XC_DataStateManager::XC_DataStateManager() { AddTable(&m_StateTable); }
