#pragma once
// The browser build keeps the store's folder in memory (emscripten's file system) and copies it
// into the browser's IndexedDB: after every commit, at the end of the frame that made it, and at
// once when the page is hidden. A copy the browser refuses (its storage full, private mode) is
// reported on the page and in the console and tried again; what IndexedDB held before stays.
#ifdef __EMSCRIPTEN__

namespace engine {

// Hooks the copy into every store commit. The page has mounted and loaded the folder before.
void startStoreSync();
// Starts a copy when a commit happened since the last one and none is under way.
void syncStoreIfChanged();
// Starts a copy now (or right after the one under way), committed or not.
void syncStoreNow();
// Copies that reached IndexedDB so far; whether the last one failed; whether a copy is under way
// or a commit waits for one.
int storeCopiesMade();
bool storeCopyFailing();
bool storeCopyPending();

}  // namespace engine

#endif  // __EMSCRIPTEN__
