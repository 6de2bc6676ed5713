#include "CommandLine.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "ServerDatabase.h"

const char* const kServerUsage =
    "Usage: frostdig-server [options]              serve coupons and the cross-promotion network\n"
    "       frostdig-server [options] COMMAND ...  change the database, then exit\n"
    "Options:\n"
    "  --db FILE          the database (default frostdig-server.db; created when missing)\n"
    "  --icons DIR        folder whose files are served under /Icon/ (default icons)\n"
    "  --bind ADDR        address to listen on (default 127.0.0.1; 0.0.0.0 for every interface)\n"
    "  --promo-port N     cross-promotion port, /Client/ (default 9696; 0 picks a free port)\n"
    "  --web-port N       coupon and icon port (default 80; 0 picks a free port)\n"
    "  --help             this text\n"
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
    "When serving, the ports are printed once listening: \"frostdig-server: promotion port N, web port M\".\n";

namespace {

std::optional<long long> wholeNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return std::nullopt;
    return value;
}

bool port(const std::string& text, int& out) {
    const auto value = wholeNumber(text);
    if (!value || *value < 0 || *value > 65535) return false;
    out = static_cast<int>(*value);
    return true;
}

// Splits the words after the command into positional words and "--name value" / "--flag" options.
struct CommandWords {
    std::vector<std::string> positional;
    std::optional<std::string> points, uses, description;
    bool heal = false;
};

bool splitWords(const std::vector<std::string>& words, CommandWords& out, std::string& error) {
    for (size_t i = 1; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (w == "--heal") {
            out.heal = true;
        } else if (w == "--points" || w == "--uses" || w == "--description") {
            if (i + 1 >= words.size()) {
                error = w + " needs a value";
                return false;
            }
            (w == "--points" ? out.points : w == "--uses" ? out.uses : out.description) = words[++i];
        } else {
            out.positional.push_back(w);
        }
    }
    return true;
}

bool isWebLink(const std::string& link) {
    return link.rfind("http://", 0) == 0 || link.rfind("https://", 0) == 0;
}

int fail(const std::string& message) {
    std::fprintf(stderr, "frostdig-server: %s\n", message.c_str());
    return 1;
}

}  // namespace

bool parseServerArguments(int argc, char** argv, ServerOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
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
        if (i + 1 >= argc) {
            error = arg + " needs a value";
            return false;
        }
        const std::string value = argv[++i];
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
        } else {
            error = "unknown option '" + arg + "'";
        }
        if (!error.empty()) return false;
    }
    return true;
}

int runServerCommand(const ServerOptions& options) {
    CommandWords words;
    std::string error;
    if (!splitWords(options.command, words, error)) return fail(error);
    const std::string& name = options.command.front();
    const auto& p = words.positional;
    std::optional<long long> points;
    if (words.points && !(points = wholeNumber(*words.points))) return fail("bad --points '" + *words.points + "'");
    if (points && *points < 0) return fail("--points must not be negative");

    std::unique_ptr<ServerDatabase> db;
    auto openDb = [&]() {
        db = ServerDatabase::open(options.database, error);
        return db != nullptr;
    };
    if (name == "add-coupon") {
        if (p.size() != 5) return fail("add-coupon needs CODE KIND COIN CHOCO STONE");
        ServerDatabase::Coupon c;
        c.code = p[0];
        c.kind = p[1];
        const auto coin = wholeNumber(p[2]), choco = wholeNumber(p[3]), stone = wholeNumber(p[4]);
        if (!coin || !choco || !stone || *coin < 0 || *choco < 0 || *stone < 0)
            return fail("the amounts must be whole numbers from 0");
        c.coin = *coin;
        c.choco = *choco;
        c.stone = *stone;
        c.heal = words.heal;
        c.uses = c.heal ? 1 : -1;
        if (words.uses) {
            const auto uses = wholeNumber(*words.uses);
            if (!uses || *uses < -1 || *uses > 1000000000) return fail("bad --uses '" + *words.uses + "'");
            c.uses = static_cast<int>(*uses);
        }
        if (c.code.find_first_of(", ") != std::string::npos) return fail("a coupon code holds no comma or space");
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
        if (points) a.points = *points;
        if (!isWebLink(a.link)) return fail("the link must start with http:// or https://");
        if (!openDb() || !db->addApp(a, error)) return fail(error);
        std::printf("app %s added\n", a.appKey.c_str());
        return 0;
    }
    if (name == "install") {
        if (p.size() != 3) return fail("install needs USERKEY APPKEY DESTAPPKEY");
        if (!openDb() || !db->recordInstall(p[0], p[1], p[2], points, error)) return fail(error);
        std::printf("install recorded\n");
        return 0;
    }
    return fail("unknown command '" + name + "' (see --help)");
}
