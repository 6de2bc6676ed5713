// The sound script tools/assetgen/make_sounds.sh: every "sound/..." path the game plays,
// written as a well-formed MP3 stream of a sensible length, the same bytes on every run.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kScript = fs::path(__FILE__).parent_path() / "../../tools/assetgen/make_sounds.sh";

// Every effect the game preloads or plays, then the nine background loops.
std::vector<std::string> soundPaths() {
    // The 41 effects and nine loops make 50 paths. The names are file names, so their spelling has
    // to stay in step with the script, odd or not.
    std::vector<std::string> paths = {
        "click", "daystart", "dayend", "rain", "snow", "goldcar", "atv", "cultivator", "truck1",
        "truck2", "bulldozer", "helicopter", "drone", "stand1", "getin1", "getin2", "r1", "r2", "f1",
        "f2", "s1", "s2", "s3", "s4", "c1", "c2", "hammer1", "hammer2", "hammer3", "towerFire1",
        "towerFire2", "towerFire3", "towerFire4", "explsionLarge", "explsionSmall", "fireNewLv4",
        "fireNewLv5", "fireNewLv6", "fireNewLv8", "fireNewLv9", "fireNewLv12"};
    for (int i = 0; i <= 8; ++i) paths.push_back("backmusic_" + std::to_string(i));
    // Turns the bare name "click" into "sound/click.mp3".
    for (auto& p : paths) p = "sound/" + p + ".mp3";
    return paths;
}

// Decides which limits of length expectPlayableSound applies.
bool isMusic(const std::string& path) { return path.find("backmusic_") != std::string::npos; }

