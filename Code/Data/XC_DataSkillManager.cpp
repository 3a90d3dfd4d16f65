/*
 * Defines the global skill manager pointer and registers its single table.
 */
#include "Code/Data/XC_DataSkillManager.h"

XC_DataSkillManager* g_pDataSkillManager = nullptr;

XC_DataSkillManager::XC_DataSkillManager() { AddTable(&m_SkillTable); }
