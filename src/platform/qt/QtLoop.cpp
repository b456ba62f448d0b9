#include "platform/qt/QtLoop.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMetaObject>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/core/Runtime.h"

namespace qtui {

QtLoop::QtLoop() : context_(std::make_unique<QObject>()) { clock_.start(); }

QtLoop::~QtLoop() = default;

core::Nanos QtLoop::now() const { return core::Nanos(clock_.nsecsElapsed()); }

void QtLoop::post(std::function<void()> task) {
  if (!task) return;
  QMetaObject::invokeMethod(
      context_.get(),
      [this, task = std::move(task)] {
        if (!stopped_) guard(task);
      },
      Qt::QueuedConnection);
}

core::EventLoop::TimerId QtLoop::startTimer(core::Nanos interval, bool repeat, std::function<void()> tick) {
  if (repeat && interval <= core::Nanos::zero())
    throw std::invalid_argument("a repeating timer needs an interval above 0");
  const TimerId id = nextTimerId_++;
  auto* qt = new QTimer(context_.get());
  qt->setSingleShot(true);
  qt->setTimerType(Qt::PreciseTimer);
  QObject::connect(qt, &QTimer::timeout, context_.get(), [this, id] { fire(id); });
  auto [it, inserted] =
      timers_.emplace(id, Timer{interval, repeat, now() + std::max(interval, core::Nanos::zero()), false,
                                std::make_shared<std::function<void()>>(std::move(tick)), qt});
  (void)inserted;
  arm(it->second);
  return id;
}

void QtLoop::stopTimer(TimerId id) {
  if (auto it = timers_.find(id); it != timers_.end()) drop(it);
}

void QtLoop::drop(std::map<TimerId, Timer>::iterator it) {
  // The QTimer may be the one emitting right now.
  it->second.qt->stop();
  it->second.qt->deleteLater();
  timers_.erase(it);
}

void QtLoop::arm(Timer& t) {
  const core::Nanos left = std::max(t.due - now(), core::Nanos::zero());
  // Round up: a tick must never come before its due time.
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
  t.qt->start(int(std::min<decltype(ms)>(ms, INT_MAX)));
}

void QtLoop::fire(TimerId id) {
  auto it = timers_.find(id);
  if (it == timers_.end() || it->second.busy || stopped_) return;
  Timer& t = it->second;
  if (t.due > now()) {
    arm(t);
    return;
  }
  const std::shared_ptr<std::function<void()>> tick = t.tick;
  if (!t.repeat) {
    drop(it);
    if (*tick) guard(*tick);
    return;
  }
  // The next tick keeps to the schedule, not to when this one ran.
  t.due += t.interval;
  t.busy = true;
  if (*tick) guard(*tick);
  if (auto again = timers_.find(id); again != timers_.end()) {
    again->second.busy = false;
    if (!stopped_) arm(again->second);
  }
}

void QtLoop::doEvents() {
  if (stopped_) throw core::ProgramEnded{exitCode_};
  // A redraw yields thousands of times; Qt's event processing costs about a microsecond even
  // with nothing pending. Timers are armed in whole milliseconds, so looking again within a
  // fraction of one delays no operator action or tick noticeably.
  const core::Nanos started = now();
  if (processedOnce_ && started - lastProcessed_ < kYieldSpacing) return;
  processedOnce_ = true;
  lastProcessed_ = started;
  const TimerId idLimit = nextTimerId_;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // Each timer at most once, so a handler slower than its interval cannot hold the call.
  std::set<TimerId> fired;
  while (!stopped_) {
    const core::Nanos t = now();
    auto next = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end() && it->first < idLimit; ++it) {
      if (it->second.busy || it->second.due > t || fired.count(it->first)) continue;
      if (next == timers_.end() || it->second.due < next->second.due) next = it;
    }
    if (next == timers_.end()) break;
    fired.insert(next->first);
    fire(next->first);
  }
  if (stopped_) throw core::ProgramEnded{exitCode_};
}

int QtLoop::run() {
  if (stopped_) return exitCode_;
  ++runDepth_;
  const int code = QCoreApplication::exec();
  --runDepth_;
  return stopped_ ? exitCode_ : code;
}

void QtLoop::quit(int code) {
  if (stopped_) return;
  stopped_ = true;
  exitCode_ = code;
  for (auto& [id, t] : timers_) t.qt->stop();
  const std::vector<QPointer<QDialog>> modals = modals_;
  for (const QPointer<QDialog>& d : modals)
    if (d) d->done(QDialog::Rejected);
  // Only while exec() runs: outside it QCoreApplication::exit would make every later event
  // loop return at once.
  if (runDepth_ > 0) QCoreApplication::exit(code);
}

void QtLoop::addModal(QDialog* dialog) { modals_.emplace_back(dialog); }

void QtLoop::removeModal(QDialog* dialog) {
  std::erase_if(modals_, [dialog](const QPointer<QDialog>& d) { return d.isNull() || d.data() == dialog; });
}

void QtLoop::guard(const std::function<void()>& fn) noexcept {
  try {
    fn();
  } catch (const core::ProgramEnded& e) {
    quit(e.code);
  } catch (const std::exception& e) {
    fail(e.what());
  } catch (...) {
    fail("unknown exception");
  }
}

void QtLoop::fail(std::string_view what) noexcept {
  try {
    if (onError_)
      onError_(what);
    else
      std::fprintf(stderr, "vantrel: %.*s\n", int(what.size()), what.data());
  } catch (...) {
    // The end of the program thrown by the handler, or a failing handler: we stop either way.
  }
  quit(1);
}

}  // namespace qtui
