#pragma once
// Controls of the editing dialogs, named and placed in twips.
#include <QString>

class QPushButton;
class QWidget;

namespace dayvane {

// The dialogs' own font, MS Sans Serif 8.25 pt, which every control without a font of its own takes.
void setDialogFont(QWidget* dialog);

// A button that Enter does not press unless it has the focus: the dialogs have no default button.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                        int height);

}  // namespace dayvane
