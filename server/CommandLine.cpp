/*
 * Turns the program's arguments into ServerOptions and runs the commands that change or show the
 * database. parseServerArguments reads the options up to the first plain word; that word and
 * everything after it are kept unread in options.command. runServerCommand then splits those
 * words, checks them, and only then opens the database, so a mistyped command does not touch it.
 * The small parsers write their result only on success, while the check functions return a reason
 * as text, with an empty string meaning fine.
 */
#include "CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "ServerDatabase.h"

const char* const kServerUsage =
    "Usage: frostdig-server [options]              serve coupons and the cross-promotion network\n"
    "       frostdig-server [options] COMMAND ...  change or show the database, then exit\n"
    "Options:\n"
    "  --db FILE|URL          an SQLite file (default frostdig-server.db; created when missing) or a\n"
    "                         PostgreSQL database, postgresql://user@host:port/name (passwords belong\n"
    "                         in ~/.pgpass or PGPASSWORD, not in the address)\n"
    "  --icons DIR            folder whose files are served under /Icon/ (default icons)\n"
    "  --bind ADDR            address to listen on (default 127.0.0.1; 0.0.0.0 for every interface)\n"
    "  --promo-port N         cross-promotion port, /Client/ (default 9696; 0 picks a free port)\n"
    "  --web-port N           coupon and icon port (default 80; 0 picks a free port)\n"
    "  --threads N            event-loop threads (default: one per core, at most 4)\n"
    "  --workers N            threads and database connections for coupons, rewards, icons (default 8)\n"
    "  --max-connections N    open connections at most; the oldest idle is closed for a new one\n"
    "                         (default: what the descriptor limit allows)\n"
    "  --request-timeout S    seconds to send a whole request or take a reply (default 10)\n"
    "  --idle-timeout S       seconds a kept-alive connection may wait between requests (default 5)\n"
    "  --help                 this text\n"
    "Commands:\n"
    "  add-coupon CODE KIND COIN CHOCO STONE [--heal] [--uses N]\n"
    "      a coupon paying COIN coins, CHOCO choco and STONE stones; a player redeems one coupon\n"
    "      of each KIND, once; --uses N caps redemptions over all players (default: no cap);\n"
    "      --heal makes it a heal coupon (no player id; default --uses 1)\n"
    "  add-app APPKEY TITLE ICON LINK [--description TEXT] [--points N]\n"
    "      a promoted app: its list row, icon file, store link (http or https) and the reward\n"
    "      points an install earns (default 100)\n"
    "  install USERKEY APPKEY DESTAPPKEY [--points N]\n"
    "      the player USERKEY installed DESTAPPKEY promoted by APPKEY (points: the app's)\n"
    "  counts\n"
    "      the game starts and clicks counted per day (UTC) and app: \"start DAY APP N\",\n"
    "      \"click DAY APP DEST N\"; apps the network does not know count as (other)\n"
    "Codes, kinds and keys are 1 to 64 letters, digits, '.', '_' or '-'; amounts, uses and points are\n"
    "whole numbers from 0 to 1000000000.\n"
    "When serving, the ports are printed once listening: \"frostdig-server: promotion port N, web port M\".\n";

namespace {

// Both limits are also written out as numbers in the usage text and the error messages, which have
// to change with them.
constexpr long long kMaxAmount = 1000000000;
constexpr size_t kMaxNameBytes = 64;

// The whole text must be a number: "12x" stops at the x and is refused. Empty text needs its own
// test, because strtoll would stop at the closing zero and give 0. errno is cleared first since
// strtoll sets it on overflow but does not reset it.
std::optional<long long> wholeNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return std::nullopt;
    return value;
}

// 0 is accepted, as it asks for a free port.
bool port(const std::string& text, int& out) {
    const auto value = wholeNumber(text);
    if (!value || *value < 0 || *value > 65535) return false;
    out = static_cast<int>(*value);
    return true;
}

// Both bounds are included. `out` stays untouched on a refusal, so a default placed there
// beforehand survives.
bool count(const std::string& text, long long lowest, long long highest, long long& out) {
    const auto value = wholeNumber(text);
    if (!value || *value < lowest || *value > highest) return false;
    out = *value;
    return true;
}

bool seconds(const std::string& text, double& out) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod also reads "inf" and "nan", which isfinite refuses. 0.5 and 3600 pass; 0 and 3600.5
    // do not.
    if (text.empty() || *end != '\0' || !std::isfinite(value) || value <= 0 || value > 3600) return false;
    out = value;
    return true;
}

// Codes, kinds and keys travel inside replies split at '|', '&' and ',' and inside forms split at
// '&' and '=': they keep to a plain set of characters. Empty when fine, else why not.
std::string checkName(const char* what, const std::string& value) {
    // The length is counted in bytes. Past the character test below that equals characters, since
    // only ASCII is let through.
    if (value.empty() || value.size() > kMaxNameBytes)
        return std::string(what) + " '" + value + "' must be 1 to 64 characters long";
    for (char c : value) {
        // Written as ranges rather than with isalnum, so the answer does not depend on the locale.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '_' || c == '-';
        if (!plain)
            return std::string(what) + " '" + value + "' may hold only letters, digits, '.', '_' and '-'";
    }
    return "";
}

