/*
 * Owns the scheduler, the actions, the touch dispatcher and the scenes, and drives them from step.
 * Replacement requests are only recorded, in pending or in fade, and carried out late in step, so
 * a scene is not torn down while one of its own callbacks is still running. Each kind of request
 * clears the other, so at most one is waiting at a time. Frame hooks follow the same idea: removal
 * during the hook pass only marks them, and the list is tidied afterwards.
 */
#include "engine/core/Director.h"

#include <algorithm>
#include <vector>

#include "engine/app/Log.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
// Summed frame times can fall a hair short of the duration through rounding; the slack keeps a
// fade from lasting one frame too long because of that.
constexpr double kTimeSlack = 1e-6;
}

struct Director::Impl {
    struct Hook {
        int id;
        std::function<void()> fn;
        bool removed;
    };
    struct Fade {
        Ptr<Scene> incoming;
        float duration = 0;
        double elapsed = 0;
        uint64_t requestedInFrame = 0;  // time counts from the frame after the request
    };

    Scheduler scheduler;
    ActionManager actions;
    TouchDispatcher touches;
    Ptr<Scene> running;
    Ptr<Scene> pending;  // immediate replacement, done at step 4
    Fade fade;           // active while fade.incoming is set
    // Held by pointer so that a running hook stays at its address when addFrameHook makes the
    // vector grow.
    std::vector<std::unique_ptr<Hook>> hooks;
    int nextHookId = 1;
    // While this is true, hooks must not be erased: that would shift the indexes in the loop and
    // could destroy the function being run.
    bool inHooks = false;

    void compactHooks() {
        hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [](const std::unique_ptr<Hook>& h) { return h->removed; }),
                    hooks.end());
    }
};

Director* Director::getInstance() {
    static Director* instance = new Director();  // never destroyed: nodes may outlive static teardown
    return instance;
}

Director::Director() : m_impl(std::make_unique<Impl>()) {}

Scheduler& Director::getScheduler() { return m_impl->scheduler; }
ActionManager& Director::getActionManager() { return m_impl->actions; }
TouchDispatcher& Director::getTouchDispatcher() { return m_impl->touches; }

// ---- scenes ------------------------------------------------------------------------------------

void Director::runWithScene(const Ptr<Scene>& scene) {
    if (!scene) return;
    // Only the very first scene enters at once; with a scene running or a fade under way, the call
    // becomes an ordinary replacement.
    if (m_impl->running || m_impl->fade.incoming) {
        replaceScene(scene);
        return;
    }
    m_impl->running = scene;
    scene->onEnter();
}

// Only notes the request. If it is called twice before the switch is made, the later scene wins.
void Director::replaceScene(const Ptr<Scene>& scene) {
    if (!scene) return;
    m_impl->fade = Impl::Fade();  // an immediate switch supersedes a fade in progress
    m_impl->pending = scene;
}

void Director::replaceScene(const Ptr<Scene>& scene, float seconds) {
    if (!scene) return;
    // A fade needs a length and a scene to start from; without either one it becomes an immediate
    // switch.
    if (seconds <= 0 || !m_impl->running) {
        replaceScene(scene);
        return;
    }
    m_impl->pending.reset();
    m_impl->fade.incoming = scene;
    m_impl->fade.duration = seconds;
    m_impl->fade.elapsed = 0;
    m_impl->fade.requestedInFrame = m_frames;
}

Scene* Director::getRunningScene() const { return m_impl->running.get(); }
bool Director::isInTransition() const { return bool(m_impl->fade.incoming); }

// ---- the frame ---------------------------------------------------------------------------------

