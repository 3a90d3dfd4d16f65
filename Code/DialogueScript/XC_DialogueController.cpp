#include "Code/DialogueScript/XC_DialogueController.h"

XC_DialogueController* g_pDialogueController = nullptr;
