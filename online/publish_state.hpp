#pragma once
// The state file: what this program published into which calendar, kept beside online.ini so
// that a publish sends only what changed and touches nothing it did not create. Written through
// the storage's safe save (a temporary file, flushed, renamed over the old one).
//
// One line per calendar, "calendar <url>", followed by one line per resource in it,
// "<uid> <href> <etag> <hash>", each field percent-encoded and separated by a tab.
#include <QString>
#include <QUrl>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "online/publish_plan.hpp"

namespace dayvane {

using PublishState = std::map<QString, std::vector<PublishedResource>>;  // by calendar URL

// The state written last; an empty one when there is no file yet. Nothing, with `why`, when the
// file cannot be read or is damaged: publishing then stops rather than create what may be there.
std::optional<PublishState> readPublishState(const std::filesystem::path& path, QString* why);

// Nothing, or why it could not be written.
std::optional<QString> writePublishState(const std::filesystem::path& path, const PublishState& state);

QString calendarKey(const QUrl& calendar);

}  // namespace dayvane
