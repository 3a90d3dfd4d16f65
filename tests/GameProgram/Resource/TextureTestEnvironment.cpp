/*
 * Registers the shared drawing device once for the whole test program.
 */
#include "tests/GameProgram/Resource/TextureTestSupport.h"

namespace {

testing::Environment* const s_pDeviceEnvironment =
    testing::AddGlobalTestEnvironment(new TextureTest::DeviceEnvironment);

}  // namespace
