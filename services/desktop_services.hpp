#pragma once
// The desktop's own services the program asks for: the notification server and the user's
// systemd manager. Production talks to them over the session bus (dbus_desktop_services.hpp);
// tests hand in fakes, or run fake services on a private bus.
#include <chrono>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace dayvane {

// Why a service did not do what was asked, in words for the user: that none answers, or the
// service's own error message.
struct ServiceFailure {
  std::string reason;
  bool operator==(const ServiceFailure&) const = default;
};

// Nothing when done.
using ServiceDone = std::optional<ServiceFailure>;

// Texts in UTF-8.
struct DesktopNotification {
  std::string appName;
  std::string icon;          // an icon name from the theme
  std::string summary;
  std::string body;          // already escaped when the server reads markup
  std::string desktopEntry;  // the desktop-file id, without ".desktop"
  std::string defaultAction;  // what a click on it does, in words; empty: a click does nothing
};

// What became of a notification with a default action while the program waited.
enum class NotificationAnswer {
  Clicked,   // the user invoked its default action
  Closed,    // dismissed, or gone with the server
  TimeIsUp,  // still shown when the wait ended
};

class NotificationService {
 public:
  virtual ~NotificationService() = default;
  // What the server can do ("body-markup", "actions", ...).
  virtual std::variant<std::vector<std::string>, ServiceFailure> capabilities() = 0;
  // Shown until the user dismisses it: it never expires by itself.
  virtual ServiceDone notify(const DesktopNotification& notification) = 0;
  // For the notification sent last, with a default action: waits until the user clicks it or
  // it is closed, or until `until` on the wall clock (a machine asleep meanwhile included).
  virtual NotificationAnswer awaitAnswer(std::chrono::system_clock::time_point until) = 0;
  // Takes the notification sent last off the screen.
  virtual void closeNotification() = 0;
};

// The user's own systemd manager, for units in the user's unit folder.
class UserSystemd {
 public:
  virtual ~UserSystemd() = default;
  // Whether a user systemd manager is there to ask, on the session bus.
  virtual bool isRunning() = 0;
  virtual ServiceDone reload() = 0;  // reads the unit files again
  virtual ServiceDone enableUnitFiles(const std::vector<std::string>& units) = 0;
  virtual ServiceDone disableUnitFiles(const std::vector<std::string>& units) = 0;
  virtual ServiceDone startUnit(const std::string& unit) = 0;
  virtual ServiceDone stopUnit(const std::string& unit) = 0;
};

}  // namespace dayvane
