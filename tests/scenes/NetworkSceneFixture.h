#pragma once
// Scenes on a real store in a temp folder, with the generated assets, a fixed seed and date, no
// drawing, and the game's servers pointed at 127.0.0.1: frostdig-server started by the test, or
// the small test server for malformed peers.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ServerProcess.h"
#include "engine/app/Clock.h"
#include "engine/app/Language.h"
#include "engine/app/Random.h"
#include "engine/app/Url.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Scene.h"
#include "engine/net/HttpClient.h"
#include "engine/store/Store.h"
#include "platform/DesktopHost.h"
#include "state/UserOptions.h"
#include "support/HttpTestServer.h"
#include "support/TempFolder.h"

class NetworkSceneFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;
    static constexpr const char* kDeviceKey = "device0001";

    void SetUp() override {
        engine::Director::getInstance()->reset();
        engine::Director::getInstance()->setDrawEnabled(false);
        engine::FileUtils::getInstance()->setSearchPaths({FROSTDIG_ASSET_DIR});
        engine::setLanguageOverride("ko");
        engine::randomSeed(1234);
        setDay(10);
        engine::Store::closeInstance();
        engine::Store::setDataDir(m_data.path());
        options()->resetForTests();
        options()->setAndroidKey(kDeviceKey);
        pointAt(HttpTestServer::unusedPort(), HttpTestServer::unusedPort());
        m_opened = m_data.file("opened.txt");
        const std::string opener = m_data.file("opener.sh");
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> " << m_opened << "\n";
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        engine::setUrlOpenerCommand(opener);
    }
    void TearDown() override {
        settle();
        engine::Director::getInstance()->reset();
        engine::HttpClient::getInstance()->shutdown();
        engine::Store::closeInstance();
        options()->resetForTests();
        engine::clearLocalTime();
        engine::setLanguageOverride("");
        engine::setUrlOpenerCommand("");
        DesktopHost::setSettings(DesktopSettings{});
    }

    static UserOptions* options() { return UserOptions::getInstance(); }
    static engine::Store* store() { return engine::Store::getInstance(); }

    static void setDay(int day) {
        engine::LocalTime t;
        t.year = 2026;
        t.month = 3;
        t.day = day;
        t.hour = 12;
        engine::setLocalTime(t);
    }

    // Every server of the game on 127.0.0.1: the cross-promotion ports and the coupon port.
    static void pointAt(int promotionPort, int webPort) {
        DesktopSettings settings;
        settings.promotionHost = "127.0.0.1";
        settings.couponHost = "127.0.0.1";
        settings.promotionPort = promotionPort;
        settings.iconPort = webPort;
        settings.couponPort = webPort;
        DesktopHost::setSettings(settings);
    }

    // frostdig-server on free ports, loaded through its command line first.
    void startServer(const std::vector<std::vector<std::string>>& commands) {
        for (std::vector<std::string> words : commands) {
            words.insert(words.begin(), {"--db", m_server.file("server.db")});
            ASSERT_EQ(ServerProcess::run(FROSTDIG_SERVER_PATH, words), 0) << words[2];
        }
        std::filesystem::create_directories(m_server.file("icons"));
        for (const char* icon : {"SceneGameCupon/re0.png", "SceneGamePlusPack/fri_0.png", "SceneGameReinforce/X_0.png"}) {
            const std::filesystem::path from = std::filesystem::path(FROSTDIG_ASSET_DIR) / icon;
            std::filesystem::copy_file(from, m_server.file("icons/" + from.filename().string()),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        m_process = std::make_unique<ServerProcess>(
            FROSTDIG_SERVER_PATH,
            std::vector<std::string>{"--db", m_server.file("server.db"), "--icons", m_server.file("icons")});
        ASSERT_TRUE(m_process->running());
        pointAt(m_process->promotionPort(), m_process->webPort());
    }
    int serverCommand(std::vector<std::string> words) {
        words.insert(words.begin(), {"--db", m_server.file("server.db")});
        return ServerProcess::run(FROSTDIG_SERVER_PATH, words);
    }

    void stepFrames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::getInstance()->step(kDt);
    }
    // Steps frames until no HTTP request is outstanding; fails the test when some are still
    // outstanding after ten seconds (a reply that never reaches its callback).
    void settle() {
        engine::HttpClient* http = engine::HttpClient::getInstance();
        for (int i = 0; i < 1000 && http->pendingCount() > 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            engine::Director::getInstance()->step(kDt);
        }
        EXPECT_EQ(http->pendingCount(), 0u) << "HTTP requests did not drain";
    }
    // The addresses the URL opener was handed, waiting a little for a detached opener.
    std::vector<std::string> openedLinks(size_t expected) {
        std::vector<std::string> links;
        for (int i = 0; i < 200; ++i) {
            links.clear();
            std::ifstream file(m_opened);
            for (std::string line; std::getline(file, line);) links.push_back(line);
            if (links.size() >= expected) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return links;
    }

    // The running scene's first child of type T.
    template <class T>
    static T* runningLayer() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene) return nullptr;
        for (const auto& child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<T*>(child.get())) return layer;
        }
        return nullptr;
    }

    TempFolder m_data;
    TempFolder m_server;
    std::unique_ptr<ServerProcess> m_process;
    std::string m_opened;
};
