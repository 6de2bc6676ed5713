/*
 * Drains SDL's event queue and hands each event to the handler for its kind. Mouse and finger
 * handlers turn positions into design space and queue touches on the director, while window and
 * key handlers notify the app listener or edit the active text field. Function-local statics keep
 * the listener, the window flags and the pointers that are down from one pump to the next. A touch
 * that has begun is followed until its release, even outside the design area.
 */
#include "engine/render/EventPump.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <utility>

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextField.h"

namespace engine {
namespace {

// Fingers are numbered from 1, so the mouse's id never equals a finger's.
constexpr int kMouseTouchId = 0;

std::function<void(AppEvent)>& appListener() {
    static std::function<void(AppEvent)> listener;
    return listener;
}

void notify(AppEvent e) {
    if (appListener()) appListener()(e);
}

// The app is in the background while its window has no focus, is minimised or hidden; the
// listener hears each change once, however many window events make it up.
struct WindowState {
    bool focused = true, minimised = false, hidden = false;
    bool background = false;
};

WindowState& windowState() {
    static WindowState state;
    return state;
}

void handleWindow(const SDL_WindowEvent& e) {
    WindowState& st = windowState();
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: st.focused = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: st.focused = true; break;
        case SDL_WINDOWEVENT_MINIMIZED: st.minimised = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: st.minimised = false; break;
        case SDL_WINDOWEVENT_HIDDEN: st.hidden = true; break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED: st.hidden = false; break;
        default: return;
    }
    // The three flags are kept apart because SDL reports them in separate events. If focus is lost
    // and the window is then minimised, the first event notifies Background and the second changes
    // nothing; Foreground waits until all three flags allow it.
    const bool background = !st.focused || st.minimised || st.hidden;
    if (background == st.background) return;
    st.background = background;
    notify(background ? AppEvent::Background : AppEvent::Foreground);
}

struct PointerState {
    bool mouseDown = false;
    std::map<SDL_FingerID, int> fingers;  // SDL finger -> touch id (1, 2, ...)
    int nextFingerId = 1;
};

PointerState& pointers() {
    static PointerState state;
    return state;
}

Size designSize() {
    Renderer* r = Renderer::current();
    // Before a renderer exists, the director's window size stands in for the design size.
    return r ? r->designSize() : Director::getInstance()->getWinSize();
}

// Logical (design, y down) coordinates to design space (y up). Points in the letter-box bars lie
// outside the design rectangle: false, unless `clampInside` (a touch in progress keeps going).
bool toDesign(float x, float y, bool clampInside, Vec2& out) {
    const Size s = designSize();
    const bool inside = x >= 0 && x <= s.width && y >= 0 && y <= s.height;
    if (!inside && !clampInside) return false;
    // In a design 480 high, y = 30 from the top becomes 450 from the bottom; with clampInside, x =
    // -5 becomes 0.
    out = {std::clamp(x, 0.0f, s.width), s.height - std::clamp(y, 0.0f, s.height)};
    return true;
}

// SDL's renderer has already mapped finger positions to the letter-boxed design area, normalised
// to [0, 1] and clamped at its edges: a finger coming down on an edge is one in the bars.
bool fingerToDesign(const SDL_TouchFingerEvent& e, bool clampInside, Vec2& out) {
    // The comparisons are strict because a clamped position is exactly 0 or 1, which cannot be
    // told from a touch in the bars.
    const bool inside = e.x > 0 && e.x < 1 && e.y > 0 && e.y < 1;
    if (!inside && !clampInside) return false;
    const Size s = designSize();
    return toDesign(e.x * s.width, e.y * s.height, true, out);
}

void queue(TouchPhase phase, int id, Vec2 p) { Director::getInstance()->queueTouch(phase, id, p); }

void handleMouse(const SDL_Event& e) {
    PointerState& st = pointers();
    Vec2 p;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL also synthesises mouse events from fingers, marked SDL_TOUCH_MOUSEID; taking
            // them would queue the same touch twice. A press in the bars returns before mouseDown
            // is set, so its motion and release are ignored too.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || st.mouseDown) return;
            if (!toDesign(float(e.button.x), float(e.button.y), false, p)) return;
            st.mouseDown = true;
            queue(TouchPhase::Began, kMouseTouchId, p);
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !st.mouseDown) return;
            // The result needs no check: with clampInside true, toDesign() always fills p.
            toDesign(float(e.motion.x), float(e.motion.y), true, p);
            queue(TouchPhase::Moved, kMouseTouchId, p);
            return;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !st.mouseDown) return;
            st.mouseDown = false;
            toDesign(float(e.button.x), float(e.button.y), true, p);
            queue(TouchPhase::Ended, kMouseTouchId, p);
            return;
        default:
            return;
    }
}

void handleFinger(const SDL_TouchFingerEvent& e) {
    PointerState& st = pointers();
    Vec2 p;
    const auto known = st.fingers.find(e.fingerId);
    if (e.type == SDL_FINGERDOWN) {
        if (known != st.fingers.end() || !fingerToDesign(e, false, p)) return;
        // Ids are not reused: after fingers 1 and 2, a finger put down again gets 3, even if 1 has
        // been lifted.
        const int id = st.nextFingerId++;
        st.fingers[e.fingerId] = id;
        queue(TouchPhase::Began, id, p);
        return;
    }
    // A finger that came down in the bars was never recorded, so its later events stop here.
    if (known == st.fingers.end()) return;
    fingerToDesign(e, true, p);
    if (e.type == SDL_FINGERMOTION) {
        queue(TouchPhase::Moved, known->second, p);
        return;
    }
    // The touch is queued before the erase, which invalidates the iterator holding its id.
    queue(TouchPhase::Ended, known->second, p);
    st.fingers.erase(known);
}

void handleKey(const SDL_KeyboardEvent& e) {
    // Holding the key down notifies once, since auto-repeat events carry a non-zero repeat.
    // Backspace below has no such test, so holding it keeps deleting.
    if (e.repeat == 0 && e.keysym.sym == SDLK_ESCAPE) {
        notify(AppEvent::BackKey);
        return;
    }
    if (e.repeat == 0 && e.keysym.sym == SDLK_F11) {
        notify(AppEvent::ToggleFullscreen);
        return;
    }
    TextField* field = TextField::active();
    if (!field) return;
    switch (e.keysym.sym) {
        case SDLK_BACKSPACE: field->deleteBackward(); break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: field->detachWithIME(); break;
        default: break;
    }
}

}  // namespace

void setAppEventListener(std::function<void(AppEvent)> listener) { appListener() = std::move(listener); }

bool pumpEvents() {
    bool keepRunning = true;
    SDL_Event e;
    // The loop goes on after a quit or close event, so whatever else is queued is still handled
    // before false is returned.
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: keepRunning = false; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) keepRunning = false;
                else handleWindow(e.window);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEMOTION:
            case SDL_MOUSEBUTTONUP: handleMouse(e); break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: handleFinger(e.tfinger); break;
            case SDL_TEXTINPUT:
                if (TextField* field = TextField::active()) field->insertText(e.text.text);
                break;
            case SDL_TEXTEDITING:
                if (TextField* field = TextField::active()) field->setComposition(e.edit.text);
                break;
            case SDL_KEYDOWN: handleKey(e.key); break;
            default: break;
        }
    }
    return keepRunning;
}

}  // namespace engine
