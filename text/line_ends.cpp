#include "text/line_ends.hpp"

namespace dayvane {

namespace {

// Where the line that ends at `end` (a CR or LF) is followed by the next one.
std::size_t afterLineEnd(std::string_view bytes, std::size_t end) {
  if (bytes[end] == '\n') return end + 1;
  std::size_t afterCrs = end;
  while (afterCrs < bytes.size() && bytes[afterCrs] == '\r') ++afterCrs;
  if (afterCrs < bytes.size() && bytes[afterCrs] == '\n') return afterCrs + 1;
  return end + 1;  // a bare CR; a second one starts an empty line
}

}  // namespace

LinesBeforeEmptyLine splitBeforeEmptyLine(std::string_view bytes, std::size_t maximum) {
  LinesBeforeEmptyLine split;
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t end = at;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') ++end;
    if (end == at) {
      split.restAt = at;
      return split;
    }
    if (split.lines.size() == maximum) {
      split.moreThanMaximum = true;
      break;
    }
    split.lines.emplace_back(bytes.substr(at, end - at));
    split.startsAt.push_back(at);
    at = end == bytes.size() ? end : afterLineEnd(bytes, end);
  }
  split.restAt = bytes.size();
  return split;
}

}  // namespace dayvane
