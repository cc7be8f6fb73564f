// A full data file (1000 records) read, reminded, checked against its stamp and written back.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "storage/file_stamp.hpp"
#include "core/record_line.hpp"
#include "core/record_table.hpp"
#include "core/text_patterns.hpp"
#include "reminders/reminder_list.hpp"

namespace {

using namespace std::chrono;
using namespace dayvane;

const Date kToday = 2001y / June / 10;

// Dates spread over the year and warnings from 0 to 60 days, so some records are due.
std::string sampleRecord(int index) {
  const Date date{sys_days{1950y / January / 1} + days{index * 37}};
  const int type = index % 10 == 9 ? Disabled : (index % 3 == 0 ? AnnualNoYear : AnnualWithYear);
  return buildStoreLine(formatDdMmmYyyy(date), fitTo30("Event number " + std::to_string(index)),
                        std::to_string(index % 61), type);
}

class FullDataFile {
 public:
  FullDataFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dayvane-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary directory");
    directory_ = pattern;
    std::ofstream file(path(), std::ios::binary);
    for (int i = 0; i < RecordTable::kSlots; ++i) file << sampleRecord(i) << "\r\n";
  }
  ~FullDataFile() { std::filesystem::remove_all(directory_); }

  std::filesystem::path path() const { return directory_ / "events.dat"; }

 private:
  std::filesystem::path directory_;
};

const FullDataFile& dataFile() {
  static const FullDataFile file;
  return file;
}

RecordTable loadedTable() {
  RecordTable table;
  if (!table.loadDataFile(dataFile().path())) throw std::runtime_error("cannot read the data file");
  return table;
}

// Reading includes the stamp (a hash of every byte) and the check for UTF-8.
void loadDataFile(benchmark::State& state) {
  for (auto _ : state) {
    RecordTable table;
    benchmark::DoNotOptimize(table.loadDataFile(dataFile().path()));
  }
}
BENCHMARK(loadDataFile)->Unit(benchmark::kMicrosecond);

void reminderLinesOfAFullTable(benchmark::State& state) {
  const RecordTable table = loadedTable();
  for (auto _ : state) benchmark::DoNotOptimize(reminderLines(table, kToday));
  state.counters["lines"] = static_cast<double>(reminderLines(table, kToday).size());
}
BENCHMARK(reminderLinesOfAFullTable)->Unit(benchmark::kMicrosecond);

// What the main window does at start: read the file and build the reminder view.
void readAndRemind(benchmark::State& state) {
  for (auto _ : state) {
    RecordTable table;
    benchmark::DoNotOptimize(table.loadDataFile(dataFile().path()));
    benchmark::DoNotOptimize(reminderLines(table, kToday));
  }
}
BENCHMARK(readAndRemind)->Unit(benchmark::kMicrosecond);

// What a save asks first: does the file on disk still hold what was read?
void fileStillMatches(benchmark::State& state) {
  RecordTable table;
  const FileResult<FileStamp> stamp = table.loadDataFile(dataFile().path());
  if (!stamp) throw std::runtime_error("cannot read the data file");
  for (auto _ : state) benchmark::DoNotOptimize(dayvane::fileStillMatches(dataFile().path(), *stamp));
}
BENCHMARK(fileStillMatches)->Unit(benchmark::kMicrosecond);

// Saving into the file in use: reads what follows its first empty line, then writes a
// temporary file, fsyncs it and renames it over the original, so the disk dominates.
void saveDataFile(benchmark::State& state) {
  RecordTable table = loadedTable();
  for (auto _ : state) {
    if (!table.saveDataFile(dataFile().path(), SaveInto::FileInUse)) state.SkipWithError("save failed");
  }
}
BENCHMARK(saveDataFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
