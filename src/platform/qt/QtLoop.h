#pragma once
// The event loop in real time, over Qt's: a monotonic clock, precise single-shot QTimers
// re-armed from a fixed schedule (a repeating timer keeps to start + n * interval, so it never
// drifts), posted tasks as queued calls. Nothing a handler throws crosses Qt's dispatch: the
// end of the program stops the loop, and after a nested doEvents the caller unwinds in turn.
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/EventLoop.h"

class QDialog;
class QTimer;

namespace qtui {

class QtLoop final : public core::EventLoop {
 public:
  QtLoop();  // needs a QCoreApplication
  ~QtLoop() override;
  QtLoop(const QtLoop&) = delete;
  QtLoop& operator=(const QtLoop&) = delete;

  core::Nanos now() const override;
  void post(std::function<void()> task) override;
  // A repeating timer needs an interval above 0 (std::invalid_argument otherwise).
  TimerId startTimer(core::Nanos interval, bool repeat, std::function<void()> tick) override;
  void stopTimer(TimerId id) override;
  // Runs Qt's pending events, then each timer already due that Qt has not reached yet (at most
  // once per call, never one whose handler is still running). Throws core::ProgramEnded when
  // the loop stopped, so a handler that yielded unwinds instead of going on after the end.
  // A call within kYieldSpacing of the last one that processed returns at once (still
  // throwing when the loop stopped).
  void doEvents() override;
  static constexpr core::Nanos kYieldSpacing{250'000};
  // QApplication::exec(); returns at once with the code when quit() came first.
  int run() override;
  // Stops the loop for good: run() returns, the modal dialogs up at that moment close, and
  // nothing is dispatched any more.
  void quit(int code) override;

  // A modal dialog running its own event loop, which the end of the program must close too.
  void addModal(QDialog* dialog);
  void removeModal(QDialog* dialog);

  bool stopped() const { return stopped_; }
  int exitCode() const { return exitCode_; }
  bool timerActive(TimerId id) const { return timers_.count(id) != 0; }

  // Runs `fn` as the loop runs its own tasks: the end of the program stops the loop; any other
  // exception goes to the error handler and then stops the loop with code 1.
  void guard(const std::function<void()>& fn) noexcept;
  // Told what went wrong before the loop stops; it may end the program itself (closing files).
  // Without one the message goes to stderr.
  void setErrorHandler(std::function<void(std::string_view what)> handler) { onError_ = std::move(handler); }

 private:
  struct Timer {
    core::Nanos interval;
    bool repeat;
    core::Nanos due;
    bool busy = false;
    std::shared_ptr<std::function<void()>> tick;
    QTimer* qt = nullptr;
  };

  void arm(Timer& t);
  void fire(TimerId id);
  void drop(std::map<TimerId, Timer>::iterator it);
  void fail(std::string_view what) noexcept;

  QElapsedTimer clock_;
  std::unique_ptr<QObject> context_;  // owns the QTimers, receives the queued tasks
  std::map<TimerId, Timer> timers_;
  TimerId nextTimerId_ = 1;
  std::function<void(std::string_view)> onError_;
  std::vector<QPointer<QDialog>> modals_;
  core::Nanos lastProcessed_{0};
  bool processedOnce_ = false;
  int runDepth_ = 0;
  bool stopped_ = false;
  int exitCode_ = 0;
};

}  // namespace qtui
