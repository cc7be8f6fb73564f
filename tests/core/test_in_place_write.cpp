/*
 * Tests overwriteInPlace, which rewrites an open file through a FileCalls object; the classes here
 * override its reserve, writeAt, truncate and sync to act out a full disk, a failing truncate or
 * flush, and short writes. Success rows check that the file then holds exactly the new bytes,
 * whether longer, shorter or empty. Failure rows check the reason text and that the old 570 bytes
 * are still there, and a file past kFileSizeLimit is refused at its size.
 */
#include "storage/in_place_write.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "storage/file_bytes.hpp"
#include "storage/file_descriptor.hpp"
#include "tests/core/test_files.hpp"

namespace dayvane {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::ScratchDirectory;

// Room for `capacity` bytes of the file: writing or reserving beyond fails as a full disk does.
class FullDisk : public FileCalls {
 public:
  FullDisk(std::size_t capacity, bool canReserve) : capacity_(capacity), canReserve_(canReserve) {}
  int reserve(int fd, off_t length) override {
    if (!canReserve_) return EOPNOTSUPP;
    // A reservation past the room fails at once: with room for 800 bytes, reserving 1140 gives
    // ENOSPC before any byte is written.
    return static_cast<std::size_t>(length) > capacity_ ? ENOSPC : FileCalls::reserve(fd, length);
  }
  int writeAt(int fd, std::string_view bytes, off_t offset, std::size_t& written) override {
    written = 0;
    // A write crossing the limit is cut to what fits, a short write, and the next call then starts
    // at the limit and gets ENOSPC: with 800 bytes of room and 1140 to write, 800 go in, then the
    // failure.
    if (static_cast<std::size_t>(offset) >= capacity_) return ENOSPC;
    return FileCalls::writeAt(fd, bytes.substr(0, capacity_ - static_cast<std::size_t>(offset)), offset, written);
  }

 private:
  std::size_t capacity_;
  bool canReserve_;
};

// The first `failures` calls to truncate or sync fail with `error`; the rest work.
class FailingCall : public FileCalls {
 public:
  enum Which { Truncate, Sync };
  FailingCall(Which which, int error, int failures) : which_(which), error_(error), failures_(failures) {}
  int truncate(int fd, off_t length) override {
    // failures_ counts down only for the chosen call, because && stops before it otherwise; with 1
    // failure the first call sees 1, fails and leaves 0, and the next goes through.
    return which_ == Truncate && failures_-- > 0 ? error_ : FileCalls::truncate(fd, length);
  }
  int sync(int fd) override { return which_ == Sync && failures_-- > 0 ? error_ : FileCalls::sync(fd); }

 private:
  Which which_;
  int error_;
  int failures_;
};

// Writes at most a few bytes per call, as a write may.
class ShortWrites : public FileCalls {
 public:
  int writeAt(int fd, std::string_view bytes, off_t offset, std::size_t& written) override {
    // At seven bytes a call, 1140 bytes take 163 calls, so the caller has to keep writing from
    // where the last call stopped.
    return FileCalls::writeAt(fd, bytes.substr(0, 7), offset, written);
  }
};

std::string recordsOf(int count, char letter) {
  std::string bytes;
  // Each record is 14 + 30 + 13 = 57 bytes, which gives the sizes below.
  for (int i = 0; i < count; ++i) bytes += "05 Jan 1975   " + std::string(30, letter) + "   014    1\r\n";
  return bytes;
}

const std::string kTen = recordsOf(10, 'o');    // 570 bytes
const std::string kTwenty = recordsOf(20, 'n');  // 1140 bytes
const std::string kThree = recordsOf(3, 'n');   // 171 bytes

FileDone overwrite(const fs::path& file, const std::string& contents, FileCalls& calls) {
  FileDescriptor fd(::open(file.c_str(), O_RDWR | O_CLOEXEC));
  if (!fd.valid()) return systemFailure(errno);
  return overwriteInPlace(fd.get(), contents, calls);
}

TEST(OverwriteInPlace, WritesTheNewContentsWhateverTheirLength) {
  ScratchDirectory dir;
  const fs::path file = dir.file("events.dat", kTen);
  ShortWrites shortWrites;
  // The rows share one file and run in order, each starting from what the row before left: 570 to
  // 1140, 1140 to 171, 171 to empty, empty to 570, then 570 to 1140 in short writes.
  const struct {
    const char* name;
    std::string contents;
    FileCalls* calls;
  } rows[] = {
      {"longer", kTwenty, &systemFileCalls()},  {"shorter", kThree, &systemFileCalls()},
      {"empty", "", &systemFileCalls()},        {"from empty", kTen, &systemFileCalls()},
      {"a few bytes per write", kTwenty, &shortWrites},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const FileDone written = overwrite(file, row.contents, *row.calls);
    ASSERT_TRUE(written) << written.reason();
    EXPECT_EQ(readBytes(file), row.contents);
  }
}

// Every failure on the way leaves the file byte for byte as it was, and says why.
TEST(OverwriteInPlace, AFailedWriteLeavesTheOldContentsAndLength) {
  const struct {
    const char* name;
    std::string contents;
    // A factory, so each row gets its own object; FailingCall uses up its counter as it runs.
    std::function<std::unique_ptr<FileCalls>()> calls;
    std::string reason;
  } rows[] = {
      {"disk full, found by reserving", kTwenty, [] { return std::make_unique<FullDisk>(800, true); },
       "No space left on device"},
      {"disk full half-way, no reserving on this file system", kTwenty,
       [] { return std::make_unique<FullDisk>(800, false); }, "No space left on device"},
      {"disk full at the first byte past the old end", kTwenty,
       [] { return std::make_unique<FullDisk>(kTen.size(), false); }, "No space left on device"},
      {"cutting to the new length fails", kThree,
       [] { return std::make_unique<FailingCall>(FailingCall::Truncate, EIO, 1); }, "Input/output error"},
      {"flushing a longer file fails", kTwenty,
       [] { return std::make_unique<FailingCall>(FailingCall::Sync, EIO, 1); }, "Input/output error"},
      {"flushing a shorter file fails", kThree,
       [] { return std::make_unique<FailingCall>(FailingCall::Sync, EIO, 1); }, "Input/output error"},
      {"flushing fails, and again when putting back", kThree,
       [] { return std::make_unique<FailingCall>(FailingCall::Sync, EIO, 2); },
       "Input/output error, and the old contents could not be put back"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ScratchDirectory dir;
    const fs::path file = dir.file("events.dat", kTen);
    const std::unique_ptr<FileCalls> calls = row.calls();
    const FileDone written = overwrite(file, row.contents, *calls);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.reason(), row.reason);
    // Where the putting back could not be flushed either, what the file holds is up to the
    // device; otherwise it is the old file exactly.
    if (row.reason.find("put back") == std::string::npos) {
      EXPECT_EQ(readBytes(file), kTen);
    }
  }
}

TEST(OverwriteInPlace, RefusesAFileTooLargeToKeepACopyOf) {
  ScratchDirectory dir;
  const fs::path file = dir.file("events.dat", "");
  // resize_file pads the file with zero bytes to one byte past the limit; the reason must name the
  // limit as 16 MiB and the size must stay the same.
  fs::resize_file(file, kFileSizeLimit + 1);
  const FileDone written = overwrite(file, kTen, systemFileCalls());
  ASSERT_FALSE(written);
  EXPECT_EQ(written.reason(), "larger than 16 MiB");
  EXPECT_EQ(fs::file_size(file), kFileSizeLimit + 1);
}

}  // namespace
}  // namespace dayvane
