/*
 * Turns manifest entries into picture files and carries out the other steps that fill the asset
 * directory. An entry goes from renderAll through forEachEntry to renderEntry, which has drawEntry
 * paint it and then writes the file. The workers share only a counter, a failure count and a log
 * lock, and each picture gets its own canvas. The contact sheet reads finished pictures back from
 * disk, so it has to come after rendering. Return values differ: some functions count failures,
 * others count copies or sheets, and makeSounds passes on a process status.
 */
#include "Generate.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

#include "Canvas.h"
#include "Recipes.h"

namespace fs = std::filesystem;

// Returns null and sets error when the recipe is unknown or no size can be found; otherwise the
// caller owns the finished canvas.
std::unique_ptr<Canvas> drawEntry(const AssetEntry& e, std::string& error) {
    Recipe recipe = findRecipe(e.recipe);
    if (!recipe) {
        error = "unknown recipe '" + e.recipe + "'";
        return nullptr;
    }
    int w = e.width, h = e.height;
    // The recipe is asked for a size only when the entry lacks a positive width or height.
    if ((w <= 0 || h <= 0) && !recipeSize(e, w, h)) {
        error = "no size";
        return nullptr;
    }
    auto canvas = std::make_unique<Canvas>(w, h);
    recipe(*canvas, e);
    // The pressed look of a picture button: the same picture, darker.
    if (e.opt("dim") == "1") {
        // ATOP paints only where the picture already has cover and keeps its alpha, so transparent
        // corners stay clear. At 30 % black, a solid channel of 200 becomes 140.
        cairo_set_operator(canvas->cr(), CAIRO_OPERATOR_ATOP);
        cairo_set_source_rgba(canvas->cr(), 0, 0, 0, 0.3);
        cairo_paint(canvas->cr());
    }
    return canvas;
}

bool renderEntry(const AssetEntry& e, const std::string& outDir, std::string& error) {
    std::unique_ptr<Canvas> canvas = drawEntry(e, error);
    if (!canvas) return false;
    fs::path out = fs::path(outDir) / e.path;
    std::error_code ec;
    // The result is not checked here; a directory that cannot be made shows up as a failed write
    // below.
    fs::create_directories(out.parent_path(), ec);
    // Only the exact lower-case ".jpg" selects JPEG; any other extension is written as PNG.
    bool jpg = out.extension() == ".jpg";
    if (!(jpg ? canvas->writeJpg(out.string()) : canvas->writePng(out.string()))) {
        error = "cannot write " + out.string();
        return false;
    }
    return true;
}

// Runs job once for each entry and returns how many failed; one failure does not stop the rest.
// The job runs on several threads at once, so it must guard anything it shares, and it must not
// throw, since an exception leaving a thread ends the program.
int forEachEntry(const std::vector<AssetEntry>& entries, unsigned threads,
                 const std::function<bool(const AssetEntry&, std::string&)>& job) {
    std::atomic<size_t> next{0};
    std::atomic<int> failures{0};
    std::mutex logMutex;
    // Pango's font map is shared; warm it up once before the workers start.
    {
        Canvas warm(8, 8);
        warm.text("0", 0, 0, 8, 8, 6, Rgb{});
    }
    auto work = [&]() {
        // The atomic increment hands out each index once. With two workers and three entries they
        // take 0 and 1, the first to finish takes 2, and both stop on 3 and 4.
        for (size_t i = next++; i < entries.size(); i = next++) {
            std::string error;
            if (!job(entries[i], error)) {
                std::lock_guard<std::mutex> lock(logMutex);
                std::fprintf(stderr, "assetgen: %s (manifest line %d): %s\n", entries[i].path.c_str(),
                             entries[i].line, error.c_str());
                ++failures;
            }
        }
    };
    std::vector<std::thread> pool;
    // The calling thread works too, so 4 threads means 3 extra ones, and 0 or 1 means none.
    for (unsigned t = 1; t < std::max(1u, threads); ++t) pool.emplace_back(work);
    work();
    // The workers use the locals above by reference, so they must all end before the count is read
    // and the function returns.
    for (auto& t : pool) t.join();
    return failures;
}

int renderAll(const std::vector<AssetEntry>& entries, const std::string& outDir, unsigned threads) {
    return forEachEntry(entries, threads,
                        [&](const AssetEntry& e, std::string& error) { return renderEntry(e, outDir, error); });
}

