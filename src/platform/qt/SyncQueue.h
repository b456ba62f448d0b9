#pragma once
// Lazy repainting. Models say only "changed"; a changed view joins the queue once and is
// brought up to date at the next frame, so a text the engine rewrites hundreds of times a
// second costs one widget update per frame. Frames come at most every `frame` (0: on the next
// turn of the event loop).
#include <QElapsedTimer>
#include <QTimer>

#include <chrono>
#include <vector>

namespace qtui {

class Syncable {
 public:
  virtual ~Syncable() = default;
  // Makes the view show its model's present state.
  virtual void sync() = 0;

 private:
  friend class SyncQueue;
  bool queued_ = false;
};

class SyncQueue {
 public:
  explicit SyncQueue(std::chrono::milliseconds frame);
  SyncQueue(const SyncQueue&) = delete;
  SyncQueue& operator=(const SyncQueue&) = delete;

  void mark(Syncable& s);
  // A view that goes away leaves the queue.
  void forget(Syncable& s);
  // Brings every queued view up to date now.
  void flush();
  bool pending() const { return !queue_.empty(); }

 private:
  std::chrono::milliseconds frame_;
  QTimer timer_;
  QElapsedTimer sinceFlush_;
  std::vector<Syncable*> queue_;
};

}  // namespace qtui
