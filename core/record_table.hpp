#pragma once
// The record table: 1000 slots of record lines, kept byte for byte as they stand in the file.
// The record list is the slots from 0 up to the first empty one.
#include <filesystem>
#include <string>
#include <vector>

namespace dayvane {

class RecordTable {
 public:
  static constexpr int kSlots = 1000;

  RecordTable();

  // A slot number outside 0-999 reads as the empty text.
  const std::string& slot(int index) const;
  // A slot number outside 0-999 is never stored.
  void setSlot(int index, std::string line);
  // The lowest empty slot, which is also the number of records (kSlots when all are full).
  int firstEmptySlot() const;

  // Reads the file's lines up to its first empty line into slots 0.. and empties the rest.
  // Fails (false) when the file cannot be opened or has more than 1000 such lines; the
  // table is then exactly as it was.
  bool readDataFile(const std::filesystem::path& path);
  // Writes the record list, CR LF after each line, replacing the file's contents safely.
  // Fails when the file does not already exist or cannot be written.
  bool writeDataFile(const std::filesystem::path& path) const;

 private:
  std::vector<std::string> slots_;
};

}  // namespace dayvane