// Returns the number of files copied, not of failures. A missing source directory is skipped
// silently; a file that cannot be copied is reported and left out of the count.
int copyInputs(const std::string& sourceDir, const std::string& outDir) {
    int copied = 0;
    std::error_code ec;
    auto copyTree = [&](const fs::path& from, const fs::path& to) {
        if (!fs::is_directory(from)) return;
        std::vector<fs::path> files;
        for (auto& f : fs::recursive_directory_iterator(from))
            if (f.is_regular_file()) files.push_back(f.path());
        // Directory order is unspecified; sorting makes copies and messages come in the same order
        // on each run.
        std::sort(files.begin(), files.end());
        for (const fs::path& f : files) {
            fs::path dst = to / fs::relative(f, from);
            fs::create_directories(dst.parent_path(), ec);
            fs::copy_file(f, dst, fs::copy_options::overwrite_existing, ec);
            if (ec)
                std::fprintf(stderr, "assetgen: cannot copy %s: %s\n", f.c_str(), ec.message().c_str());
            else
                ++copied;
        }
    };
    copyTree(fs::path(sourceDir) / "texts", fs::path(outDir) / "local");
    copyTree(fs::path(sourceDir) / "particles", fs::path(outDir));
    return copied;
}

bool linkFont(const std::string& outDir) {
    std::string file;
    if (FcInit()) {
        FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>("Noto Sans CJK KR:bold"));
        // Both substitutions must be applied to the pattern before matching.
        FcConfigSubstitute(nullptr, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult result;
        FcPattern* match = FcFontMatch(nullptr, pat, &result);
        FcChar8* path = nullptr;
        // The path belongs to the match, so it is copied into the string before the match is
        // destroyed.
        if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) file = reinterpret_cast<char*>(path);
        if (match) FcPatternDestroy(match);
        FcPatternDestroy(pat);
    }
    // Fontconfig answers with its nearest font even when the wanted one is not installed, so the
    // file name is checked.
    if (file.empty() || file.find("CJK") == std::string::npos) {
        std::fprintf(stderr, "assetgen: no Noto Sans CJK bold font found (install fonts-noto-cjk)\n");
        return false;
    }
    fs::path link = fs::path(outDir) / "fonts" / "Thonburi-Bold.ttc";
    std::error_code ec;
    fs::create_directories(link.parent_path(), ec);
    // Creating a symlink fails if the name is taken, so a link from an earlier run goes first.
    fs::remove(link, ec);
    fs::create_symlink(file, link, ec);
    if (ec) {
        std::fprintf(stderr, "assetgen: cannot link the font: %s\n", ec.message().c_str());
        return false;
    }
    return true;
}

int makeSounds(const std::string& sourceDir, const std::string& outDir) {
    fs::path script = fs::path(sourceDir) / "make_sounds.sh";
    // A missing script counts as success: it returns 0 and the build goes on without sounds.
    if (!fs::exists(script)) {
        std::printf("assetgen: %s not found, no sounds made\n", script.c_str());
        return 0;
    }
    // Both paths come from the build, not from players; quote them for the shell anyway.
    auto quote = [](const std::string& s) {
        std::string q = "'";
        // A single quote cannot be escaped inside single quotes, so the string is closed, an
        // escaped quote added, and the string reopened: it's becomes 'it'\''s'.
        for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return q + "'";
    };
    std::string cmd = "sh " + quote(script.string()) + " " + quote(outDir);
    int rc = std::system(cmd.c_str());
    if (rc != 0) std::fprintf(stderr, "assetgen: make_sounds.sh failed (%d)\n", rc);
    // This is the raw status from system; on POSIX an exit code of 1 usually arrives as 256, so
    // compare it with 0 only.
    return rc;
}

