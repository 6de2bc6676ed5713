// The particle descriptions under tools/assetgen/particles/: every path the game loads,
// each a complete emitter description the engine's particle system can run.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// These are the sources in the repository, so the first two tests work without a generated tree.
const fs::path kParticleDir = fs::path(__FILE__).parent_path() / "../../tools/assetgen/particles";

// Every particle file the game names, by its path in the asset tree.
const char* const kParticlePaths[] = {
    "SceneGameEffect/particle_fire.plist",
    "SceneGame/particle_fire.plist",
    "SceneGame/hammer_exp.plist",
    "SceneGame/particle_hp.plist",
};

// Keys each description must define as a number. DescribeRunnableEmitters reads its values with
// at(), so a key used there has to be listed here too.
const char* const kNumberKeys[] = {
    "maxParticles", "duration", "emitterType", "angle", "angleVariance", "speed", "speedVariance",
    "gravityx", "gravityy", "radialAcceleration", "radialAccelVariance", "tangentialAcceleration",
    "tangentialAccelVariance", "sourcePositionVariancex", "sourcePositionVariancey", "particleLifespan",
    "particleLifespanVariance", "startParticleSize", "startParticleSizeVariance", "finishParticleSize",
    "finishParticleSizeVariance", "rotationStart", "rotationStartVariance", "rotationEnd",
    "rotationEndVariance", "startColorRed", "startColorGreen", "startColorBlue", "startColorAlpha",
    "startColorVarianceRed", "startColorVarianceGreen", "startColorVarianceBlue",
    "startColorVarianceAlpha", "finishColorRed", "finishColorGreen", "finishColorBlue",
    "finishColorAlpha", "finishColorVarianceRed", "finishColorVarianceGreen",
    "finishColorVarianceBlue", "finishColorVarianceAlpha", "blendFuncSource", "blendFuncDestination",
    "maxRadius", "maxRadiusVariance", "minRadius", "minRadiusVariance", "rotatePerSecond",
    "rotatePerSecondVariance"};

// The colour channels held to the range 0 to 1. The variance keys are only required to exist.
const char* const kColourKeys[] = {"startColorRed", "startColorGreen", "startColorBlue", "startColorAlpha",
                                   "finishColorRed", "finishColorGreen", "finishColorBlue", "finishColorAlpha"};

// Integers and reals share one map as doubles, so a check need not care which of the two a file
// uses. A key given twice keeps its last value.
struct Emitter {
    std::map<std::string, double> numbers;
    std::map<std::string, std::string> strings;
};

// Reads the root dictionary; keys of any other value type are reported.
Emitter loadEmitter(const fs::path& path) {
    Emitter e;
    pugi::xml_document doc;
    const auto result = doc.load_file(path.c_str());
    // Returns an empty Emitter after reporting, so a caller that goes on will also report the keys
    // it misses.
    if (!result) {
        ADD_FAILURE() << path << ": not XML: " << result.description();
        return e;
    }
    // pugixml returns an empty node for a missing child, so the chain needs no check in between,
    // and the loop below simply finds no keys.
    const auto root = doc.child("plist").child("dict");
    EXPECT_TRUE(root) << path << ": no <plist><dict> root";
    // The dictionary is a flat list of alternating key and value elements; asking for the next
    // "key" sibling steps over the value.
    for (auto key = root.child("key"); key; key = key.next_sibling("key")) {
        const std::string name = key.text().get();
        // The value is whatever node follows the key. A key at the very end has an empty node
        // here, whose empty name lands in the failure branch.
        const auto value = key.next_sibling();
        const std::string type = value.name();
        if (type == "real" || type == "integer") {
            e.numbers[name] = value.text().as_double();
        } else if (type == "string") {
            e.strings[name] = value.text().get();
        } else {
            // A nested dictionary, an array or a boolean ends up here: the two maps have no place
            // for it, and dropping it silently would hide it from the tests.
            ADD_FAILURE() << path << ": " << name << " holds a <" << type << ">";
        }
    }
    return e;
}

