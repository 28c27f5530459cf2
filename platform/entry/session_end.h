#pragma once
// The ends of the process that no window asks for: SIGTERM and SIGHUP (a
// logout, a kill) and a lost X display. Each is told to the window layer,
// whose windows hear WM_ENDSESSION, before the process goes.
namespace platform::entry {

// For the life of the Qt application: turns the signals into a turn of Qt's
// loop and catches Qt's report of a broken display connection.
void WatchForSessionEnd();

} // namespace platform::entry
