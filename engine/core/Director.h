#pragma once
// The director runs the frame: `step(dt)` does one whole frame in a fixed order:
//   1. frame hooks (finished HTTP replies, queued host callbacks), main thread only;
//   2. queued touch events (claimers such as menus first, then layers topmost first);
//   3. scheduled per-frame work in a stable order, then the actions;
//   4. finishing a scene replacement or cross-fade when due;
//   5. drawing, when a renderer is set and drawing is on.
// The desktop calls step with real elapsed time; tests and headless runs with a fixed dt.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Touch.h"
#include "engine/core/Types.h"

namespace engine {

class ActionManager;
class Renderer;
class Scene;
class Scheduler;
class TouchDispatcher;

class Director {
public:
    static Director* getInstance();

    // ---- set-up ---------------------------------------------------------------------------
    void setRenderer(Renderer* r) { m_renderer = r; }  // not owned; nullptr: nothing is drawn
    Renderer* getRenderer() const { return m_renderer; }
    void setDesignSize(Size s) { m_designSize = s; }
    Size getWinSize() const { return m_designSize; }  // the design size, 1184 x 720 by default
    void setAnimationInterval(float seconds) { m_interval = seconds; }
    float getAnimationInterval() const { return m_interval; }  // 1/60 s by default
    void setDrawEnabled(bool on) { m_drawEnabled = on; }       // off: pure simulation
    Color4B getClearColor() const { return m_clear; }
    void setClearColor(Color4B c) { m_clear = c; }

    // ---- scenes ---------------------------------------------------------------------------
    void runWithScene(const Ptr<Scene>& scene);
    // Replaces at the end of the current frame's work.
    void replaceScene(const Ptr<Scene>& scene);
    // Cross-fades from the running scene to `scene` over `seconds`; the new scene is running
    // (receives onEnter) once the fade is over, the old one leaves then.
    void replaceScene(const Ptr<Scene>& scene, float seconds);
    Scene* getRunningScene() const;
    bool isInTransition() const;

    // ---- the frame ------------------------------------------------------------------------
    void step(float dt);
    void pause();   // per-frame work and actions stop; drawing (and a cross-fade under way) goes on
    void resume();
    bool isPaused() const { return m_paused; }
    uint64_t getTotalFrames() const { return m_frames; }
    // Asks the program to end; the main loop checks isEnding().
    void end() { m_ending = true; }
    bool isEnding() const { return m_ending; }

    // Work run first in every frame; returns an id for removeFrameHook.
    int addFrameHook(std::function<void()> fn);
    void removeFrameHook(int id);

    // Input from the platform, in design coordinates; dispatched at step 2 of the next frame.
    void queueTouch(TouchPhase phase, int id, Vec2 designPos);

    // Renders the running scene off screen and writes it as a PNG. False (and a log line) on failure.
    bool saveScreenshot(const std::string& pngPath);

    Scheduler& getScheduler();
    ActionManager& getActionManager();
    TouchDispatcher& getTouchDispatcher();

    // Drops scenes, schedules, actions, hooks and queued input, and clears pause, end request and
    // frame count: a clean director for the next test. The set-up (renderer, sizes, colours) stays.
    void reset();

private:
    Director();
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    Renderer* m_renderer = nullptr;
    Size m_designSize{1184, 720};
    float m_interval = 1.0f / 60.0f;
    bool m_drawEnabled = true;
    bool m_paused = false;
    bool m_ending = false;
    uint64_t m_frames = 0;
    Color4B m_clear{0, 0, 0, 255};
};

}  // namespace engine
