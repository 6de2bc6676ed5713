#pragma once
// frostdig-server on free ports of 127.0.0.1, loaded through its own command line, on either
// engine: an SQLite file in a temp folder, or a PostgreSQL the test starts for itself (a test on
// PostgreSQL fails when it cannot be started).
#include <gtest/gtest.h>
#include <httplib.h>
#include <libpq-fe.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "PostgresInstance.h"
#include "ServerProcess.h"
#include "support/TempFolder.h"

enum class Engine { Sqlite, Postgres };

inline std::string engineName(const ::testing::TestParamInfo<Engine>& info) {
    return info.param == Engine::Sqlite ? "SQLite" : "PostgreSQL";
}

// The body of a request ("<status>" when not 200, "<no reply>" without an answer).
inline std::string bodyOf(const httplib::Result& res) {
    if (!res) return "<no reply>";
    return res->status == 200 ? res->body : "<" + std::to_string(res->status) + ">";
}

class ServerFixture : public ::testing::TestWithParam<Engine> {
protected:
    static constexpr const char* kProgram = FROSTDIG_SERVER_PATH;

    void SetUp() override {
        if (GetParam() == Engine::Postgres) {
            m_postgres = std::make_unique<PostgresInstance>();
            ASSERT_TRUE(m_postgres->running()) << m_postgres->error();
        }
    }

    // The --db of the server: the SQLite file or the PostgreSQL address.
    std::string db() const { return m_postgres ? m_postgres->url() : m_folder.file("server.db"); }
    std::string icons() const { return m_folder.file("icons"); }

    // Runs one operator command on the database; its exit status (and what it printed).
    int command(std::vector<std::string> words, std::string* output = nullptr) {
        words.insert(words.begin(), {"--db", db()});
        return ServerProcess::run(kProgram, words, output);
    }
    void writeIcon(const std::string& name, const std::string& bytes) {
        std::filesystem::create_directories(icons());
        std::ofstream(icons() + "/" + name, std::ios::binary) << bytes;
    }
    std::unique_ptr<ServerProcess> launch(std::vector<std::string> extra = {}) {
        std::filesystem::create_directories(icons());
        std::vector<std::string> args = {"--db", db(), "--icons", icons()};
        args.insert(args.end(), extra.begin(), extra.end());
        return std::make_unique<ServerProcess>(kProgram, args);
    }
    void start(std::vector<std::string> extra = {}) {
        m_server = launch(std::move(extra));
        ASSERT_TRUE(m_server->running());
    }
    std::string get(const std::string& target) { return getFrom(*m_server, target); }
    std::string post(const std::string& path, const std::string& body) { return postTo(*m_server, path, body); }
    static std::string getFrom(const ServerProcess& server, const std::string& target) {
        httplib::Client client("127.0.0.1", server.webPort());
        client.set_read_timeout(30, 0);
        return bodyOf(client.Get(target));
    }
    static std::string postTo(const ServerProcess& server, const std::string& path, const std::string& body) {
        httplib::Client client("127.0.0.1", server.promotionPort());
        client.set_read_timeout(30, 0);
        return bodyOf(client.Post(path, body, "application/x-www-form-urlencoded"));
    }

    // What the database takes on disk: the SQLite file (with its journal), or PostgreSQL's size
    // of the database.
    long long databaseBytes() {
        if (!m_postgres) {
            long long bytes = 0;
            for (const char* suffix : {"", "-wal", "-journal"}) {
                std::error_code ec;
                const auto size = std::filesystem::file_size(db() + suffix, ec);
                if (!ec) bytes += static_cast<long long>(size);
            }
            return bytes;
        }
        PGconn* c = PQconnectdb(db().c_str());
        PGresult* r = PQexec(c, "SELECT pg_database_size(current_database())");
        const long long bytes = PQresultStatus(r) == PGRES_TUPLES_OK ? std::atoll(PQgetvalue(r, 0, 0)) : -1;
        PQclear(r);
        PQfinish(c);
        return bytes;
    }

    TempFolder m_folder;
    std::unique_ptr<PostgresInstance> m_postgres;
    std::unique_ptr<ServerProcess> m_server;
};

#define FROSTDIG_ON_BOTH_ENGINES(suite) \
    INSTANTIATE_TEST_SUITE_P(Engines, suite, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName)