// A file that cannot be opened gives an empty vector, which mp3Seconds refuses because it holds no
// frame.
std::vector<unsigned char> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Walks the MPEG layer III frames from the first header to the end of the file (after an
// optional ID3v2 tag, before an optional ID3v1 tag) and returns the playing time in
// seconds, or nothing when the stream is not a clean chain of frames.
std::optional<double> mp3Seconds(const std::vector<unsigned char>& b) {
    // Rows are MPEG 1, 2 and 2.5; columns are the header's rate index, whose value 3 is refused
    // before the lookup.
    static const int kRates[3][3] = {{44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};
    // Both bitrate tables have 15 entries because index 15 is invalid. Index 0 is refused as well:
    // it states no bitrate, so no frame length could be computed.
    static const int kKbpsV1[15] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    static const int kKbpsV2[15] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    size_t pos = 0;
    size_t end = b.size();
    // The tag's size is stored in four bytes of seven bits each and leaves out the tag's own
    // ten-byte header. Bytes 0, 0, 2, 1 mean 2 * 128 + 1 = 257, so the frames start at 267.
    if (end >= 10 && b[0] == 'I' && b[1] == 'D' && b[2] == '3')
        pos = 10 + ((size_t(b[6]) << 21) | (size_t(b[7]) << 14) | (size_t(b[8]) << 7) | size_t(b[9]));
    // The old tag is a fixed block of 128 bytes at the very end. Cutting it off lets the last
    // frame end exactly at end.
    if (end >= 128 && b[end - 128] == 'T' && b[end - 127] == 'A' && b[end - 126] == 'G') end -= 128;
    double seconds = 0;
    int frames = 0;
    while (pos < end) {
        // A header needs four bytes and begins with eleven set bits. Anything else where a frame
        // should start breaks the chain, including stray bytes between frames.
        if (pos + 4 > end || b[pos] != 0xFF || (b[pos + 1] & 0xE0) != 0xE0) return std::nullopt;
        const int version = (b[pos + 1] >> 3) & 3;  // 3 = MPEG 1, 2 = MPEG 2, 0 = MPEG 2.5
        const int layer = (b[pos + 1] >> 1) & 3;     // 1 = layer III
        const int bitrateIndex = b[pos + 2] >> 4;
        const int rateIndex = (b[pos + 2] >> 2) & 3;
        const int padding = (b[pos + 2] >> 1) & 1;
        // Must come before the table lookups, which these values would overrun or make
        // meaningless. Refusing bitrate 0 also keeps the length above zero, so the loop always
        // moves forward.
        if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
            return std::nullopt;
        const bool v1 = version == 3;
        const int rate = kRates[v1 ? 0 : version == 2 ? 1 : 2][rateIndex];
        const int kbps = (v1 ? kKbpsV1 : kKbpsV2)[bitrateIndex];
        // Frame length in bytes, rounded down before the padding byte is added: 72000 * 48 / 22050
        // is 156.7, so 156.
        const size_t length = size_t((v1 ? 144000 : 72000) * kbps / rate + padding);
        pos += length;
        // A layer III frame carries 1152 samples in MPEG 1 and 576 in the two lower versions,
        // whatever its bitrate.
        seconds += double(v1 ? 1152 : 576) / rate;
        ++frames;
    }
    // A last frame that is cut short moves pos beyond end and is caught here. A file with no
    // frames at all is refused too.
    if (pos != end || frames == 0) return std::nullopt;
    return seconds;
}

// A failed ASSERT leaves this function only, so the loops that call it go on to the remaining
// sounds.
void expectPlayableSound(const fs::path& root, const std::string& path) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(fs::is_regular_file(root / path)) << "missing";
    const auto seconds = mp3Seconds(readBytes(root / path));
    ASSERT_TRUE(seconds.has_value()) << "not a clean MP3 frame stream";
    // Loops must last 8 to 20 seconds and effects 0.02 to 4. The lower limits catch files that are
    // well formed but practically empty.
    if (isMusic(path)) {
        EXPECT_GE(*seconds, 8.0) << "a background loop should last a while";
        EXPECT_LE(*seconds, 20.0);
    } else {
        EXPECT_GE(*seconds, 0.02);
        EXPECT_LE(*seconds, 4.0) << "effects are short";
    }
}

bool toolInstalled(const char* name) {
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs the script with /bin/sh, as the asset generator does, into a fresh temp folder.
class SoundScript : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        // Leftovers of an earlier process with the same id are removed first.
        m_dir = fs::temp_directory_path() / ("frostdig_sounds_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // env is put before the command as a shell assignment and holds for this run only. /bin/sh is
    // given by its full path, so it starts even when env replaces PATH. The stderr file is
    // overwritten by each run, so stderrText() speaks of the latest one.
    int run(const fs::path& out, const std::string& env = "") const {
        const std::string cmd = env + " /bin/sh '" + kScript.string() + "' '" + out.string() + "' 2>'" +
                                (m_dir / "stderr.txt").string() + "'";
        // std::system returns a wait status; the macro takes the script's exit code out of it,
        // which lets a test ask for exactly 1.
        return WEXITSTATUS(std::system(cmd.c_str()));
    }
    std::string stderrText() const {
        const auto bytes = readBytes(m_dir / "stderr.txt");
        return std::string(bytes.begin(), bytes.end());
    }

    fs::path m_dir;
};

TEST(Mp3Check, RejectsWhatIsNotAFrameStream) {
    // One MPEG-2 layer III frame: 48 kbit/s at 22050 Hz is 156 bytes.
    std::vector<unsigned char> frame(156, 0);
    // 0xFF and 0xF3 give the sync bits, version 2 and layer bits 1. 0x60 holds bitrate index 6,
    // which is 48 kbit/s, rate index 0, which is 22050 Hz, and no padding.
    frame[0] = 0xFF;
    frame[1] = 0xF3;
    frame[2] = 0x60;
    ASSERT_TRUE(mp3Seconds(frame).has_value());
    EXPECT_NEAR(*mp3Seconds(frame), 576.0 / 22050, 1e-9);

    // Each copy breaks one rule: 155 bytes end inside the frame, 'R' destroys the sync bits, and
    // 0x6C sets the rate index to 3.
    auto truncated = frame;
    truncated.pop_back();
    auto wave = frame;
    wave[0] = 'R';
    auto reservedRate = frame;
    reservedRate[2] = 0x6C;
    for (const auto* bad : {&truncated, &wave, &reservedRate}) EXPECT_FALSE(mp3Seconds(*bad).has_value());
    EXPECT_FALSE(mp3Seconds({}).has_value());
}

TEST_F(SoundScript, WritesEverySoundTheSameWayTwice) {
    if (!toolInstalled("sox") || !toolInstalled("lame")) GTEST_SKIP() << "sox or lame not installed";
    // The two runs write to separate folders, so the second cannot reuse anything from the first.
    ASSERT_EQ(run(m_dir / "a"), 0) << stderrText();
    ASSERT_EQ(run(m_dir / "b"), 0) << stderrText();
    const auto paths = soundPaths();
    for (const auto& path : paths) {
        expectPlayableSound(m_dir / "a", path);
        EXPECT_EQ(readBytes(m_dir / "a" / path), readBytes(m_dir / "b" / path)) << path << " differs between runs";
    }
    // The loop above has shown that the expected files are there, so an equal count means nothing
    // else was left in the folder, such as an intermediate file.
    size_t written = 0;
    for (const auto& entry : fs::directory_iterator(m_dir / "a" / "sound")) {
        (void)entry;
        ++written;
    }
    EXPECT_EQ(written, paths.size()) << "stray or leftover files in sound/";
}

TEST_F(SoundScript, FailsClearlyWithoutItsTools) {
    // With a PATH that leads nowhere the script cannot find its tools, even on a machine that has
    // them. It must exit with 1 and name the cause before it writes a sound.
    EXPECT_EQ(run(m_dir / "out", "PATH=/nonexistent"), 1);
    EXPECT_NE(stderrText().find("is not installed"), std::string::npos) << stderrText();
    EXPECT_FALSE(fs::exists(m_dir / "out" / "sound" / "click.mp3"));
}

TEST(SoundFiles, GeneratedTreeHasEverySound) {
    const fs::path assets(FROSTDIG_ASSET_DIR);
    // Looks at the sound folder rather than the whole tree, so a tree built without sounds skips
    // this test instead of failing it.
    if (!fs::is_directory(assets / "sound")) GTEST_SKIP() << "no generated sounds under " << assets;
    for (const auto& path : soundPaths()) expectPlayableSound(assets, path);
}

}  // namespace
