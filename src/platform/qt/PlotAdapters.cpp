// Scopes and strip charts, painted: the caption on top, the plot area under it, each trace a
// line in its colour, and the scope's cursors, which the operator drags.
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QPointF>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/qt/Adapters.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/Convert.h"
#include "platform/instruments/CScope.h"
#include "platform/instruments/CStripChart.h"
#include "platform/vbrt/NumberFormat.h"

namespace qtui {

namespace {

// Beyond this a coordinate is off the area anyway; keeps the painter's numbers finite.
constexpr double kFar = 1e6;

class PlotAdapter : public Adapter {
 public:
  PlotAdapter(SyncQueue& q, instruments::Plot& c, Canvas* w) : Adapter(q, c, w), model_(c), canvas_(w) {
    // Every paint covers the whole widget, so Qt need not paint what lies beneath first.
    w->setAttribute(Qt::WA_OpaquePaintEvent);
    w->onPaint = [this](QPainter& p) { paint(p); };
    w->onMouse = [this](QPointF pos, bool press) { mouse(pos, press); };
  }

 protected:
  // Where the traces are drawn, in widget pixels.
  QRectF area() const {
    const QRectF r = QRectF(canvas_->rect()).adjusted(2, 2, -2, -2);
    if (model_.caption().empty()) return r;
    return r.adjusted(0, canvas_->fontMetrics().height() + 2, 0, 0);
  }
  // The x of point i of n.
  virtual double xOf(const QRectF& a, int32_t i, int32_t n) const = 0;
  virtual void paintOver(QPainter&, const QRectF&) {}
  virtual void mouse(QPointF, bool press) {
    if (press) operate([this] { model_.userClick(); });
  }

 private:
  void syncKind() override { canvas_->update(); }

  // The caption, the plot area and its grid change only with the widget's size and the
  // model's colours, so they are drawn once into a picture of their own and copied each paint.
  struct Backdrop {
    QSize size;
    qreal ratio = 0;
    QRgb back = 0, area = 0, fore = 0;
    std::string caption;
    QFont font;
    bool operator==(const Backdrop&) const = default;
  };

  const QPixmap& backdrop(const QRectF& a) {
    Backdrop want{canvas_->size(), canvas_->devicePixelRatioF(), toQColor(model_.backColor()).rgb(),
                  toQColor(model_.plotAreaColor()).rgb(), toQColor(model_.foreColor()).rgb(),
                  model_.caption(), canvas_->font()};
    if (!backdrop_.isNull() && want == drawn_) return backdrop_;
    backdrop_ = QPixmap(want.size * want.ratio);
    backdrop_.setDevicePixelRatio(want.ratio);
    backdrop_.fill(QColor::fromRgb(want.back));
    QPainter p(&backdrop_);
    p.setFont(want.font);
    if (!model_.caption().empty()) {
      p.setPen(QColor::fromRgb(want.fore));
      p.drawText(QRectF(a.left(), 2, a.width(), a.top() - 2), Qt::AlignCenter, toQString(model_.caption()));
    }
    if (a.width() >= 2 && a.height() >= 2) {
      p.fillRect(a, QColor::fromRgb(want.area));
      p.setPen(QPen(QColor(128, 128, 128, 90), 0, Qt::DotLine));
      for (int i = 1; i < 10; ++i) {
        const double x = a.left() + a.width() * i / 10;
        p.drawLine(QPointF(x, a.top()), QPointF(x, a.bottom()));
      }
      for (int i = 1; i < 8; ++i) {
        const double y = a.top() + a.height() * i / 8;
        p.drawLine(QPointF(a.left(), y), QPointF(a.right(), y));
      }
    }
    drawn_ = std::move(want);
    return backdrop_;
  }

  void paint(QPainter& p) {
    const QRectF a = area();
    p.drawPixmap(0, 0, backdrop(a));
    if (a.width() < 2 || a.height() < 2) return;
    // Instrument traces are crisp 1-pixel lines; unsmoothed, an opaque pen writes its pixels
    // straight into the picture instead of through Qt's span blending (and its thread pool).
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setClipRect(a);
    drawTraces(p, a);
    paintOver(p, a);
  }

