// Sliders, knobs, toggle switches, lamps and bar meters, painted.
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/qt/Adapters.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/Convert.h"
#include "platform/instruments/CBarMeter.h"
#include "platform/instruments/CKnob.h"
#include "platform/instruments/CLed.h"
#include "platform/instruments/CSlider.h"
#include "platform/instruments/CToggleSwitch.h"

namespace qtui {

namespace {

// Share of a range, 0 to 1; a value outside is drawn at the edge, NaN and empty ranges at 0.
double shareOf(double v, double min, double max) {
  // Written as !(max > min) so that a NaN bound also lands here, since every comparison with NaN
  // is false; std::clamp would let a NaN v through. With bounds 10 and 20, 15 gives 0.5, and 25
  // gives 1.5, clamped to 1.
  if (!(max > min) || std::isnan(v)) return 0.0;
  return std::clamp((v - min) / (max - min), 0.0, 1.0);
}

// Shared frame of the gauges: it fills the background, draws the caption and hands the rest of the
// canvas to the derived paint(). Values are read from the model at paint time, so no copy has to
// be kept in step.
class GaugeAdapter : public Adapter {
 public:
  GaugeAdapter(SyncQueue& q, instruments::Instrument& c, Canvas* w) : Adapter(q, c, w), model_(c), canvas_(w) {
    // Both hooks capture this, so the adapter must stay alive while the canvas can still call
    // them. They reach the virtual paint() and mouse() when an event arrives, not during
    // construction.
    w->onPaint = [this](QPainter& p) {
      p.fillRect(canvas_->rect(), toQColor(model_.backColor()));
      QRectF r = QRectF(canvas_->rect()).adjusted(2, 2, -2, -2);
      if (!model_.caption().empty()) {
        const double h = canvas_->fontMetrics().height();
        p.setPen(toQColor(model_.foreColor()));
        p.drawText(QRectF(r.left(), r.top(), r.width(), h), Qt::AlignCenter, toQString(model_.caption()));
        // Must match face(), or clicks would be measured against another rectangle than the one
        // drawn. On a 100 by 120 canvas with a font height of 16, the top moves from 2 to 20 and
        // 98 pixels of height remain.
        r.setTop(r.top() + h + 2);
      }
      if (r.width() > 1 && r.height() > 1) paint(p, r);
    };
    // The face is worked out anew for each event, so a resize or a changed caption needs no
    // bookkeeping.
    w->onMouse = [this](QPointF pos, bool press) { mouse(pos, press, face()); };
  }

 protected:
  virtual void paint(QPainter& p, const QRectF& face) = 0;
  // Instruments without an action of their own report the click as an interaction.
  virtual void mouse(QPointF, bool press, const QRectF&) {
    if (press) operate([this] { model_.userClick(); });
  }
  QRectF face() const {
    QRectF r = QRectF(canvas_->rect()).adjusted(2, 2, -2, -2);
    if (!model_.caption().empty()) r.setTop(r.top() + canvas_->fontMetrics().height() + 2);
    return r;
  }

 private:
  void syncKind() override { canvas_->update(); }
  instruments::Instrument& model_;
  Canvas* canvas_;
};

class SliderAdapter final : public GaugeAdapter {
 public:
  SliderAdapter(SyncQueue& q, instruments::CSlider& c, Canvas* w) : GaugeAdapter(q, c, w), slider_(c) {}

 private:
  static bool vertical(const QRectF& r) { return r.height() > r.width(); }

