#pragma once
// Looks at a drawn screen as a player would: every text must sit inside the picture it is drawn
// on, must not run into another text or a button unless a window drawn between them covers the
// meeting place, must not be cut off by its own box, and must stand out from the pixels drawn
// behind it (WCAG 2 contrast: 4.5:1, or 3:1 for large text; the game's one typeface is bold, so
// large starts at 14 pt bold, 18.67 px).
//
// How it measures:
//   - the screen is drawn once as it is, then once with every text hidden: the second picture is
//     what lies behind each text;
//   - a text's box is where its glyphs landed (the visible pixels of its rendered picture), grown
//     by what its box cut off; a picture's box is where its visible pixels landed; a button's box
//     is its touch area;
//   - a text's panel is the smallest picture or button drawn before it under its centre that is
//     larger than the text; the text must stay inside it;
//   - contrast is taken at every glyph pixel against the pixel behind it; the worst tenth of them
//     must pass (a few stray bright pixels of snow do not fail a text).
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/Renderer.h"

namespace layout {

struct Item {
    enum Kind { Text, Button, Picture };
    const engine::Node* node = nullptr;
    Kind kind = Picture;
    engine::Rect box;       // design space, origin bottom left
    int order = 0;          // drawing order
    std::string text;       // texts only
    float cutOff = 0;       // points of text its box cuts off
    engine::Affine world;   // content space to design space
};

struct Options {
    // Nodes that act as buttons without being menu items (e.g. the card strip's action sprites).
    std::vector<const engine::Node*> buttons;
    // Nodes whose content scrolls past the screen's edges (the card strip): the edges cut it.
    std::vector<const engine::Node*> scrolling;
    float tolerance = 2;  // points a text may pass its panel's edge (anti-aliasing, glyph overhang)
};

// The screen's visible nodes in drawing order (after a draw, so texts have their pictures).
std::vector<Item> collect(engine::Node& root, const Options& options);

// Every fault of the screen drawn from `root`, one line each; empty when it reads well.
// `shotPath`, when not empty, receives a picture of the screen.
std::vector<std::string> check(engine::Node& root, engine::Renderer& renderer, const Options& options,
                               const std::string& shotPath = {});

// WCAG 2 relative luminance of an sRGB colour, and the contrast ratio of two luminances.
double luminance(unsigned r, unsigned g, unsigned b);
double contrast(double l1, double l2);

}  // namespace layout
