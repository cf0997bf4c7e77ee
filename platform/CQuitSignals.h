// The signals that ask the program to end (SIGTERM, SIGINT, SIGHUP) as a descriptor the
// event loop can watch. The handler does only what a handler may do at any moment: it
// writes the signal's number to a pipe, whose read end the interface thread watches; the
// program then ends in its own order, the device link closed first.
//
// A signal the program was started with ignored stays ignored (a program started under
// nohup keeps running when its terminal goes). Each handler serves one signal: the second
// of the same kind takes the system's default action and ends a program whose orderly end
// does not come.
#pragma once

class CQuitSignals
{
public:
    // Installs the handlers (once) and returns the pipe's read end (non-blocking), or -1
    // when no pipe could be made (the signals then keep their default actions).
    static int Install();
    // The first signal waiting in the pipe, 0 when none; empties the pipe.
    static int Take();
    // Puts the actions found by Install back and closes the pipe.
    static void Uninstall();
};
