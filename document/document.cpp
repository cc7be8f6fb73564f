#include "document/document.hpp"

#include <optional>
#include <system_error>

#include "reminders/reminder_list.hpp"

namespace dayvane {

Document::Document(std::filesystem::path workingDirectory) : workingDirectory_(std::move(workingDirectory)) {}

std::filesystem::path Document::locationOf(const std::string& name) const {
  std::filesystem::path path(name);
  if (path.is_relative() && !workingDirectory_.empty()) return workingDirectory_ / path;
  return path;
}

bool Document::isFileInUse(const std::string& name) const {
  std::error_code error;
  return std::filesystem::equivalent(locationOf(name), location_, error) && !error;
}

std::vector<std::string> Document::reminderLines(Date day) const { return dayvane::reminderLines(records_, day); }

FileDone Document::open(const std::string& name) {
  RecordTable read;
  const std::filesystem::path location = locationOf(name);
  const FileResult<FileStamp> loaded = read.loadDataFile(location);
  if (!loaded) return loaded.failure();
  records_ = std::move(read);
  identities_ = identitiesOf(records_, identityFile_.empty() ? std::vector<KeptIdentity>{}
                                                             : readKeptIdentities(identityFile_, location));
  fileName_ = name;
  location_ = location;
  stamp_ = *loaded;
  // The events now are this file's alone: nothing is left to save into it.
  setModified(false);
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
  if (!identityFile_.empty()) (void)writeKeptIdentities(identityFile_, location_, identitiesToKeep(records_, identities_));
  savedAsUtf8Now_ = formBefore == TextForm::Windows1252 && records_.form() == TextForm::MarkedUtf8;
  setModified(false);
  emit saved();
  return done();
}

void Document::setModified(bool modified) {
  if (modified == modified_) return;
  modified_ = modified;
  emit modifiedChanged(modified);
}

bool Document::add(const std::vector<Event>& added) {
  if (added.empty()) return true;
  const int first = count();
  if (first + static_cast<int>(added.size()) > kMostEvents) return false;
  for (std::size_t i = 0; i < added.size(); ++i) {
    const int slot = first + static_cast<int>(i);
    records_.setSlot(slot, added[i].line);
    identities_.push_back(unusedIdentity(records_, slot, identities_));
  }
  setModified(true);
  emit eventsAdded(first, static_cast<int>(added.size()));
  return true;
}

void Document::replace(int index, const Event& changed) {
  if (index < 0 || index >= count()) return;
  records_.setSlot(index, changed.line);
  setModified(true);
  emit eventReplaced(index);
}

void Document::remove(int index) {
  if (index < 0) return;
  setModified(true);
  const int events = count();
  if (index >= events) return;
  for (int i = index; i < events; ++i) records_.setSlot(i, records_.slot(i + 1));  // slot 1000 reads as empty
  identities_.erase(identities_.begin() + index);
  emit eventRemoved(index);
}

}  // namespace dayvane
