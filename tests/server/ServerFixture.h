#pragma once
// frostdig-server on free ports of 127.0.0.1 with a database in a temp folder, loaded through its
// own command line.
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ServerProcess.h"
#include "support/TempFolder.h"

class ServerFixture : public ::testing::Test {
protected:
    static constexpr const char* kProgram = FROSTDIG_SERVER_PATH;

    std::string db() const { return m_folder.file("server.db"); }
    std::string icons() const { return m_folder.file("icons"); }

    // Runs one operator command on the database; its exit status.
    int command(std::vector<std::string> words) {
        words.insert(words.begin(), {"--db", db()});
        return ServerProcess::run(kProgram, words);
    }
    void writeIcon(const std::string& name, const std::string& bytes) {
        std::filesystem::create_directories(icons());
        std::ofstream(icons() + "/" + name, std::ios::binary) << bytes;
    }
    void start() {
        std::filesystem::create_directories(icons());
        m_server = std::make_unique<ServerProcess>(kProgram, std::vector<std::string>{"--db", db(), "--icons", icons()});
        ASSERT_TRUE(m_server->running());
    }
    // The body of a GET on the web port ("<status>" when not 200).
    std::string get(const std::string& target) {
        httplib::Client client("127.0.0.1", m_server->webPort());
        auto res = client.Get(target);
        if (!res) return "<no reply>";
        return res->status == 200 ? res->body : "<" + std::to_string(res->status) + ">";
    }
    std::string post(const std::string& path, const std::string& body) {
        httplib::Client client("127.0.0.1", m_server->promotionPort());
        auto res = client.Post(path, body, "application/x-www-form-urlencoded");
        if (!res) return "<no reply>";
        return res->status == 200 ? res->body : "<" + std::to_string(res->status) + ">";
    }

    TempFolder m_folder;
    std::unique_ptr<ServerProcess> m_server;
};
