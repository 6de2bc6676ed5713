/*
 * Hands out the version text that the build defines as FROSTDIG_VERSION.
 */
#include "BuildInfo.h"

const char* frostdigVersion() { return FROSTDIG_VERSION; }