void Director::step(float dt) {
    Impl& d = *m_impl;
    dt = std::max(0.0f, dt);
    ++m_frames;

    // 1. frame hooks; hooks added now first run next frame.
    d.inHooks = true;
    // The count is fixed before the loop, so hooks appended by a hook lie beyond it and wait.
    const size_t hookCount = d.hooks.size();
    for (size_t i = 0; i < hookCount; ++i) {
        Impl::Hook* hook = d.hooks[i].get();
        if (!hook->removed) hook->fn();
    }
    d.inHooks = false;
    d.compactHooks();

    // 2. input; a cross-fade takes none and ends the touches in progress.
    if (d.fade.incoming) d.touches.cancelAll(d.running.get());
    else d.touches.dispatch(d.running.get());

    // 3. per-frame work, then actions.
    if (!m_paused) {
        d.scheduler.tick(dt);
        d.actions.tick(dt);
    }

    // 4. scene changes.
    Ptr<Scene> next;
    if (d.pending) {
        next = std::move(d.pending);
    } else if (d.fade.incoming) {
        // A fade requested by a callback in frame 10 gains nothing in frame 10 and first counts
        // the dt of frame 11, so it starts from the old picture.
        if (m_frames > d.fade.requestedInFrame) d.fade.elapsed += dt;
        if (d.fade.elapsed >= double(d.fade.duration) - kTimeSlack) {
            next = std::move(d.fade.incoming);
            d.fade = Impl::Fade();
        }
    }
    if (next) {
        // old keeps the outgoing scene alive through onExit and cleanup, even when the director
        // held the last reference.
        Ptr<Scene> old = std::move(d.running);
        d.touches.clear();
        if (old) {
            if (old->isRunning()) old->onExit();
            old->cleanup();
        }
        // Set before onEnter, so code run from there already gets the new scene from
        // getRunningScene.
        d.running = next;
        next->onEnter();
    }

    // 5. drawing.
    if (!m_renderer || !m_drawEnabled) return;
    Renderer& r = *m_renderer;
    const Affine identity;
    if (d.fade.incoming && d.running) {
        const float t = d.fade.duration > 0 ? float(std::clamp(d.fade.elapsed / d.fade.duration, 0.0, 1.0)) : 1.0f;
        r.beginCapture(0);
        d.running->visit(r, identity, 255);
        r.endCapture();
        r.beginCapture(1);
        // The incoming scene is drawn here before its onEnter, so its drawing must not depend on
        // anything set up there.
        d.fade.incoming->visit(r, identity, 255);
        r.endCapture();
        r.beginFrame(m_clear);
        // The old picture whole, the new one blended over it: an exact cross-fade, no dark midpoint.
        r.drawCapture(0, 255);
        // Adding 0.5 rounds to the nearest step: t = 0.25 gives 63.75 and so an opacity of 64.
        r.drawCapture(1, uint8_t(255.0f * t + 0.5f));
        r.endFrame();
        return;
    }
    r.beginFrame(m_clear);
    if (d.running) d.running->visit(r, identity, 255);
    r.endFrame();
}

void Director::pause() { m_paused = true; }
void Director::resume() { m_paused = false; }

// Ids start at 1, which leaves 0 to mean that an empty function was refused.
int Director::addFrameHook(std::function<void()> fn) {
    if (!fn) return 0;
    const int id = m_impl->nextHookId++;
    m_impl->hooks.push_back(std::unique_ptr<Impl::Hook>(new Impl::Hook{id, std::move(fn), false}));
    return id;
}

// An unknown id has no effect. A hook may remove itself: it is only marked, and its function lives
// until the pass is over.
void Director::removeFrameHook(int id) {
    for (auto& hook : m_impl->hooks) {
        if (hook->id == id) hook->removed = true;
    }
    if (!m_impl->inHooks) m_impl->compactHooks();
}

void Director::queueTouch(TouchPhase phase, int id, Vec2 designPos) { m_impl->touches.queue(phase, id, designPos); }

// Draws the running scene alone, so during a cross-fade the incoming scene is not in the picture.
bool Director::saveScreenshot(const std::string& pngPath) {
    if (!m_renderer) {
        log(LogLevel::Error, "screenshot: no renderer to draw with (%s)", pngPath.c_str());
        return false;
    }
    Scene* scene = m_impl->running.get();
    if (!scene) {
        log(LogLevel::Error, "screenshot: no running scene (%s)", pngPath.c_str());
        return false;
    }
    Renderer& r = *m_renderer;
    return r.renderToPng([&] { scene->visit(r, Affine(), 255); }, pngPath);
}

// The old scene leaves before the scheduler and actions are cleared, so whatever its onExit or
// cleanup still adds there is dropped too. nextHookId is not reset, so an id kept from before
// cannot match a new hook.
void Director::reset() {
    Impl& d = *m_impl;
    Ptr<Scene> old = std::move(d.running);
    d.pending.reset();
    d.fade = Impl::Fade();
    d.touches.clear();
    if (old) {
        if (old->isRunning()) old->onExit();
        old->cleanup();
    }
    d.scheduler.clear();
    d.actions.clear();
    for (auto& hook : d.hooks) hook->removed = true;
    // When reset is called from a hook, the marked hooks stay until step finishes the pass and
    // removes them.
    if (!d.inHooks) d.compactHooks();
    m_paused = false;
    m_ending = false;
    m_frames = 0;
}

}  // namespace engine