  void drawTraces(QPainter& p, const QRectF& a) {
    const core::Matrix<float>& d = model_.data();
    const double span = model_.yMax() - model_.yMin();
    if (d.cols <= 0 || !(std::fabs(span) > 0) || !std::isfinite(span)) return;
    for (int32_t r = 0; r < d.rows; ++r) {
      // Cosmetic polylines: a stroked path of a thousand-point zigzag (a flag trace flipping
      // between 0 and the top) costs seconds to outline; runs of segments cost microseconds.
      QPen pen(toQColor(model_.traceColor(int16_t(r))), 1.0);
      pen.setCosmetic(true);
      p.setPen(pen);
      points_.clear();
      for (int32_t i = 0; i < d.cols; ++i) {
        const double x = xOf(a, i, d.cols);
        if (x > a.right() + 1) break;
        const float v = d(r, i);
        if (!std::isfinite(v)) {  // a gap, not a jump
          flush(p);
          continue;
        }
        const double y = std::clamp(a.top() + (model_.yMax() - double(v)) / span * (a.height() - 1), -kFar, kFar);
        // A level run (a flag held, a mark trace at rest) is one segment: its pixels are the
        // same row either way.
        const qsizetype n = points_.size();
        if (n >= 2 && points_[n - 1].y() == y && points_[n - 2].y() == y) {
          points_[n - 1].setX(x);
          continue;
        }
        points_.append(QPointF(x, y));
      }
      flush(p);
    }
  }

  void flush(QPainter& p) {
    if (points_.size() > 1) p.drawPolyline(points_.constData(), int(points_.size()));
    points_.clear();
  }

  QVector<QPointF> points_;  // one run of a trace; keeps its capacity between paints
  QPixmap backdrop_;
  Backdrop drawn_;
  instruments::Plot& model_;
  Canvas* canvas_;
};

class ScopeAdapter final : public PlotAdapter {
 public:
  ScopeAdapter(SyncQueue& q, instruments::CScope& c, Canvas* w) : PlotAdapter(q, c, w), scope_(c) {}

 private:
  double xOf(const QRectF& a, int32_t i, int32_t n) const override {
    return n <= 1 ? a.center().x() : a.left() + (a.width() - 1) * double(i) / double(n - 1);
  }
  double xOfCursor(const QRectF& a, float position) const { return a.left() + (a.width() - 1) * double(position) / 100.0; }

  void paintOver(QPainter& p, const QRectF& a) override {
    p.setPen(QPen(QColor(255, 255, 255), 1, Qt::DashLine));
    for (float c : scope_.cursors()) {
      const double x = xOfCursor(a, c);
      p.drawLine(QPointF(x, a.top()), QPointF(x, a.bottom()));
    }
    paintScale(p, a);
  }

  // The bounds of the visible range at the top and bottom of the area, so that a zoom or a
  // range step shows what it did; left out where they would crowd a small scope.
  void paintScale(QPainter& p, const QRectF& a) const {
    const QFontMetrics m = p.fontMetrics();
    if (a.height() < 4 * m.height() || a.width() < 150) return;
    p.setPen(kScaleColor);
    const QRectF top(a.left() + 3, a.top() + 1, a.width() / 3, m.height());
    const QRectF bottom(a.left() + 3, a.bottom() - m.height(), a.width() / 3, m.height());
    p.drawText(top, Qt::AlignLeft | Qt::AlignTop, toQString(vbrt::formatSingle(float(scope_.yMax()))));
    p.drawText(bottom, Qt::AlignLeft | Qt::AlignBottom, toQString(vbrt::formatSingle(float(scope_.yMin()))));
  }
  static inline const QColor kScaleColor{170, 170, 170};

  void mouse(QPointF pos, bool press) override {
    const QRectF a = area();
    if (a.width() < 2) return;
    if (press) {
      // The nearest cursor follows the mouse until the button is released.
      dragged_ = 0;
      double best = kFar;
      for (int16_t i = 0; i < scope_.cursorCount(); ++i) {
        const double d = std::fabs(xOfCursor(a, scope_.cursor(i)) - pos.x());
        if (d < best) {
          best = d;
          dragged_ = i;
        }
      }
    }
    const float position = float((pos.x() - a.left()) / (a.width() - 1) * 100.0);
    operate([this, position] { scope_.userMoveCursor(dragged_, position); });
  }

  instruments::CScope& scope_;
  int16_t dragged_ = 0;
};

class StripChartAdapter final : public PlotAdapter {
 public:
  StripChartAdapter(SyncQueue& q, instruments::CStripChart& c, Canvas* w) : PlotAdapter(q, c, w), chart_(c) {}

 private:
  // One chart unit is one pixel; what does not fit is not drawn.
  double xOf(const QRectF& a, int32_t i, int32_t) const override {
    const double s = chart_.xSpacing();
    return a.left() + double(i) * (s > 0 && std::isfinite(s) ? s : 1.0);
  }
  instruments::CStripChart& chart_;
};

}  // namespace

std::unique_ptr<Adapter> makePlotAdapter(SyncQueue& q, vb::Control& c, QWidget* parent) {
  if (auto* s = dynamic_cast<instruments::CScope*>(&c)) return std::make_unique<ScopeAdapter>(q, *s, new Canvas(parent));
  if (auto* s = dynamic_cast<instruments::CStripChart*>(&c))
    return std::make_unique<StripChartAdapter>(q, *s, new Canvas(parent));
  return nullptr;
}

}  // namespace qtui
