#pragma once
// The list reply of the cross-promotion network: "1|title&appkey&icon&description|...".
#include <string>
#include <string_view>
#include <vector>

struct PromotedApp {
    std::string title, appKey, icon, description;
};

struct ListReply {
    static constexpr size_t kMaxApps = 7;
    std::vector<std::string> records;  // the records read, in order (for the log)
    bool ok = false;                   // the status record is "1"
    bool overflow = false;             // more than seven apps: handling ended at the ninth record
    std::vector<PromotedApp> apps;     // app records with at least four fields, at most seven
};

// App key and icon name are cut to 99 bytes, title and description to 300, on character
// boundaries; records with fewer than four fields are skipped.
ListReply parseListReply(std::string_view body);
