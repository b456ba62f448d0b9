/*
 * Forwards painting, left-button presses and left-button drags to the callbacks that are set;
 * without a callback nothing is painted and mouse events go to QWidget.
 */
#include "platform/qt/Canvas.h"

#include <QMouseEvent>
#include <QPainter>

namespace qtui {

void Canvas::paintEvent(QPaintEvent*) {
  if (!onPaint) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, true);
  onPaint(p);
}

void Canvas::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !onMouse) return QWidget::mousePressEvent(event);
  onMouse(event->position(), true);
}

void Canvas::mouseMoveEvent(QMouseEvent* event) {
  // button() is NoButton in a move event, so the held buttons are tested instead.
  if (!(event->buttons() & Qt::LeftButton) || !onMouse) return QWidget::mouseMoveEvent(event);
  onMouse(event->position(), false);
}

}  // namespace qtui
