// Address books of 1,000 to 100,000 contacts brought in (read and planned against a list of 200
// records), a card with a megabyte of folded lines, and a full list of 1000 records exported to
// iCalendar. The time per contact (or per byte) of the large ones against the small ones shows
// whether the work grows in proportion: a ratio of 1 is linear.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "core/record_line.hpp"
#include "core/record_table.hpp"
#include "core/text_patterns.hpp"
#include "core/vcard.hpp"
#include "exchange/import_plan.hpp"
#include "exchange/calendar_export.hpp"

namespace {

using namespace std::chrono;
using namespace dayvane;

// Cards as Evolution and Google write them: folded notes, accented names, birthdays with and
// without a year, every third with an anniversary, every tenth without a date.
std::string addressBook(int contacts) {
  std::string vcf;
  for (int i = 0; i < contacts; ++i) {
    const Date birthday{sys_days{1940y / January / 1} + days{i * 29}};
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02u-%02u", static_cast<int>(birthday.year()),
                  static_cast<unsigned>(birthday.month()), static_cast<unsigned>(birthday.day()));
    vcf += "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:contact-" + std::to_string(i) + "\r\n";
    vcf += "FN:Zoë Łukasiewicz-Nummer " + std::to_string(i) + "\r\n";
    vcf += "N:Łukasiewicz-Nummer " + std::to_string(i) + ";Zoë;;;\r\n";
    vcf += "EMAIL;TYPE=INTERNET;TYPE=HOME:person" + std::to_string(i) + "@example.org\r\n";
    if (i % 10 != 9) vcf += std::string(i % 4 == 0 ? "BDAY:--" + std::string(date + 5) : "BDAY:" + std::string(date)) + "\r\n";
    if (i % 3 == 0) vcf += "item1.X-ABDATE:2001-06-0" + std::to_string(1 + i % 9) + "\r\nitem1.X-ABLabel:_$!<Anniversary>!$_\r\n";
    vcf += "NOTE:A note long enough to be folded by the writer\\, as address books do with th\r\n eir notes.\r\n";
    vcf += "END:VCARD\r\n";
  }
  return vcf;
}

RecordTable records(int count) {
  RecordTable table;
  for (int i = 0; i < count; ++i) {
    const Date date{sys_days{1950y / January / 1} + days{i * 37}};
    const int type = i % 10 == 9 ? Disabled : (i % 3 == 0 ? AnnualNoYear : AnnualWithYear);
    table.setSlot(i, buildStoreLine(formatDdMmmYyyy(date), fitTo30("Event number " + std::to_string(i)),
                                    std::to_string(i % 61), type));
  }
  return table;
}

void importAddressBook(benchmark::State& state) {
  const int contacts = static_cast<int>(state.range(0));
  const std::string vcf = addressBook(contacts);
  const RecordTable list = records(200);
  for (auto _ : state) {
    const FileResult<AddressBook> book = readVCards(vcf);
    ImportPlan plan = planImport(*book, list);
    benchmark::DoNotOptimize(plan);
  }
  state.counters["us_per_contact"] = benchmark::Counter(
      static_cast<double>(contacts) * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(importAddressBook)->Arg(1000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// A version 2.1 note whose lines each start with a blank (folded) and end with "=", with no
// colon anywhere: the name and parameters never end, so every line makes the line longer.
std::string foldedCard(std::size_t bytes) {
  std::string vcf = "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Folded\r\nBDAY:1980-01-02\r\nNOTE;ENCODING=QUOTED-PRINTABLE";
  while (vcf.size() < bytes) vcf += "\r\n =41=42=43 abcdefghijklmnopqrstuvwxyz abcdefghijklmnopqrstuvwxyz=";
  return vcf + "\r\nEND:VCARD\r\n";
}

void readFoldedCard(benchmark::State& state) {
  const std::string vcf = foldedCard(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    FileResult<AddressBook> book = readVCards(vcf);
    benchmark::DoNotOptimize(book);
  }
  state.counters["ns_per_byte"] = benchmark::Counter(static_cast<double>(vcf.size()) * 1e-9,
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(readFoldedCard)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void exportFullList(benchmark::State& state) {
  const RecordTable list = records(RecordTable::kSlots);
  const sys_seconds now{seconds{1'700'000'000}};
  for (auto _ : state) {
    CalendarExport exported = exportCalendar(list, now);
    benchmark::DoNotOptimize(exported);
  }
}
BENCHMARK(exportFullList)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
