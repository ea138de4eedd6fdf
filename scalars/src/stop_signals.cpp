#include "scalars/stop_signals.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "scalars/file.hpp"

namespace scalars::stop_signals {

namespace {

// Set inside the signal handler, which may run on any thread: a lock-free
// atomic is safe there and seen by the other threads.
std::atomic<int> caught_signal{0};
static_assert(std::atomic<int>::is_always_lock_free);

// The handler wakes the watch through this pipe: a write is one of the few
// calls a signal handler may make.
int wake[2] = {-1, -1};

constexpr int STOP_SIGNALS[] = {SIGINT, SIGTERM};

void set_action(int signal_number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // System calls the signal interrupts on other threads carry on.
  action.sa_flags = SA_RESTART;
  sigaction(signal_number, &action, nullptr);
}

// Only async-signal-safe work here: an atomic store, sigaction and write.
void on_stop_signal(int signal_number) {
  const int saved_errno = errno;
  caught_signal.store(signal_number);
  for (const int s : STOP_SIGNALS) set_action(s, SIG_DFL);
  const char byte = 1;
  [[maybe_unused]] const ssize_t ignored = write(wake[1], &byte, 1);
  errno = saved_errno;
}

// Waits for a stop signal, then gives the program its grace to end; when it
// still runs, it removes what it was writing and ends it.
void watch(std::chrono::milliseconds grace, Late late) {
  char byte = 0;
  while (read(wake[0], &byte, 1) < 0 && errno == EINTR) {
  }
  std::this_thread::sleep_for(grace);
  file::abandon_unfinished();
  std::_Exit(late(caught_signal.load()));
}

std::atomic<std::size_t> files_written{0};

// "stopped by SIGTERM: 12 pictures written" (one picture, a signal by its
// number when it is neither of the two).
std::string stopped_line(int signal_number, std::size_t count) {
  const std::string name = signal_number == SIGINT    ? "SIGINT"
                           : signal_number == SIGTERM ? "SIGTERM"
                                                      : "signal " + std::to_string(signal_number);
  return "stopped by " + name + ": " + std::to_string(count) + (count == 1 ? " picture" : " pictures") +
         " written\n";
}

// Written in one call, so that the line stays whole beside other output.
void say(const std::string& line) { [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, line.data(), line.size()); }

// The pictures' ending, after the grace or between two pictures: the line,
// and the code a shell gives a program the signal ended.
int pictures_stopped(int signal_number) {
  say(stopped_line(signal_number, files_written.load()));
  return 128 + signal_number;
}

}  // namespace

void install(std::chrono::milliseconds grace, Late late) {
  static std::atomic<bool> installed{false};
  if (installed.exchange(true)) return;
  // Without the pipe the program still ends between its steps; only the
  // grace is lost.
  if (pipe2(wake, O_CLOEXEC) == 0) std::thread(watch, grace, late).detach();
  for (const int s : STOP_SIGNALS) {
    struct sigaction current {};
    if (sigaction(s, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
    set_action(s, on_stop_signal);
  }
}

bool requested() { return caught_signal.load() != 0; }

namespace pictures {

void install() { stop_signals::install(GRACE, pictures_stopped); }

void count_one() { files_written.fetch_add(1); }

int finish() { return pictures_stopped(caught_signal.load()); }

}  // namespace pictures

}  // namespace scalars::stop_signals
