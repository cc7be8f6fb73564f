#pragma once
// The main window's list over the document, in one of its two presentations: the reminder
// lines for a day, or every event in its columns (the edit view). Rows are never removed:
// a new presentation blanks the rows it does not fill, so the list keeps its length, and the
// rows below a deleted event show the events as stored, year included, until the next
// presentation of every event.
#include <QAbstractListModel>
#include <optional>
#include <QStringList>
#include <string>
#include <vector>

#include "core/date_patterns.hpp"
#include "reminders/reminder_order.hpp"

namespace dayvane {

class Document;

class DocumentListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  // An event's own text (without its date and numbers), on the lines that show an event in
  // the edit view: what typing in the list finds events by.
  static constexpr int kEventTextRole = Qt::UserRole + 1;

  explicit DocumentListModel(const Document& document, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  // The reminder lines of that day (or "No Reminders Today"). They stay as they are while the
  // document changes, until the next presentation; the same day again over an unchanged
  // document keeps the lines already worked out (a start presents them on opening the file and
  // again on showing the reminder view).
  void presentReminders(Date day);
  // The order of the reminder lines (the file's until set); the next presentation shows it.
  void setReminderOrder(ReminderOrder order);
  ReminderOrder reminderOrder() const { return reminderOrder_; }
  // Every event in its columns; the rows follow the document's changes.
  void presentEvents();
  bool presentsEvents() const { return presentsEvents_; }

  // The rows' texts, top to bottom, blank ones included, as printing prints them.
  QStringList lines() const;

 private:
  enum class Row { Blank, Reminder, Listed, Stored };

  QString text(int row) const;
  // Gives row `index` its form, appending it when it is the row after the last.
  void setRow(int index, Row form);
  void announceChanged(int first, int last);
  void showAdded(int first);
  void showReplaced(int index);
  void showRemoved(int index);

  const Document& document_;
  std::vector<Row> rows_;
  std::vector<std::string> reminderLines_;
  bool presentsEvents_ = false;
  ReminderOrder reminderOrder_ = ReminderOrder::File;
  // The day whose reminder lines are shown, while the document has not changed since.
  std::optional<Date> remindersDay_;
};

}  // namespace dayvane
