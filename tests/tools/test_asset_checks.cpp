// The generator's picture checks: different files never show the same picture unless
// same_pictures.txt lists them together, and every caption sits inside its frame with a margin.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = FROSTDIG_ASSET_DIR;
// The generator is looked for beside the asset folder in the build tree.
const fs::path kGenerator = kAssets.parent_path() / "frostdig_assetgen";
// Found from this source file's own path: up two folders from tests/tools, then into
// tools/assetgen.
const fs::path kAssetGenDir = fs::path(__FILE__).parent_path() / "../../tools/assetgen";

struct Outcome {
    // Stays -1 when the command cannot be started, so a check for 0 fails instead of passing
    // unnoticed.
    int status = -1;
    std::string output;  // stdout and stderr together
};

// Font caches live until exit; under a sanitizer that is not a leak worth failing on.
Outcome generator(const std::string& args) {
    // `args` reaches the shell as it is, so callers must quote their paths.
    std::string cmd = "ASAN_OPTIONS=detect_leaks=0 '" + kGenerator.string() + "' " + args + " 2>&1";
    Outcome run;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    // pclose() gives the wait status and not the plain exit code: an exit with 1 reads as 256 on
    // Linux. The tests therefore only compare it with 0.
    run.status = pclose(pipe);
    return run;
}

// Keeps spaces and shell characters in a path literal; `s` itself must not contain a single quote.
std::string quoted(const std::string& s) { return "'" + s + "'"; }

class AssetChecks : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp() also keeps the test body from running, so a build without the
        // generator reports skipped tests, not failures.
        if (!fs::exists(kGenerator)) GTEST_SKIP() << "generator not built at " << kGenerator;
    }
};

TEST_F(AssetChecks, TheBuildTreeSharesPicturesOnlyWhereListed) {
    if (!fs::is_directory(kAssets)) GTEST_SKIP();
    Outcome run = generator("--same-pictures " + quoted((kAssetGenDir / "same_pictures.txt").string()) + " " +
                        quoted(kAssets.string()));
    EXPECT_EQ(run.status, 0) << run.output;
}

// Two files in different folders are drawn from the same description and a third from another. The
// same output folder is then checked against three lists: an empty one, one naming the pair, and
// one with a wrong name.
TEST_F(AssetChecks, AnUnlistedCopyFailsAndAListedOnePasses) {
    TempFolder dir;
    std::ofstream(dir.file("manifest.txt")) << "A/one.png 40x40 icon glyph=coin\n"
                                               "B/two.png 40x40 icon glyph=coin\n"
                                               "A/other.png 40x40 icon glyph=stone\n";
    // An assertion, because without the drawn pictures the checks below would prove nothing.
    ASSERT_EQ(generator("--manifest " + quoted(dir.file("manifest.txt")) + " --out " + quoted(dir.file("out")) +
                        " --pictures-only")
                  .status,
              0);
    std::ofstream(dir.file("none.txt")) << "# nothing is meant to be shared\n";
    Outcome unlisted = generator("--same-pictures " + quoted(dir.file("none.txt")) + " " + quoted(dir.file("out")));
    EXPECT_NE(unlisted.status, 0);
    EXPECT_NE(unlisted.output.find("A/one.png B/two.png"), std::string::npos) << unlisted.output;
    // The picture that differs must not be named in the report.
    EXPECT_EQ(unlisted.output.find("other.png"), std::string::npos) << unlisted.output;

    std::ofstream(dir.file("pair.txt")) << "A/one.png B/two.png  # the coin and its copy\n";
    Outcome listed = generator("--same-pictures " + quoted(dir.file("pair.txt")) + " " + quoted(dir.file("out")));
    EXPECT_EQ(listed.status, 0) << listed.output;

    // The real pair is listed correctly here, so the failure has to come from the second line,
    // whose A/gone.png was never drawn. A misspelt name in the list is thus an error and is not
    // passed over.
    std::ofstream(dir.file("typo.txt")) << "A/one.png B/two.png\nA/gone.png A/other.png\n";
    Outcome typo = generator("--same-pictures " + quoted(dir.file("typo.txt")) + " " + quoted(dir.file("out")));
    EXPECT_NE(typo.status, 0);
    EXPECT_NE(typo.output.find("A/gone.png"), std::string::npos) << typo.output;
}

// Runs on the project's real manifest, so a caption that is too long for its frame fails here,
// with the generator's report as the message.
TEST_F(AssetChecks, EveryCaptionOfTheManifestFitsItsFrame) {
    Outcome run = generator("--manifest " + quoted((kAssetGenDir / "manifest.txt").string()) + " --check-captions");
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST_F(AssetChecks, OverflowingCaptionsAreReportedWithTheirLine) {
    TempFolder dir;
    std::ofstream(dir.file("manifest.txt"))
        << "A/fits.png 150x52 button text=YES\n"
           "A/long.png 90x30 button text=\"FAR TOO MANY WORDS FOR THIS LITTLE BUTTON\"\n"
           "A/fits_kr.png 150x52 button text=\"확인\"\n"
           "A/long_jp.png 60x24 caption text=\"雪かき部隊の長い長い名前の見出し\"\n"
           "A/fits_title.png 560x170 panel title=NEWS\n"
           "A/small_title.png 240x200 panel title=\"MISSION COMPLETE AT LAST\"\n";
    Outcome run = generator("--manifest " + quoted(dir.file("manifest.txt")) + " --check-captions");
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("A/long.png (manifest line 2)"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("A/long_jp.png (manifest line 4)"), std::string::npos) << run.output;
    // A panel title may not shrink as far as a button caption may.
    EXPECT_NE(run.output.find("A/small_title.png (manifest line 6)"), std::string::npos) << run.output;
    // The three entries that fit share the prefix "A/fits", so this one search shows that none of
    // them was reported.
    EXPECT_EQ(run.output.find("A/fits"), std::string::npos) << run.output;
}

}  // namespace
