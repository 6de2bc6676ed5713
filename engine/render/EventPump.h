#pragma once
// Platform input to the engine: the mouse and fingers become touches in design coordinates (y up)
// queued on the director; typed text and IME composition go to the active TextField.
namespace engine {

// Handles every pending SDL event; false once the window was closed or the program asked to quit.
bool pumpEvents();

}  // namespace engine
