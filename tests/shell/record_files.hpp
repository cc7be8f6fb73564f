#pragma once
// Data files as the tests of the file commands compare them: CR LF lines, and the record list.
#include <string>
#include <vector>

#include "core/record_table.hpp"

namespace dayvane::testing {

// The contents of a file holding these lines.
inline std::string crlf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The slots from 0 up to the first empty one.
inline std::vector<std::string> recordList(const RecordTable& table) {
  std::vector<std::string> list;
  for (int i = 0; i < table.firstEmptySlot(); ++i) list.push_back(table.slot(i));
  return list;
}

}  // namespace dayvane::testing
