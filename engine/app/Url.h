#pragma once
// Opening a web address in the system browser, and the app's writable folder.
#include <string>

namespace engine {

// Hands an http:// or https:// address with a host and no control characters, spaces or shell
// metacharacters (` $ ; | < > \ " ' { } ^) to the opener ("xdg-open") as one argument, never
// through a shell. False and a log line otherwise.
// The opener runs detached from the game: true means it was started.
bool openUrl(const std::string& url);
// True when openUrl would accept the address.
bool isOpenableUrl(const std::string& url);
// Test seam: the program run instead of "xdg-open" ("" restores it).
void setUrlOpenerCommand(const std::string& command);

// The data folder (where the store lives), with a trailing slash.
std::string writablePath();

}  // namespace engine
