// frostdig_assetgen: writes the game's asset tree from the manifest kept in the repository.
//   frostdig_assetgen --manifest FILE --source DIR --out DIR [--threads N] [--only PREFIX]
//   frostdig_assetgen --contact-sheet OUT.png ASSETDIR
//   frostdig_assetgen --manifest FILE --check-captions [--threads N] [--only PREFIX]
//   frostdig_assetgen --same-pictures ALLOWED ASSETDIR
//   frostdig_assetgen --icons OUTDIR NAME
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "AppIcon.h"
#include "Checks.h"
#include "Generate.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: frostdig_assetgen --manifest FILE --source DIR --out DIR [--threads N] [--only PREFIX] "
                 "[--pictures-only]\n"
                 "       frostdig_assetgen --contact-sheet OUT.png ASSETDIR\n"
                 "       frostdig_assetgen --manifest FILE --check-captions [--threads N] [--only PREFIX]\n"
                 "       frostdig_assetgen --same-pictures ALLOWED ASSETDIR\n"
                 "       frostdig_assetgen --icons OUTDIR NAME\n");
    return 2;
}

}  // namespace

// Options are read left to right. The contact-sheet, same-pictures and icons modes run and return
// as soon as their option is met, so later arguments are not looked at. The exit code is 0 for
// success, 1 for failed work and 2 for bad usage.
int main(int argc, char** argv) {
    std::string manifest, source, out, only;
    // hardware_concurrency() may return 0 when the count is unknown, so at least one thread is
    // asked for.
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    bool picturesOnly = false, captionCheck = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Advances the loop's own index, so the value is not read again as an option. A missing
        // last value becomes an empty string, which the checks after the loop treat as not given.
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--contact-sheet") {
            if (i + 2 >= argc) return usage();
            // Here a positive result means success, while the other modes report success as 0.
            return writeContactSheet(argv[i + 1], argv[i + 2]) > 0 ? 0 : 1;
        } else if (a == "--same-pictures") {
            if (i + 2 >= argc) return usage();
            return checkSamePictures(argv[i + 1], argv[i + 2]) == 0 ? 0 : 1;
        } else if (a == "--icons") {
            if (i + 2 >= argc) return usage();
            return writeAppIcons(argv[i + 1], argv[i + 2]) == 0 ? 0 : 1;
        } else if (a == "--check-captions") {
            captionCheck = true;
        } else if (a == "--manifest") {
            manifest = value();
        } else if (a == "--source") {
            source = value();
        } else if (a == "--out") {
            out = value();
        } else if (a == "--only") {
            only = value();
        } else if (a == "--threads") {
            // atoi gives 0 for text that is no number. The clamp comes before the cast because a
            // negative number would turn into a huge unsigned one: "-4" gives 1 thread.
            threads = static_cast<unsigned>(std::max(1, std::atoi(value().c_str())));
        } else if (a == "--pictures-only") {
            picturesOnly = true;
        } else {
            return usage();
        }
    }
    if (manifest.empty() || (out.empty() && !captionCheck)) return usage();
    auto start = std::chrono::steady_clock::now();
    ManifestResult m = loadManifest(manifest);
    for (const std::string& err : m.errors) std::fprintf(stderr, "assetgen: %s\n", err.c_str());
    if (!m.errors.empty()) return 1;
    std::vector<AssetEntry> entries;
    // A path shorter than the prefix compares unequal and is left out.
    for (const AssetEntry& e : m.entries)
        if (only.empty() || e.path.compare(0, only.size(), only) == 0) entries.push_back(e);
    if (captionCheck) return checkCaptions(entries, threads) == 0 ? 0 : 1;
    int failures = renderAll(entries, out, threads);
    // The --only prefix narrows just the pictures: texts, font and sounds are still handled for
    // the whole source folder.
    if (!picturesOnly && !source.empty()) {
        int copied = copyInputs(source, out);
        std::printf("assetgen: copied %d text and particle files\n", copied);
        if (!linkFont(out)) ++failures;
        if (makeSounds(source, out) != 0) ++failures;
    }
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("assetgen: %zu pictures in %.1f s, %d failures\n", entries.size(), secs, failures);
    return failures == 0 ? 0 : 1;
}
