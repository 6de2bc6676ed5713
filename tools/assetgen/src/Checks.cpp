/*
 * Holds two independent checks that print each finding to stderr, a summary to stdout, and return
 * a count of problems. The caption check redraws the entries in memory and compares the captions
 * each canvas recorded with the frames they were drawn for. The picture check reads finished files
 * from disk, reduces each to a fingerprint of its visible pixels, and reports files that share one
 * unless a single line of the allowed list covers them all.
 */
#include "Checks.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

#include "Generate.h"

namespace fs = std::filesystem;

// Takes 4% of the shorter side, held between 2 and 6 px: a 100 x 40 frame gets 2, a 300 x 100
// frame 4 and a 400 x 200 frame 6.
double captionMargin(double w, double h) { return std::clamp(std::min(w, h) * 0.04, 2.0, 6.0); }

namespace {

// Below this size a caption is no longer read at the game's 1184x720 screen.
constexpr double kLeastReadableSize = 10.0;

// The point is clamped into the rectangle of corner centres and may lie at most r from the result,
// which rounds only the corners. For a 100 x 40 box with r = 10, the point (2, 2) is 11.3 from
// (10, 10) and so outside, while (10, 0) is just inside. The small eps absorbs rounding.
bool insideRounded(double px, double py, double x0, double y0, double x1, double y1, double r) {
    const double eps = 0.01;
    if (px < x0 - eps || px > x1 + eps || py < y0 - eps || py > y1 + eps) return false;
    double cx = std::clamp(px, x0 + r, x1 - r), cy = std::clamp(py, y0 + r, y1 - r);
    return std::hypot(px - cx, py - cy) <= r + eps;
}

// Empty when the caption fits; otherwise what is wrong with it.
std::string captionProblem(const DrawnCaption& c) {
    const TextFrame& f = c.frame;
    double margin = captionMargin(f.w, f.h);
    double x0 = f.x + margin, y0 = f.y + margin, x1 = f.x + f.w - margin, y1 = f.y + f.h - margin;
    // The radius shrinks by the same margin as the sides, so the inner curve keeps an even
    // distance from the frame's corner.
    double r = std::max(0.0, f.radius - margin);
    char buffer[400];
    // A frame's own least size can only raise the general one: 0 leaves 10, 14 makes it 14.
    double least = std::max(kLeastReadableSize, c.leastSize);
    if (c.usedSize < least) {
        std::snprintf(buffer, sizeof buffer, "caption \"%s\" is %.1f px (asked %.1f), below the least %.0f px",
                      c.text.c_str(), c.usedSize, c.askedSize, least);
        return buffer;
    }
    // A rounded rectangle is convex, so if the four corners of the ink box are inside, the whole
    // box is.
    bool fits = insideRounded(c.left, c.top, x0, y0, x1, y1, r) && insideRounded(c.right, c.top, x0, y0, x1, y1, r) &&
                insideRounded(c.left, c.bottom, x0, y0, x1, y1, r) &&
                insideRounded(c.right, c.bottom, x0, y0, x1, y1, r);
    if (fits) return "";
    std::snprintf(buffer, sizeof buffer,
                  "caption \"%s\" inked at %.1f,%.1f-%.1f,%.1f leaves its frame %.1f,%.1f-%.1f,%.1f (corner %.1f, "
                  "margin %.1f)",
                  c.text.c_str(), c.left, c.top, c.right, c.bottom, f.x, f.y, f.x + f.w, f.y + f.h, f.radius, margin);
    return buffer;
}

// Pixels are ARGB words stored row by row with no padding, so pixel x, y is at y * width + x.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
};

bool decode(const fs::path& file, Picture& out) {
    SDL_Surface* img = IMG_Load(file.c_str());
    if (!img) return false;
    // Converting to one format lets files that store the same picture differently, such as palette
    // and full-colour PNGs, compare equal.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(img);
    if (!argb) return false;
    out.width = argb->w;
    out.height = argb->h;
    out.pixels.resize(static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h));
    for (int y = 0; y < argb->h; ++y) {
        // A surface row may be longer than its pixels; copying only argb->w words keeps the
        // padding out of the fingerprint.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(argb->pixels) +
                                                            static_cast<ptrdiff_t>(y) * argb->pitch);
        std::copy(row, row + argb->w, out.pixels.begin() + static_cast<ptrdiff_t>(y) * argb->w);
    }
    // Fully transparent pixels show nothing, whatever their colour channels hold.
    for (uint32_t& p : out.pixels)
        if ((p >> 24) == 0) p = 0;
    SDL_FreeSurface(argb);
    return true;
}