// Empty when the amount is a whole number from 0 to 1e9, else why not.
std::string checkAmount(const char* what, const std::string& value, long long& out) {
    if (count(value, 0, kMaxAmount, out)) return "";
    return std::string(what) + " '" + value + "' must be a whole number from 0 to 1000000000";
}

// An icon file name is sent inside list records: no separators, no control characters.
std::string checkIcon(const std::string& icon) {
    if (icon.empty()) return "the icon file name must not be empty";
    for (char c : icon) {
        // The cast matters where char is signed: the bytes of a UTF-8 name would be negative there
        // and pass for control characters.
        if (c == '|' || c == '&' || static_cast<unsigned char>(c) < 0x20)
            return "the icon file name '" + icon + "' must not hold '|', '&' or control characters";
    }
    return "";
}

// Splits the words after the command into positional words and "--name value" / "--flag" options.
struct CommandWords {
    std::vector<std::string> positional;
    // Unset means the option was not given, so each command can apply its own default. The values
    // are kept as text here and checked in runServerCommand.
    std::optional<std::string> points, uses, description;
    bool heal = false;
};

bool splitWords(const std::vector<std::string>& words, CommandWords& out, std::string& error) {
    // Word 0 is the command's own name.
    for (size_t i = 1; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (w == "--heal") {
            out.heal = true;
        } else if (w == "--points" || w == "--uses" || w == "--description") {
            // The next word is taken as the value whatever it looks like: "--description --heal"
            // stores "--heal" as the description. When an option is repeated, the last value wins.
            if (i + 1 >= words.size()) {
                error = w + " needs a value";
                return false;
            }
            (w == "--points" ? out.points : w == "--uses" ? out.uses : out.description) = words[++i];
        } else {
            // Any other word lands here, even one starting with "--", and so counts towards the
            // number of words the command expects.
            out.positional.push_back(w);
        }
    }
    return true;
}

bool isWebLink(const std::string& link) {
    return link.rfind("http://", 0) == 0 || link.rfind("https://", 0) == 0;
}

// Returns 1 so that a command can report and leave in one statement.
int fail(const std::string& message) {
    std::fprintf(stderr, "frostdig-server: %s\n", message.c_str());
    return 1;
}

// The first reason in the list, or "".
std::string firstOf(std::initializer_list<std::string> reasons) {
    // The reasons are all worked out, from left to right, before this loop starts. Checks that
    // also fill in a value therefore run even when an earlier one has already failed.
    for (const std::string& r : reasons) {
        if (!r.empty()) return r;
    }
    return "";
}

}  // namespace

std::string shownLocation(const std::string& location) {
    if (!ServerDatabase::isPostgresLocation(location)) return location;
    // The search starts behind "://" so that the scheme's own colon is not taken for the one
    // before a password.
    const size_t scheme = location.find("://") + 3;
    const size_t at = location.find('@', scheme);
    const size_t colon = location.find(':', scheme);
    if (at == std::string::npos || colon == std::string::npos || colon > at) return location;
    return location.substr(0, colon + 1) + "***" + location.substr(at);
}

// `error` must be empty on entry, since the loop takes any text in it as a failure of the option
// just read. Options read before a failure stay in `out`.
bool parseServerArguments(int argc, char** argv, ServerOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Once the command has begun, every argument belongs to it, so options such as --points
        // reach splitWords instead of being refused here as unknown.
        if (!out.command.empty()) {
            out.command.push_back(arg);
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            out.help = true;
            continue;
        }
        if (arg.rfind("--", 0) != 0) {
            out.command.push_back(arg);
            continue;
        }
        // --help was handled above; the options from here on each take the next argument as their
        // value.
        if (i + 1 >= argc) {
            error = arg + " needs a value";
            return false;
        }
        const std::string value = argv[++i];
        long long number = 0;
        if (arg == "--db") {
            out.database = value;
        } else if (arg == "--icons") {
            out.iconFolder = value;
        } else if (arg == "--bind") {
            out.bindAddress = value;
        } else if (arg == "--promo-port") {
            if (!port(value, out.promotionPort)) error = "bad port '" + value + "' for --promo-port";
        } else if (arg == "--web-port") {
            if (!port(value, out.webPort)) error = "bad port '" + value + "' for --web-port";
        } else if (arg == "--threads" || arg == "--workers") {
            // On a refusal `number` is still 0 and is assigned all the same, but the error set
            // here ends the parsing before another argument is read.
            if (!count(value, 1, 256, number)) error = arg + " takes a whole number from 1 to 256, not '" + value + "'";
            (arg == "--threads" ? out.threads : out.workers) = static_cast<int>(number);
        } else if (arg == "--max-connections") {
            if (!count(value, 1, 10000000, out.maxConnections))
                error = "--max-connections takes a whole number from 1, not '" + value + "'";
        } else if (arg == "--request-timeout" || arg == "--idle-timeout") {
            if (!seconds(value, arg == "--request-timeout" ? out.requestTimeout : out.idleTimeout))
                error = arg + " takes seconds above 0 and up to 3600, not '" + value + "'";
        } else {
            error = "unknown option '" + arg + "'";
        }
        // One exit for all the branches above, which only set the text.
        if (!error.empty()) return false;
    }
    return true;
}

