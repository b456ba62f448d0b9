#pragma once
// A widget drawn and driven by its adapter: the instruments are painted by our own code.
#include <QWidget>

#include <functional>

class QMouseEvent;
class QPainter;

namespace qtui {

class Canvas final : public QWidget {
 public:
  explicit Canvas(QWidget* parent) : QWidget(parent) {}

  std::function<void(QPainter&)> onPaint;
  // Mouse position in widget pixels; `press` true for the press, false for a drag with a
  // button held.
  std::function<void(QPointF pos, bool press)> onMouse;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
};

}  // namespace qtui