// Lays all PNG and JPEG files out in pages of 12 x 10 cells, 120 to a sheet of 1800 x 1760 pixels,
// and returns the number of sheets. No pictures, or a missing directory, gives 0.
int writeContactSheet(const std::string& outPrefix, const std::string& assetDir) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (auto& f : fs::recursive_directory_iterator(assetDir, ec)) {
        std::string ext = f.path().extension().string();
        if (f.is_regular_file() && (ext == ".png" || ext == ".jpg")) files.push_back(f.path());
    }
    std::sort(files.begin(), files.end());
    const int cell = 150, label = 26, cols = 12, rowsPerSheet = 10;
    size_t perSheet = static_cast<size_t>(cols) * rowsPerSheet;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    int sheets = 0;
    for (size_t first = 0; first < files.size(); first += perSheet, ++sheets) {
        Canvas c(cols * cell, rowsPerSheet * (cell + label));
        cairo_set_source_rgb(c.cr(), 0.55, 0.55, 0.6);
        cairo_paint(c.cr());
        for (size_t i = first; i < std::min(files.size(), first + perSheet); ++i) {
            int slot = static_cast<int>(i - first);
            // Slot 13 is column 1 of row 1, so its cell starts at (150, 176).
            double x = (slot % cols) * cell, y = (slot / cols) * (cell + label);
            // A checkerboard of 10-pixel squares makes transparent areas visible.
            for (int k = 0; k < cell / 10; ++k)
                for (int j = 0; j < cell / 10; ++j)
                    if ((k + j) % 2) {
                        cairo_rectangle(c.cr(), x + k * 10, y + j * 10, 10, 10);
                        cairo_set_source_rgb(c.cr(), 0.62, 0.62, 0.67);
                        cairo_fill(c.cr());
                    }
            SDL_Surface* img = IMG_Load(files[i].c_str());
            if (img) {
                // One fixed format lets a single loop handle any input; its 32-bit words have the
                // same channel order as cairo's ARGB32.
                SDL_Surface* argb = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_ARGB8888, 0);
                SDL_FreeSurface(img);
                if (argb) {
                    // Straight alpha to cairo's premultiplied form.
                    auto* px = static_cast<uint32_t*>(argb->pixels);
                    for (int p = 0; p < argb->w * argb->h; ++p) {
                        uint32_t v = px[p], a = v >> 24;
                        // Scales each colour by alpha: 200 at alpha 128 becomes 100.
                        uint32_t r = ((v >> 16) & 255) * a / 255, g = ((v >> 8) & 255) * a / 255, b = (v & 255) * a / 255;
                        px[p] = (a << 24) | (r << 16) | (g << 8) | b;
                    }
                    // The cairo surface borrows these pixels, so the order below matters: restore
                    // drops it as the source, then it is destroyed, and only then is the SDL
                    // surface freed.
                    cairo_surface_t* s = cairo_image_surface_create_for_data(
                        static_cast<unsigned char*>(argb->pixels), CAIRO_FORMAT_ARGB32, argb->w, argb->h, argb->pitch);
                    // Shrinks to fit with a 3-pixel margin but never enlarges. A 300 x 100 picture
                    // gets k = 0.48 and becomes 144 x 48, centred in the cell.
                    double k = std::min(1.0, (cell - 6.0) / std::max(argb->w, argb->h));
                    cairo_save(c.cr());
                    cairo_translate(c.cr(), x + (cell - argb->w * k) / 2, y + (cell - argb->h * k) / 2);
                    cairo_scale(c.cr(), k, k);
                    cairo_set_source_surface(c.cr(), s, 0, 0);
                    cairo_paint(c.cr());
                    cairo_restore(c.cr());
                    cairo_surface_destroy(s);
                    std::string dims = std::to_string(argb->w) + "x" + std::to_string(argb->h);
                    c.text(dims, x, y + cell - 12, cell, 12, 10, Rgb::hex(0xffff80), true);
                    SDL_FreeSurface(argb);
                }
            }
            // The label is drawn even if loading failed, so an empty cell still names its file.
            std::string rel = fs::relative(files[i], assetDir).string();
            c.text(rel, x + 2, y + cell, cell - 4, label, 10, Rgb::hex(0x101010));
        }
        std::string out = outPrefix;
        // A single sheet keeps the given name. With more than 120 files, sheet.png becomes
        // sheet_1.png, sheet_2.png and so on.
        if (files.size() > perSheet) {
            std::string base = out.size() > 4 && out.substr(out.size() - 4) == ".png" ? out.substr(0, out.size() - 4) : out;
            out = base + "_" + std::to_string(sheets + 1) + ".png";
        }
        c.writePng(out);
        std::printf("assetgen: contact sheet %s\n", out.c_str());
    }
    return sheets;
}
