#pragma once
// The month calendar's grid of days as assistive technology reads it. Qt names each day cell
// by its number alone ("14"), which says nothing about the month it belongs to; here each cell
// names its whole date ("Wednesday 14 March 2001") and each heading its whole day name.
#include <QDate>
#include <optional>

class QAbstractItemModel;
class QCalendarWidget;

namespace dayvane {

// Makes every month calendar's grid read its days as dates; once is enough, and more is harmless.
void readCalendarDaysAsDates();

// The date a cell of the grid shows: the day number it holds, in the month shown, or in the
// one before or after for the days around it. Nothing for a heading.
std::optional<QDate> dateOfCell(const QCalendarWidget& calendar, const QAbstractItemModel& days, int row, int column);

}  // namespace dayvane
