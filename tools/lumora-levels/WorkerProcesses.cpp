/*
 * Spreads numbered pieces of work over forked child processes, so that a crash costs the piece
 * being worked on and not the whole run. Each child has a pipe for piece numbers and a pipe for
 * answers, and holds one piece at a time. The parent polls the answer pipes, stores a finished
 * text under its number and then sends that child the next piece. A child that dies holding a
 * piece gets its cause of death stored as the result and may be replaced. Pieces that could not be
 * handed out run in the parent at the end.
 */
#include "WorkerProcesses.h"

#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <exception>

namespace {

// write may take just part of the data, so the loop goes on from where it stopped. A call
// interrupted by a signal is retried; other failures return false.
bool WriteAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool ReadAll(int fd, void* data, size_t size) {
    char* p = static_cast<char*>(data);
    while (size > 0) {
        ssize_t n = ::read(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        // End of file counts as failure; WorkerLoop relies on this to stop once the parent closes
        // the pipe.
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Turns an exception into the result text of its piece, so the pieces after it still run.
std::string RunGuarded(const WorkerProcesses::Work& work, size_t index) {
    try {
        return work(index);
    } catch (const std::exception& e) {
        return std::string("the replay threw: ") + e.what();
    } catch (...) {
        return "the replay threw";
    }
}

// The worker's side: pieces in, answers out, until the parent closes the request pipe.
[[noreturn]] void WorkerLoop(int requests, int answers, const WorkerProcesses::Work& work) {
    uint32_t index = 0;
    while (ReadAll(requests, &index, sizeof index)) {
        const std::string text = RunGuarded(work, index);
        // An answer is the piece number, the text length and then the text; the length tells the
        // parent where the answer ends in the byte stream.
        const uint32_t header[2] = {index, static_cast<uint32_t>(text.size())};
        if (!WriteAll(answers, header, sizeof header) ||
            !WriteAll(answers, text.data(), text.size()))
            break;
    }
    ::_exit(0);  // no atexit handlers, no flushing of buffers copied from the parent
}

struct Worker {
    pid_t pid = -1;
    int requests = -1;  // parent writes piece numbers
    int answers = -1;   // parent reads results
    long busy = -1;     // the piece being worked on
    std::string buffer;
};

// Setting -1 makes a second call do nothing: feed may have closed requests before the cleanup in
// Map gets to it.
void CloseFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

std::string WorkerProcesses::DiedText(int waitStatus) {
    if (WIFSIGNALED(waitStatus)) {
        const int sig = WTERMSIG(waitStatus);
        const char* name = ::strsignal(sig);
        return "the game process died of signal " + std::to_string(sig) + " (" +
               (name != nullptr ? name : "?") + ") while replaying";
    }
    if (WIFEXITED(waitStatus)) {
        return "the game process exited with status " + std::to_string(WEXITSTATUS(waitStatus)) +
               " while replaying";
    }
    return "the game process ended while replaying";
}

std::vector<std::string> WorkerProcesses::Map(size_t count, unsigned workers, const Work& work) {
    std::vector<std::string> results(count);
    if (count == 0) return results;
    if (workers > count) workers = static_cast<unsigned>(count);
    // The first piece not yet handed out, shared by feed and runHere.
    size_t next = 0;
    auto runHere = [&]() {
        for (; next < count; ++next) results[next] = RunGuarded(work, next);
    };
    if (workers <= 1) {
        runHere();
        return results;
    }

    // A worker that dies leaves a pipe that fails on write; that must not end this process.
    struct sigaction ignore {};
    struct sigaction previous {};
    ignore.sa_handler = SIG_IGN;
    ::sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, &previous);

    std::vector<Worker> pool;
    auto spawn = [&]() -> bool {
        int toChild[2];
        int fromChild[2];
        if (::pipe(toChild) != 0) return false;
        if (::pipe(fromChild) != 0) {
            ::close(toChild[0]);
            ::close(toChild[1]);
            return false;
        }
        const pid_t pid = ::fork();
        if (pid < 0) {
            for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) ::close(fd);
            return false;
        }
        // The child never leaves this branch, as WorkerLoop does not return. It uses the copy of
        // work that fork gave it, so just the piece numbers have to be sent.
        if (pid == 0) {
            // Other workers' pipe ends stay open in a copy unless closed here, and then those
            // workers would never see the end of their requests.
            for (Worker& w : pool) {
                CloseFd(w.requests);
                CloseFd(w.answers);
            }
            ::close(toChild[1]);
            ::close(fromChild[0]);
            ::sigaction(SIGPIPE, &previous, nullptr);
            WorkerLoop(toChild[0], fromChild[1], work);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        Worker w;
        w.pid = pid;
        w.requests = toChild[1];
        w.answers = fromChild[0];
        pool.push_back(std::move(w));
        return true;
    };
    // Hands the worker its next piece, or tells it to stop when none is left.
    auto feed = [&](Worker& w) {
        w.busy = -1;
        if (next < count) {
            const uint32_t index = static_cast<uint32_t>(next);
            if (WriteAll(w.requests, &index, sizeof index)) {
                // next moves on only after the write succeeds, so a piece that could not be sent
                // stays for another worker or for runHere.
                w.busy = static_cast<long>(next++);
                return;
            }
        }
        CloseFd(w.requests);
    };

    for (unsigned i = 0; i < workers; ++i) {
        if (!spawn()) break;
    }
    for (Worker& w : pool) feed(w);
    // A crash on every piece must not respawn forever.
    size_t respawns = 0;

    while (!pool.empty()) {
        std::vector<pollfd> fds;
        // Rebuilt each round so that fds[i] belongs to pool[i].
        for (const Worker& w : pool) fds.push_back({w.answers, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        // Goes backwards because the body may erase pool[i] and append a new worker; the lower
        // indexes still to be visited keep matching fds.
        for (size_t i = pool.size(); i-- > 0;) {
            if (fds[i].revents == 0) continue;
            Worker& w = pool[i];
            char chunk[4096];
            ssize_t n = ::read(w.answers, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n > 0) {
                w.buffer.append(chunk, static_cast<size_t>(n));
                uint32_t header[2];
                while (w.buffer.size() >= sizeof header) {
                    std::memcpy(header, w.buffer.data(), sizeof header);
                    // Waits for the rest of the answer: a text of 5 bytes needs 13 in the buffer,
                    // 8 of them header.
                    if (w.buffer.size() < sizeof header + header[1]) break;
                    if (header[0] < count)
                        results[header[0]] = w.buffer.substr(sizeof header, header[1]);
                    w.buffer.erase(0, sizeof header + header[1]);
                    feed(w);
                }
                continue;
            }
            // The worker is gone: finished, or died on the piece it held.
            CloseFd(w.requests);
            CloseFd(w.answers);
            int status = 0;
            // Reaps the child, so that no zombie is left, and fetches the status that DiedText
            // explains.
            while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
            }
            // Copied before the erase, after which w no longer refers to this worker. It is -1
            // when the worker had answered its last piece and was told to stop.
            const long lost = w.busy;
            pool.erase(pool.begin() + static_cast<long>(i));
            if (lost >= 0) {
                results[static_cast<size_t>(lost)] = DiedText(status);
                if (next < count && respawns < count && spawn()) {
                    ++respawns;
                    feed(pool.back());
                }
            }
        }
    }
    ::sigaction(SIGPIPE, &previous, nullptr);
    runHere();  // whatever no worker could take
    return results;
}
