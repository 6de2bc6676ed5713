#pragma once
// The soldiers' idle talk, built into the program: six Korean lists that grow from a recruit's
// complaints to a veteran sergeant's grumbling, and one list of ten lines for each other
// language that has idle talk.
#include "engine/app/Language.h"

struct IdleTalkList {
    const char* const* lines = nullptr;
    int count = 0;
};

// The lines a soldier of `type` may say on a device in `language`. On a Korean device types
// 0..5 have their own list and any other type the one fixed line; Dutch and Arabic have none.
IdleTalkList idleTalkFor(engine::Language language, int type);
