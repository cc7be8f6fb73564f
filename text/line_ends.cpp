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

LineViewsBeforeEmptyLine lineViewsBeforeEmptyLine(std::string_view bytes, std::size_t maximum) {
  LineViewsBeforeEmptyLine split;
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
    split.lines.push_back(bytes.substr(at, end - at));
    at = end == bytes.size() ? end : afterLineEnd(bytes, end);
  }
  split.restAt = bytes.size();
  return split;
}

LinesBeforeEmptyLine splitBeforeEmptyLine(std::string_view bytes, std::size_t maximum) {
  const LineViewsBeforeEmptyLine views = lineViewsBeforeEmptyLine(bytes, maximum);
  LinesBeforeEmptyLine split{{}, {}, views.restAt, views.moreThanMaximum};
  split.lines.reserve(views.lines.size());
  split.startsAt.reserve(views.lines.size());
  for (const std::string_view line : views.lines) {
    split.lines.emplace_back(line);
    split.startsAt.push_back(static_cast<std::size_t>(line.data() - bytes.data()));
  }
  return split;
}

}  // namespace dayvane
