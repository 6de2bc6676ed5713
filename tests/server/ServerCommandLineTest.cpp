/*
 * Runs the server program and its load tool as child processes and checks their exit status and
 * what they print. Wrong options, wrong values and values just within the limits are each tried in
 * a run of their own, against a database file in a TempFolder where one is needed. What a refused
 * command says on stderr is caught by runCapturingErrors(), which goes through the shell and a
 * file.
 */
#include "ServerFixture.h"

namespace {

// Built beside the server, whenever the server is.
const std::string kLoadTest = std::string(FROSTDIG_SERVER_PATH) + "-loadtest";

// Runs the server program; its exit status, with what it wrote to stderr in `said`.
int runCapturingErrors(std::vector<std::string> args, std::string& said, const TempFolder& folder) {
    const std::string errors = folder.file("stderr.txt");
    // $0 is the first word after the script, here the server's path, and the arguments follow as
    // ${1}, ${2} and so on: two of them give exec "$0" "${1}" "${2}" with stderr sent to the file.
    // As parameters they are not parsed by the shell, so key|x or i&.png arrives unchanged. The
    // braces are needed from ${10} on. exec puts the server in the shell's place, so the status is
    // the server's own.
    std::string script = "exec \"$0\"";
    for (size_t i = 0; i < args.size(); ++i) script += " \"${" + std::to_string(i + 1) + "}\"";
    script += " 2>" + errors;
    args.insert(args.begin(), {"-c", script, FROSTDIG_SERVER_PATH});
    const int status = ServerProcess::run("/bin/sh", args);
    // run() has given the exit status by now, so the program is done writing and the file can be
    // read whole.
    std::ifstream in(errors);
    said.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return status;
}

}  // namespace

TEST(ServerCommandLine, HelpAndMistakes) {
    std::string help;
    EXPECT_EQ(ServerProcess::run(FROSTDIG_SERVER_PATH, {"--help"}, &help), 0);
    for (const char* option : {"--promo-port", "--icons", "--db", "postgresql://", "--max-connections",
                               "--request-timeout", "--idle-timeout", "counts"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    TempFolder folder;
    const std::string db = folder.file("s.db");
    // Ports end at 65535.
    EXPECT_NE(ServerProcess::run(FROSTDIG_SERVER_PATH, {"--promo-port", "70000"}), 0);
    EXPECT_NE(ServerProcess::run(FROSTDIG_SERVER_PATH, {"--request-timeout", "0"}), 0);
    EXPECT_NE(ServerProcess::run(FROSTDIG_SERVER_PATH, {"--db", db, "frobnicate"}), 0);
    // The database is new and no app has been added, so install cannot find this one.
    EXPECT_NE(ServerProcess::run(FROSTDIG_SERVER_PATH, {"--db", db, "install", "u", "a", "unknownapp"}), 0);
}

// Values that would break a reply or a form, or that the game refuses, are refused with the reason.
TEST(ServerCommandLine, OperatorValuesAreChecked) {
    TempFolder folder;
    const std::string db = folder.file("s.db");
    struct Case {
        std::vector<std::string> words;
        const char* reason;
    };
    // Coupon replies part their fields with commas, reward replies with bars, and forms use & and
    // =, so these marks inside a value would shift the fields. With the kind a,9999999 a reply
    // would read 1,a,9999999,1,0,0 and the game would find 9999999 where the coins belong. The
    // numeric cases sit just outside the range or are not plain whole numbers, and 65 characters
    // is one over the limit.
    const std::vector<Case> refused = {
        {{"add-coupon", "A", "a,9999999", "1", "0", "0"}, "the kind 'a,9999999' may hold only"},
        {{"add-coupon", "A|B", "k", "1", "0", "0"}, "the code 'A|B' may hold only"},
        {{"add-coupon", "A B", "k", "1", "0", "0"}, "the code 'A B' may hold only"},
        {{"add-coupon", "", "k", "1", "0", "0"}, "must be 1 to 64 characters"},
        {{"add-coupon", std::string(65, 'A'), "k", "1", "0", "0"}, "must be 1 to 64 characters"},
        {{"add-coupon", "A", "k", "-1", "0", "0"}, "COIN '-1' must be a whole number from 0 to 1000000000"},
        {{"add-coupon", "A", "k", "1", "1000000001", "0"}, "CHOCO '1000000001' must be"},
        {{"add-coupon", "A", "k", "1", "0", "1e3"}, "STONE '1e3' must be"},
        {{"add-coupon", "A", "k", "1", "0", "0", "--uses", "-1"}, "--uses '-1' must be"},
        {{"add-app", "key|x", "T", "i.png", "https://example.org"}, "the app key 'key|x' may hold only"},
        {{"add-app", "key&x", "T", "i.png", "https://example.org"}, "the app key 'key&x' may hold only"},
        {{"add-app", "k", "T", "i&.png", "https://example.org"}, "the icon file name 'i&.png' must not hold"},
        {{"add-app", "k", "T", "i.png", "javascript:x"}, "the link must start with http:// or https://"},
        {{"add-app", "k", "T", "i.png", "https://example.org", "--points", "2000000000"}, "--points '2000000000'"},
        {{"install", "u=1", "a", "b", "--points", "5"}, "the user key 'u=1' may hold only"},
    };
    for (const Case& c : refused) {
        std::vector<std::string> args = {"--db", db};
        args.insert(args.end(), c.words.begin(), c.words.end());
        std::string said;
        EXPECT_EQ(runCapturingErrors(args, said, folder), 1) << c.words[1];
        // Only a telling part of the message is looked for, so the words around it may change.
        EXPECT_NE(said.find(c.reason), std::string::npos) << said;
    }
    // The edges of what is taken, and nothing refused was stored.
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"add-coupon", "A-1_b.2", "k", "0", "1000000000", "0", "--uses", "0"},
          std::vector<std::string>{"add-app", "k", "Title with | and &", "i.png", "https://example.org"}}) {
        // Amounts of 0 and 1000000000 are both taken, and a title may hold the | and & that an app
        // key may not.
        std::vector<std::string> args = {"--db", db};
        args.insert(args.end(), words.begin(), words.end());
        EXPECT_EQ(ServerProcess::run(FROSTDIG_SERVER_PATH, args), 0) << words[1];
    }
    std::string counts;
    EXPECT_EQ(ServerProcess::run(FROSTDIG_SERVER_PATH, {"--db", db, "counts"}, &counts), 0);
    EXPECT_EQ(counts, "");
}

TEST(ServerCommandLine, LoadRunHasHelpAndRuns) {
    std::string help;
    EXPECT_EQ(ServerProcess::run(kLoadTest, {"--help"}, &help), 0);
    for (const char* option : {"--connections", "--duration", "--engine", "--pg", "--idle", "--scenario"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    // An engine name the tool does not know has to end the run with an error.
    EXPECT_NE(ServerProcess::run(kLoadTest, {"--engine", "oracle"}), 0);
    std::string report;
    // Two connections for 0.3 seconds show that the tool works from start to report; the rate it
    // prints is not judged.
    EXPECT_EQ(ServerProcess::run(kLoadTest,
                                 {"--server", FROSTDIG_SERVER_PATH, "--connections", "2", "--duration", "0.3"}, &report),
              0);
    EXPECT_NE(report.find("requests per second"), std::string::npos) << report;
    // The comma and space belong to the search: without them "10 wrong answers" would match too.
    EXPECT_NE(report.find(", 0 wrong answers"), std::string::npos) << report;
}
