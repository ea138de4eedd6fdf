#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "zorv_testing/slowdown.hpp"

extern char** environ;

// Built programs run as separate processes, for tests of what they print on
// which stream and how they end.
namespace zorv_testing {

struct Outcome {
  int exit_code = -1;  // -1 when the program did not exit by itself (a signal, an abort)
  std::string out;
  std::string err;
};

// This process's environment with `changes` (NAME=value entries) replacing
// or adding to it.
inline std::vector<std::string> environment_with(const std::vector<std::string>& changes) {
  std::vector<std::string> env_text = changes;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view entry(*e);
    bool replaced = false;
    for (const std::string& change : changes) {
      replaced = replaced || entry.starts_with(change.substr(0, change.find('=') + 1));
    }
    if (!replaced) env_text.emplace_back(entry);
  }
  return env_text;
}

namespace detail {

// Reads both pipes to their ends, whichever the program writes first, so a
// full one never stalls it.
inline void read_both(int out_fd, int err_fd, std::string& out, std::string& err) {
  std::array<pollfd, 2> fds{{{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}}};
  std::array<std::string*, 2> texts{&out, &err};
  std::array<char, 4096> buffer{};
  int open = 2;
  while (open > 0) {
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (std::size_t i = 0; i < fds.size(); ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      const ssize_t n = ::read(fds[i].fd, buffer.data(), buffer.size());
      if (n > 0) {
        texts[i]->append(buffer.data(), static_cast<std::size_t>(n));
      } else {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  for (const pollfd& f : fds) {
    if (f.fd >= 0) ::close(f.fd);
  }
}

// NULL-ended pointers into `texts`, as exec takes them.
inline std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> list;
  for (auto& t : texts) list.push_back(t.data());
  list.push_back(nullptr);
  return list;
}

}  // namespace detail

// Runs `program` with the arguments, reading both of its streams to the end.
// `folder`, when not empty, is its working folder; `env_changes` (NAME=value)
// replace or add to this process's environment.
inline Outcome run_program(const std::string& program, std::vector<std::string> args,
                           const std::string& folder = {}, const std::vector<std::string>& env_changes = {}) {
  std::vector<std::string> env_text = environment_with(env_changes);
  args.insert(args.begin(), program);
  const std::vector<char*> argv = detail::pointers(args);
  const std::vector<char*> envp = detail::pointers(env_text);
  int out[2];
  int err[2];
  if (::pipe(out) != 0) return {};
  if (::pipe(err) != 0) {
    ::close(out[0]);
    ::close(out[1]);
    return {};
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, err[0]);
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  ::close(err[1]);
  Outcome run;
  detail::read_both(out[0], err[0], run.out, run.err);
  if (spawned != 0) return run;
  int status = 0;
  ::waitpid(pid, &status, 0);
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// A program left running, for tests that act on it meanwhile: its standard
// output comes through a pipe, its standard error goes to a file. `env` holds
// NAME=value entries that replace or add to this process's environment. The
// stop signals start with their default action, whatever this process does
// with them. Killed at the end if it still runs.
class Running {
 public:
  Running(const std::string& program, std::vector<std::string> args, const std::vector<std::string>& env,
          const std::string& folder, const std::string& err_file) {
    std::vector<std::string> env_text = environment_with(env);
    args.insert(args.begin(), program);
    const std::vector<char*> argv = detail::pointers(args);
    const std::vector<char*> envp = detail::pointers(env_text);

    int out[2];
    if (::pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &stop_signals);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    if (posix_spawn(&pid_, program.c_str(), &actions, &attributes, argv.data(), envp.data()) != 0) pid_ = 0;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    out_fd_ = out[0];
  }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;
  ~Running() {
    if (!status_ && pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (out_fd_ >= 0) ::close(out_fd_);
  }

  // Whether the program was started.
  bool started() const { return pid_ > 0; }

  // Reads standard output until `text` has come or `limit` has passed;
  // whether it came. What was read is in `out`.
  bool read_until(std::string_view text, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    std::array<char, 4096> buffer{};
    while (out.find(text) == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd ready{out_fd_, POLLIN, 0};
      if (::poll(&ready, 1, static_cast<int>(left.count())) <= 0) continue;
      const ssize_t n = ::read(out_fd_, buffer.data(), buffer.size());
      if (n <= 0) return false;
      out.append(buffer.data(), static_cast<std::size_t>(n));
    }
    return true;
  }

  void send(int signal_number) const {
    if (pid_ > 0) ::kill(pid_, signal_number);
  }

  // Waits at most `limit` for the program to end; its wait status, or
  // none while it still runs.
  std::optional<int> wait_for(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!status_ && pid_ > 0) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = status;
      } else if (std::chrono::steady_clock::now() >= end) {
        break;
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    }
    return status_;
  }

  // Waits at most `limit` for the program to stop running code of its own:
  // to have ended, or to be ending (then the system still frees its memory,
  // which for a large program on a loaded machine can take many seconds and
  // is no measure of the program). Whether it did. Reads the state the
  // system shows of the program's main thread (Linux).
  bool wait_until_ending(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!ending()) {
      if (std::chrono::steady_clock::now() >= end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
  }

  // What stop() saw.
  struct Stop {
    std::chrono::milliseconds allowed{0};  // the time allowed to react
    bool in_time = false;                  // ending within it
    std::optional<int> status;             // the wait status, once ended
  };

  // Sends the signal and waits for the program to end. It must stop running
  // its own code within `on_idle_machine` times how much slower than an idle
  // machine this one runs right now (slowdown()): a loaded system gives it
  // less of a core. Freeing its memory afterwards is the system's work and
  // gets two minutes.
  Stop stop(int signal_number, std::chrono::milliseconds on_idle_machine) {
    Stop stopped;
    stopped.allowed = std::chrono::duration_cast<std::chrono::milliseconds>(on_idle_machine * slowdown());
    send(signal_number);
    stopped.in_time = wait_until_ending(stopped.allowed);
    stopped.status = wait_for(std::chrono::minutes(2));
    return stopped;
  }

  std::string out;

 private:
  bool ending() {
    if (wait_for(std::chrono::milliseconds(0))) return true;
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    const std::string text{std::istreambuf_iterator<char>(stat), std::istreambuf_iterator<char>()};
    // "PID (NAME) STATE PPID PGRP SESSION TTY TPGID FLAGS ...": the name may
    // hold spaces and parentheses, so the fields are counted from its end.
    const std::size_t name_end = text.rfind(')');
    if (name_end == std::string::npos) return false;
    std::istringstream fields(text.substr(name_end + 1));
    char state = 0;
    std::string skipped;
    unsigned long flags = 0;
    fields >> state;
    for (int i = 0; i < 5; ++i) fields >> skipped;
    fields >> flags;
    constexpr unsigned long EXITING = 0x4;  // the kernel's PF_EXITING
    return state == 'Z' || state == 'X' || (fields && (flags & EXITING) != 0);
  }


  pid_t pid_ = 0;
  int out_fd_ = -1;
  std::optional<int> status_;
};

}  // namespace zorv_testing
