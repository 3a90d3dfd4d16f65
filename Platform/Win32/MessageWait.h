// What runs while GetMessage waits, and once it has taken a message before handing it on: the
// device shows the new pictures of a video over its window though no frame runs (the application
// is inactive while a video plays).
#pragma once

namespace MessageWait {

// Returns true while something shows that wants to be looked at again soon.
typedef bool (*IdleFunction)();

// One function; null removes it.
void SetIdleFunction(IdleFunction pIdle);
// Runs the function; false without one.
bool RunIdle();

}  // namespace MessageWait
