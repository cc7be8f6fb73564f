/*
 * Holds the record lines in a vector of exactly 1000 strings and hands them to the text-file
 * reader and writers. An empty string ends the record list, so firstEmptySlot and recordList both
 * stop at the first empty slot, and lines after it are never saved. A load replaces every slot at
 * once. Both a load and a save can change form_, which sets how the next save writes.
 */
#include "core/record_table.hpp"

#include <algorithm>
#include <utility>

#include "storage/text_file.hpp"

namespace dayvane {

namespace {

bool inTable(int index) { return index >= 0 && index < RecordTable::kSlots; }

}  // namespace

RecordTable::RecordTable() : slots_(kSlots) {}

const std::string& RecordTable::slot(int index) const {
  // A function-local static gives out-of-range reads a reference that stays valid after the call
  // returns.
  static const std::string empty;
  return inTable(index) ? slots_[static_cast<std::size_t>(index)] : empty;
}

void RecordTable::setSlot(int index, std::string line) {
  if (inTable(index)) slots_[static_cast<std::size_t>(index)] = std::move(line);
}

int RecordTable::firstEmptySlot() const {
  const auto empty = std::find_if(slots_.begin(), slots_.end(),
                                  [](const std::string& line) { return line.empty(); });
  // With no empty slot find_if returns end, so a full table gives 1000.
  return static_cast<int>(empty - slots_.begin());
}

void RecordTable::takeLines(std::vector<std::string> lines) {
  // The file's lines alone: the slots after them are emptied, so no earlier record lingers.
  lines.resize(kSlots);
  slots_ = std::move(lines);
}

std::vector<std::string> RecordTable::recordList() const {
  return std::vector<std::string>(slots_.begin(), slots_.begin() + firstEmptySlot());
}

FileResult<FileStamp> RecordTable::loadDataFile(const std::filesystem::path& path) {
  FileResult<TextLines> read = readTextLines(path, kSlots, reasons::kMoreThan1000Lines);
  if (!read) return read.failure();
  takeLines(std::move(read->lines));
  form_ = read->form;
  return read->stamp;
}

FileResult<TextLineViews> RecordTable::readRecordLines(const std::filesystem::path& path) {
  return readTextLineViews(path, kSlots, reasons::kMoreThan1000Lines);
}

FileResult<FileStamp> RecordTable::saveDataFile(const std::filesystem::path& path, SaveInto into,
                                                const std::optional<FileStamp>& expected, const LockWait& wait) {
  // form_ is passed by address, so the writer can update the table's form in place.
  return writeTextLines(path, recordList(), into == SaveInto::FileInUse ? AfterEmptyLine::Keep : AfterEmptyLine::Drop,
                        expected, wait, &form_);
}

FileResult<FileStamp> RecordTable::saveDataFileAs(const std::filesystem::path& path, ExistingFile existing,
                                                  const LockWait& wait) {
  return createTextFile(path, recordList(), existing, wait, &form_);
}

}  // namespace dayvane
