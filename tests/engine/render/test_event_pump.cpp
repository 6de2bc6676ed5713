/*
 * Pushes made-up SDL window and key events into the queue, lets pumpEvents() drain them, and
 * compares the app events the listener collected in `heard`. Nothing is heard until the pump runs,
 * so several events can be queued and judged as one sequence. `heard` grows through a test, hence
 * the later checks list the earlier events too.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/EventPump.h"

namespace {

using engine::AppEvent;

class EventPumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
        engine::setAppEventListener([this](AppEvent e) { heard.push_back(e); });
    }
    void TearDown() override {
        // The listener holds a pointer to this fixture, so it is removed before the fixture is
        // destroyed.
        engine::setAppEventListener(nullptr);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    static void window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
    }
    static void key(SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        SDL_PushEvent(&e);
    }
    std::vector<AppEvent> heard;
};

TEST_F(EventPumpTest, GoingToTheBackgroundAndBackIsHeardOnceEach) {
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    window(SDL_WINDOWEVENT_MINIMIZED);  // still in the background: nothing new
    window(SDL_WINDOWEVENT_HIDDEN);
    EXPECT_TRUE(engine::pumpEvents());
    EXPECT_EQ(heard, std::vector<AppEvent>{AppEvent::Background});
    window(SDL_WINDOWEVENT_RESTORED);
    window(SDL_WINDOWEVENT_SHOWN);
    EXPECT_TRUE(engine::pumpEvents());
    EXPECT_EQ(heard.size(), 1u);  // shown again, but the focus is still elsewhere
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    // Focus was not lost here, so restoring the window is enough for the second Foreground.
    window(SDL_WINDOWEVENT_MINIMIZED);
    window(SDL_WINDOWEVENT_RESTORED);
    EXPECT_TRUE(engine::pumpEvents());
    EXPECT_EQ(heard, (std::vector<AppEvent>{AppEvent::Background, AppEvent::Foreground, AppEvent::Background,
                                             AppEvent::Foreground}));
}

TEST_F(EventPumpTest, EscapeIsTheBackKeyAndF11SwitchesFullScreen) {
    key(SDLK_ESCAPE);
    key(SDLK_ESCAPE, 1);  // a held key repeating is still one press
    key(SDLK_F11);
    // An ordinary letter produces no app event.
    key(SDLK_a);
    EXPECT_TRUE(engine::pumpEvents());
    EXPECT_EQ(heard, (std::vector<AppEvent>{AppEvent::BackKey, AppEvent::ToggleFullscreen}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // A quit request shows in the return value: false tells the caller to stop.
    EXPECT_FALSE(engine::pumpEvents());
}

}  // namespace
