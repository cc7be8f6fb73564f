#include "storage/text_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <limits>
#include <memory>
#include <system_error>

#include "storage/file_attributes.hpp"
#include "storage/file_bytes.hpp"
#include "storage/file_descriptor.hpp"
#include "storage/in_place_write.hpp"
#include "text/line_ends.hpp"
#include "storage/save_lock.hpp"
#include "storage/temporary_file.hpp"

namespace dayvane {

namespace {

namespace fs = std::filesystem;

std::string withCrLfEnds(const std::vector<std::string>& lines) {
  std::string contents;
  for (const std::string& line : lines) {
    contents += line;
    contents += "\r\n";
  }
  return contents;
}

// The file's first empty line and everything after it, as text.
std::string restAfterTheLines(std::string_view text) {
  const LinesBeforeEmptyLine split = splitBeforeEmptyLine(text, std::numeric_limits<std::size_t>::max());
  return std::string(text.substr(split.restAt));
}

// The text in the form it is saved in, and that form.
struct Encoded {
  std::string bytes;
  TextForm form;
};

Encoded encodedToHold(std::string_view text, TextForm wanted) {
  const TextForm form = formToHold(wanted, text);
  return {encodeText(text, form), form};
}

int writeAll(int fd, std::string_view contents) {
  while (!contents.empty()) {
    const ssize_t count = ::write(fd, contents.data(), contents.size());
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return errno;
    if (count == 0) return EIO;
    contents.remove_prefix(static_cast<std::size_t>(count));
  }
  return 0;
}

bool isWritable(const fs::path& file, const struct stat& info) {
  // access() grants everything to root, so the mode bits decide what "read-only" means.
  const bool anyWriteBit = (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
  return anyWriteBit && ::access(file.c_str(), W_OK) == 0;
}

// The errors that mean no file can be made in the folder, while the file itself may be written.
bool nothingCanBeCreatedBeside(int error) { return error == EACCES || error == EPERM || error == EROFS; }

void syncDirectory(const fs::path& directory) {
  FileDescriptor handle(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (handle.valid()) ::fsync(handle.get());
}

// The new file takes the old one's owner and group (run as root on a user's file, it must stay
// the user's) and its permission bits. False when the owner or group cannot be given: an
// ordinary user saving a file of another user.
bool tookOwner(int fd, const struct stat& old) {
  // Looked at, not assumed: a folder with the set-group-ID bit gives new files its own group.
  struct stat made {};
  if (::fstat(fd, &made) == 0 && made.st_uid == old.st_uid && made.st_gid == old.st_gid) return true;
  return ::fchown(fd, old.st_uid, old.st_gid) == 0;
}

// A folder with the sticky bit (1777, as /tmp) lets only the file's owner, the folder's owner
// and root replace the file: anyone else writes it in place, and makes no file beside it that
// could not be removed again once it had been given the owner's name.
bool stickyFolderKeepsItFromUs(const fs::path& target, const struct stat& file) {
  struct stat folder {};
  const uid_t us = ::geteuid();
  return ::stat(target.parent_path().c_str(), &folder) == 0 && (folder.st_mode & S_ISVTX) != 0 && us != 0 &&
         file.st_uid != us && folder.st_uid != us;
}

// How a save through a new file ended: replaced, a reason to write in place instead, or failed.
enum class Replaced { Done, WriteInPlace, Failed };

// Writes the contents into a new file beside the target, gives it the target's owner, extended
// attributes and mode, flushes it and renames it over the target.
Replaced replaceThroughNewFile(const fs::path& target, std::string_view contents, const LockedFile& old,
                               int& error) {
  TemporaryFile temporary = TemporaryFile::createBeside(target);
  if (!temporary.created()) {
    error = temporary.error();
    return nothingCanBeCreatedBeside(error) ? Replaced::WriteInPlace : Replaced::Failed;
  }
  if ((error = writeAll(temporary.fd(), contents))) return Replaced::Failed;
  // The file would change hands: written in place, it stays its owner's, as editors do.
  if (!tookOwner(temporary.fd(), old.info)) return Replaced::WriteInPlace;
  // An ACL or a label the new file cannot be given: written in place, the file keeps them. The
  // ACL comes first, so that the mode set after it gives the ACL's mask its old value.
  if (copyExtendedAttributes(old.file.get(), temporary.fd()) != 0) return Replaced::WriteInPlace;
  if (::fchmod(temporary.fd(), old.info.st_mode & 07777) != 0) return error = errno, Replaced::Failed;
  if (::fsync(temporary.fd()) != 0) return error = errno, Replaced::Failed;
  // A rename refused for permission (a security module, a folder's attributes): the file
  // itself was found writable before the save began.
  if ((error = temporary.replace(target))) {
    return error == EPERM || error == EACCES ? Replaced::WriteInPlace : Replaced::Failed;
  }
  return Replaced::Done;
}

FileDone writeInPlace(LockedFile& locked, std::string_view contents) {
  FileDone written = overwriteInPlace(locked.file.get(), contents);
  if (!written) return written;
  if (!locked.file.close()) return systemFailure(errno);
  return done();
}

// The new contents of a file, made from what it holds under the lock (when they are needed).
using NewContents = std::function<FileResult<Encoded>(std::string_view old)>;

// The one way a file in place is saved: under its lock, compared with `expected`, replaced
// through a new file or else written in place.
FileResult<FileStamp> saveUnderLock(const fs::path& path, bool needsOld, const NewContents& newContents,
                                    const std::optional<FileStamp>& expected, const LockWait& wait,
                                    TextForm* form) {
  // canonical() follows a symbolic link to the file itself, and fails when nothing is there:
  // we never create data or settings files.
  std::error_code error;
  const fs::path target = fs::canonical(path, error);
  if (error) return systemFailure(error.value());

  // From here to the end no other save of this file can begin: the comparison with what the
  // program last read and the new contents taking the file's place are one step.
  FileResult<LockedFile> locked = lockForSaving(target, wait);
  if (!locked) return locked.failure();
  const struct stat& info = locked->info;
  if (!isWritable(target, info)) return systemFailure(EACCES);

  FileResult<Encoded> contents = Encoded{};
  if (expected || needsOld) {
    const FileResult<std::string> old = readOpenFileBytes(locked->file.get());
    if (!old) return old.failure();
    if (const FileStamp found = stampOf(*old); expected && found != *expected) {
      FileFailure changed = because(reasons::kChangedByAnotherProgram);
      changed.stampFound = found;
      return changed;
    }
    contents = newContents(*old);
  } else {
    contents = newContents({});
  }
  if (!contents) return contents.failure();
  // Whatever is written must read back.
  const std::string& bytes = contents->bytes;
  if (bytes.size() > kFileSizeLimit) return because(reasons::kLargerThanLimit);

  int failed = 0;
  const Replaced replaced = stickyFolderKeepsItFromUs(target, info)
                                ? Replaced::WriteInPlace
                                : replaceThroughNewFile(target, bytes, *locked, failed);
  if (replaced == Replaced::Failed) return systemFailure(failed);
  if (replaced == Replaced::WriteInPlace) {
    const FileDone written = writeInPlace(*locked, bytes);
    if (!written) return written.failure();
    if (form) *form = contents->form;
    return stampOf(bytes);
  }
  syncDirectory(target.parent_path());
  removeAbandonedTemporaries(target);
  if (form) *form = contents->form;
  return stampOf(bytes);
}

// The file's text with line `index` of those before its first empty line replaced by `line`,
// and every other character as it was, in the file's own form where that can hold it.
FileResult<Encoded> withLineReplaced(std::string_view bytes, std::size_t index, const std::string& line,
                                     std::size_t maxLines, std::string_view tooManyLines) {
  const DecodedText file = decodeText(bytes);
  const std::string_view text = file.text;
  const LinesBeforeEmptyLine split = splitBeforeEmptyLine(text, maxLines);
  if (split.moreThanMaximum) return because(tooManyLines);
  std::string replaced(text);
  if (index < split.lines.size()) {
    const std::size_t start = split.startsAt[index];
    replaced.replace(start, split.lines[index].size(), line);
    return encodedToHold(replaced, file.form);
  }
  std::string added;
  const std::size_t at = split.restAt;
  // The last line may end the file without a line end of its own.
  if (!split.lines.empty() && at == text.size() && text.back() != '\r' && text.back() != '\n') added += "\r\n";
  for (std::size_t missing = split.lines.size(); missing < index; ++missing) added += "\r\n";
  added += line + "\r\n";
  replaced.insert(at, added);
  return encodedToHold(replaced, file.form);
}

}  // namespace

namespace {

// The lines of a file's bytes, decoded (taken over where they need no decoding) and cut.
FileResult<TextLineViews> linesOfBytes(std::string&& bytes, std::size_t maxLines, std::string_view tooManyLines) {
  DecodedText file = decodeTakenText(std::move(bytes));
  auto text = std::make_unique<const std::string>(std::move(file.text));
  LineViewsBeforeEmptyLine split = lineViewsBeforeEmptyLine(*text, maxLines);
  if (split.moreThanMaximum) return because(tooManyLines);
  return TextLineViews{std::move(text), std::move(split.lines), file.form};
}

}  // namespace

FileResult<TextLines> readTextLines(const fs::path& path, std::size_t maxLines, std::string_view tooManyLines) {
  FileResult<std::string> bytes = readFileBytes(path);
  if (!bytes) return bytes.failure();
  const FileStamp stamp = stampOf(*bytes);
  const FileResult<TextLineViews> read = linesOfBytes(std::move(*bytes), maxLines, tooManyLines);
  if (!read) return read.failure();
  return TextLines{std::vector<std::string>(read->lines.begin(), read->lines.end()), stamp, read->form};
}

FileResult<TextLineViews> readTextLineViews(const fs::path& path, std::size_t maxLines, std::string_view tooManyLines) {
  FileResult<std::string> bytes = readFileBytes(path);
  if (!bytes) return bytes.failure();
  return linesOfBytes(std::move(*bytes), maxLines, tooManyLines);
}

FileResult<FileStamp> writeTextLines(const fs::path& path, const std::vector<std::string>& lines,
                                     AfterEmptyLine afterEmptyLine, const std::optional<FileStamp>& expected,
                                     const LockWait& wait, TextForm* form) {
  const bool keep = afterEmptyLine == AfterEmptyLine::Keep;
  const TextForm wanted = form ? *form : TextForm::Windows1252;
  return saveUnderLock(
      path, keep,
      [&](std::string_view old) -> FileResult<Encoded> {
        const std::string text = keep ? withCrLfEnds(lines) + restAfterTheLines(decodeText(old).text)
                                      : withCrLfEnds(lines);
        return encodedToHold(text, wanted);
      },
      expected, wait, form);
}

FileResult<FileStamp> replaceTextLine(const fs::path& path, std::size_t index, const std::string& line,
                                      std::size_t maxLines, std::string_view tooManyLines, const LockWait& wait) {
  return saveUnderLock(
      path, true,
      [&](std::string_view old) { return withLineReplaced(old, index, line, maxLines, tooManyLines); },
      std::nullopt, wait, nullptr);
}

namespace {
enum class AtName { Nothing, SymbolicLink, File };

AtName whatIsAt(const fs::path& path) {
  struct stat there {};
  if (::lstat(path.c_str(), &there) != 0) return AtName::Nothing;
  return S_ISLNK(there.st_mode) ? AtName::SymbolicLink : AtName::File;
}
}  // namespace

FileResult<FileStamp> createTextFile(const fs::path& path, const std::vector<std::string>& lines,
                                     ExistingFile existing, const LockWait& wait, TextForm* form) {
  const AtName found = whatIsAt(path);
  // A link to be replaced itself is taken like a free name, except that the new file takes its
  // place by rename.
  const bool replacesLink = found == AtName::SymbolicLink && existing == ExistingFile::ReplaceLinkItself;
  if (found != AtName::Nothing && !replacesLink) {
    if (existing == ExistingFile::Keep) return systemFailure(EEXIST);
    return writeTextLines(path, lines, AfterEmptyLine::Drop, std::nullopt, wait, form);
  }
  const Encoded encoded = encodedToHold(withCrLfEnds(lines), form ? *form : TextForm::Windows1252);
  const std::string& contents = encoded.bytes;
  if (contents.size() > kFileSizeLimit) return because(reasons::kLargerThanLimit);

  TemporaryFile temporary = TemporaryFile::createBeside(path, TemporaryFile::kAsNewFile);
  if (!temporary.created()) return systemFailure(temporary.error());
  if (const int error = writeAll(temporary.fd(), contents)) return systemFailure(error);
  if (::fsync(temporary.fd()) != 0) return systemFailure(errno);
  int error = replacesLink ? temporary.replace(path) : temporary.placeAsNew(path);
  if (error == EEXIST && existing != ExistingFile::Keep) {
    // Something took the name while ours was being written.
    if (existing != ExistingFile::ReplaceLinkItself || whatIsAt(path) != AtName::SymbolicLink)
      return writeTextLines(path, lines, AfterEmptyLine::Drop, std::nullopt, wait, form);
    error = temporary.replace(path);
  }
  if (error) return systemFailure(error);
  syncDirectory(path.parent_path().empty() ? fs::path(".") : path.parent_path());
  if (form) *form = encoded.form;
  return stampOf(contents);
}

}  // namespace dayvane
