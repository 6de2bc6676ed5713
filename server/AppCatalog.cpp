/*
 * Shares the app list as an immutable vector: refresh builds a new one and swaps the pointer under
 * the lock, so snapshots already handed out do not change.
 */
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

// The result points into `apps`, so the caller must hold its snapshot while using it.
const ServerDatabase::App* AppCatalog::find(const Apps& apps, const std::string& appKey) {
    for (const ServerDatabase::App& a : apps) {
        if (a.appKey == appKey) return &a;
    }
    return nullptr;
}
