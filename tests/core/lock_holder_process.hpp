#pragma once
// Another program holding a file's lock, as `flock events.dat sleep 600` would: the system's
// flock(1), run as a real process, holds the lock until the test lets it go.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace dayvane::testing {

class LockHoldingProcess {
 public:
  // `flock FILE cat`: cat waits on a pipe that only this object writes, so closing the pipe
  // ends cat and flock with it, and the lock with them.
  explicit LockHoldingProcess(const std::filesystem::path& file) {
    int input[2];
    if (::pipe2(input, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    const std::string path = file.string();
    char* const arguments[] = {const_cast<char*>("flock"), const_cast<char*>(path.c_str()),
                               const_cast<char*>("cat"), nullptr};
    const int spawned = ::posix_spawnp(&process_, "flock", &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    writeEnd_ = input[1];
    if (spawned != 0) throw std::runtime_error("flock(1) could not be started");
    // Ready once a try of our own finds the lock taken (a bounded poll, not a fixed sleep).
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!held(file)) {
      if (std::chrono::steady_clock::now() > giveUp) throw std::runtime_error("flock(1) never took the lock");
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  LockHoldingProcess(const LockHoldingProcess&) = delete;
  LockHoldingProcess& operator=(const LockHoldingProcess&) = delete;
  ~LockHoldingProcess() { release(); }

  pid_t pid() const { return process_; }

  // Ends the holder and waits for it: the lock is free afterwards.
  void release() {
    if (writeEnd_ < 0) return;
    ::close(writeEnd_);
    writeEnd_ = -1;
    int status = 0;
    while (::waitpid(process_, &status, 0) < 0 && errno == EINTR) {
    }
  }

  static bool held(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool taken = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return taken;
  }

 private:
  pid_t process_ = -1;
  int writeEnd_ = -1;
};

}  // namespace dayvane::testing
