#include "document/document.hpp"

#include <optional>
#include <system_error>

#include "document/event_changes.hpp"
#include "reminders/reminder_list.hpp"

namespace dayvane {

std::filesystem::path Document::locationOf(const std::string& name) const { return workingFolder_.locationOf(name); }

bool Document::isFileInUse(const std::string& name) const {
  std::error_code error;
  return std::filesystem::equivalent(locationOf(name), location_, error) && !error;
}

std::vector<std::string> Document::reminderLines(Date day, ReminderOrder order) const {
  return dayvane::reminderLines(records_, day, order);
}

FileDone Document::open(const std::string& name) {
  RecordTable read;
  const std::filesystem::path location = locationOf(name);
  const FileResult<FileStamp> loaded = read.loadDataFile(location);
  if (!loaded) return loaded.failure();
  records_ = std::move(read);
  identities_ = identitiesOf(records_, identityFile_.empty() ? std::vector<KeptIdentity>{}
                                                             : readKeptIdentities(workingFolder_.locationOf(identityFile_), location));
  fileName_ = name;
  location_ = location;
  stamp_ = *loaded;
  // The events now are this file's alone: nothing is left to save into it, nor to undo.
  history_.clear();
  emit fileOpened();
  return done();
}

FileDone Document::save(const OverwriteQuestion& mayWriteOverChange) {
  return saveInto(fileName_, SaveInto::FileInUse, mayWriteOverChange);
}

FileDone Document::saveAs(const std::string& name, const OverwriteQuestion& mayWriteOverChange) {
  // The file in use chosen in the dialog is still the file in use: what follows its first
  // empty line stays. Into any other file go the events alone.
  return saveInto(name, isFileInUse(name) ? SaveInto::FileInUse : SaveInto::AnotherFile, mayWriteOverChange);
}

FileDone Document::saveInto(const std::string& name, SaveInto into, const OverwriteQuestion& mayWriteOverChange) {
  const std::filesystem::path location = locationOf(name);
  std::optional<FileStamp> expected;
  if (into == SaveInto::FileInUse) expected = stamp_;
  // Another file is created when it does not exist yet; one that does was chosen in a save
  // dialog that asked before letting the user pick it.
  const TextForm formBefore = records_.form();
  FileResult<FileStamp> written = into == SaveInto::AnotherFile
                                      ? records_.saveDataFileAs(location, ExistingFile::Replace, lockWait_)
                                      : records_.saveDataFile(location, into, expected, lockWait_);
  while (!written && written.failure().stampFound) {
    if (!mayWriteOverChange()) return because(reasons::kChangedByAnotherProgram);
    expected = written.failure().stampFound;
    written = records_.saveDataFile(location, into, expected, lockWait_);
  }
  if (!written) return written.failure();
  fileName_ = name;  // the same name again for a save into the file in use
  location_ = location;
  stamp_ = *written;
  // The data file is saved: a failure to keep its identities costs only renamed events their
  // UIDs at a later start, and says nothing.
  if (!identityFile_.empty()) (void)writeKeptIdentities(workingFolder_.locationOf(identityFile_), location_, identitiesToKeep(records_, identities_));
  savedAsUtf8Now_ = formBefore == TextForm::Windows1252 && records_.form() == TextForm::MarkedUtf8;
  history_.setClean();
  emit saved();
  return done();
}

bool Document::add(const Event& added) { return append({added}, changeCaption("Add", added)); }

bool Document::add(const std::vector<Event>& imported) {
  return append(imported, importCaption(static_cast<int>(imported.size())));
}

bool Document::append(std::vector<Event> added, const QString& caption) {
  if (added.empty()) return true;
  const int first = count();
  if (first + static_cast<int>(added.size()) > kMostEvents) return false;
  history_.push(new AddEvents(*this, first, std::move(added), caption));
  return true;
}

void Document::replace(int index, const Event& changed) {
  if (index < 0 || index >= count()) return;
  history_.push(new ReplaceEvent(*this, index, event(index), changed));
}

void Document::remove(int index) {
  if (index < 0) return;
  history_.push(new RemoveEvent(*this, index, index < count() ? std::optional<Event>(event(index)) : std::nullopt));
}

void Document::insertEvents(int first, const std::vector<Event>& events, std::vector<std::string>& identities) {
  const int moved = static_cast<int>(events.size());
  for (int i = count() - 1; i >= first; --i) records_.setSlot(i + moved, records_.slot(i));
  for (int i = 0; i < moved; ++i) records_.setSlot(first + i, events[static_cast<std::size_t>(i)].line);
  // Events added for the first time get identities of their own; put back, they keep theirs.
  if (identities.size() != events.size()) {
    identities.clear();
    for (int i = 0; i < moved; ++i) {
      identities.push_back(unusedIdentity(records_, first + i, identities_));
      identities_.insert(identities_.begin() + first + i, identities.back());
    }
  } else {
    identities_.insert(identities_.begin() + first, identities.begin(), identities.end());
  }
  emit eventsAdded(first, moved);
}

void Document::setEvent(int index, const Event& event) {
  records_.setSlot(index, event.line);
  emit eventReplaced(index);
}

// The last first, so that each closing up moves no event.
void Document::removeEvents(int first, int count) {
  for (int index = first + count - 1; index >= first; --index) {
    const int events = this->count();
    for (int i = index; i < events; ++i) records_.setSlot(i, records_.slot(i + 1));  // slot 1000 reads as empty
    identities_.erase(identities_.begin() + index);
    emit eventRemoved(index);
  }
}

}  // namespace dayvane
