#pragma once
// Carrying out a publish plan against the server, one request at a time over the shared
// connection, keeping the state file in step: a failure stops the run, what did succeed is
// kept, and the next run sends the rest.
#include <filesystem>

#include "online/calendar_server.hpp"
#include "online/dav_transport.hpp"
#include "online/publish_plan.hpp"

namespace dayvane {

// Brings `calendar` in line with `resources` (nullopt: with nothing, and forgets the calendar
// afterwards: an unpublish). The state is read from and written to `statePath`.
void runPublish(DavTransport& transport, const ServerLogin& login, const QUrl& calendar,
                std::optional<std::vector<CalendarResource>> resources, const std::filesystem::path& statePath,
                ServerAnswer<PublishOutcome> done);

}  // namespace dayvane
