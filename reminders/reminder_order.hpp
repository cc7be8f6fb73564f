#pragma once
// The order the day's reminder lines are shown in: the data file's, or the most urgent first.
#include <string>
#include <vector>

namespace dayvane {

// One due line and how many days are left until its day (0: today).
struct DueReminder {
  std::string line;
  int daysLeft = 0;
  bool operator==(const DueReminder&) const = default;
};

enum class ReminderOrder {
  File,          // as the records stand in the data file
  SoonestFirst,  // today's first, then by days left; the file's order among equals
};

// `reminders`, given in the file's order, in `order`.
std::vector<DueReminder> inOrder(std::vector<DueReminder> reminders, ReminderOrder order);

}  // namespace dayvane
