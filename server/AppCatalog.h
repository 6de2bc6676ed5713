#pragma once
// The promoted apps, read from the database at start and again about once a second, so list and
// click requests are answered from memory. An app added by the operator shows within a second on
// every server process.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ServerDatabase.h"

class AppCatalog {
public:
    using Apps = std::vector<ServerDatabase::App>;

    // Reads the apps again; keeps the last good list when the database cannot answer.
    bool refresh(ServerDatabase& db);
    // The apps as last read, in the order they were added; unchanged while held.
    std::shared_ptr<const Apps> snapshot() const;
    // The app of that key in `apps`, or nullptr.
    static const ServerDatabase::App* find(const Apps& apps, const std::string& appKey);

private:

    mutable std::mutex m_mutex;
    std::shared_ptr<const Apps> m_apps = std::make_shared<const Apps>();
};