  void paint(QPainter& p, const QRectF& r) override {
    const double f = shareOf(slider_.value(), slider_.min(), slider_.max());
    const QColor track(96, 96, 96), thumb(220, 220, 220);
    p.setPen(Qt::NoPen);
    if (vertical(r)) {
      // The 6-pixel inset at both ends keeps the thumb, 5 pixels either way from its centre,
      // inside the face. With the face from 20 to 118 and f at 0.5, y is 118 - 6 - 0.5 * 86 = 69.
      const double x = r.center().x(), y = r.bottom() - 6 - f * (r.height() - 12);
      p.setBrush(track);
      p.drawRoundedRect(QRectF(x - 2, r.top() + 6, 4, r.height() - 12), 2, 2);
      p.setBrush(thumb);
      p.setPen(QPen(Qt::black, 1));
      p.drawRect(QRectF(r.left() + 2, y - 5, r.width() - 4, 10));
    } else {
      const double y = r.center().y(), x = r.left() + 6 + f * (r.width() - 12);
      p.setBrush(track);
      p.drawRoundedRect(QRectF(r.left() + 6, y - 2, r.width() - 12, 4), 2, 2);
      p.setBrush(thumb);
      p.setPen(QPen(Qt::black, 1));
      p.drawRect(QRectF(x - 5, r.top() + 2, 10, r.height() - 4));
    }
  }

  void mouse(QPointF pos, bool, const QRectF& r) override {
    // The inverse of the thumb position in paint(), so the insets must change together: y = 69 on
    // the face from 20 to 118 gives 43 / 86 = 0.5. The floor of 1.0 prevents a zero or negative
    // divisor on a tiny face, as mouse events skip the size check that painting has.
    const double f = vertical(r) ? (r.bottom() - 6 - pos.y()) / std::max(r.height() - 12, 1.0)
                                 : (pos.x() - r.left() - 6) / std::max(r.width() - 12, 1.0);
    const float share = float(std::clamp(f, 0.0, 1.0));
    const float v = slider_.min() + share * (slider_.max() - slider_.min());
    operate([this, v] { slider_.userSetValue(v); });
  }

  instruments::CSlider& slider_;
};

// The dial turns through 270 degrees, from the minimum at lower left to the maximum at lower right.
class KnobAdapter final : public GaugeAdapter {
 public:
  KnobAdapter(SyncQueue& q, instruments::CKnob& c, Canvas* w) : GaugeAdapter(q, c, w), knob_(c) {}

 private:
  // Share 0 points to 225 degrees, 0.5 to 90 (straight up) and 1 to -45.
  static constexpr double kSweep = 270.0, kStart = 225.0;  // degrees, counter-clockwise from 3 o'clock

  static QRectF dial(const QRectF& r) {
    const double d = std::min(r.width(), r.height()) - 2;
    return QRectF(r.center().x() - d / 2, r.center().y() - d / 2, d, d);
  }

  void paint(QPainter& p, const QRectF& r) override {
    const QRectF d = dial(r);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(200, 200, 200));
    p.drawEllipse(d);
    const double a = (kStart - kSweep * shareOf(knob_.value(), knob_.min(), knob_.max())) * std::numbers::pi / 180.0;
    const QPointF c = d.center();
    p.setPen(QPen(Qt::black, 2));
    // Widget y grows downward while the angle runs counter-clockwise, hence the negated sine;
    // mouse() negates y for the same reason.
    p.drawLine(c, c + QPointF(std::cos(a), -std::sin(a)) * (d.width() / 2 - 2));
  }

  void mouse(QPointF pos, bool, const QRectF& r) override {
    const QPointF c = dial(r).center();
    // atan2 yields -180 to 180, so turned starts between 45 and 405 and is brought into -45 up to,
    // but not including, 315. Straight up is 90 degrees, turned 135, share 0.5. At -100 degrees,
    // just left of the bottom, 325 becomes -35 and clamps to the minimum; at -80, 305 clamps to
    // the maximum.
    double deg = std::atan2(-(pos.y() - c.y()), pos.x() - c.x()) * 180.0 / std::numbers::pi;
    // Turned from the minimum, clockwise; the dead zone below snaps to the nearer end.
    double turned = kStart - deg;
    while (turned < -45.0) turned += 360.0;
    while (turned >= 315.0) turned -= 360.0;
    const float share = float(std::clamp(turned / kSweep, 0.0, 1.0));
    const float v = knob_.min() + share * (knob_.max() - knob_.min());
    operate([this, v] { knob_.userSetValue(v); });
  }

  instruments::CKnob& knob_;
};

class ToggleSwitchAdapter final : public GaugeAdapter {
 public:
  ToggleSwitchAdapter(SyncQueue& q, instruments::CToggleSwitch& c, Canvas* w) : GaugeAdapter(q, c, w), switch_(c) {}

