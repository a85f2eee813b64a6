#pragma once
// Labels drawn on several threads, taken in order. Workers draw items 0, 1,
// 2 ... as they become free, at most `window` items ahead of the one the
// calling thread takes next; the calling thread takes them strictly in
// order. What an item needs (a slot of its results) lives with the caller,
// indexed by item % window.

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tagpress {

// The number of labels drawn at once when nobody says: the processors.
int DefaultJobCount();

class OrderedWorkers {
 public:
  // Draws item k with draw(worker, k) on `workers` threads (worker from 0).
  // An exception in draw is kept and rethrown by Take of that item.
  OrderedWorkers(int workers, int items, int window, std::function<void(int worker, int item)> draw);
  // Stops the workers after the items under way and waits for them.
  ~OrderedWorkers();

  OrderedWorkers(const OrderedWorkers&) = delete;
  OrderedWorkers& operator=(const OrderedWorkers&) = delete;

  // Waits until item `item` (the next in order) is drawn; rethrows what its
  // drawing threw. Its slot is the caller's until Release.
  void Take(int item);
  // Gives the slot of `item` back to the workers.
  void Release(int item);

 private:
  void Work(int worker);

  const int items_;
  const int window_;
  std::function<void(int, int)> draw_;
  std::mutex mutex_;
  std::condition_variable changed_;
  int next_ = 0;      // the next item a worker starts
  int released_ = 0;  // items before it are released by the caller
  bool stopping_ = false;
  std::vector<char> done_;                  // per slot: the item in it is drawn
  std::vector<std::exception_ptr> errors_;  // per slot
  std::vector<std::thread> threads_;
};

// Labels in flight per worker: one being drawn, one waiting to be taken.
inline constexpr int kSlotsPerWorker = 2;

// Draws items 0 .. count-1 with draw(worker, item, slot) on `workers`
// threads and hands each to take(item, slot) on the calling thread, strictly
// in order; with one worker, all on the calling thread. What draw or take
// throws ends the run and goes on to the caller.
template <class Slot, class Draw, class TakeInOrder>
void DrawInOrder(int workers, int count, Draw draw, TakeInOrder take) {
  if (workers <= 1) {
    Slot slot;
    for (int item = 0; item < count; ++item) {
      draw(0, item, slot);
      take(item, slot);
    }
    return;
  }
  const int window = workers * kSlotsPerWorker;
  std::vector<Slot> in_flight(window);
  OrderedWorkers pool(workers, count, window,
                      [&](int worker, int item) { draw(worker, item, in_flight[item % window]); });
  for (int item = 0; item < count; ++item) {
    pool.Take(item);
    take(item, in_flight[item % window]);
    pool.Release(item);
  }
}

}  // namespace tagpress
