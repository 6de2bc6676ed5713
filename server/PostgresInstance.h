#pragma once
// A throw-away PostgreSQL for tests and load runs: initdb in a new temp folder, the server on a
// free port of 127.0.0.1 with its socket in that folder, stopped and removed again when this goes.
// Run as root it runs as the unprivileged user "nobody" (PostgreSQL refuses root), the folder
// handed to that user. The binaries come from FROSTDIG_PG_BIN or Debian's
// /usr/lib/postgresql/<version>/bin.
#include <sys/types.h>

#include <string>

class PostgresInstance {
public:
    // `durable` keeps fsync on (for load runs that compare engines fairly); tests leave it off.
    explicit PostgresInstance(bool durable = false);
    ~PostgresInstance();
    PostgresInstance(const PostgresInstance&) = delete;
    PostgresInstance& operator=(const PostgresInstance&) = delete;

    bool running() const { return m_pid > 0; }
    // Why it is not running.
    const std::string& error() const { return m_error; }
    int port() const { return m_port; }
    // The address of one database of it.
    std::string url(const std::string& database = "postgres") const;
    // Creates an empty database; false with error() set when it cannot.
    bool createDatabase(const std::string& name);
    void stop();

    // The folder of initdb and postgres, or "" when none is installed.
    static std::string binaryFolder();

private:
    bool start(bool durable);

    std::string m_folder;
    std::string m_error;
    pid_t m_pid = -1;
    int m_port = 0;
};
