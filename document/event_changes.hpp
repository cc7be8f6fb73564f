#pragma once
// The document's changes as steps of its history (a QUndoStack): each makes its change on
// redo() and takes it back on undo(), through the document's own edits, which announce every
// change as any other does. Each names itself for the Edit menu, short: "Delete Anna".
#include <QString>
#include <QUndoCommand>
#include <optional>
#include <string>
#include <vector>

#include "core/event.hpp"

namespace dayvane {

class Document;

// The captions: the verb and the event's text as the list shows it, without its trailing
// blanks ("Add Anna"); an import names how many it added ("Import 12 Events").
QString changeCaption(const char* verb, const Event& event);
QString importCaption(int count);

class EventChange : public QUndoCommand {
 protected:
  EventChange(Document& document, const QString& caption);

  // The document's edits, for the changes only.
  void insertEvents(int first, const std::vector<Event>& events, std::vector<std::string>& identities);
  void setEvent(int index, const Event& event);
  void removeEvents(int first, int count);
  // After the change is made again or taken back (not when it is first made): the line the
  // views are to show, and how many lines from it the change concerns.
  void revisited(int line, int count = 1);
  // True from the second redo() on: the first is the change itself, made as it is pushed.
  bool madeBefore();

  Document& document_;

 private:
  bool made_ = false;
};

// Events added after the last one: one by Add, many by an import.
class AddEvents final : public EventChange {
 public:
  AddEvents(Document& document, int first, std::vector<Event> events, const QString& caption);
  void redo() override;
  void undo() override;

 private:
  int first_;
  std::vector<Event> events_;
  std::vector<std::string> identities_;  // given as first added, kept when added again
};

class ReplaceEvent final : public EventChange {
 public:
  ReplaceEvent(Document& document, int index, Event before, Event after);
  void redo() override;
  void undo() override;

 private:
  int index_;
  Event before_;
  Event after_;
};

// An index below the last event removes nothing, yet is a change, as Delete on an empty line
// always has been: it is undone and redone as one, changing nothing.
class RemoveEvent final : public EventChange {
 public:
  RemoveEvent(Document& document, int index, std::optional<Event> removed);
  void redo() override;
  void undo() override;

 private:
  int index_;
  std::optional<Event> removed_;
  std::vector<std::string> identity_;  // the removed event's, for when it is put back
};

}  // namespace dayvane
