// Runs a command on the X display in $DISPLAY and prints the seconds from just before its start
// to the first map of a top-level window (not counting pop-ups), then ends it. Beside that wall
// time it prints the CPU seconds the command's threads had used by then (the kernel's scheduler
// accounting, to the nanosecond), which other work on a busy machine hardly disturbs.
// The X server reports the map as it happens (SubstructureNotify on the root window), so the
// figures carry no polling delay; run it on a display of its own with no window manager.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

double secondsSince(const timespec& start) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec - start.tv_sec) + static_cast<double>(now.tv_nsec - start.tv_nsec) / 1e9;
}

bool isTopLevelMap(const xcb_generic_event_t& event) {
  if ((event.response_type & 0x7f) != XCB_MAP_NOTIFY) return false;
  return !reinterpret_cast<const xcb_map_notify_event_t&>(event).override_redirect;
}

// CPU seconds of every thread the process has, from the first field of each schedstat.
double cpuSecondsOf(pid_t process) {
  double nanoseconds = 0;
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(process) + "/task", error)) {
    std::ifstream schedstat(task.path() / "schedstat");
    double onCpu = 0;
    if (schedstat >> onCpu) nanoseconds += onCpu;
  }
  return nanoseconds / 1e9;
}

void endChild(pid_t child) {
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: first_window COMMAND [ARGS...]\n");
    return 2;
  }
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    std::fprintf(stderr, "first_window: cannot open the display\n");
    return 2;
  }
  const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> closer(connection, xcb_disconnect);
  const int fd = xcb_get_file_descriptor(connection);
  fcntl(fd, F_SETFD, FD_CLOEXEC);  // the child gets a connection of its own

  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_void_cookie_t selected = xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask);
  if (std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error{xcb_request_check(connection, selected),
                                                                        std::free};
      error) {
    std::fprintf(stderr, "first_window: cannot watch the root window\n");
    return 2;
  }

  timespec start{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  if (child < 0) return 1;

  constexpr double kGiveUpSeconds = 30;
  while (secondsSince(start) < kGiveUpSeconds) {
    while (xcb_generic_event_t* raw = xcb_poll_for_event(connection)) {
      const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(raw, std::free);
      if (isTopLevelMap(*event)) {
        const double seconds = secondsSince(start);
        const double cpuSeconds = cpuSecondsOf(child);
        endChild(child);
        std::printf("%.6f %.6f\n", seconds, cpuSeconds);
        return 0;
      }
    }
    if (xcb_connection_has_error(connection)) break;
    if (waitpid(child, nullptr, WNOHANG) == child) {
      std::fprintf(stderr, "first_window: %s ended without showing a window\n", argv[1]);
      return 1;
    }
    pollfd ready{fd, POLLIN, 0};
    poll(&ready, 1, 100);  // wakes at once when an event arrives; the timeout only watches the child
  }
  std::fprintf(stderr, "first_window: no window shown\n");
  endChild(child);
  return 1;
}
