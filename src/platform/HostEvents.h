#pragma once
// Everything the host reports reaches the game through this one queue. The host's callbacks
// post from whatever thread they arrive on; the game applies the events to the player state in
// the order they were posted, each exactly once, under the game-state lock: at the start of
// every frame (a frame hook of the director, whatever scene runs) and before a save the host
// asked for completes.
struct HostEvent {
    enum class Kind {
        Purchase,     // value: the product index, already checked
        StoneReward,  // value: the amount, finite and not negative
        BackKey,
        SaveRequest,
        Escape,       // the desktop's Escape key
    };
    Kind kind = Kind::BackKey;
    double value = 0;
};

namespace HostEvents {

// Any thread.
void post(const HostEvent& event);
// Applies every event posted so far, in order; takes the game-state lock.
void applyPending();
// True once for an Escape applied in this frame or the one before (the scene that runs then
// answers it; a scene with no answer lets it lapse). Game thread.
bool takeEscape();
// Makes the director apply the events at the start of each frame; again after a director
// reset dropped the hook. Game thread.
void installFrameHook();

}  // namespace HostEvents