uint64_t fingerprint(const Picture& p) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint32_t v) {
        // Bytes are taken by shifting, lowest first, so the result does not depend on the
        // machine's byte order. The multiplication wraps at 64 bits by design of unsigned
        // arithmetic.
        for (int i = 0; i < 4; ++i) {
            h ^= (v >> (8 * i)) & 255u;
            h *= 1099511628211ull;
        }
    };
    // The size is mixed in first; otherwise a 2 x 8 and a 4 x 4 picture of one colour would feed
    // in the same data.
    mix(static_cast<uint32_t>(p.width));
    mix(static_cast<uint32_t>(p.height));
    for (uint32_t v : p.pixels) mix(v);
    return h;
}

// Each non-comment line of the allowed list: the paths that may share one picture.
std::vector<std::set<std::string>> readAllowed(const std::string& file, bool& ok) {
    std::vector<std::set<std::string>> groups;
    std::ifstream in(file);
    // Taken before reading, because reaching the end of the file also clears good(). An empty list
    // that opens is therefore fine.
    ok = in.good();
    std::string line;
    while (std::getline(in, line)) {
        // Without a '#', find returns npos and the whole line stays. Paths are split at blanks, so
        // a listed path cannot contain one.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::set<std::string> group;
        for (std::string w; words >> w;) group.insert(w);
        if (!group.empty()) groups.push_back(group);
    }
    return groups;
}

}  // namespace

int checkCaptions(const std::vector<AssetEntry>& entries, unsigned threads) {
    std::mutex outMutex;
    int problems = forEachEntry(entries, threads, [&](const AssetEntry& e, std::string& error) {
        std::unique_ptr<Canvas> canvas = drawEntry(e, error);
        if (!canvas) return false;
        std::vector<std::string> found;
        for (const DrawnCaption& c : canvas->captions()) {
            std::string problem = captionProblem(c);
            if (!problem.empty()) found.push_back(problem);
        }
        if (found.empty()) return true;
        // The error string carries one message, so the first problem goes back through it and the
        // others are printed here. The lock keeps the extra lines of one picture together when
        // several threads report.
        error = found.front();
        std::lock_guard<std::mutex> lock(outMutex);
        for (size_t i = 1; i < found.size(); ++i)
            std::fprintf(stderr, "assetgen: %s (manifest line %d): %s\n", e.path.c_str(), e.line, found[i].c_str());
        return false;
    });
    std::printf("assetgen: captions of %zu pictures checked, %d with problems\n", entries.size(), problems);
    return problems;
}

int checkSamePictures(const std::string& allowedFile, const std::string& assetDir) {
    bool readable = false;
    std::vector<std::set<std::string>> allowed = readAllowed(allowedFile, readable);
    if (!readable) {
        std::fprintf(stderr, "assetgen: cannot read %s\n", allowedFile.c_str());
        return 1;
    }
    std::vector<fs::path> files;
    std::error_code ec;
    // With ec, a directory that cannot be opened yields no files instead of throwing; each path in
    // the allowed list is then reported as absent.
    for (auto& f : fs::recursive_directory_iterator(assetDir, ec)) {
        std::string ext = f.path().extension().string();
        if (f.is_regular_file() && (ext == ".png" || ext == ".jpg")) files.push_back(f.path());
    }
    // Directory order is unspecified, so sorting keeps the reports the same from run to run.
    std::sort(files.begin(), files.end());
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    int problems = 0;
    std::map<uint64_t, std::vector<std::string>> byPicture;
    std::set<std::string> present;
    for (const fs::path& f : files) {
        std::string rel = fs::relative(f, assetDir).generic_string();
        // Recorded before decoding, so a broken file is not also reported as absent from the tree.
        present.insert(rel);
        Picture p;
        if (!decode(f, p)) {
            std::fprintf(stderr, "assetgen: %s cannot be decoded\n", rel.c_str());
            ++problems;
            continue;
        }
        byPicture[fingerprint(p)].push_back(rel);
    }
    // Entries for files that have gone count as problems too, which keeps the list in step with
    // the tree.
    for (const auto& group : allowed)
        for (const std::string& path : group)
            if (!present.count(path)) {
                std::fprintf(stderr, "assetgen: %s lists %s, which is not in the tree\n", allowedFile.c_str(),
                             path.c_str());
                ++problems;
            }
    for (const auto& [hash, paths] : byPicture) {
        if (paths.size() < 2) continue;
        // One group must hold every path of the set. If a, b and c are identical, the line "a b"
        // does not cover them, but "a b c d" does.
        bool listed = std::any_of(allowed.begin(), allowed.end(), [&](const std::set<std::string>& g) {
            return std::all_of(paths.begin(), paths.end(), [&](const std::string& p) { return g.count(p) > 0; });
        });
        if (listed) continue;
        std::string names;
        for (const std::string& p : paths) names += " " + p;
        std::fprintf(stderr, "assetgen: the same picture in different files:%s\n", names.c_str());
        // A set of identical files counts once, however many files it holds.
        ++problems;
    }
    std::printf("assetgen: %zu pictures compared, %d problems\n", files.size(), problems);
    return problems;
}
