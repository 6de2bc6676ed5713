#pragma once
// Platform input to the engine: the mouse and fingers become touches in design coordinates (y up)
// queued on the director; typed text and IME composition go to the active TextField. The app's
// life-cycle changes and the keys the host would handle reach a listener as AppEvents.
#include <functional>

namespace engine {

enum class AppEvent {
    Background,        // the window lost the focus, was minimised or hidden
    Foreground,        // it is back: focused and shown
    BackKey,           // Escape, the desktop's back key
    ToggleFullscreen,  // F11
};

// Handles every pending SDL event; false once the window was closed or the program asked to quit.
bool pumpEvents();

// Receives the app events found by pumpEvents, on the thread that pumps; an empty function: none.
void setAppEventListener(std::function<void(AppEvent)> listener);

}  // namespace engine
