/*
 * Undo steps for the document's event list. Each step keeps what its redo and undo need, and makes
 * its edit through the EventChange base, which forwards to the document's own insert, set and
 * remove. The base's made_ flag tells the first redo, which QUndoStack runs on push, apart from
 * later ones. Only repeated redos and undos emit changeRevisited to point the views at a line.
 * Identity strings for added or removed events live in the step, so they come back unchanged on
 * each redo or undo.
 */
#include "document/event_changes.hpp"

#include "document/document.hpp"
#include "document/file_text.hpp"
#include "text/visible_text.hpp"

namespace dayvane {

QString changeCaption(const char* verb, const Event& event) {
  // The caption uses the text as the screen shows it, with blanks trimmed from both ends, so an
  // event of blanks alone gives the bare verb, "Change".
  QString text = fromFileText(visibleUtf8(event.text)).trimmed();
  // A menu item takes "&" for the letter after it: "Mum & Dad" keeps its "&".
  text.replace(QLatin1Char('&'), QStringLiteral("&&"));
  const QString caption = QString::fromLatin1(verb);
  return text.isEmpty() ? caption : caption + QLatin1Char(' ') + text;
}

QString importCaption(int count) {
  // A count of one gives "Import 1 Event"; any other count, zero included, is plural: "Import 0
  // Events".
  return QStringLiteral("Import %1 %2").arg(count).arg(count == 1 ? QStringLiteral("Event") : QStringLiteral("Events"));
}

EventChange::EventChange(Document& document, const QString& caption) : document_(document) { setText(caption); }

// The identities vector is passed by reference so that the step keeps whatever the document leaves
// in it for the next redo.
void EventChange::insertEvents(int first, const std::vector<Event>& events, std::vector<std::string>& identities) {
  document_.insertEvents(first, events, identities);
}

void EventChange::setEvent(int index, const Event& event) { document_.setEvent(index, event); }

void EventChange::removeEvents(int first, int count) { document_.removeEvents(first, count); }

void EventChange::revisited(int line, int count) { emit document_.changeRevisited(line, count); }

// Returns the old flag, then sets it: the first call gives false and every later one true, so each
// redo must call it exactly once.
bool EventChange::madeBefore() {
  const bool before = made_;
  made_ = true;
  return before;
}

AddEvents::AddEvents(Document& document, int first, std::vector<Event> events, const QString& caption)
    : EventChange(document, caption), first_(first), events_(std::move(events)) {}

void AddEvents::redo() {
  insertEvents(first_, events_, identities_);
  // The first redo announces nothing; a repeat points the views at the re-added block.
  if (madeBefore()) revisited(first_, static_cast<int>(events_.size()));
}

void AddEvents::undo() {
  removeEvents(first_, static_cast<int>(events_.size()));
  revisited(first_ - 1);  // the event above the ones taken away, now the last
}

ReplaceEvent::ReplaceEvent(Document& document, int index, Event before, Event after)
    : EventChange(document, changeCaption("Change", after)),
      index_(index),
      before_(std::move(before)),
      after_(std::move(after)) {}

void ReplaceEvent::redo() {
  setEvent(index_, after_);
  if (madeBefore()) revisited(index_);
}

void ReplaceEvent::undo() {
  setEvent(index_, before_);
  // Undo always announces, since no undo is the change first made.
  revisited(index_);
}

RemoveEvent::RemoveEvent(Document& document, int index, std::optional<Event> removed)
    : EventChange(document, removed ? changeCaption("Delete", *removed) : QStringLiteral("Delete")),
      index_(index),
      removed_(std::move(removed)) {}

void RemoveEvent::redo() {
  if (removed_) {
    // The identity is read before removal, while index_ still names the event, so that undo can
    // insert it back under the same identity.
    identity_ = {document_.identities()[static_cast<std::size_t>(index_)]};
    removeEvents(index_, 1);
  }
  // With no event removed, nothing changes, yet a repeat still announces the line.
  if (madeBefore()) revisited(index_);
}

void RemoveEvent::undo() {
  if (removed_) insertEvents(index_, {*removed_}, identity_);
  revisited(index_);
}

}  // namespace dayvane
