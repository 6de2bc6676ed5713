/*
 * Gives SQLite and PostgreSQL the same tables and column names, so one set of statements serves
 * both. Unique keys on redemptions keep a coupon from being paid twice, the paid flag on installs
 * does the same for rewards, and daily starts and clicks are added up in counter rows. A named ON
 * CONFLICT target must match a key declared in both schemas.
 */
#pragma once
// The tables and statements both engines share. Parameters are written $1, $2, ... which both
// SQLite and PostgreSQL bind by position; "user" is quoted, as PostgreSQL reserves the word.
#include <ctime>
#include <string>

namespace schema {

// Redemptions are unique per player and code and per player and kind: the database itself keeps a
// player from being paid twice, whichever process or thread asks.
const char* const kSqlite =
    "CREATE TABLE IF NOT EXISTS coupons(code TEXT PRIMARY KEY, kind TEXT NOT NULL, coin INTEGER NOT NULL,"
    " choco INTEGER NOT NULL, stone INTEGER NOT NULL, heal INTEGER NOT NULL, uses_left INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS redemptions(code TEXT NOT NULL, \"user\" TEXT NOT NULL, kind TEXT NOT NULL,"
    " at INTEGER NOT NULL, PRIMARY KEY(code, \"user\"));"
    "CREATE UNIQUE INDEX IF NOT EXISTS redemptions_one_per_kind ON redemptions(\"user\", kind);"
    "CREATE TABLE IF NOT EXISTS apps(position INTEGER PRIMARY KEY AUTOINCREMENT, app_key TEXT UNIQUE NOT NULL,"
    " title TEXT NOT NULL, icon TEXT NOT NULL, description TEXT NOT NULL, link TEXT NOT NULL, points INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS installs(id INTEGER PRIMARY KEY, \"user\" TEXT NOT NULL, app TEXT NOT NULL,"
    " dest TEXT NOT NULL, points INTEGER NOT NULL, paid INTEGER NOT NULL DEFAULT 0);"
    "CREATE INDEX IF NOT EXISTS installs_by_user ON installs(\"user\", app, paid);"
    "CREATE TABLE IF NOT EXISTS start_counts(day INTEGER NOT NULL, app TEXT NOT NULL, starts INTEGER NOT NULL,"
    " PRIMARY KEY(day, app));"
    "CREATE TABLE IF NOT EXISTS click_counts(day INTEGER NOT NULL, app TEXT NOT NULL, dest TEXT NOT NULL,"
    " clicks INTEGER NOT NULL, PRIMARY KEY(day, app, dest));";

// Must keep its tables, columns and keys in step with kSqlite. Amounts, days and times are BIGINT
// because PostgreSQL's INTEGER holds 32 bits, while SQLite's holds up to 64. IF NOT EXISTS skips a
// table that is already there, so a column added here does not reach an existing database.
const char* const kPostgres =
    "CREATE TABLE IF NOT EXISTS coupons(code TEXT PRIMARY KEY, kind TEXT NOT NULL, coin BIGINT NOT NULL,"
    " choco BIGINT NOT NULL, stone BIGINT NOT NULL, heal INTEGER NOT NULL, uses_left BIGINT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS redemptions(code TEXT NOT NULL, \"user\" TEXT NOT NULL, kind TEXT NOT NULL,"
    " at BIGINT NOT NULL, PRIMARY KEY(code, \"user\"));"
    "CREATE UNIQUE INDEX IF NOT EXISTS redemptions_one_per_kind ON redemptions(\"user\", kind);"
    "CREATE TABLE IF NOT EXISTS apps(position BIGSERIAL PRIMARY KEY, app_key TEXT UNIQUE NOT NULL,"
    " title TEXT NOT NULL, icon TEXT NOT NULL, description TEXT NOT NULL, link TEXT NOT NULL, points BIGINT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS installs(id BIGSERIAL PRIMARY KEY, \"user\" TEXT NOT NULL, app TEXT NOT NULL,"
    " dest TEXT NOT NULL, points BIGINT NOT NULL, paid INTEGER NOT NULL DEFAULT 0);"
    "CREATE INDEX IF NOT EXISTS installs_by_user ON installs(\"user\", app, paid);"
    "CREATE TABLE IF NOT EXISTS start_counts(day BIGINT NOT NULL, app TEXT NOT NULL, starts BIGINT NOT NULL,"
    " PRIMARY KEY(day, app));"
    "CREATE TABLE IF NOT EXISTS click_counts(day BIGINT NOT NULL, app TEXT NOT NULL, dest TEXT NOT NULL,"
    " clicks BIGINT NOT NULL, PRIMARY KEY(day, app, dest));";

const char* const kInsertCoupon =
    "INSERT INTO coupons(code, kind, coin, choco, stone, heal, uses_left) VALUES($1, $2, $3, $4, $5, $6, $7)";
// Leaves position to the database, which numbers new apps upwards; kApps lists them in that order.
const char* const kInsertApp =
    "INSERT INTO apps(app_key, title, icon, description, link, points) VALUES($1, $2, $3, $4, $5, $6)";
const char* const kAppPoints = "SELECT points FROM apps WHERE app_key = $1";
// Points are stored with the install, so a later change to the app's points leaves this reward as
// it was; paid starts at 0.
const char* const kInsertInstall = "INSERT INTO installs(\"user\", app, dest, points) VALUES($1, $2, $3, $4)";
const char* const kStartCounts = "SELECT day, app, '', starts FROM start_counts ORDER BY day, app";
const char* const kClickCounts = "SELECT day, app, dest, clicks FROM click_counts ORDER BY day, app, dest";
// Heal must match as well as the code, so a mismatch gives no row, just like an unknown code. A
// used-up coupon is still found, with uses_left at 0.
const char* const kFindCoupon = "SELECT kind, coin, choco, stone, uses_left FROM coupons WHERE code = $1 AND heal = $2";
// Without a conflict target this covers both unique keys: no row is inserted when the player has
// used this code or another of the same kind. kMyRedemption tells the two cases apart.
const char* const kInsertRedemption =
    "INSERT INTO redemptions(code, \"user\", kind, at) VALUES($1, $2, $3, $4) ON CONFLICT DO NOTHING";
const char* const kMyRedemption = "SELECT 1 FROM redemptions WHERE code = $1 AND \"user\" = $2";
// Takes one use only while one is left; a coupon without a cap (-1) is left alone.
const char* const kUseCoupon = "UPDATE coupons SET uses_left = uses_left - 1 WHERE code = $1 AND uses_left > 0";
const char* const kApps = "SELECT app_key, title, icon, description, link, points FROM apps ORDER BY position";
const char* const kUnpaidReward = "SELECT points FROM installs WHERE \"user\" = $1 AND app = $2 AND paid = 0";
// Checks and marks in one statement, so a repeated call finds no unpaid row and returns nothing.
// Each install marked gives its own row: two unpaid installs of 50 and 30 points return two rows.
const char* const kPayReward =
    "UPDATE installs SET paid = 1 WHERE \"user\" = $1 AND app = $2 AND paid = 0 RETURNING points";
// Adds to the day's row or creates it: with 5 stored and $3 = 3 the row becomes 8. The table name
// means the stored value, excluded the one offered.
const char* const kAddStarts =
    "INSERT INTO start_counts(day, app, starts) VALUES($1, $2, $3)"
    " ON CONFLICT(day, app) DO UPDATE SET starts = start_counts.starts + excluded.starts";
const char* const kAddClicks =
    "INSERT INTO click_counts(day, app, dest, clicks) VALUES($1, $2, $3, $4)"
    " ON CONFLICT(day, app, dest) DO UPDATE SET clicks = click_counts.clicks + excluded.clicks";

inline long long now() { return static_cast<long long>(std::time(nullptr)); }

inline std::string unknownAppMessage(const std::string& key) {
    return "no app with the key " + key + " (give --points or add the app first)";
}

}  // namespace schema
