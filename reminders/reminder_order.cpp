#include "reminders/reminder_order.hpp"

#include <algorithm>

namespace dayvane {

std::vector<DueReminder> inOrder(std::vector<DueReminder> reminders, ReminderOrder order) {
  // Today's have no days left, so they come first; stable, so equals keep the file's order.
  if (order == ReminderOrder::SoonestFirst)
    std::stable_sort(reminders.begin(), reminders.end(),
                     [](const DueReminder& a, const DueReminder& b) { return a.daysLeft < b.daysLeft; });
  return reminders;
}

}  // namespace dayvane
