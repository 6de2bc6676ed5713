/*
 * Chooses the database engine by the location's prefix; the connection limit goes to PostgreSQL
 * alone, since the SQLite engine here shares one handle behind a mutex.
 */
#include "ServerDatabase.h"

#include "PostgresDatabase.h"
#include "SqliteDatabase.h"

bool ServerDatabase::isPostgresLocation(const std::string& location) {
    return location.rfind("postgresql://", 0) == 0 || location.rfind("postgres://", 0) == 0;
}

std::unique_ptr<ServerDatabase> ServerDatabase::open(const std::string& location, int connections, std::string& error) {
    if (isPostgresLocation(location)) return PostgresDatabase::open(location, connections, error);
    return SqliteDatabase::open(location, error);
}
