/*
 * Copies emscripten's in-memory files to the browser's storage, one copy at a time. A store commit
 * only raises g_changed; syncStoreIfChanged turns that into a copy, and the script's callback ends
 * it in frostdig_store_copied, which clears g_copying and records the outcome. After a failure
 * g_changed is raised again, so the same path retries.
 */
#ifdef __EMSCRIPTEN__

#include "engine/store/StoreSyncWeb.h"

#include <emscripten.h>

#include "engine/app/Log.h"
#include "engine/store/Store.h"

namespace engine {
namespace {

constexpr double kRetryAfterMs = 5000;

bool g_changed = false;   // a commit came after the copy last started
bool g_copying = false;
bool g_failing = false;   // the last copy failed: the next waits kRetryAfterMs
double g_lastFailure = 0;
int g_copies = 0;

void onCommit() { g_changed = true; }

void startCopy() {
    // Both flags are set before the script runs. A commit during the copy raises g_changed again
    // and is not lost, and the unreadable-save branch calls back at once, inside this function, so
    // setting g_copying afterwards would leave it true for good.
    g_changed = false;
    g_copying = true;
    EM_ASM({
        var copy = Module.frostdigSaveUnreadable ? function(done) { done(new Error("the saved game could not be read")); }
                                                 : function(done) { FS.syncfs(false, done); };
        copy(function(error) {
            var text = error ? String(error.message || error.name || error) : "";
            // One byte more for the closing zero. The buffer is freed right after the call, so the
            // receiver must not keep the pointer.
            var length = lengthBytesUTF8(text) + 1;
            var pointer = _malloc(length);
            stringToUTF8(text, pointer, length);
            _frostdig_store_copied(error ? 0 : 1, pointer);
            _free(pointer);
        });
    });
}

}  // namespace

void startStoreSync() { Store::setCommitListener(onCommit); }

void syncStoreIfChanged() {
    if (!g_changed || g_copying) return;
    // After a failure at 12000 ms the next try starts at 17000 ms at the earliest; g_changed stays
    // set meanwhile.
    if (g_failing && emscripten_get_now() - g_lastFailure < kRetryAfterMs) return;
    startCopy();
}

int storeCopiesMade() { return g_copies; }

bool storeCopyFailing() { return g_failing; }

bool storeCopyPending() { return g_copying || g_changed; }

void syncStoreNow() {
    g_changed = true;
    // This skips the retry delay. While a copy is running only the flag is left, for
    // syncStoreIfChanged to pick up.
    if (!g_copying) startCopy();
}

}  // namespace engine

// The end of a copy, called by the page's script.
extern "C" EMSCRIPTEN_KEEPALIVE void frostdig_store_copied(int ok, const char* error) {
    using namespace engine;
    g_copying = false;
    if (ok) {
        ++g_copies;
        if (g_failing) {
            log(LogLevel::Warn, "store: the browser keeps the save again");
            EM_ASM({ if (Module.frostdigNotice) Module.frostdigNotice(""); });
        }
        g_failing = false;
    } else {
        g_failing = true;
        g_lastFailure = emscripten_get_now();
        g_changed = true;  // the changes are still to be kept
        log(LogLevel::Error, "store: the browser did not keep the save (%s); the last kept save stays and this is tried again",
            error);
        EM_ASM({
            if (Module.frostdigNotice)
                Module.frostdigNotice("The game could not be saved in this browser (" + UTF8ToString($0) +
                                      "). Your last save is kept; saving is tried again.");
        }, error);
    }
}

#endif  // __EMSCRIPTEN__
