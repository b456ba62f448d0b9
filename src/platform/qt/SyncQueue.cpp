/*
 * Collects changed views and syncs them in batches. mark() queues a view and arms a single-shot
 * timer, and flush() empties the queue whether the timer or a caller runs it.
 */
#include "platform/qt/SyncQueue.h"

#include <algorithm>

namespace qtui {

SyncQueue::SyncQueue(std::chrono::milliseconds frame) : frame_(frame) {
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, [this] { flush(); });
  sinceFlush_.start();
}

void SyncQueue::mark(Syncable& s) {
  if (!s.queued_) {
    s.queued_ = true;
    queue_.push_back(&s);
  }
  if (timer_.isActive()) return;
  // With a 20 ms frame, 5 ms after the last flush the wait is 15 ms; after 30 ms it is clamped to
  // 0.
  const auto wait = std::max<std::chrono::milliseconds::rep>(0, frame_.count() - sinceFlush_.elapsed());
  timer_.start(int(wait));
}

void SyncQueue::forget(Syncable& s) {
  if (!s.queued_) return;
  s.queued_ = false;
  std::erase(queue_, &s);
}

void SyncQueue::flush() {
  timer_.stop();
  sinceFlush_.restart();
  // A view brought up to date may queue others (a window shown syncs its controls).
  while (!queue_.empty()) {
    std::vector<Syncable*> batch;
    batch.swap(queue_);
    // Flags drop before the first sync(), so a view marked during the batch can queue again.
    for (Syncable* s : batch) s->queued_ = false;
    for (Syncable* s : batch) s->sync();
  }
}

}  // namespace qtui