// options.command must hold at least the command's name, as front() is called on it. The result is
// 0 when the command was carried out and 1 after a message on stderr.
int runServerCommand(const ServerOptions& options) {
    CommandWords words;
    std::string error;
    if (!splitWords(options.command, words, error)) return fail(error);
    const std::string& name = options.command.front();
    const auto& p = words.positional;
    std::optional<long long> points;
    if (words.points) {
        long long value = 0;
        // --points is checked before the command is looked at, so a bad value is refused even for
        // a command that makes no use of it.
        if (!(error = checkAmount("--points", *words.points, value)).empty()) return fail(error);
        points = value;
    }

    std::unique_ptr<ServerDatabase> db;
    // Called by each command only after its own checks. On failure the reason given by open is
    // kept, behind the location with its password hidden.
    auto openDb = [&]() {
        db = ServerDatabase::open(options.database, 1, error);
        if (!db) error = "cannot open " + shownLocation(options.database) + ": " + error;
        return db != nullptr;
    };
    if (name == "add-coupon") {
        if (p.size() != 5) return fail("add-coupon needs CODE KIND COIN CHOCO STONE");
        ServerDatabase::Coupon c;
        c.code = p[0];
        c.kind = p[1];
        c.heal = words.heal;
        // The default comes first, and --uses overwrites it only when given: a plain coupon has -1
        // for no cap, a heal coupon 1, and "--heal --uses 5" gives 5.
        c.uses = c.heal ? 1 : -1;
        error = firstOf({checkName("the code", c.code), checkName("the kind", c.kind),
                         checkAmount("COIN", p[2], c.coin), checkAmount("CHOCO", p[3], c.choco),
                         checkAmount("STONE", p[4], c.stone),
                         words.uses ? checkAmount("--uses", *words.uses, c.uses) : std::string()});
        if (!error.empty()) return fail(error);
        // When the database does not open, addCoupon is not called; either step leaves its reason
        // in `error`.
        if (!openDb() || !db->addCoupon(c, error)) return fail(error);
        std::printf("coupon %s added\n", c.code.c_str());
        return 0;
    }
    if (name == "add-app") {
        if (p.size() != 4) return fail("add-app needs APPKEY TITLE ICON LINK");
        ServerDatabase::App a;
        a.appKey = p[0];
        a.title = p[1];
        a.icon = p[2];
        a.link = p[3];
        a.description = words.description.value_or("");
        // Without --points the default of ServerDatabase::App stays in place.
        if (points) a.points = *points;
        error = firstOf({checkName("the app key", a.appKey), checkIcon(a.icon),
                         isWebLink(a.link) ? std::string() : "the link must start with http:// or https://"});
        if (!error.empty()) return fail(error);
        if (!openDb() || !db->addApp(a, error)) return fail(error);
        std::printf("app %s added\n", a.appKey.c_str());
        return 0;
    }
    if (name == "install") {
        if (p.size() != 3) return fail("install needs USERKEY APPKEY DESTAPPKEY");
        error = firstOf({checkName("the user key", p[0]), checkName("the app key", p[1]),
                         checkName("the destination app key", p[2])});
        if (!error.empty()) return fail(error);
        // `points` is handed on as an optional, so the database can tell a missing --points from a
        // given 0.
        if (!openDb() || !db->recordInstall(p[0], p[1], p[2], points, error)) return fail(error);
        std::printf("install recorded\n");
        return 0;
    }
    if (name == "counts") {
        if (!p.empty()) return fail("counts takes no words");
        if (!openDb()) return fail(error);
        // Apps the network does not know are counted together, shown as "(other)".
        auto shown = [](const std::string& app) { return app.empty() ? "(other)" : app.c_str(); };
        // counts(false) lists the starts and counts(true) the clicks. The pointer from `shown` may
        // refer into c.app, which lives until the end of the loop step.
        for (const auto& c : db->counts(false)) std::printf("start %lld %s %lld\n", c.day, shown(c.app), c.count);
        for (const auto& c : db->counts(true))
            std::printf("click %lld %s %s %lld\n", c.day, shown(c.app), c.dest.c_str(), c.count);
        return 0;
    }
    return fail("unknown command '" + name + "' (see --help)");
}
