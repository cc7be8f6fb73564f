#pragma once
// Controls named and placed in twips, as every window builds them.
#include <QString>

class QPushButton;
class QWidget;

namespace dayvane {

// MS Sans Serif 8.25 pt, which every control of `window` without a font of its own takes.
void setPlainControlsFont(QWidget* window);

// A button that Enter or Space presses while it has the focus, in a dialog or not.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                        int height);

}  // namespace dayvane
