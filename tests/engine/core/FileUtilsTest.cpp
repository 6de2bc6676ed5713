// Finding and reading assets along the search path, and refusing names that climb out of it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/FileUtils.h"
#include "support/TempFolder.h"

namespace {

using engine::FileUtils;

// Builds small asset trees in temporary folders and checks which file a name resolves to, what is
// read from it and which names get no answer. Each test starts with two search folders that share
// one file name, so the order of the search shows in the result. Lookup gives an empty string for
// failure, while reading gives no value at all, which keeps a missing file apart from an empty
// one. This helper creates the parent folders first and writes in binary mode, so the bytes on
// disk are exactly those given.
void write(const std::string& path, const std::string& content) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        write(first.file("SceneGame/tent.png"), "first");
        write(second.file("SceneGame/tent.png"), "second");
        // The length is given because the text holds a zero byte, at which a plain C string would
        // end.
        write(second.file("sound/click.mp3"), std::string("a\0b", 3));
        // The slash at the end of the second folder must not show up doubled in the paths handed
        // out.
        files.setSearchPaths({first.path(), second.path() + "/"});
    }
    TempFolder first, second;
    FileUtils files;
};

TEST_F(FileUtilsTest, FirstFolderThatHasTheFileWins) {
    EXPECT_EQ(files.fullPathFor("SceneGame/tent.png"), first.file("SceneGame/tent.png"));
    EXPECT_EQ(files.fullPathFor("sound/click.mp3"), second.path() + "/sound/click.mp3");
    EXPECT_EQ(files.fullPathFor("sound/missing.mp3"), "");
    EXPECT_EQ(files.fullPathFor("SceneGame"), "");  // folders are not files
    EXPECT_EQ(files.fullPathFor(""), "");
    // An absolute path to an existing file is handed back as it is.
    EXPECT_EQ(files.fullPathFor(second.file("sound/click.mp3")), second.file("sound/click.mp3"));
}

TEST_F(FileUtilsTest, NamesClimbingOutOfTheFoldersAreRefused) {
    // The file really exists outside the folder, so an empty answer means the name was refused and
    // not that nothing was found.
    write(first.path() + "/../frostdig-escape-check.txt", "outside");
    for (const char* name : {"../frostdig-escape-check.txt", "SceneGame/../../frostdig-escape-check.txt",
                             "..", "SceneGame/..\\..\\x"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(files.fullPathFor(name), "");
        EXPECT_FALSE(files.readAll(name));
    }
    // It lies beside the temporary folder and not in it, so it has to be removed by hand.
    std::filesystem::remove(first.path() + "/../frostdig-escape-check.txt");
    EXPECT_NE(files.fullPathFor("SceneGame/./tent.png"), "");
    // Only a whole ".." between separators climbs; two dots within a longer name do not.
    write(first.file("a..b/c..png"), "dots inside names are fine");
    EXPECT_NE(files.fullPathFor("a..b/c..png"), "");
}

TEST_F(FileUtilsTest, ReadsWholeFilesUpToTheCap) {
    EXPECT_EQ(files.readAll("sound/click.mp3"), std::string("a\0b", 3));
    // The cap is inclusive: a file of 3 bytes passes a cap of 3. Below that the read fails and
    // does not return a shortened text.
    EXPECT_EQ(files.readAll("sound/click.mp3", 3), std::string("a\0b", 3));
    EXPECT_FALSE(files.readAll("sound/click.mp3", 2));
    EXPECT_FALSE(files.readAll("nothing.txt"));
    write(first.file("empty.txt"), "");
    EXPECT_EQ(files.readAll("empty.txt"), "");
}

// A folder given relative to where the program was started (`--assets assets`): the full path
// handed out is absolute, so reading it again does not look it up a second time.
TEST_F(FileUtilsTest, RelativeFoldersResolveOnceAndTheirFilesCanBeRead) {
    const std::filesystem::path before = std::filesystem::current_path();
    const std::filesystem::path folder(first.path());
    std::filesystem::current_path(folder.parent_path());
    files.setSearchPaths({folder.filename().string()});
    // Going back before the lookup shows that the relative folder was resolved when it was set;
    // resolved now, it would point elsewhere.
    std::filesystem::current_path(before);
    const std::string full = files.fullPathFor("SceneGame/tent.png");
    EXPECT_EQ(full, first.file("SceneGame/tent.png"));
    EXPECT_EQ(files.readAll(full), "first");
    EXPECT_EQ(files.readAll("SceneGame/tent.png"), "first");
}

// An installed program finds its data through "../share" beside it: the full paths handed out
// carry no ".." and so are not taken for names climbing out.
TEST_F(FileUtilsTest, FoldersGivenThroughDotDotHandOutReadablePaths) {
    // Leaves the folder and comes back in by its own name, so it is the same folder written with
    // ".." and "." parts.
    files.setSearchPaths({first.path() + "/../" + std::filesystem::path(first.path()).filename().string() + "/."});
    const std::string full = files.fullPathFor("SceneGame/tent.png");
    EXPECT_EQ(full, first.file("SceneGame/tent.png"));
    EXPECT_EQ(files.readAll(full), "first");
}

TEST(FileUtilsDefaults, CommandLineThenEnvironmentThenBesideTheProgram) {
    setenv("FROSTDIG_ASSETS", "/from/env", 1);
    const auto paths = FileUtils::defaultSearchPaths("/from/cmdline");
    // Cleared before the last check, which expects no entry from the environment.
    unsetenv("FROSTDIG_ASSETS");
    // On Linux this link leads to the running program, so the expected folders follow wherever the
    // test was built.
    const std::string exeDir = std::filesystem::canonical("/proc/self/exe").parent_path().string();
    EXPECT_EQ(paths, (std::vector<std::string>{"/from/cmdline", "/from/env", exeDir + "/assets",
                                               exeDir + "/../share/frostdig/assets",
                                               exeDir + "/../share/games/frostdig"}));
    // An empty command line value and an unset variable add no entries, so the list starts beside
    // the program.
    EXPECT_EQ(FileUtils::defaultSearchPaths("").front(), exeDir + "/assets");
}

}  // namespace
