#pragma once
// Lines as people's tools write them: CR LF, LF and a bare CR (the old Mac form) all end a
// line. Some tools write CR CR LF; a run of CRs followed by LF is one line end, so it never
// turns into an empty line, which would end the list and lose every line after it.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace dayvane {

struct LinesBeforeEmptyLine {
  std::vector<std::string> lines;  // without their line ends
  std::vector<std::size_t> startsAt;  // where each line starts in the bytes
  // Where the first empty line starts: the part of the file that is never read. The size of
  // the bytes when there is none.
  std::size_t restAt = 0;
  bool moreThanMaximum = false;  // more than the allowed lines came before the first empty one
};

// The same lines as views into the bytes, for a reader that only looks at them: no copy of each.
struct LineViewsBeforeEmptyLine {
  std::vector<std::string_view> lines;  // without their line ends, inside the bytes split
  std::size_t restAt = 0;
  bool moreThanMaximum = false;
};

// The lines before the first empty line (or the end), at most `maximum` of them: one more
// stops the split with `moreThanMaximum` set.
LinesBeforeEmptyLine splitBeforeEmptyLine(std::string_view bytes, std::size_t maximum);
LineViewsBeforeEmptyLine lineViewsBeforeEmptyLine(std::string_view bytes, std::size_t maximum);

}  // namespace dayvane
