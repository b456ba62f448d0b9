/*
 * Turns model colours, fonts, alignments and captions into their Qt forms. The two palette
 * functions compare first and edit a copy, so repeated calls with unchanged colours cost no
 * palette update. applyColors leaves the disabled group alone and keepColorsWhenDisabled copies
 * from the active one, so it has to run second to pick up new colours.
 */
#include "platform/qt/Convert.h"

#include <QFont>
#include <QFontMetrics>
#include <QPalette>
#include <QWidget>

#include <algorithm>

namespace qtui {

void applyColors(QWidget& w, vb::Color fore, vb::Color back, bool fill) {
  const QColor f = toQColor(fore), b = toQColor(back);
  const QPalette& now = w.palette();
  // One text role and one background role stand for all six, which are set together below.
  if (w.autoFillBackground() == fill && now.color(QPalette::Active, QPalette::WindowText) == f &&
      now.color(QPalette::Active, QPalette::Window) == b)
    return;
  QPalette p = now;
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
    for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) p.setColor(g, r, f);
    for (QPalette::ColorRole r : {QPalette::Window, QPalette::Base, QPalette::Button}) p.setColor(g, r, b);
  }
  w.setPalette(p);
  w.setAutoFillBackground(fill);
}

void keepColorsWhenDisabled(QWidget& w, std::initializer_list<QPalette::ColorRole> roles) {
  const QPalette& now = w.palette();
  if (std::all_of(roles.begin(), roles.end(), [&](QPalette::ColorRole r) {
        return now.color(QPalette::Disabled, r) == now.color(QPalette::Active, r);
      }))
    return;
  QPalette p = now;
  for (QPalette::ColorRole r : roles) p.setColor(QPalette::Disabled, r, now.color(QPalette::Active, r));
  w.setPalette(p);
}

void applyFont(QWidget& w, const vb::Font& f) {
  QFont q = w.font();
  // Qt tries the families in order, so the widget's present family is the fallback.
  q.setFamilies({toQString(f.name), q.family()});
  if (f.size > 0) q.setPointSizeF(double(f.size));
  q.setBold(f.bold);
  q.setItalic(f.italic);
  w.setFont(q);
}

Qt::Alignment toQt(vb::Alignment a) {
  switch (a) {
    case vb::Alignment::Right:
      return Qt::AlignRight | Qt::AlignVCenter;
    case vb::Alignment::Center:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    case vb::Alignment::Left:
      break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

// Fills lines greedily: where ten characters fit, "Start the recording" becomes "Start the" and
// "recording". Text that already has a line break, or fits, comes back unchanged; otherwise runs
// of blanks shrink to one.
QString wrapped(const QFontMetrics& m, const QString& text, int width) {
  if (text.contains('\n') || m.horizontalAdvance(text) <= width) return text;
  QString out, line;
  for (const QString& word : text.split(' ', Qt::SkipEmptyParts)) {
    const QString longer = line.isEmpty() ? word : line + ' ' + word;
    // An empty line takes its word unmeasured, so an overlong first word puts no blank line before
    // it.
    if (line.isEmpty() || m.horizontalAdvance(longer) <= width) {
      line = longer;
      continue;
    }
    out += line + '\n';
    line = word;
  }
  return out + line;
}

}  // namespace qtui
