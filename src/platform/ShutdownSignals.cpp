/*
 * Records a termination signal in a flag that the program polls through requested(), because a
 * signal handler may do very little: logging there could deadlock on a lock the interrupted code
 * holds.
 */
#include "platform/ShutdownSignals.h"

#include <signal.h>

#include <atomic>
#include <csignal>

#include "engine/app/Log.h"

namespace {

volatile sig_atomic_t g_signal = 0;
std::atomic<bool> g_logged{false};

void onSignal(int signal) { g_signal = signal; }

}  // namespace

namespace ShutdownSignals {

void install() {
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool requested() {
    const int signal = g_signal;
    if (signal == 0) return false;
    // exchange lets only the first poll log, though every later one still returns true.
    if (!g_logged.exchange(true)) engine::log(engine::LogLevel::Info, "=== signal %d: saving and leaving", signal);
    return true;
}

}  // namespace ShutdownSignals
