/*
 * Finds layout faults in a drawn node tree and returns each as a sentence. `check` draws the
 * screen and has `collect` flatten the tree into items, each with a box in screen coordinates and
 * a draw order. It then hides the labels and draws again, which gives the picture that contrast is
 * measured against. `findFaults` takes each text in turn and looks for lost lines, edges crossed,
 * overlaps and weak contrast. What lies over or under what is decided by comparing draw orders, so
 * `walk` has to number the nodes exactly as they are drawn.
 */
#include "layout/LayoutCheck.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "engine/core/Layer.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/MenuItem.h"
#include "engine/render/Sprite.h"

namespace layout {
namespace {

constexpr float kScreenW = 1184, kScreenH = 720;
// 14 x 96 / 72 = 18.67. A label of size 18 is held to the body ratio, one of size 19 to the lower
// one.
constexpr float kLargeText = 18.67f;  // 14 pt bold in pixels
constexpr double kBodyContrast = 4.5, kLargeContrast = 3.0;
constexpr int kGlyphAlpha = 160;      // a glyph pixel: mostly ink

// Negative sides count as zero, so two of them cannot multiply into a positive area.
float area(const engine::Rect& r) { return std::max(0.0f, r.size.width) * std::max(0.0f, r.size.height); }

// Rectangles that do not meet give a size of zero, and their origin then means nothing. Callers
// look at the size.
engine::Rect intersection(const engine::Rect& a, const engine::Rect& b) {
    const float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
    const float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// `slack` is how far `inner` may stick out on each side and still count as inside.
bool contains(const engine::Rect& outer, const engine::Rect& inner, float slack) {
    return inner.minX() >= outer.minX() - slack && inner.maxX() <= outer.maxX() + slack &&
           inner.minY() >= outer.minY() - slack && inner.maxY() <= outer.maxY() + slack;
}

std::string boxText(const engine::Rect& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(x %.0f..%.0f, y %.0f..%.0f)", double(r.minX()), double(r.maxX()), double(r.minY()),
                  double(r.maxY()));
    return buf;
}

// Line breaks become blanks so that a fault stays on one line.
std::string quoted(const Item& item) {
    std::string s = item.text;
    for (char& c : s) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    if (s.size() > 60) {
        // Lengths are in bytes: 57 plus three dots make 60. If a three-byte character fills bytes
        // 56 to 58, byte 57 is a continuation byte, so the cut moves back to 56 and the character
        // is dropped whole.
        size_t cut = 57;
        while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;  // whole characters
        s = s.substr(0, cut) + "...";
    }
    return "\"" + s + "\"";
}

std::string describe(const Item& item) {
    if (item.kind == Item::Text) return "text " + quoted(item) + " " + boxText(item.box);
    return std::string(item.kind == Item::Button ? "button " : "picture ") + boxText(item.box);
}

// A node is not its own descendant, and a null node descends from nothing.
bool isDescendant(const engine::Node* node, const engine::Node* ancestor) {
    for (const engine::Node* n = node ? node->getParent() : nullptr; n; n = n->getParent()) {
        if (n == ancestor) return true;
    }
    return false;
}

// The visible pixels of texel rectangle `rect` of `texture`, in the content space of a node
// showing that rectangle over `content` (texel rows run top down, content y runs up).
engine::Rect visibleInContent(engine::Texture& texture, const engine::Rect& rect, engine::Size content, bool flipX,
                              bool flipY) {
    const auto v = texture.visibleArea(int(rect.minX()), int(rect.minY()), int(rect.size.width), int(rect.size.height));
    // Wholly transparent: the empty rectangle has no area, which is what callers test for.
    if (v.w == 0) return {};
    const float sx = content.width / rect.size.width, sy = content.height / rect.size.height;
    float x = float(v.x) - rect.minX(), top = float(v.y) - rect.minY();
    // A flip mirrors the ink within the rectangle. In one 100 wide, ink at 10 with width 20 moves
    // to 100 - 10 - 20 = 70.
    if (flipX) x = rect.size.width - x - float(v.w);
    if (flipY) top = rect.size.height - top - float(v.h);
    // Turns a distance from the top into a height above the bottom. In a rectangle 50 high, ink 10
    // high that starts 5 below the top has its lower edge at 35.
    return {x * sx, (rect.size.height - top - float(v.h)) * sy, float(v.w) * sx, float(v.h) * sy};
}

// How much of a label's ink its box cuts off above and below: the text rendered without the
// box's height, placed in the box as the label places it.
struct Cut {
    float above = 0, below = 0;
};

Cut inkCutOff(const engine::Label& label) {
    const engine::Size box = label.getDimensions();
    // Without a fixed width and height there is no box that could cut anything.
    if (box.width <= 0 || box.height <= 0 || label.getString().empty()) return {};
    // The same width, font and size make the text wrap as it does in the real label; only the
    // height is left free.
    auto full = engine::Label::create(label.getString(), label.getFontName(), label.getFontSize(), {box.width, 0},
                                      label.getHorizontalAlignment());
    if (!full) return {};
    const float height = full->getContentSize().height;  // renders the text
    engine::Texture* texture = full->getTexture();
    if (!texture) return {};
    const auto ink = texture->visibleArea(0, 0, texture->getPixelsWide(), texture->getPixelsHigh());
    if (ink.w == 0) return {};
    const int boxH = int(std::lround(box.height)), fullH = int(std::lround(height));
    int offset = 0;  // where the text's top lands in the box, as the label renders it
    if (label.getVerticalAlignment() == engine::TextVAlignment::Center) offset = (boxH - fullH) / 2;
    if (label.getVerticalAlignment() == engine::TextVAlignment::Bottom) offset = boxH - fullH;
    // Say the box is 40 high, the centred text 60, with ink from row 4 to row 56. The offset is
    // -10, so the ink runs from -6 to 46 and loses 6 points above and 6 below.
    const int top = offset + ink.y, bottom = offset + ink.y + ink.h;
    return {float(std::max(0, -top)), float(std::max(0, bottom - boxH))};
}

// The item's box is that of the ink, not of the label, so empty margins cannot cause an overlap.
void addText(const engine::Label& label, const engine::Affine& world, int order, std::vector<Item>& out) {
    engine::Texture* texture = label.getTexture();
    if (!texture || label.getString().empty() || label.getDisplayedOpacity() == 0) return;
    const engine::Size size = label.getContentSize();
    engine::Rect ink = visibleInContent(*texture, {0, 0, texture->getContentSize().width, texture->getContentSize().height},
                                        size, false, false);
    if (area(ink) <= 0) return;
    // What the box cut off would have run on past its edges.
    const Cut cut = inkCutOff(label);
    // The top is raised first, because the step for the lower edge reads `maxY()`. With a box 40
    // high filled by ink and 6 lost on both sides, the height becomes 46, then 52 from -6: the
    // full ink again.
    if (cut.above > 0) ink.size.height = size.height + cut.above - ink.minY();
    if (cut.below > 0) {
        ink.size.height = ink.maxY() + cut.below;
        ink.origin.y = -cut.below;
    }
    Item item;
    item.node = &label;
    item.kind = Item::Text;
    item.box = engine::applyToRect(world, ink);
    item.order = order;
    item.text = label.getString();
    item.cutOff = cut.above + cut.below;
    item.world = world;
    out.push_back(item);
}

// Goes through the tree depth first in drawing order, multiplying transforms on the way down. An
// invisible node takes its whole subtree out. Children must already be sorted by z order.
void walk(engine::Node& node, const engine::Affine& parentToWorld, const Options& options, int& order,
          std::vector<Item>& out) {
    if (!node.isVisible()) return;
    const engine::Affine world = parentToWorld * node.nodeToParentTransform();
    const auto self = [&] {
        // The number is taken before anything is filtered out, so the sequence has gaps. That does
        // no harm, as orders are only compared.
        const int at = order++;
        const auto add = [&](Item::Kind kind, const engine::Rect& content, const std::string& text) {
            Item item;
            item.node = &node;
            item.kind = kind;
            item.box = engine::applyToRect(world, content);
            item.order = at;
            item.text = text;
            item.world = world;
            out.push_back(item);
        };
        // The type tests run in turn and each match returns, so a node becomes at most one item.
        if (const auto* label = dynamic_cast<const engine::Label*>(&node)) {
            addText(*label, world, at, out);
            return;
        }
        const engine::Size size = node.getContentSize();
        const engine::Rect whole{0, 0, size.width, size.height};
        if (size.width <= 0 || size.height <= 0) return;
        // A button counts with its full content box, transparent edges included. Its children are
        // still walked and become items of their own.
        if (dynamic_cast<const engine::MenuItem*>(&node) ||
            std::find(options.buttons.begin(), options.buttons.end(), &node) != options.buttons.end()) {
            add(Item::Button, whole, {});
            return;
        }
        // A number drawn from a digit strip: a text for overlaps, its colours are its picture's.
        if (const auto* atlas = dynamic_cast<const engine::LabelAtlas*>(&node)) {
            if (!atlas->getString().empty() && atlas->getDisplayedOpacity() > 0) add(Item::Text, whole, atlas->getString());
            return;
        }
        if (dynamic_cast<const engine::LayerColor*>(&node)) {
            if (node.getDisplayedOpacity() >= 128) add(Item::Picture, whole, {});
            return;
        }
        // Faint or glowing pictures are no ground a text stands on, nor a window over one.
        const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
        if (!sprite || !sprite->getTexture() || sprite->getDisplayedOpacity() < 128 ||
            sprite->getBlendFunc() == engine::BlendFunc::additive())
            return;
        const engine::Rect visible = visibleInContent(*sprite->getTexture(), sprite->getTextureRect(), size,
                                                      sprite->isFlipX(), sprite->isFlipY());
        if (area(visible) > 0) add(Item::Picture, visible, {});
    };
    bool selfDone = false;
    for (const engine::Ptr<engine::Node>& child : node.getChildren()) {
        // Children with a negative z order lie behind their parent. For children at -1, 0 and 2
        // the order is -1, the node itself, 0, 2.
        if (!selfDone && child->getZOrder() >= 0) {
            self();
            selfDone = true;
        }
        walk(*child, world, options, order, out);
    }
    // No child was at zero or above, so the node comes last.
    if (!selfDone) self();
}

// A picture drawn between `below` and `above` that covers `where`: a window over what is beneath.
bool coveredBetween(const std::vector<Item>& items, int below, int above, const engine::Rect& where, float minArea) {
    for (const Item& w : items) {
        // Both ends are excluded, so neither of the two compared items can act as the window.
        // Buttons do not count as windows either.
        if (w.kind != Item::Picture || w.order <= below || w.order >= above) continue;
        // `minArea` keeps a small picture that happens to cover the spot from passing as a window.
        if (area(w.box) >= minArea && contains(w.box, where, 0)) return true;
    }
    return false;
}

// True when a window drawn after the text hides it whole.
bool hidden(const std::vector<Item>& items, const Item& text) {
    // The upper bound lies above any order in use, so everything drawn after the text is
    // considered.
    return coveredBetween(items, text.order, 1 << 30, text.box, area(text.box));
}

// Picks what the text stands on: the smallest picture or button drawn earlier that holds the
// text's centre and is at least as wide and as high. The text may still stick out of it, which
// `findFaults` reports. Null when nothing fits.
const Item* panelOf(const std::vector<Item>& items, const Item& text) {
    const engine::Vec2 centre{text.box.midX(), text.box.midY()};
    const Item* best = nullptr;
    for (const Item& p : items) {
        // Nodes the text hangs from are passed over, so a button's caption is not measured against
        // its own button.
        if (p.kind == Item::Text || p.order >= text.order || isDescendant(text.node, p.node)) continue;
        if (!p.box.containsPoint(centre) || p.box.size.width < text.box.size.width ||
            p.box.size.height < text.box.size.height)
            continue;
        // A picture under a window that lies between it and the text is not what the text is on.
        if (coveredBetween(items, p.order, text.order, intersection(p.box, text.box), area(text.box))) continue;
        if (!best || area(p.box) < area(best->box)) best = &p;
    }
    return best;
}

// Turns one sRGB channel of 0 to 255 into linear light of 0 to 1, since only linear values can be
// weighted and summed. 128 gives about 0.22, not 0.5.
double channel(unsigned c) {
    const double s = c / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

// The contrast of the label's colour against the background at each glyph pixel: the worst
// tenth of them, and the most common background colour among them for the message.
struct Contrast {
    double ratio = 0;
    unsigned bg[3] = {};
    // Zero means nothing could be measured; the ratio of 0 is then no result and must not be
    // judged.
    size_t pixels = 0;
};

// Goes over the label's own texture, finds where each inked pixel lands on the screen and compares
// the text colour with `behind` there. World units are used directly as pixels of that image.
Contrast measureContrast(const Item& text, const engine::Renderer::Image& behind, const std::vector<Item>& items) {
    Contrast result;
    const auto* label = dynamic_cast<const engine::Label*>(text.node);
    engine::Texture* texture = label ? label->getTexture() : nullptr;
    const SDL_Surface* glyphs = texture ? texture->surface() : nullptr;
    // Numbers drawn from a digit strip are no `Label`, so they end here unmeasured.
    if (!glyphs) return result;
    const engine::Color3B c = label->getColor();
    const double alpha = label->getDisplayedOpacity() / 255.0;
    const engine::Size size = label->getContentSize();
    const float sx = size.width / float(glyphs->w), sy = size.height / float(glyphs->h);
    std::vector<const Item*> overlays;  // pictures drawn over the text: what is there is not behind it
    for (const Item& p : items) {
        if (p.kind == Item::Picture && p.order > text.order && p.box.intersects(text.box)) overlays.push_back(&p);
    }
    struct Sample {
        double ratio;
        unsigned r, g, b;
    };
    std::vector<Sample> samples;
    for (int v = 0; v < glyphs->h; ++v) {
        const auto* row = static_cast<const uint8_t*>(glyphs->pixels) + size_t(v) * size_t(glyphs->pitch);
        for (int u = 0; u < glyphs->w; ++u) {
            // Alpha is the fourth byte of a pixel. Soft glyph edges are skipped, as they would be
            // judged at full text colour.
            if (row[size_t(u) * 4 + 3] < kGlyphAlpha) continue;
            // Takes the pixel's centre and turns rows, which count down, into heights. In a
            // texture 20 high at scale 1, row 0 lies at 19.5 and row 19 at 0.5.
            const engine::Vec2 at = text.world.apply({(float(u) + 0.5f) * sx, (float(glyphs->h - v) - 0.5f) * sy});
            // The image's rows count down as well: a height of 19.5 in an image 720 high is row
            // 700.
            const int px = int(std::floor(at.x)), py = int(std::floor(float(behind.height) - at.y));
            if (px < 0 || py < 0 || px >= behind.width || py >= behind.height) continue;
            if (std::any_of(overlays.begin(), overlays.end(), [&](const Item* p) { return p->box.containsPoint(at); }))
                continue;
            const uint8_t* bg = &behind.rgba[(size_t(py) * size_t(behind.width) + size_t(px)) * 4];
            // A translucent text shows part of its background. At opacity 51, 255 over 55 gives
            // 0.2 x 255 + 0.8 x 55 = 95.
            const auto mix = [&](unsigned fg, unsigned back) {
                return unsigned(std::lround(alpha * fg + (1 - alpha) * back));
            };
            const double lt = luminance(mix(c.r, bg[0]), mix(c.g, bg[1]), mix(c.b, bg[2]));
            const double lb = luminance(bg[0], bg[1], bg[2]);
            samples.push_back({contrast(lt, lb), bg[0], bg[1], bg[2]});
        }
    }
    if (samples.empty()) return result;
    // With 250 samples this is rank 25, so a few stray pixels do not decide the result. Below ten
    // samples it is rank 0, the very worst.
    const size_t tenth = samples.size() / 10;
    std::nth_element(samples.begin(), samples.begin() + std::ptrdiff_t(tenth), samples.end(),
                     [](const Sample& a, const Sample& b) { return a.ratio < b.ratio; });
    const Sample& worst = samples[tenth];
    result.ratio = worst.ratio;
    // The background reported comes from the same sample as the ratio, so the two belong together
    // in the message.
    result.bg[0] = worst.r;
    result.bg[1] = worst.g;
    result.bg[2] = worst.b;
    result.pixels = samples.size();
    return result;
}

std::vector<std::string> findFaults(const std::vector<Item>& items, const engine::Renderer::Image& behind,
                                    const Options& options) {
    std::vector<std::string> faults;
    const engine::Rect screen{0, 0, kScreenW, kScreenH};
    for (const Item& t : items) {
        // A text wholly off the screen or hidden by a later window is not judged; one that is
        // partly outside goes on to the screen check.
        if (t.kind != Item::Text || !t.box.intersects(screen) || hidden(items, t)) continue;
        if (t.cutOff > 1) {
            char buf[64];
            std::snprintf(buf, sizeof buf, " is cut off by its box (%.0f points of text lost)", double(t.cutOff));
            faults.push_back(describe(t) + buf);
        }
        if (!contains(screen, t.box, options.tolerance)) faults.push_back(describe(t) + " leaves the screen");
        const bool label = dynamic_cast<const engine::Label*>(t.node) != nullptr;
        const Item* panel = panelOf(items, t);
        if (label && panel && !contains(panel->box, t.box, options.tolerance))
            faults.push_back(describe(t) + " leaves its panel, " + describe(*panel));
        for (const Item& o : items) {
            // Two texts are reported once, from the one drawn first. A button is compared
            // whichever of the two was drawn first.
            if (o.kind == Item::Picture || &o == &t || (o.kind == Item::Text && o.order < t.order)) continue;
            if (&o == panel || isDescendant(t.node, o.node) || isDescendant(o.node, t.node) || hidden(items, o)) continue;
            const engine::Rect meet = intersection(t.box, o.box);
            // The shared patch must exceed the tolerance in both directions, so edges that merely
            // touch or graze pass.
            if (meet.size.width <= options.tolerance || meet.size.height <= options.tolerance) continue;
            const Item& lower = o.order < t.order ? o : t;
            const Item& upper = o.order < t.order ? t : o;
            // A window lying between the two keeps them apart for the eye, provided it covers the
            // shared patch and is at least as large as the upper item.
            if (coveredBetween(items, lower.order, upper.order, meet, area(upper.box))) continue;
            faults.push_back(describe(t) + " overlaps " + describe(o) + " at " + boxText(meet));
        }
        if (!label) continue;
        const Contrast c = measureContrast(t, behind, items);
        const auto* drawn = static_cast<const engine::Label*>(t.node);
        const bool large = drawn->getFontSize() >= kLargeText;
        const double need = large ? kLargeContrast : kBodyContrast;
        if (c.pixels > 0 && c.ratio < need) {
            const engine::Color3B fg = drawn->getColor();
            char buf[200];
            std::snprintf(buf, sizeof buf,
                          " has contrast %.2f:1 (needs %.1f:1 as %s text of size %.0f): (%u,%u,%u) on (%u,%u,%u)",
                          c.ratio, need, large ? "large" : "body", double(drawn->getFontSize()), unsigned(fg.r),
                          unsigned(fg.g), unsigned(fg.b), c.bg[0], c.bg[1], c.bg[2]);
            faults.push_back(describe(t) + buf);
        }
    }
    return faults;
}

}  // namespace

double luminance(unsigned r, unsigned g, unsigned b) {
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}

// The order of the arguments does not matter. The 0.05 keeps black from dividing by zero: white on
// black gives 1.05 / 0.05 = 21, equal colours give 1.
double contrast(double l1, double l2) { return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05); }

std::vector<Item> collect(engine::Node& root, const Options& options) {
    std::vector<Item> items;
    int order = 0;
    walk(root, engine::Affine(), options, order, items);
    std::vector<Item> shown;
    for (Item& item : items) {
        const bool scrolls = std::any_of(options.scrolling.begin(), options.scrolling.end(),
                                         [&](const engine::Node* strip) { return isDescendant(item.node, strip); });
        // Contents of a scrolling strip may run past the screen, so their boxes are clipped to it.
        // They then cannot be reported for leaving the screen, and those fully outside have no
        // area left and drop out.
        if (scrolls) item.box = intersection(item.box, {0, 0, kScreenW, kScreenH});
        if (area(item.box) > 0) shown.push_back(item);
    }
    return shown;
}

std::vector<std::string> check(engine::Node& root, engine::Renderer& renderer, const Options& options,
                               const std::string& shotPath) {
    const auto draw = [&] { root.visit(renderer, engine::Affine(), 255); };
    engine::Renderer::Image drawn;
    if (!renderer.renderToImage(draw, drawn)) return {"the screen cannot be drawn"};
    if (!shotPath.empty() && !renderer.renderToPng(draw, shotPath)) return {"cannot write " + shotPath};
    // Has to run before the labels are hidden, since `walk` skips invisible nodes and would find
    // no texts.
    const std::vector<Item> items = collect(root, options);
    // Behind the texts: the same screen with every text hidden.
    std::vector<engine::Node*> texts;
    std::function<void(engine::Node&)> hide = [&](engine::Node& node) {
        // Only labels that were visible are noted, so the restoring loop cannot switch on one that
        // was hidden before.
        if (dynamic_cast<engine::Label*>(&node) && node.isVisible()) {
            node.setVisible(false);
            texts.push_back(&node);
        }
        for (const engine::Ptr<engine::Node>& child : node.getChildren()) hide(*child);
    };
    hide(root);
    engine::Renderer::Image behind;
    const bool ok = renderer.renderToImage(draw, behind);
    // Restored before the result is looked at, so the tree is as it was even when drawing failed.
    for (engine::Node* node : texts) node->setVisible(true);
    if (!ok) return {"the screen cannot be drawn without its texts"};
    return findFaults(items, behind, options);
}

}  // namespace layout
