#pragma once
// The promoted apps, read from the database at start and again about once a second, so list and
// click requests are answered from memory. An app added by the operator shows within a second on
// every server process.
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ServerDatabase.h"

class AppCatalog {
public:
    using Apps = std::vector<ServerDatabase::App>;

    // Reads the apps again; keeps the last good list when the database cannot answer.
    bool refresh(ServerDatabase& db);
    // The apps other than `requester`, in the order they were added, at most `limit`.
    Apps list(const std::string& requester, size_t limit) const;
    // The store link of the app, or nothing for an unknown app.
    std::optional<std::string> link(const std::string& appKey) const;
    bool knows(const std::string& appKey) const { return link(appKey).has_value(); }

private:
    std::shared_ptr<const Apps> snapshot() const;

    mutable std::mutex m_mutex;
    std::shared_ptr<const Apps> m_apps = std::make_shared<const Apps>();
};
