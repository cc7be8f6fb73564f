#pragma once
// Why a read or write of a file failed, in words the user can act on, and the result of a
// file operation: its value, or that reason.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "storage/file_stamp.hpp"

namespace dayvane {

// One line that stands on its own under the headline ("File not saved") and above the full
// path, so it never names the path itself.
struct FileFailure {
  std::string reason;
  // Only for "changed by another program": what the file holds now, for a save that the user
  // has allowed to write over it.
  std::optional<FileStamp> stampFound = std::nullopt;
  bool operator==(const FileFailure&) const = default;
};

// The system's own text for an errno value: "Permission denied", "No space left on device".
FileFailure systemFailure(int errorNumber);

// Our own reasons, where the system has no words for what went wrong.
namespace reasons {
inline constexpr std::string_view kNotARegularFile = "not a regular file";
inline constexpr std::string_view kLargerThanLimit = "larger than 16 MiB";
inline constexpr std::string_view kMoreThan1000Lines = "more than 1000 lines";
inline constexpr std::string_view kMoreThanThreeLines = "more than three lines";
inline constexpr std::string_view kEmptyFile = "the file is empty";
inline constexpr std::string_view kLine1Empty = "line 1 is empty";
inline constexpr std::string_view kLine2Missing = "line 2 is missing";
inline constexpr std::string_view kLine2NotANumber = "line 2 is not a number";
inline constexpr std::string_view kLine2OutOfRange = "line 2 is not between -32768 and 32767";
// What a save over the file in use reports when the file no longer holds what the program last
// read from it or wrote into it, and when the user chose not to write over that change.
inline constexpr std::string_view kChangedByAnotherProgram = "changed by another program";
}  // namespace reasons

inline FileFailure because(std::string_view reason) { return FileFailure{std::string(reason)}; }

template <typename T>
class [[nodiscard]] FileResult {
 public:
  FileResult(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  FileResult(FileFailure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // Only when ok().
  T& value() { return std::get<0>(state_); }
  const T& value() const { return std::get<0>(state_); }
  T& operator*() { return value(); }
  const T& operator*() const { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  // Only when !ok().
  const FileFailure& failure() const { return std::get<1>(state_); }
  const std::string& reason() const { return failure().reason; }

 private:
  std::variant<T, FileFailure> state_;
};

// For an operation that gives nothing back but success.
using FileDone = FileResult<std::monostate>;
inline FileDone done() { return FileDone(std::monostate{}); }

}  // namespace dayvane
