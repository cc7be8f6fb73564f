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

QFont namedFont(const char* family, double points, bool bold = false);
// The desktop's own user-interface font at the given size and weight. Only these two are set,
// so the family comes from the application's default font and follows the user's desktop font
// settings, even when they change while the program runs.
QFont desktopFont(double points, bool bold = false);

}  // namespace dayvane
