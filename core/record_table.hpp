#pragma once
// The record table: 1000 slots of record lines, kept as they stand in the file (as UTF-8), and
// the form the file was found in, which a save keeps. The record list is the slots from 0 up to
// the first empty one.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "storage/file_result.hpp"
#include "storage/file_stamp.hpp"
#include "storage/text_file.hpp"

namespace dayvane {

// Where a save writes: the data file the records were read from, or another one.
enum class SaveInto {
  // The first empty line and everything after it stay after the records, as they stand on
  // disk at the time of the save: lines a user typed after a blank line are never read, and
  // must not be lost to a save either.
  FileInUse,
  AnotherFile,  // Save As: the records alone
};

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

  // The form the next save writes in: the file's as read (Windows-1252 for a new table), or
  // UTF-8 with a mark once a save has needed it.
  TextForm form() const { return form_; }

  // Reads the file's lines up to its first empty line into slots 0.. and empties the rest,
  // and gives the stamp of the file read; its form becomes the table's (text_file.hpp). On
  // failure the table is exactly as it was. Reasons: the file's (readFileBytes), or "more
  // than 1000 lines" before the first empty line.
  FileResult<FileStamp> loadDataFile(const std::filesystem::path& path);
  // The lines a load would put in the slots, with the same reasons, for a reader that only
  // looks at them (`dayvane --list`): no table, no string for each line.
  static FileResult<TextLineViews> readRecordLines(const std::filesystem::path& path);
  // Writes the record list, CR LF after each line, replacing the file's contents safely
  // (writeTextLines, whose reasons it gives), in the table's form, and gives the stamp of what
  // it wrote; the form it was written in becomes the table's. With
  // `expected`, only over a file that still holds what that stamp was taken of: otherwise the
  // failure is "changed by another program", with the stamp of what the file holds now.
  // A lock another program holds is waited for as `wait` says.
  FileResult<FileStamp> saveDataFile(const std::filesystem::path& path, SaveInto into,
                                     const std::optional<FileStamp>& expected = std::nullopt,
                                     const LockWait& wait = {});
  // Save As: the record list alone, CR LF after each line, into a new file (createTextFile,
  // whose reasons it gives); a file of that name is kept or replaced as `existing` says.
  FileResult<FileStamp> saveDataFileAs(const std::filesystem::path& path, ExistingFile existing,
                                       const LockWait& wait = {});

 private:
  void takeLines(std::vector<std::string> lines);
  std::vector<std::string> recordList() const;

  std::vector<std::string> slots_;
  TextForm form_ = TextForm::Windows1252;
};

}  // namespace dayvane
