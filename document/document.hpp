#pragma once
// The one object that owns the events and the data file they belong to: its location, what it
// held when last read or saved, and whether there are unsaved changes. Windows show it; the
// commands change it only through these operations, and it announces every change. Each
// change is a step of its history, to undo and redo back to the file as last opened.
#include <QObject>
#include <QUndoStack>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/date_patterns.hpp"
#include "core/record_identity.hpp"
#include "core/event.hpp"
#include "storage/file_result.hpp"
#include "storage/file_stamp.hpp"
#include "core/record_table.hpp"
#include "core/working_folder.hpp"
#include "reminders/reminder_order.hpp"

namespace dayvane {

class Document : public QObject {
  Q_OBJECT

 public:
  static constexpr int kMostEvents = RecordTable::kSlots;

  // Relative file names are taken from the working folder, wherever it is at the time.
  explicit Document(const WorkingFolder& workingFolder) : workingFolder_(workingFolder) {}
  // Where the records' kept identities are (record_identity.hpp): read when a file is opened,
  // written after each save. A relative name is taken from the working folder as it is then.
  // None: every record has the identity its contents give.
  void setIdentityFile(std::filesystem::path file) { identityFile_ = std::move(file); }
  // How a save waits for a lock another program holds on the file (save_lock.hpp).
  void setLockWait(LockWait wait) { lockWait_ = std::move(wait); }

  // The data file in use: as named (in the settings or as chosen) and where that is.
  const std::string& fileName() const { return fileName_; }
  const std::filesystem::path& location() const { return location_; }
  // Any data file name as a path, taken from the working directory as the one in use is.
  std::filesystem::path locationOf(const std::string& name) const;
  // The file in use under any spelling (a full path for a bare name).
  bool isFileInUse(const std::string& name) const;
  // Unsaved changes: the history is not at the step last opened or saved.
  bool isModified() const { return !history_.isClean(); }
  // The last save turned a Windows-1252 file into UTF-8 with a mark, since it had to hold a
  // character Windows-1252 has not: the header says so, that once.
  bool lastSaveMadeUtf8() const { return savedAsUtf8Now_; }

  // The events in file order, read-only.
  int count() const { return records_.firstEmptySlot(); }
  bool isFull() const { return count() >= kMostEvents; }
  Event event(int index) const { return Event::fromLine(records_.slot(index)); }
  // The records as the data file holds them, for what reads a whole table (import, export).
  const RecordTable& records() const { return records_; }
  // Each record's identity, in file order: the UID of its event in an export and online. It
  // stays when the record's text, warning days or type change, and through undo and redo.
  const std::vector<std::string>& identities() const { return identities_; }
  // The reminder view's lines for that day: the due ones in `order`, or "No Reminders Today".
  std::vector<std::string> reminderLines(Date day, ReminderOrder order = ReminderOrder::File) const;

  // Reads the named file whole and only then takes it into use: its events, no unsaved
  // changes. On failure (missing, unreadable, more than 1000 lines, ...) nothing changes.
  FileDone open(const std::string& name);
  // Asked when a save finds the file in use changed by another program (a second copy of this
  // one, a text editor) since it was last read or saved, with no save holding the file
  // meanwhile: true writes over what the file held when asked (a change made while asking is
  // asked about again); false is the failure "changed by another program".
  using OverwriteQuestion = std::function<bool()>;
  // Writes the events into the file in use, keeping what follows its first empty line.
  FileDone save(const OverwriteQuestion& mayWriteOverChange);
  // Writes the events into the named file, creating it when there is none, and only then
  // makes it the file in use. The file in use chosen again is saved into as save() does.
  FileDone saveAs(const std::string& name, const OverwriteQuestion& mayWriteOverChange);

  // The changes: each is pushed onto the history, which makes it ("Add Anna", for the Edit
  // menu's Undo). Add appends the event after the last one; an import appends its events all
  // or none. Both are false when they would not fit.
  bool add(const Event& added);
  bool add(const std::vector<Event>& imported);
  void replace(int index, const Event& changed);
  // Closes up the events after it. An index below the last event removes nothing, yet counts
  // as a change, as Delete on an empty line always has.
  void remove(int index);

  // The changes since the file was opened (opening clears it); a save marks its step as the
  // file's, so undoing back to it leaves no unsaved changes.
  const QUndoStack& history() const { return history_; }

 signals:
  // Events inserted at `first`; those that were there from it on moved down by `count`.
  void eventsAdded(int first, int count);
  void eventReplaced(int index);
  void eventRemoved(int index);
  // A change undone or made again: the line the views are to show (the first it concerns, or
  // the one above events taken away), and how many lines from it. Not sent as a change is first made.
  void changeRevisited(int line, int count);
  void fileOpened();
  void saved();
  // Whether there are unsaved changes, each time that turns.
  void modifiedChanged(bool modified);

 private:
  friend class EventChange;  // the history's steps make the changes through the edits below

  bool append(std::vector<Event> added, const QString& caption);
  // The edits themselves, announced.
  // `identities`: those of the events put back; empty for events added for the first time,
  // which get theirs here.
  void insertEvents(int first, const std::vector<Event>& events, std::vector<std::string>& identities);
  void setEvent(int index, const Event& event);
  void removeEvents(int first, int count);
  FileDone saveInto(const std::string& name, SaveInto into, const OverwriteQuestion& mayWriteOverChange);

  const WorkingFolder& workingFolder_;
  LockWait lockWait_;
  std::string fileName_;
  std::filesystem::path location_;
  FileStamp stamp_;
  RecordTable records_;
  QUndoStack history_;
  // Unsaved changes turn as the history reaches or leaves its clean step.
  QMetaObject::Connection modifiedFollowsHistory_ =
      connect(&history_, &QUndoStack::cleanChanged, this, [this](bool clean) { emit modifiedChanged(!clean); });
  std::vector<std::string> identities_;  // one per record
  std::filesystem::path identityFile_;
  bool savedAsUtf8Now_ = false;
};

}  // namespace dayvane
