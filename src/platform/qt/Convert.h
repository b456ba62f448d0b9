#pragma once
// Model values in Qt's terms: colours, texts, twips and fonts.
#include <QColor>
#include <QPalette>
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/vb/Appearance.h"
#include "platform/vb/Color.h"

class QFont;
class QFontMetrics;
class QWidget;

namespace qtui {

inline constexpr int32_t kTwipsPerPixel = 15;

inline int px(int32_t twips) { return int(twips / kTwipsPerPixel); }
inline QColor toQColor(vb::Color c) { return QColor(vb::redOf(c), vb::greenOf(c), vb::blueOf(c)); }
inline QString toQString(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
inline std::string toStd(const QString& s) { return s.toStdString(); }

// Sets the text and background roles of the enabled states (disabled text keeps Qt's grey);
// `fill` paints the background. Nothing happens when the widget already has these colours.
void applyColors(QWidget& w, vb::Color fore, vb::Color back, bool fill);
// Gives the disabled state the enabled colours of these roles: a window disabled under another
// keeps its background, and a label hidden in its background colour stays hidden there.
void keepColorsWhenDisabled(QWidget& w, std::initializer_list<QPalette::ColorRole> roles);
// Size, weight and slant; the family too when the desktop has it.
void applyFont(QWidget& w, const vb::Font& f);
Qt::Alignment toQt(vb::Alignment a);
// A caption broken at its blanks into lines no wider than `width`, as a Windows button wraps
// its caption; a word wider than the line keeps a line of its own.
QString wrapped(const QFontMetrics& m, const QString& text, int width);

}  // namespace qtui
