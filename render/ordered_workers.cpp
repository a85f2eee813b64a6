/*
 * Runs a pool of threads that claim items in increasing order, and lets the caller collect them in
 * order through Take and Release. All state is guarded by one mutex and one condition variable.
 * The per-slot vectors done_ and errors_ are indexed by item % window, so a worker may start item
 * k only after the caller has released item k - window.
 */
#include "render/ordered_workers.h"

#include <algorithm>
#include <utility>

namespace tagpress {

int DefaultJobCount() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

OrderedWorkers::OrderedWorkers(int workers, int items, int window, std::function<void(int, int)> draw)
    : items_(items), window_(std::max(window, 1)), draw_(std::move(draw)), done_(window_, 0), errors_(window_) {
  // At least one thread and no more threads than items; when items is 0 or less, one thread is
  // started and it exits at once.
  const int count = std::clamp(workers, 1, std::max(items, 1));
  threads_.reserve(count);
  for (int worker = 0; worker < count; ++worker) threads_.emplace_back([this, worker] { Work(worker); });
}

OrderedWorkers::~OrderedWorkers() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock so that no worker can miss it between its check and its wait; a worker
    // finishes the draw under way and starts no new one.
    stopping_ = true;
  }
  changed_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void OrderedWorkers::Work(int worker) {
  for (;;) {
    int item = 0;
    {
      std::unique_lock lock(mutex_);
      // An item may start once the item a window before it is released, as
      // it shares that item's slot.
      changed_.wait(lock, [&] { return stopping_ || next_ >= items_ || next_ < released_ + window_; });
      if (stopping_ || next_ >= items_) return;
      item = next_++;
    }
    std::exception_ptr error;
    try {
      draw_(worker, item);
    } catch (...) {
      // The exception is kept instead of leaving the thread, which would terminate the program; it
      // travels through the slot to Take.
      error = std::current_exception();
    }
    {
      std::lock_guard lock(mutex_);
      errors_[item % window_] = error;
      done_[item % window_] = 1;
    }
    changed_.notify_all();
  }
}

void OrderedWorkers::Take(int item) {
  std::unique_lock lock(mutex_);
  // Take only learns that the item in this slot is drawn, so it must be called in item order for
  // the flag to belong to `item`.
  changed_.wait(lock, [&] { return done_[item % window_] != 0; });
  if (std::exception_ptr error = std::exchange(errors_[item % window_], nullptr)) std::rethrow_exception(error);
}

void OrderedWorkers::Release(int item) {
  {
    std::lock_guard lock(mutex_);
    // Clearing done before moving released_ forward keeps the flag false for item + window, which
    // may now start in the same slot.
    done_[item % window_] = 0;
    released_ = item + 1;
  }
  changed_.notify_all();
}

}  // namespace tagpress
