// The asset generator: same manifest, same bytes, whatever the number of worker threads,
// and the same bytes as the tree the build made; a bad manifest is refused with its line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = FROSTDIG_ASSET_DIR;
// The executable is looked for in the parent of the asset folder, so FROSTDIG_ASSET_DIR must have
// no trailing slash: parent_path() of "x/assets/" is "x/assets", not "x".
const fs::path kGenerator = kAssets.parent_path() / "frostdig_assetgen";
const fs::path kManifest = fs::path(__FILE__).parent_path() / "../../tools/assetgen/manifest.txt";

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Font caches live until exit; under a sanitizer that is not a leak worth failing on.
const std::string kEnv = "ASAN_OPTIONS=detect_leaks=0 ";

// The command goes through the shell. Paths stand in single quotes so that spaces survive, and the
// kEnv prefix sets its variable for this one command. The result is the raw status of std::system,
// not an exit code, so callers compare it with 0 only.
int run(const std::string& args) {
    std::string cmd = kEnv + "'" + kGenerator.string() + "' " + args + " >/dev/null 2>&1";
    return std::system(cmd.c_str());
}

class Generator : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kGenerator)) GTEST_SKIP() << "generator not built at " << kGenerator;
    }
};

TEST_F(Generator, TwoRunsWriteIdenticalBytes) {
    TempFolder a, b;
    ASSERT_EQ(run("--manifest '" + kManifest.string() + "' --out '" + a.path() + "' --pictures-only --threads 1"), 0);
    ASSERT_EQ(run("--manifest '" + kManifest.string() + "' --out '" + b.path() + "' --pictures-only --threads 4"), 0);
    int files = 0;
    for (auto& f : fs::recursive_directory_iterator(a.path())) {
        if (!f.is_regular_file()) continue;
        fs::path rel = fs::relative(f.path(), a.path());
        ++files;
        ASSERT_TRUE(fs::exists(fs::path(b.path()) / rel)) << rel;
        std::string bytes = readFile(f.path());
        EXPECT_EQ(bytes, readFile(fs::path(b.path()) / rel)) << rel << " differs between runs";
        // A picture the build's tree lacks is compared between the two runs only.
        if (fs::exists(kAssets / rel)) {
            EXPECT_EQ(bytes, readFile(kAssets / rel)) << rel << " differs from the build's tree";
        }
    }
    // An empty output tree would pass the loop above without a single comparison.
    EXPECT_GT(files, 400);
}

TEST_F(Generator, RefusesABrokenManifestAndNamesTheLine) {
    TempFolder dir;
    std::ofstream(dir.file("manifest.txt")) << "# comment\nSceneGame/ok.png 10x10 panel\nSceneGame/bad%d.png 10x10 panel\n";
    // run() throws the error output away, so this test builds its own command and sends stderr to
    // a file.
    std::string cmd = kEnv + "'" + kGenerator.string() + "' --manifest '" + dir.file("manifest.txt") + "' --out '" +
                      dir.file("out") + "' --pictures-only 2>'" + dir.file("err.txt") + "'";
    EXPECT_NE(std::system(cmd.c_str()), 0);
    EXPECT_NE(readFile(dir.file("err.txt")).find("line 3"), std::string::npos) << readFile(dir.file("err.txt"));
    EXPECT_FALSE(fs::exists(dir.file("out/SceneGame/ok.png")));
}

TEST_F(Generator, UnknownRecipeFailsButTheOtherPicturesAreWritten) {
    TempFolder dir;
    std::ofstream(dir.file("manifest.txt")) << "A/good.png 12x12 icon glyph=coin\nA/odd.png 12x12 nosuchrecipe\n";
    // Unlike a malformed line, an unknown recipe costs only its own picture, but the exit status
    // must still tell of it.
    EXPECT_NE(run("--manifest '" + dir.file("manifest.txt") + "' --out '" + dir.file("out") + "' --pictures-only"), 0);
    EXPECT_TRUE(fs::exists(dir.file("out/A/good.png")));
    EXPECT_FALSE(fs::exists(dir.file("out/A/odd.png")));
}

TEST_F(Generator, ContactSheetShowsTheTree) {
    if (!fs::is_directory(kAssets)) GTEST_SKIP();
    TempFolder dir;
    ASSERT_EQ(run("--contact-sheet '" + dir.file("sheet.png") + "' '" + (kAssets / "SceneGameHero").string() + "'"), 0);
    std::string png = readFile(dir.file("sheet.png"));
    // A PNG file begins with an eight-byte signature whose bytes 1 to 3 spell "PNG". The size
    // check is fatal because substr(1, 3) throws on an empty string.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
}

}  // namespace
