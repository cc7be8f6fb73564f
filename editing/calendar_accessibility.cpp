/*
 * This file replaces Qt's accessible interface for the calendar's day table with one that names
 * each cell by its full date. A factory, installed once, recognises the inner view and wraps it in
 * DayGrid. DayGrid creates DayCell objects lazily, registers them with QAccessible and caches
 * their ids by row-major index. A cell stores only its position and computes name, rect and state
 * afresh on each query, so a new month needs no rebuild. dateOfCell turns a grid position into a
 * date by walking the day numbers from the top.
 */
#include "editing/calendar_accessibility.hpp"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCalendarWidget>
#include <QItemSelectionModel>
#include <QLocale>
#include <QPointer>
#include <QTableView>
#include <map>

namespace dayvane {

namespace {
// A fixed locale keeps day and month names English whatever the system locale.
const QLocale kEnglish(QLocale::English, QLocale::UnitedKingdom);

// Row 0 holds the day-name headings unless they are hidden, so days begin at row 1 or row 0.
int firstDayRow(const QCalendarWidget& calendar) {
  return calendar.horizontalHeaderFormat() == QCalendarWidget::NoHorizontalHeader ? 0 : 1;
}

// Likewise column 0 holds week numbers unless the vertical header is off.
int firstDayColumn(const QCalendarWidget& calendar) {
  return calendar.verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 0 : 1;
}

class DayGrid;

// One cell of the grid: a day, or a day-name heading above its column.
class DayCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  DayCell(QTableView* view, QCalendarWidget* calendar, int row, int column)
      : view_(view), calendar_(calendar), row_(row), column_(column) {}

  // The QPointer members turn null once the view or calendar is destroyed, so a cached cell that
  // outlives them reports invalid and returns empty values.
  bool isValid() const override { return view_ && calendar_; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  void setText(QAccessible::Text, const QString&) override {}

  QString text(QAccessible::Text kind) const override {
    if (kind != QAccessible::Name || !isValid()) return {};
    if (isHeading()) {
      // firstDayOfWeek runs from 1 for Monday to 7 for Sunday. With Monday first and no
      // week-number column, column 2 gives (1-1+2-0)%7 = 2, and dayName(3) is Wednesday.
      const int day = (static_cast<int>(calendar_->firstDayOfWeek()) - 1 + column_ - firstDayColumn(*calendar_)) % 7;
      return kEnglish.dayName(day + 1, QLocale::LongFormat);
    }
    const std::optional<QDate> date = dateOfCell(*calendar_, *view_->model(), row_, column_);
    return date ? kEnglish.toString(*date, QStringLiteral("dddd d MMMM yyyy")) : QString();
  }

  QRect rect() const override {
    if (!isValid()) return {};
    // visualRect is in viewport coordinates, and assistive technology expects screen coordinates.
    QRect cell = view_->visualRect(index());
    cell.moveTopLeft(view_->viewport()->mapToGlobal(cell.topLeft()));
    return cell;
  }

  QAccessible::Role role() const override { return isHeading() ? QAccessible::ColumnHeader : QAccessible::Cell; }

  QAccessible::State state() const override {
    QAccessible::State state;
    // Headings get an empty state: neither selectable nor focusable.
    if (!isValid() || isHeading()) return state;
    state.selectable = true;
    state.focusable = true;
    state.selected = isSelected();
    state.focused = view_->hasFocus() && view_->currentIndex() == index();
    // Any index the model marks as not enabled is reported disabled.
    state.disabled = !(view_->model()->flags(index()) & Qt::ItemIsEnabled);
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
  }

  bool isSelected() const override {
    return isValid() && view_->selectionModel() && view_->selectionModel()->isSelected(index());
  }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return column_; }
  int rowIndex() const override { return row_; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

 private:
  bool isHeading() const { return row_ < firstDayRow(*calendar_); }
  QModelIndex index() const { return view_->model()->index(row_, column_); }

  QPointer<QTableView> view_;
  QPointer<QCalendarWidget> calendar_;
  int row_;
  int column_;
};

// The grid: a table whose children are its cells, numbered row by row as the view numbers
// them when it tells assistive technology which cell has the focus.
class DayGrid : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  DayGrid(QTableView* view, QCalendarWidget* calendar)
      : QAccessibleWidget(view, QAccessible::Table), view_(view), calendar_(calendar) {}
  ~DayGrid() override {
    // Cells are held by QAccessible under their ids, so the grid deletes each one it registered.
    for (const auto& [index, id] : cells_) QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return rowCount() * columnCount(); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    // Children run row by row: with 7 columns, child 9 is row 1, column 2.
    return cellAt(index / columnCount(), index % columnCount());
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    // Anything without a table-cell interface is not one of this grid's children.
    auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
    return cell ? cell->rowIndex() * columnCount() + cell->columnIndex() : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    // childAt receives screen coordinates, so they are mapped back into the viewport.
    const QModelIndex index = view_->indexAt(view_->viewport()->mapFromGlobal(QPoint(x, y)));
    return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return nullptr;
    // The cache key uses the same row-major numbering as child().
    const int index = row * columnCount() + column;
    auto found = cells_.find(index);
    if (found == cells_.end()) {
      auto* cell = new DayCell(view_, calendar_, row, column);
      // Each position gets one cell, created on first request, so repeated queries return the same
      // interface.
      found = cells_.emplace(index, QAccessible::registerAccessibleInterface(cell)).first;
    }
    return QAccessible::accessibleInterface(found->second);
  }
  // Both counts come from the model on each call and include the header row and column.
  int columnCount() const override { return view_->model()->columnCount(); }
  int rowCount() const override { return view_->model()->rowCount(); }
  int selectedCellCount() const override { return static_cast<int>(selectedCells().size()); }
  QList<QAccessibleInterface*> selectedCells() const override {
    QList<QAccessibleInterface*> cells;
    if (view_->selectionModel())
      for (const QModelIndex& index : view_->selectionModel()->selectedIndexes())
        cells << cellAt(index.row(), index.column());
    return cells;
  }
  QString columnDescription(int) const override { return {}; }
  QString rowDescription(int) const override { return {}; }
  // Only single cells are exposed as selected; these report no whole rows or columns.
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  // The grid keeps its rows and columns when the month changes; cells read their date afresh.
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

