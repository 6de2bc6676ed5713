/*
 * Runs a Java program in a JVM process of its own and judges the bridge by what that process
 * prints: name=value lines for state, host= lines for calls that reached the Java host, and log
 * lines starting with ===. runBridgeCheck collects the output and the exit code, small helpers
 * pick lines out of it, and the test compares them. Without FROSTDIG_JNI_PROBE the same test name
 * remains but reports itself as skipped.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace {

#ifdef FROSTDIG_JNI_PROBE

struct JavaRun {
    // Stays -1 when the process could not be started, so a failed launch cannot look like exit
    // code 0.
    int exitCode = -1;
    std::vector<std::string> lines;  // stdout and stderr together
};

JavaRun runBridgeCheck(const std::string& dataDir) {
    const std::string command = "FROSTDIG_VERBOSE=1 FROSTDIG_DATA_DIR='" + dataDir + "' '" FROSTDIG_JAVA "' -Xcheck:jni"
                                " -cp '" FROSTDIG_JAVA_CLASSES "' com.marrowfen.utils.BridgeCheck"
                                " '" FROSTDIG_JNI_LIBRARY "' '" FROSTDIG_JNI_PROBE "' 2>&1";
    JavaRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    std::string line;
    // fgets hands over at most 4095 characters at a time, so pieces are joined until a newline
    // arrives. A line of 5000 characters comes as 4095, then 905 with the newline, and is stored
    // once.
    while (fgets(buffer, sizeof buffer, pipe)) {
        line += buffer;
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
            run.lines.push_back(line);
            line.clear();
        }
    }
    // Keeps a last line that ended without a newline, as when the JVM dies in the middle of
    // printing.
    if (!line.empty()) run.lines.push_back(line);
    const int status = pclose(pipe);
    // pclose returns a wait status, not an exit code; a JVM killed by a signal has no exit code
    // and counts as -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::vector<std::string> withPrefix(const JavaRun& run, const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& line : run.lines)
        if (line.rfind(prefix, 0) == 0) found.push_back(line.substr(prefix.size()));
    return found;
}

// Demands exactly one line for the name. A missing value reads "<0 values>" and a repeated one "<2
// values>", so either fails the comparison and shows why.
std::string valueOf(const JavaRun& run, const std::string& name) {
    const std::vector<std::string> values = withPrefix(run, name + "=");
    return values.size() == 1 ? values[0] : "<" + std::to_string(values.size()) + " values>";
}

bool logged(const JavaRun& run, const std::string& part) {
    for (const std::string& line : run.lines)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

std::string transcript(const JavaRun& run) {
    std::string all;
    for (const std::string& line : run.lines) all += line + "\n";
    return all;
}

// A real JVM loads libfrostdig_jni.so, calls the five callbacks and receives the game's calls.
TEST(JvmBridge, CallbacksAndHostCallsArriveWithTheirArguments) {
    TempFolder data;
    const JavaRun run = runBridgeCheck(data.path());
    ASSERT_EQ(run.exitCode, 0) << transcript(run);
    ASSERT_EQ(valueOf(run, "done"), "true") << transcript(run);

    EXPECT_EQ(valueOf(run, "androidKey"), "abc");
    // The backslashes are doubled because the Java side prints escapes as plain ASCII text; the
    // last two escapes are the surrogate pair of one character.
    EXPECT_EQ(valueOf(run, "androidKeyWide"), "\\ud0a4-\\ud83c\\udfae");
    EXPECT_EQ(valueOf(run, "pendingBeforeFrame"), "-1");
    EXPECT_EQ(valueOf(run, "pending"), "3");
    EXPECT_EQ(valueOf(run, "pendingAfterUnknown"), "3");
    EXPECT_EQ(valueOf(run, "stones"), "30.0");
    EXPECT_EQ(valueOf(run, "refreshChoco"), "true");
    EXPECT_EQ(valueOf(run, "showExitBefore"), "false");
    EXPECT_EQ(valueOf(run, "showExit"), "true");
    EXPECT_EQ(valueOf(run, "storedStones"), "33.0");
    EXPECT_EQ(valueOf(run, "signedIn"), "true");

    // In order; showOfferWall2, which this host lacks, came to nothing.
    // The first frame asks isSignedIn once, outside the lock, for the answers given during frames.
    const std::vector<std::string> expectedHostCalls = {
        "isSignedIn()",
        "isSignedIn()",
        "submitScore(board.snow,1234567890123)",
        "unlockAchievement(ach.9)",
        "showAchievements()",
        "showLeaderboards()",
        "showChartboost()",
        "buyItem(3) on main",
        "showOfferWall()",
        "checkNextAppsPoint()",
        "shareGame()",
        "exitapp()",
        "buyItem(5) on other",
        "unlockAchievement(\\ud55c\\uae00 \\u2713 \\ud834\\udd1e)",
    };
    EXPECT_EQ(withPrefix(run, "host="), expectedHostCalls) << transcript(run);

    for (const char* name : {"=== nativeBuyItem 3", "=== nativeAddChoco 25", "=== nativeAndroidId", "=== KEY abc",
                             "=== nativeExitGame", "=== nativeSaveGame"})
        EXPECT_TRUE(logged(run, name)) << name;
    EXPECT_TRUE(logged(run, "=== host has no showOfferWall2()V"));
    EXPECT_TRUE(logged(run, "=== host method showChartboost threw"));
    // -Xcheck:jni reports any JNI misuse (unchecked exceptions, leaked references) as warnings.
    EXPECT_FALSE(logged(run, "WARNING in native method")) << transcript(run);
}

#else

TEST(JvmBridge, CallbacksAndHostCallsArriveWithTheirArguments) {
    GTEST_SKIP() << "no JVM test in this build (no JDK, or a sanitizer runtime a plain JVM cannot load)";
}

#endif

}  // namespace