 private:
  void paint(QPainter& p, const QRectF& r) override {
    // Fits a tall body into any face: 96 by 98 gives 58.8 by 98, limited by height, while 30 by 98
    // gives 30 by 54, limited by width.
    const double w = std::min(r.width(), r.height() * 0.6), h = std::min(r.height(), w * 1.8);
    const QRectF body(r.center().x() - w / 2, r.center().y() - h / 2, w, h);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(90, 90, 90));
    p.drawRoundedRect(body, w / 4, w / 4);
    // The lever fills the upper half when the value is set and the lower half otherwise, keeping 2
    // pixels from the body's edge in both positions.
    const QRectF lever(body.left() + 2, switch_.value() ? body.top() + 2 : body.center().y(), body.width() - 4,
                       body.height() / 2 - 2);
    p.setBrush(switch_.value() ? QColor(230, 230, 230) : QColor(160, 160, 160));
    p.drawRoundedRect(lever, w / 5, w / 5);
  }

  void mouse(QPointF, bool press, const QRectF&) override {
    // Nothing is flipped here; the lever follows the model's value at the next paint.
    if (press) operate([this] { switch_.userClick(); });
  }

  instruments::CToggleSwitch& switch_;
};

class LedAdapter final : public GaugeAdapter {
 public:
  LedAdapter(SyncQueue& q, instruments::CLed& c, Canvas* w) : GaugeAdapter(q, c, w), led_(c) {}

 private:
  void paint(QPainter& p, const QRectF& r) override {
    const double d = std::min(r.width(), r.height()) - 2;
    p.setPen(QPen(Qt::black, 1));
    // The model decides the lamp's colour, so lit and unlit need no separate case here.
    p.setBrush(toQColor(led_.lampColor()));
    p.drawEllipse(QRectF(r.center().x() - d / 2, r.center().y() - d / 2, d, d));
  }
  instruments::CLed& led_;
};

class BarMeterAdapter final : public GaugeAdapter {
 public:
  BarMeterAdapter(SyncQueue& q, instruments::CBarMeter& c, Canvas* w) : GaugeAdapter(q, c, w), meter_(c) {}

 private:
  void paint(QPainter& p, const QRectF& r) override {
    // The meter supplies its own share, so shareOf is not applied. At 1 the fill reaches to one
    // pixel inside the frame.
    const double f = meter_.fraction();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(40, 40, 40));
    p.drawRect(r);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 200, 0));
    // A tall face fills from the bottom up: with a height of 98 and f at 0.25, the bar is 24
    // pixels high and ends 1 pixel above the bottom edge.
    if (r.height() > r.width())
      p.drawRect(QRectF(r.left() + 1, r.bottom() - f * (r.height() - 2) - 1, r.width() - 2, f * (r.height() - 2)));
    else
      p.drawRect(QRectF(r.left() + 1, r.top() + 1, f * (r.width() - 2), r.height() - 2));
  }
  instruments::CBarMeter& meter_;
};

}  // namespace

// Each canvas is created after its cast has succeeded, so a control of another kind leaves no
// stray child in the parent and yields nullptr.
std::unique_ptr<Adapter> makeGaugeAdapter(SyncQueue& q, vb::Control& c, QWidget* parent) {
  if (auto* s = dynamic_cast<instruments::CSlider*>(&c)) return std::make_unique<SliderAdapter>(q, *s, new Canvas(parent));
  if (auto* k = dynamic_cast<instruments::CKnob*>(&c)) return std::make_unique<KnobAdapter>(q, *k, new Canvas(parent));
  if (auto* t = dynamic_cast<instruments::CToggleSwitch*>(&c))
    return std::make_unique<ToggleSwitchAdapter>(q, *t, new Canvas(parent));
  if (auto* l = dynamic_cast<instruments::CLed*>(&c)) return std::make_unique<LedAdapter>(q, *l, new Canvas(parent));
  if (auto* b = dynamic_cast<instruments::CBarMeter*>(&c))
    return std::make_unique<BarMeterAdapter>(q, *b, new Canvas(parent));
  return nullptr;
}

}  // namespace qtui
