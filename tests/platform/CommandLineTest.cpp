// The program's command line: values it refuses before the game starts, with the reason, and
// edge values it takes.
#include <gtest/gtest.h>

#include <fstream>

#include "GameProgram.h"
#include "support/TempFolder.h"

namespace {

// The exit status that marks a refused value. It cannot be confused with a crash, which wait()
// reports as -1, or with a program that failed to start, which exits with 127.
constexpr int kBadUsage = 2;

struct Case {
    std::vector<std::string> args;
    int status;
    std::string says;  // part of what the program prints
};

}  // namespace

TEST(CommandLineTest, RefusesValuesNoRunCanUseAndTakesTheEdges) {
    TempFolder folder;
    const std::string far = folder.file("far.txt"), near = folder.file("near.txt"), data = folder.file("data");
    std::ofstream(far) << "0 began 10 10\n# a touch no run reaches\n1.5e17 ended 10 10\n";
    std::ofstream(near) << "0 began 10 10\n0.01 ended 10 10\n";
    const std::vector<std::string> run = {"--headless", "--no-draw", "--skip-title", "--data-dir", data, "--assets",
                                          FROSTDIG_ASSET_DIR};
    // Puts the options of a short headless run before the case's own. The list is taken by value,
    // so the insert changes only this copy.
    auto with = [&run](std::vector<std::string> args) {
        args.insert(args.begin(), run.begin(), run.end());
        return args;
    };
    // The step cases bracket the range from both sides: 0.00009 is refused and 1e-4 taken, 1 is
    // taken and 1.01 refused. 1e308/1e-308 overflows a double to infinity. Both reaches fit a
    // billion steps: 1e9 / 60 is 1.66667e+07 s, and with a step of 1 s it is 1e+09 s.
    const std::vector<Case> cases = {
        {{"--dt", "1e-46"}, kBadUsage, "bad value '1e-46' for --dt"},
        {{"--dt", "0.00009"}, kBadUsage, "bad value '0.00009' for --dt"},
        {{"--dt", "0"}, kBadUsage, "bad value '0' for --dt"},
        {{"--dt", "1.01"}, kBadUsage, "bad value '1.01' for --dt"},
        {{"--dt", "-1/60"}, kBadUsage, "bad value '-1/60' for --dt"},
        {{"--dt", "1e308/1e-308"}, kBadUsage, "bad value '1e308/1e-308' for --dt"},
        {{"--dt", "nan"}, kBadUsage, "bad value 'nan' for --dt"},
        {{"--dt", "inf"}, kBadUsage, "bad value 'inf' for --dt"},
        {{"--dt", "1/0"}, kBadUsage, "bad value '1/0' for --dt"},
        {{"--input", folder.path()}, kBadUsage, folder.path() + ": is a folder, not a script"},
        {{"--input", far}, kBadUsage, far + ": line 3: time '1.5e17' is beyond the run's reach of 1.66667e+07 s"},
        {{"--headless", "--input", far, "--dt", "1"}, kBadUsage, far + ": line 3: time '1.5e17' is beyond the run's reach of 1e+09 s"},
        {with({"--dt", "1e-4", "--frames", "2"}), 0, ""},
        {with({"--dt", "1", "--frames", "2"}), 0, ""},
        {with({"--input", near, "--dt", "1/100"}), 0, ""},
    };
    for (const Case& c : cases) {
        std::string output;
        // wait() reads until the program closes its output and only then collects the status, so
        // the text is complete when it is searched.
        const int status = GameProgram(c.args).wait(&output);
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        EXPECT_EQ(status, c.status) << line << "\n" << output;
        EXPECT_NE(output.find(c.says), std::string::npos) << line << "\n" << output;
    }
}
