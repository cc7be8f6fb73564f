/*
 * Keeps one form per list row (blank, reminder, listed event, stored event) and builds each row's
 * text on demand from the Document or from the reminder lines worked out when they were presented.
 * The Document's signals update the forms while every event is presented. Every signal also clears
 * remindersDay_, so the next presentReminders works the lines out again. Opening a file clears it
 * too. Rows grow only through setRow, one append at a time, and are never removed, so the list's
 * length only rises.
 */
#include "document/document_list_model.hpp"

#include "document/document.hpp"
#include "document/file_text.hpp"

namespace dayvane {

DocumentListModel::DocumentListModel(const Document& document, QObject* parent)
    : QAbstractListModel(parent), document_(document) {
  connect(&document, &Document::eventsAdded, this, &DocumentListModel::showAdded);
  connect(&document, &Document::eventReplaced, this, &DocumentListModel::showReplaced);
  connect(&document, &Document::eventRemoved, this, &DocumentListModel::showRemoved);
  connect(&document, &Document::fileOpened, this, [this] { remindersDay_.reset(); });
}

int DocumentListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant DocumentListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == kEventTextRole) {
    // A row past the document's count, left over after a removal, gives no event text.
    const bool showsEvent = presentsEvents_ && index.row() < document_.count();
    return showsEvent ? QVariant(fromFileText(document_.event(index.row()).text)) : QVariant();
  }
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  return text(index.row());
}

QString DocumentListModel::text(int row) const {
  switch (rows_[static_cast<std::size_t>(row)]) {
    case Row::Blank:
      return {};
    case Row::Reminder:
      // Reminder rows are set only for indices below reminderLines_.size(), so this index is in
      // range.
      return screenLine(reminderLines_[static_cast<std::size_t>(row)]);
    case Row::Listed:
      return screenLine(document_.event(row).listLine());
    case Row::Stored:
      return screenLine(document_.event(row).line);
  }
  return {};
}

QStringList DocumentListModel::lines() const {
  QStringList all;
  for (int row = 0; row < rowCount(); ++row) all << text(row);
  return all;
}

void DocumentListModel::setRow(int index, Row form) {
  const int count = rowCount();
  // An index equal to the count appends one row, with the insert announced to views. An index
  // further out is ignored.
  if (index < 0 || index > count) return;
  if (index < count) {
    rows_[static_cast<std::size_t>(index)] = form;
    return;
  }
  beginInsertRows(QModelIndex(), index, index);
  rows_.push_back(form);
  endInsertRows();
}

void DocumentListModel::announceChanged(int first, int last) {
  // An empty list before gives last = -1, and nothing is announced.
  if (first <= last) emit dataChanged(index(first), index(last), {Qt::DisplayRole, Qt::EditRole});
}

void DocumentListModel::presentReminders(Date day) {
  // The same day over an unchanged document keeps the lines and rows as they are.
  if (remindersDay_ == day) return;
  remindersDay_ = day;
  presentsEvents_ = false;
  reminderLines_ = document_.reminderLines(day, reminderOrder_);
  const int before = rowCount();
  for (Row& row : rows_) row = Row::Blank;
  for (std::size_t i = 0; i < reminderLines_.size(); ++i) setRow(static_cast<int>(i), Row::Reminder);
  // Only rows that existed before are announced as changed, because appended rows were announced
  // by insertion. Example: 3 rows and 5 reminder lines give rows 0–2 changed and rows 3–4
  // inserted.
  announceChanged(0, before - 1);
}

void DocumentListModel::setReminderOrder(ReminderOrder order) {
  if (order == reminderOrder_) return;
  reminderOrder_ = order;
  remindersDay_.reset();  // the lines worked out are in the other order
}

void DocumentListModel::presentEvents() {
  remindersDay_.reset();
  presentsEvents_ = true;
  reminderLines_.clear();
  const int before = rowCount();
  for (Row& row : rows_) row = Row::Blank;
  for (int i = 0; i < document_.count(); ++i) setRow(i, Row::Listed);
  announceChanged(0, before - 1);
}

// The events from `first` down are shown anew: the inserted ones, and below them (an event
// put back by an undo) those that moved down.
void DocumentListModel::showAdded(int first) {
  // Any change invalidates the cached reminder day, even while events are presented.
  remindersDay_.reset();
  if (!presentsEvents_) return;
  const int before = rowCount();
  const int events = document_.count();
  for (int i = first; i < events; ++i) setRow(i, Row::Listed);
  // Rows past the old count were inserted, so the changed range stops at the smaller count.
  // Example: before = 4, events = 6, first = 3 gives row 3 changed and rows 4–5 appended.
  announceChanged(first, std::min(events, before) - 1);
}

void DocumentListModel::showReplaced(int index) {
  remindersDay_.reset();
  // A replaced index beyond the existing rows has no row to update.
  if (!presentsEvents_ || index >= rowCount()) return;
  setRow(index, Row::Listed);
  announceChanged(index, index);
}

void DocumentListModel::showRemoved(int index) {
  remindersDay_.reset();
  if (!presentsEvents_) return;
  // Every row from the removed index down turns Stored, and the list keeps its length, so rows
  // past the last event remain.
  for (int i = index; i < rowCount(); ++i) setRow(i, Row::Stored);
  announceChanged(index, rowCount() - 1);
}

}  // namespace dayvane
