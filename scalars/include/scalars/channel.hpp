#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <expected>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

// The project's one unbounded message channel between threads: any number of
// senders (copyable), one receiver. A receive learns when every sender is gone;
// a send learns when the receiver is gone.
namespace scalars::channel {

enum class RecvError { Empty, Timeout, Disconnected };

namespace detail {

template <typename T>
struct Shared {
  std::mutex mutex;
  std::condition_variable ready;
  std::deque<T> queue;
  std::size_t senders = 1;
  bool receiver_alive = true;
};

}  // namespace detail

template <typename T>
class Sender {
 public:
  explicit Sender(std::shared_ptr<detail::Shared<T>> shared) : shared_(std::move(shared)) {}
  Sender(const Sender& other) : shared_(other.shared_) {
    if (shared_) {
      std::lock_guard lock(shared_->mutex);
      ++shared_->senders;
    }
  }
  Sender(Sender&& other) noexcept = default;
  Sender& operator=(Sender other) noexcept {
    std::swap(shared_, other.shared_);
    return *this;
  }
  ~Sender() {
    if (!shared_) return;
    {
      std::lock_guard lock(shared_->mutex);
      --shared_->senders;
    }
    shared_->ready.notify_all();
  }

  // Queues the value; false (and the value dropped) when the receiver is gone.
  bool send(T value) const {
    {
      std::lock_guard lock(shared_->mutex);
      if (!shared_->receiver_alive) return false;
      shared_->queue.push_back(std::move(value));
    }
    shared_->ready.notify_one();
    return true;
  }

 private:
  std::shared_ptr<detail::Shared<T>> shared_;
};

template <typename T>
class Receiver {
 public:
  explicit Receiver(std::shared_ptr<detail::Shared<T>> shared) : shared_(std::move(shared)) {}
  Receiver(Receiver&&) noexcept = default;
  Receiver& operator=(Receiver&&) noexcept = default;
  Receiver(const Receiver&) = delete;
  Receiver& operator=(const Receiver&) = delete;
  ~Receiver() {
    if (!shared_) return;
    std::lock_guard lock(shared_->mutex);
    shared_->receiver_alive = false;
    shared_->queue.clear();
  }

  // The next value without waiting: Empty when none is queued, Disconnected
  // when none is queued and every sender is gone.
  std::expected<T, RecvError> try_recv() {
    std::lock_guard lock(shared_->mutex);
    return take_locked();
  }

  // Waits for the next value; nothing once every sender is gone and the queue is drained.
  std::optional<T> recv() {
    std::unique_lock lock(shared_->mutex);
    shared_->ready.wait(lock, [&] { return !shared_->queue.empty() || shared_->senders == 0; });
    auto value = take_locked();
    if (!value) return std::nullopt;
    return std::move(*value);
  }

  // Waits at most `timeout`: Timeout when nothing came, Disconnected when every sender is gone.
  template <typename Rep, typename Period>
  std::expected<T, RecvError> recv_timeout(std::chrono::duration<Rep, Period> timeout) {
    std::unique_lock lock(shared_->mutex);
    shared_->ready.wait_for(lock, timeout,
                            [&] { return !shared_->queue.empty() || shared_->senders == 0; });
    auto value = take_locked();
    if (!value && value.error() == RecvError::Empty) return std::unexpected(RecvError::Timeout);
    return value;
  }

 private:
  std::expected<T, RecvError> take_locked() {
    if (!shared_->queue.empty()) {
      T value = std::move(shared_->queue.front());
      shared_->queue.pop_front();
      return value;
    }
    return std::unexpected(shared_->senders == 0 ? RecvError::Disconnected : RecvError::Empty);
  }

  std::shared_ptr<detail::Shared<T>> shared_;
};

// A new channel: its first sender and its receiver.
template <typename T>
std::pair<Sender<T>, Receiver<T>> unbounded() {
  auto shared = std::make_shared<detail::Shared<T>>();
  return {Sender<T>(shared), Receiver<T>(shared)};
}

}  // namespace scalars::channel
