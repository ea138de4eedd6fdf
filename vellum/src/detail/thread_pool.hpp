#pragma once

namespace vellum::detail {

// Storage kept per thread for reuse, living as long as its thread. `get`
// makes it on first use; `existing` only finds it while it lives, so that
// objects destroyed at the thread's exit after it (statics included) find
// none and free their storage as usual.
template <class T>
class ThreadPool {
public:
    static T* get() {
        thread_local Owner owner;
        return current_;
    }
    static T* existing() { return current_; }

private:
    struct Owner {
        T value;
        Owner() { current_ = &value; }
        ~Owner() { current_ = nullptr; }
        Owner(const Owner&) = delete;
        Owner& operator=(const Owner&) = delete;
    };
    static thread_local T* current_;
};

template <class T>
thread_local T* ThreadPool<T>::current_ = nullptr;

}  // namespace vellum::detail
