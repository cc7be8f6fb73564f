#pragma once
// Steps a test runs in a child process: under limits the test itself must not bear (a file
// size limit), to be killed half-way, or as an ordinary user. Root passes every permission
// check, so a test of what a folder's permissions stop hands the folder to an unprivileged
// user and runs its steps as that user, whoever runs the suite.
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace dayvane::testing {

inline constexpr uid_t kUnprivilegedUser = 65534;
inline constexpr gid_t kUnprivilegedGroup = 65534;

// Gives the directory and everything in it to the unprivileged user; nothing to do when the
// suite runs as an ordinary user already.
inline void handToUnprivilegedUser(const std::filesystem::path& directory) {
  if (::geteuid() != 0) return;
  if (::chown(directory.c_str(), kUnprivilegedUser, kUnprivilegedGroup) != 0) throw std::runtime_error("chown");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
    if (::lchown(entry.path().c_str(), kUnprivilegedUser, kUnprivilegedGroup) != 0) throw std::runtime_error("chown");
  }
}

// In a child: gives up root for good. False when that fails.
inline bool becomeUnprivileged() {
  if (::geteuid() != 0) return true;
  return ::setgroups(0, nullptr) == 0 && ::setgid(kUnprivilegedGroup) == 0 && ::setuid(kUnprivilegedUser) == 0 &&
         ::geteuid() == kUnprivilegedUser;
}

// In a child run by root: becomes `user` in `group`, with `groups` as its other groups (plain
// numbers: no account needs to exist). False when that fails.
inline bool becomeUser(uid_t user, gid_t group, const std::vector<gid_t>& groups = {}) {
  return ::setgroups(groups.size(), groups.data()) == 0 && ::setgid(group) == 0 && ::setuid(user) == 0 &&
         ::geteuid() == user;
}

struct ChildOutcome {
  int status = 0;      // as waitpid gives it
  std::string output;  // what the steps returned
  bool finished() const { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }
};

// Runs `steps` in a forked child and gives back the text they return. The child ends with
// _exit, so nothing of the test framework runs twice.
inline ChildOutcome inChild(const std::function<std::string()>& steps) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) throw std::runtime_error("pipe");
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork");
  if (child == 0) {
    ::close(pipeEnds[0]);
    const std::string output = steps();
    std::size_t written = 0;
    while (written < output.size()) {
      const ssize_t count = ::write(pipeEnds[1], output.data() + written, output.size() - written);
      if (count <= 0) ::_exit(2);
      written += static_cast<std::size_t>(count);
    }
    ::_exit(0);
  }
  ::close(pipeEnds[1]);
  ChildOutcome outcome;
  char buffer[4096];
  for (;;) {
    const ssize_t count = ::read(pipeEnds[0], buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    outcome.output.append(buffer, static_cast<std::size_t>(count));
  }
  ::close(pipeEnds[0]);
  while (::waitpid(child, &outcome.status, 0) < 0 && errno == EINTR) {
  }
  return outcome;
}

// Runs `first` and `second` in two forked children released at one moment: each runs
// `prepare`, says it is ready, and waits at a gate that opens for both at once; then each
// ends with what its function gives (2 when `prepare` fails). Gives the two exit statuses as
// waitpid gives them.
inline std::pair<int, int> inTwoChildrenAtOnce(const std::function<bool()>& prepare, const std::function<int()>& first,
                                               const std::function<int()>& second) {
  int ready[2], gate[2];
  if (::pipe(ready) != 0 || ::pipe(gate) != 0) throw std::runtime_error("pipe");
  const auto start = [&](const std::function<int()>& steps) {
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork");
    if (child == 0) {
      ::close(ready[0]);
      ::close(gate[1]);
      if (!prepare()) ::_exit(2);
      char byte = 0;
      if (::write(ready[1], &byte, 1) != 1 || ::read(gate[0], &byte, 1) != 0) ::_exit(2);
      ::_exit(steps());
    }
    return child;
  };
  const pid_t one = start(first), other = start(second);
  ::close(ready[1]);
  ::close(gate[0]);
  char bytes[2];
  for (std::size_t got = 0; got < 2;) {
    const ssize_t count = ::read(ready[0], bytes, 2 - got);
    if (count <= 0) break;
    got += static_cast<std::size_t>(count);
  }
  ::close(gate[1]);  // both reads at the gate end at once
  ::close(ready[0]);
  std::pair<int, int> statuses{-1, -1};
  while (::waitpid(one, &statuses.first, 0) < 0 && errno == EINTR) {
  }
  while (::waitpid(other, &statuses.second, 0) < 0 && errno == EINTR) {
  }
  return statuses;
}

}  // namespace dayvane::testing
