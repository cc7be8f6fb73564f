#pragma once
// The one way the program reads and writes its text files: lines ended by CR LF, held as UTF-8
// and written back in the form the file was found in (text_form.hpp).
// A save writes a file that exists already; only a save under a new name (Save As, an export,
// the first start) creates one, with createTextFile.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/file_result.hpp"
#include "storage/file_stamp.hpp"
#include "storage/save_lock.hpp"
#include "text/text_form.hpp"

namespace dayvane {

struct TextLines {
  std::vector<std::string> lines;  // UTF-8, without their line ends
  FileStamp stamp;                 // of the bytes on disk, for fileStillMatches
  TextForm form = TextForm::Windows1252;  // what the file was found in (decodeText)
};

// The lines before the first empty line (or the end of the file), decoded from the file's form
// (decodeText), NUL characters and all. CR LF, LF and a bare CR end a line (see
// line_ends.hpp). Reasons: those of readFileBytes, or `tooManyLines` when more than
// `maxLines` lines come before an empty one.
FileResult<TextLines> readTextLines(const std::filesystem::path& path, std::size_t maxLines,
                                    std::string_view tooManyLines);

// The same lines for a reader that only looks at them (`dayvane --list`): the file's text in one
// block and each line a view into it, no string of its own. The same reasons.
struct TextLineViews {
  std::unique_ptr<const std::string> text;  // on the heap, so that the views stay valid when moved
  std::vector<std::string_view> lines;      // UTF-8, without their line ends, inside `text`
  TextForm form = TextForm::Windows1252;
};
FileResult<TextLineViews> readTextLineViews(const std::filesystem::path& path, std::size_t maxLines,
                                            std::string_view tooManyLines);

// What a write does with the part of the file after its first empty line, which no read sees.
enum class AfterEmptyLine {
  Drop,  // the file holds the lines alone
  Keep,  // the file's first empty line and all after it, as they stand on disk when the
         // write starts, follow the lines, in the form the lines are written in
};

// Replaces the contents of an existing regular file with `lines`, each ended by CR LF, and
// gives the stamp of what it wrote. They are written in `*form` (Windows-1252 without one), or
// in UTF-8 with a mark where Windows-1252 cannot hold them (formToHold); `*form` then says
// which. The contents are written into a temporary file beside it
// (temporary_file.hpp), flushed and renamed over it with its owner, permissions and extended
// attributes (its ACL among them: file_attributes.hpp), so the file holds the old or the new
// contents whatever happens. It is written in place instead (in_place_write.hpp: a failure
// still leaves it as it was, a kill may not) when nothing can be created in its folder, when
// the new file cannot be given the old one's owner and group (a file of another user) or its
// extended attributes, or when the folder refuses the rename (the sticky bit). A symbolic
// link writes the file it points to.
// With `expected`, the file must still hold the bytes of that stamp: otherwise nothing is
// written and the failure is "changed by another program", with the stamp of what the file
// holds now (FileFailure::stampFound). The comparison and the write are one step under the
// file's lock (save_lock.hpp), so of two saves at once, the later one finds the earlier one's
// file; a lock another program holds is waited for as `wait` says.
// Reasons: the system's (no such file, permission denied also for a read-only file, no space
// left on device, file too large, ...), "not a regular file", "larger than 16 MiB", "changed
// by another program", and lockForSaving's for a lock held too long.
FileResult<FileStamp> writeTextLines(const std::filesystem::path& path, const std::vector<std::string>& lines,
                                     AfterEmptyLine afterEmptyLine = AfterEmptyLine::Drop,
                                     const std::optional<FileStamp>& expected = std::nullopt,
                                     const LockWait& wait = {}, TextForm* form = nullptr);

// Puts `line` in the place of the line numbered `index` (from 0) of those before the file's
// first empty line, as writeTextLines saves, and keeps every other character of the file as it
// stands under the lock, in the form it stands in (a Windows-1252 file that cannot hold the
// line becomes UTF-8 with a mark): the other lines with their line ends, and the first empty
// line and all after it. So two programs each changing a line of their own at the same moment
// both find their change in the file. A line that is not there yet is added (with empty ones
// before it, and CR LF after each). Reasons:
// writeTextLines's, or `tooManyLines` when more than `maxLines` lines come before an empty one.
FileResult<FileStamp> replaceTextLine(const std::filesystem::path& path, std::size_t index, const std::string& line,
                                      std::size_t maxLines, std::string_view tooManyLines,
                                      const LockWait& wait = {});

// What createTextFile does when a file has the name already, or takes it while the new one is
// being written.
enum class ExistingFile {
  Keep,     // it stays as it is, and the failure is "File exists"
  Replace,  // the user has agreed to write over it: it is saved over as writeTextLines does
            // (a symbolic link: the file it points to)
  ReplaceLinkItself,  // as Replace, but a symbolic link is itself replaced by the new file and
                      // the file it points to stays as it was: nothing the user did not name
                      // is written
};

// Writes `lines`, each ended by CR LF, into a new file at `path`, and gives the stamp of what
// it wrote; `form` as for writeTextLines. The new file gets the permissions any new file gets (read and write for all, less
// the umask; the folder's default ACL). It is written into a temporary file beside it
// (temporary_file.hpp) and flushed, and only then takes the name, in one step that never
// replaces a file: a failure or a kill leaves no file behind, not even an empty one. A file
// that has the name already, or takes it in between, is kept or replaced as `existing` says.
// Reasons: the system's (no such file or directory for a missing folder, permission denied,
// no space left on device, file exists, ...), "larger than 16 MiB", and writeTextLines's for
// a file replaced (whose lock is waited for as `wait` says).
FileResult<FileStamp> createTextFile(const std::filesystem::path& path, const std::vector<std::string>& lines,
                                     ExistingFile existing, const LockWait& wait = {}, TextForm* form = nullptr);

}  // namespace dayvane
