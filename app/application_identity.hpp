#pragma once
// What the program tells the desktop about itself: its names, its icon, and that closing a
// window never ends it by itself (each close box has its own meaning).
namespace dayvane {

void setApplicationIdentity();

}  // namespace dayvane
