#pragma once
// A broken promise of a reply reader stops the fuzzer at once.
#define FUZZ_CHECK(condition) \
    do {                      \
        if (!(condition)) __builtin_trap(); \
    } while (0)
