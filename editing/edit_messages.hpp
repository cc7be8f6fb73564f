#pragma once
// Messages that more than one editing window shows.
#include <QString>

namespace dayvane {

inline QString eventListFullMessage() {
  return QStringLiteral("The event list is full (1000 events).  Delete an event before adding another");
}

}  // namespace dayvane