// The factor arrives as a double, so the last comparison refuses a fraction such as 770.5, which
// lies within 768 to 776 but names no factor.
bool isGlBlendFactor(double v) {
    // GL_ZERO, GL_ONE and GL_SRC_COLOR (0x300) .. GL_SRC_ALPHA_SATURATE (0x308).
    return v == 0 || v == 1 || (v >= 0x300 && v <= 0x308 && v == static_cast<int>(v));
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(ParticleFiles, ExactlyTheNamedPathsExist) {
    // The comparison goes both ways: first each named path must be a file, then each file must be
    // a named path. A new particle file therefore needs an entry in kParticlePaths.
    std::set<std::string> expected(std::begin(kParticlePaths), std::end(kParticlePaths));
    for (const auto& p : expected) EXPECT_TRUE(fs::is_regular_file(kParticleDir / p)) << "missing " << p;
    for (const auto& entry : fs::recursive_directory_iterator(kParticleDir)) {
        if (!entry.is_regular_file()) continue;
        // generic_string() uses forward slashes on every platform, as the table does.
        const auto rel = fs::relative(entry.path(), kParticleDir).generic_string();
        EXPECT_EQ(expected.count(rel), 1u) << "particle file no code loads: " << rel;
    }
}

TEST(ParticleFiles, DescribeRunnableEmitters) {
    for (const char* path : kParticlePaths) {
        // The messages below name only a key or a value; the trace adds the file they belong to.
        SCOPED_TRACE(path);
        const Emitter e = loadEmitter(kParticleDir / path);
        // Collects all missing keys of a file before giving up on it. The at() calls further down
        // would throw on the first one.
        bool complete = true;
        for (const char* key : kNumberKeys) {
            if (e.numbers.count(key) == 0) {
                ADD_FAILURE() << "lacks " << key;
                complete = false;
            }
        }
        if (!complete) continue;

        const auto& n = e.numbers;
        EXPECT_GT(n.at("maxParticles"), 0);
        EXPECT_GT(n.at("particleLifespan"), 0);
        // The shortest life is lifespan minus variance: 1.0 with a variance of 1.0 reaches 0 and
        // passes, with 1.2 it would be -0.2.
        EXPECT_LE(n.at("particleLifespanVariance"), n.at("particleLifespan")) << "lifespans could go negative";
        // Of the values that are not positive, only -1 is accepted; 0 is refused.
        EXPECT_TRUE(n.at("duration") == -1 || n.at("duration") > 0) << "duration " << n.at("duration");
        EXPECT_GT(n.at("startParticleSize"), 0);
        EXPECT_TRUE(n.at("emitterType") == 0 || n.at("emitterType") == 1);
        // The radii are compared for radial emitters only; for type 0 the keys must exist, but
        // their values do not matter here.
        if (n.at("emitterType") == 1) {
            EXPECT_GT(n.at("maxRadius"), n.at("minRadius")) << "a radial emitter needs room to move";
        }
        for (const char* key : kColourKeys) {
            EXPECT_GE(n.at(key), 0) << key;
            EXPECT_LE(n.at(key), 1) << key;
        }
        EXPECT_TRUE(isGlBlendFactor(n.at("blendFuncSource")));
        EXPECT_TRUE(isGlBlendFactor(n.at("blendFuncDestination")));

        const auto texture = e.strings.find("textureFileName");
        // Fatal, since the iterator is dereferenced next. It ends the whole test, so later files
        // are not looked at.
        ASSERT_NE(texture, e.strings.end()) << "no textureFileName";
        EXPECT_EQ(fs::path(texture->second).extension(), ".png");
        // A bare file name is required because the picture is looked up in the folder of the
        // description, as the next test does.
        EXPECT_EQ(texture->second.find('/'), std::string::npos) << "the picture lies beside the file";
    }
}

TEST(ParticleFiles, GeneratedTreeHasThemWithTheirPictures) {
    const fs::path assets(FROSTDIG_ASSET_DIR);
    if (!fs::is_directory(assets)) GTEST_SKIP() << "no generated asset tree at " << assets;
    for (const char* path : kParticlePaths) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(fs::is_regular_file(assets / path)) << "generated tree lacks it";
        // The generator has to copy the description byte for byte, which is why the emitter can be
        // read from the source folder below.
        EXPECT_EQ(readFile(assets / path), readFile(kParticleDir / path)) << "differs from its source";
        const Emitter e = loadEmitter(kParticleDir / path);
        const auto texture = e.strings.find("textureFileName");
        ASSERT_NE(texture, e.strings.end());
        // The texture name is joined to the description's own folder, so two folders holding the
        // same particle file each need their picture.
        EXPECT_TRUE(fs::is_regular_file((assets / path).parent_path() / texture->second))
            << "missing picture " << texture->second;
    }
}

}  // namespace
