#pragma once
// SIGTERM, SIGINT and SIGHUP ask the program to end: the handler only raises a flag, and the
// main loop, which polls it, leaves and saves the world on its way out.
namespace ShutdownSignals {

// Before SDL starts, so that its own handlers stay out.
void install();
// True once a shutdown signal arrived (logged the first time it is seen).
bool requested();

}  // namespace ShutdownSignals
