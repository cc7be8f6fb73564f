#pragma once
// Where a control lies in its window, whichever widget holds it (a dialog's command buttons lie
// in its button box).
#include <QRect>
#include <QWidget>

namespace dayvane::testing {

inline QRect geometryInWindow(const QWidget* control) {
  return {control->mapTo(control->window(), QPoint(0, 0)), control->size()};
}

}  // namespace dayvane::testing
