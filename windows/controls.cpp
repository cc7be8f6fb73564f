/*
 * Gives controls their fonts and sizes: the plain desktop font, captions widened and then shrunk
 * to fit, day names not bold, and buttons placed in twips.
 */
#include "windows/controls.hpp"

#include <QCalendarWidget>
#include <QPushButton>
#include <QTextCharFormat>
#include <algorithm>

#include "windows/twips.hpp"

namespace dayvane {

void setPlainControlsFont(QWidget* window) { window->setFont(desktopFont(8.25)); }

namespace {
// Needs a parent: the room runs from the control's left to the parent's right edge.
int roomToTheEdge(const QWidget* control) { return control->parentWidget()->width() - control->x(); }

bool fitsUpToTheEdge(const QWidget* control) { return control->sizeHint().width() <= roomToTheEdge(control); }
}  // namespace

void fitCaptions(const QList<QWidget*>& group) {
  constexpr double kSmallestPoints = 6;
  double points = group.isEmpty() ? 0 : group.front()->font().pointSizeF();
  // All captions shrink together, each keeping its boldness, a quarter point a step until every
  // one fits or 6 pt is reached: from 8.25 pt, nine steps at most. An empty group never enters the
  // loop.
  while (!std::all_of(group.begin(), group.end(), fitsUpToTheEdge) && points > kSmallestPoints) {
    points -= 0.25;
    for (QWidget* control : group) control->setFont(desktopFont(points, control->font().bold()));
  }
  for (QWidget* control : group) {
    const int wanted = std::min(control->sizeHint().width(), roomToTheEdge(control));
    // Only widens, to the hint or the edge, whichever is less.
    if (wanted > control->width()) control->resize(wanted, control->height());
  }
}

void fitDayNames(QCalendarWidget* calendar) {
  QTextCharFormat dayNames = calendar->headerTextFormat();
  dayNames.setFontWeight(QFont::Normal);
  calendar->setHeaderTextFormat(dayNames);
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                        int height) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  placeTwips(button, left, top, width, height);
  button->setAutoDefault(true);  // outside a dialog Qt leaves it off, and Enter would do nothing
  return button;
}

}  // namespace dayvane
