#pragma once
// What the program tells the desktop about itself: its names, its icon, and that closing a
// window never ends it by itself (each close box has its own meaning).
class QImage;

namespace dayvane {

void setApplicationIdentity();

// The program's icon, from the pixels compiled in: nothing is decoded or copied.
QImage programIcon();

}  // namespace dayvane