 private:
  QTableView* view_;
  QCalendarWidget* calendar_;
  // This is mutable so that the const cellAt can fill the cache.
  mutable std::map<int, QAccessible::Id> cells_;
};

// Only the calendar's inner view, whose parent is a QCalendarWidget, gets a DayGrid; for any other
// object the factory returns null and leaves it to other factories or Qt's default.
QAccessibleInterface* dayGridFactory(const QString& className, QObject* object) {
  if (className != QLatin1String("QCalendarView")) return nullptr;
  auto* view = qobject_cast<QTableView*>(object);
  auto* calendar = view ? qobject_cast<QCalendarWidget*>(view->parent()) : nullptr;
  return calendar ? new DayGrid(view, calendar) : nullptr;
}
}  // namespace

void readCalendarDaysAsDates() {
  // The function-local static runs the lambda once, so the factory is installed only on the first
  // call.
  static const bool installed = [] {
    QAccessible::installFactory(dayGridFactory);
    return true;
  }();
  (void)installed;
}

std::optional<QDate> dateOfCell(const QCalendarWidget& calendar, const QAbstractItemModel& days, int row, int column) {
  const int firstRow = firstDayRow(calendar);
  const int firstColumn = firstDayColumn(calendar);
  // Headings and week numbers have no date.
  if (row < firstRow || column < firstColumn) return std::nullopt;
  // The days run row by row; each day 1 starts the next month, the first one the month shown.
  int monthsFromShown = -1;
  for (int r = firstRow; r < days.rowCount(); ++r) {
    for (int c = firstColumn; c < days.columnCount(); ++c) {
      // Each day cell's data is its day number.
      const int day = days.data(days.index(r, c)).toInt();
      if (day == 1) ++monthsFromShown;
      if (r == row && c == column) {
        // With March 2001 shown, an offset of -1 and day 26, this gives 26 February 2001.
        const QDate month = QDate(calendar.yearShown(), calendar.monthShown(), 1).addMonths(monthsFromShown);
        return QDate(month.year(), month.month(), day);
      }
    }
  }
  // A position beyond the model's rows or columns has no date.
  return std::nullopt;
}

}  // namespace dayvane
