#include "core/record_table.hpp"

#include <algorithm>
#include <utility>

#include "core/text_file.hpp"

namespace dayvane {

namespace {

bool inTable(int index) { return index >= 0 && index < RecordTable::kSlots; }

}  // namespace

RecordTable::RecordTable() : slots_(kSlots) {}

const std::string& RecordTable::slot(int index) const {
  static const std::string empty;
  return inTable(index) ? slots_[static_cast<std::size_t>(index)] : empty;
}

void RecordTable::setSlot(int index, std::string line) {
  if (inTable(index)) slots_[static_cast<std::size_t>(index)] = std::move(line);
}

int RecordTable::firstEmptySlot() const {
  const auto empty = std::find_if(slots_.begin(), slots_.end(),
                                  [](const std::string& line) { return line.empty(); });
  return static_cast<int>(empty - slots_.begin());
}

bool RecordTable::readDataFile(const std::filesystem::path& path) {
  std::optional<std::vector<std::string>> lines = readLinesUntilEmpty(path, kSlots);
  if (!lines) return false;
  // The file's lines alone: the slots after them are emptied, so no earlier record lingers.
  lines->resize(kSlots);
  slots_ = std::move(*lines);
  return true;
}

bool RecordTable::writeDataFile(const std::filesystem::path& path) const {
  const auto recordListEnd = slots_.begin() + firstEmptySlot();
  return replaceFileLines(path, std::vector<std::string>(slots_.begin(), recordListEnd));
}

}  // namespace dayvane
