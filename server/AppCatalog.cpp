#include "AppCatalog.h"

bool AppCatalog::refresh(ServerDatabase& db) {
    auto apps = db.apps();
    if (!apps) return false;
    auto fresh = std::make_shared<const Apps>(std::move(*apps));
    std::lock_guard<std::mutex> lock(m_mutex);
    m_apps = std::move(fresh);
    return true;
}

std::shared_ptr<const AppCatalog::Apps> AppCatalog::snapshot() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_apps;
}

AppCatalog::Apps AppCatalog::list(const std::string& requester, size_t limit) const {
    const auto apps = snapshot();
    Apps out;
    for (const ServerDatabase::App& a : *apps) {
        if (out.size() == limit) break;
        if (a.appKey != requester) out.push_back(a);
    }
    return out;
}

std::optional<std::string> AppCatalog::link(const std::string& appKey) const {
    const auto apps = snapshot();
    for (const ServerDatabase::App& a : *apps) {
        if (a.appKey == appKey) return a.link;
    }
    return std::nullopt;
}
