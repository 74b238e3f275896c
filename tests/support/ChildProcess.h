/*
 * Runs a program with its output on a pipe and collects it as time-stamped lines. The constructor
 * starts the child; ReadUntil and Wait pull bytes from the pipe, and Take cuts them into the lines
 * that Lines shows. Nothing is read in between those calls, so a line's time is the moment it was
 * read here. Reap fetches the exit status once and keeps it, and a child not yet reaped is killed
 * by the destructor.
 */
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

// A program started with its standard output (and, when asked, its error output) on a pipe, read line by
// line with the moment each arrived.
class ChildProcess {
public:
    using Clock = std::chrono::steady_clock;
    struct Line {
        Clock::time_point arrived;
        std::string text;
    };
    enum class Output { Standard, StandardAndErrors };

    explicit ChildProcess(const std::vector<std::string>& arguments, Output output = Output::Standard) {
        int pipeEnds[2];
        // Close-on-exec keeps the raw pipe ends out of the child; the copies made by dup2 stay
        // open. Were a write end left open elsewhere, the output would never come to an end.
        if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
            throw std::runtime_error("cannot make a pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        if (output == Output::StandardAndErrors)
            posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        // posix_spawn needs a null at the end of the list, and takes argv[0] as a path without
        // searching PATH.
        argv.push_back(nullptr);
        const int failed = posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeEnds[1]);
        _output = pipeEnds[0];
        if (failed != 0)
            throw std::runtime_error("cannot start " + arguments.at(0));
    }
    ~ChildProcess() {
        if (!_status)
            Kill();
        ::close(_output);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Reads what arrives until the deadline or the end of the output; false at the end.
    bool ReadUntil(Clock::time_point deadline) {
        while (Clock::now() < deadline) {
            pollfd wait{_output, POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            // The cast drops fractions, so 0.4 ms left would become 0 and spin; one more makes it
            // a 1 ms wait.
            if (::poll(&wait, 1, static_cast<int>(left.count()) + 1) <= 0)
                continue;
            char buffer[4096];
            const ssize_t size = ::read(_output, buffer, sizeof buffer);
            if (size <= 0)
                return false;
            Take(std::string_view(buffer, static_cast<size_t>(size)));
        }
        return true;
    }
    // Reads to the end of the output and returns the exit code (-1 for a signal).
    int Wait() {
        while (ReadUntil(Clock::now() + std::chrono::hours(1))) {
        }
        return Reap();
    }
    void Kill() {
        ::kill(_pid, SIGKILL);
        Reap();
    }
    const std::vector<Line>& Lines() const { return _lines; }

private:
    void Take(std::string_view bytes) {
        for (const char byte : bytes) {
            if (byte != '\n') {
                _partial.push_back(byte);
                continue;
            }
            _lines.push_back({Clock::now(), std::move(_partial)});
            _partial.clear();
        }
    }
    int Reap() {
        // A child can be waited for only once; later calls return the stored status.
        if (!_status) {
            int status = 0;
            ::waitpid(_pid, &status, 0);
            _status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return *_status;
    }

    pid_t _pid = 0;
    int _output = -1;
    // Kept across reads, so a line split between two buffers comes out whole.
    std::string _partial;
    std::vector<Line> _lines;
    std::optional<int> _status;
};
