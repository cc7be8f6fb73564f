#pragma once
// Sizes and positions are given in twips (1440 to the inch) and become pixels through the
// screen's logical DPI, so the windows keep their proportions on any screen.
#include <QFont>
#include <QString>

class QWidget;

namespace dayvane {

int twipsToPixels(int twips);
void placeTwips(QWidget* widget, int left, int top, int width, int height);

// A tool-window frame: a close box, no minimise or maximise box, no task-bar entry where the
// platform allows.
void setToolWindowFrame(QWidget* window);
// A fixed-size window of the given client size, its frame set as above.
void setFixedToolWindow(QWidget* window, int clientWidthTwips, int clientHeightTwips);
void centreOnScreen(QWidget* window);

// Fonts are asked for by name. "MS Sans Serif" has no twin on Linux, and the font system's own
// stand-in for it is much wider, which cuts captions off: where it is missing we ask for Arial,
// whose metrics fit them.
QString availableFamily(const char* family);
QFont namedFont(const char* family, double points, bool bold = false);

}  // namespace dayvane
