#pragma once
// online.ini in the settings folder: where the user's calendar server is and what the program
// publishes into and imports from. Never the password: that lives in the keyring
// (password_store.hpp). dayvane.ini stays as it is.
#include <QString>
#include <QUrl>
#include <filesystem>
#include <functional>

#include "core/working_folder.hpp"
#include "storage/file_result.hpp"

namespace dayvane {

inline constexpr const char* kOnlineSettingsFileName = "online.ini";
// What was published, for the server's client: beside online.ini.
inline constexpr const char* kPublishedStateFileName = "published.ini";

// Where the published-state file of `folder` is, asked at each use (the first start moves the
// folder); `folder` outlives what holds it.
inline std::function<std::filesystem::path()> publishedStateFileIn(const WorkingFolder& folder) {
  return [&folder] { return folder.path() / kPublishedStateFileName; };
}

struct OnlineSettings {
  QUrl server;       // as the user typed it
  QString user;
  QUrl calendar;     // the calendar the records are published into; empty: nothing is
  QUrl addressBook;  // the address book birthdays are imported from; may be empty
  bool operator==(const OnlineSettings&) const = default;

  // Saves publish when there is a calendar to publish into.
  bool publishes() const { return server.isValid() && !user.isEmpty() && calendar.isValid() && !calendar.isEmpty(); }
};

// "key=value" lines: server, user, calendar, addressbook. A missing file is no connection; a
// line that is none of those is left out.
OnlineSettings readOnlineSettings(const std::filesystem::path& file);
// Written as the settings file is: a new file beside it, then renamed over it.
FileDone writeOnlineSettings(const std::filesystem::path& file, const OnlineSettings& settings);

// The keyring's key of the settings' password: the server and the user.
struct PasswordKey;
PasswordKey passwordKeyOf(const OnlineSettings& settings);

}  // namespace dayvane
