#pragma once
// Controls named and placed in twips, as every window builds them.
#include <QList>
#include <QString>

class QCalendarWidget;
class QPushButton;
class QWidget;

namespace dayvane {

// The desktop font at 8.25 pt, which every control of `window` without a font of its own takes.
void setPlainControlsFont(QWidget* window);

// The places of the controls were drawn for a narrower font than most desktops' own. A caption
// of `group` that does not fit takes the room it needs to its right, as far as its window's edge;
// where even that is too little, the whole group's font is made smaller a quarter point at a time,
// so that captions side by side keep one size. Call it once the window has its size.
void fitCaptions(const QList<QWidget*>& group);
// The day names over a month: in the calendar's font, but not bold, so that "Mon" and "Wed" fit
// their narrow columns in the wider desktop fonts too.
void fitDayNames(QCalendarWidget* calendar);

// A button that Enter or Space presses while it has the focus, in a dialog or not.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                        int height);

}  // namespace dayvane
