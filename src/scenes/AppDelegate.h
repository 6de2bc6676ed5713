#pragma once
// The application's start and its trips to the background and back.
#include <string>
#include <vector>

class AppDelegate {
public:
    // Design size 1184 x 720, full volumes, sounds preloaded, frame interval 1/60 s, then the
    // splash runs, or with `skipTitle` the player state is loaded and the field runs at once.
    // False when that scene could not be built.
    static bool applicationDidFinishLaunching(bool skipTitle = false);
    // Stops the frame loop's work and pauses the music.
    static void applicationDidEnterBackground();
    static void applicationWillEnterForeground();
    // On the desktop, where no host reports a device key: the "device_key" setting, else a key
    // made once for this installation and kept in the store. With `watchWindow`, losing focus or
    // being minimised then goes to the background, focus or restoring comes back.
    static void startDesktopHost(bool watchWindow = true);
    // The device key the desktop uses (see startDesktopHost).
    static std::string desktopDeviceKey();

    static const std::vector<std::string>& preloadedEffects();
};
