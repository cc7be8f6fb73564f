/*
 * Checks inOrder on reminders that each have a name and their days left. SoonestFirst puts today's
 * (0 days left) first, then sorts by days left, keeping the file's order among equal days as a
 * stable sort does. File returns the list as given, and an empty list stays empty.
 */
#include "reminders/reminder_order.hpp"

#include <gtest/gtest.h>

namespace dayvane {
namespace {

using Reminders = std::vector<DueReminder>;

TEST(ReminderOrder, SoonestFirst_todayFirstThenByDaysLeft_theFilesOrderAmongEquals) {
  const struct {
    const char* name;
    Reminders fileOrder;
    Reminders soonestFirst;
  } rows[] = {
      {"none", {}, {}},
      {"today's last in the file", {{"a", 6}, {"b", 1}, {"today", 0}}, {{"today", 0}, {"b", 1}, {"a", 6}}},
      {"several today, in the file's order",
       {{"x", 3}, {"t1", 0}, {"y", 2}, {"t2", 0}, {"t3", 0}},
       {{"t1", 0}, {"t2", 0}, {"t3", 0}, {"y", 2}, {"x", 3}}},
      {"equal days left keep the file's order",
       {{"c", 5}, {"a", 5}, {"b", 4}, {"d", 5}},
       {{"b", 4}, {"c", 5}, {"a", 5}, {"d", 5}}},
      {"already soonest first", {{"a", 0}, {"b", 1}, {"c", 365}}, {{"a", 0}, {"b", 1}, {"c", 365}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(inOrder(row.fileOrder, ReminderOrder::SoonestFirst), row.soonestFirst);
    // The same rows checked in File order come back unchanged.
    EXPECT_EQ(inOrder(row.fileOrder, ReminderOrder::File), row.fileOrder);
  }
}

}  // namespace
}  // namespace dayvane
