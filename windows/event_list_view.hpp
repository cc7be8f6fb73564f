#pragma once
// The main window's list, which finds an event by typing, as file managers do: in the edit
// view, letters move to the next event whose text starts with them (any case), else to the
// next whose text contains them, searching on from the current line and round from the top.
// Keys typed within the desktop's keyboard input interval of each other make one search; the
// same letter again moves on to the next event with it. Typing that starts with a digit finds
// a line by its beginning, the date, as any list does; so does all typing in the reminder view.
#include <QElapsedTimer>
#include <QListView>
#include <QString>
#include <QStringList>

namespace dayvane {

class DocumentListModel;

// The first of `texts`, from `from` on and round from the first, that starts with `typed` (any
// case), else the first that contains it; -1 for none.
int findTypedText(const QStringList& texts, const QString& typed, int from);

class EventListView : public QListView {
  Q_OBJECT

 public:
  EventListView(DocumentListModel& model, QWidget* parent);

  void keyboardSearch(const QString& search) override;

 private:
  QStringList eventTexts() const;

  const DocumentListModel& model_;
  QString typed_;  // the keys of the search going on
  QElapsedTimer sinceTyped_;
};

}  // namespace dayvane
