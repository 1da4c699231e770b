#pragma once
// Runs numbered pieces of work in forked worker processes and collects their text results.
//
// The engine allows one App per process at a time and keeps global state, so replays through the
// real game cannot share a process with threads; separate processes can. Each worker takes the
// next piece when it has finished one, so long and short pieces balance out. A worker that dies
// (a crash in the game, say) costs only the piece it was working on: that piece gets a text
// saying so and a fresh worker takes over the rest.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class WorkerProcesses {
  public:
    using Work = std::function<std::string(size_t index)>;

    // Results in index order. With workers <= 1, or where processes cannot be made, the work
    // runs here, one piece after the other. Call only while this process runs no other thread.
    static std::vector<std::string> Map(size_t count, unsigned workers, const Work& work);

    // The text a piece gets when its worker ended without an answer.
    static std::string DiedText(int waitStatus);
};
