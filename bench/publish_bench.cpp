// The first publish of 1000 events to a local Radicale, and the same publish again with nothing
// changed, beside the floor: the same 1000 resources PUT one after another by a bare Qt client
// with no discovery, state file or checks. Wall times; run a Release build.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

#include "online/dav_calendar_server.hpp"
#include "tests/online/radicale_server.hpp"
#include "tests/online/server_calls.hpp"

using namespace dayvane;

namespace {

// One record as the program publishes it: a yearly all-day event with its alarm.
CalendarResource event(int number) {
  const std::string uid = "bench-" + std::to_string(number);
  char date[9];
  std::snprintf(date, sizeof date, "2001%02d%02d", number % 12 + 1, number % 28 + 1);
  return {uid, "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Dayvane//Bench//EN\r\nBEGIN:VEVENT\r\nUID:" + uid +
                   "\r\nDTSTAMP:20260101T000000Z\r\nDTSTART;VALUE=DATE:" + date +
                   "\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:Birthday number " + std::to_string(number) +
                   "\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Birthday\r\nTRIGGER:-P7D\r\nEND:VALARM\r\n"
                   "END:VEVENT\r\nEND:VCALENDAR\r\n"};
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
  testing::RadicaleServer radicale;
  if (!radicale.started()) {
    std::fprintf(stderr, "%s\n", qPrintable(radicale.failure()));
    return 1;
  }
  const ServerLogin login{radicale.url(), radicale.user(), radicale.password()};
  QTemporaryDir settings;
  DavCalendarServer server(settings.filePath(QStringLiteral("published")).toStdString());
  std::vector<CalendarResource> resources;
  for (int i = 0; i < count; ++i) resources.push_back(event(i));

  const QUrl home = radicale.url().resolved(QUrl(QStringLiteral("/alice/")));
  auto made = testing::await<ServerCollection>([&](auto done) { server.createCalendar(login, home, "Bench", done); });
  auto made2 = testing::await<ServerCollection>([&](auto done) { server.createCalendar(login, home, "Floor", done); });
  if (!std::holds_alternative<ServerCollection>(made) || !std::holds_alternative<ServerCollection>(made2)) return 1;
  const QUrl calendar = std::get<ServerCollection>(made).url;
  const QUrl floorCalendar = std::get<ServerCollection>(made2).url;

  // The floor first, so that any warming up of the server counts against it.
  QElapsedTimer clock;
  clock.start();
  for (const auto& resource : resources) {
    const auto put = testing::httpRequest("PUT", floorCalendar.resolved(QUrl(QString::fromStdString(resource.uid) + ".ics")),
                                          login.user, login.password, QByteArray::fromStdString(resource.icsText),
                                          "text/calendar; charset=utf-8");
    if (put.status != 201) return 1;
  }
  const double floorSeconds = clock.nsecsElapsed() / 1e9;

  auto timed = [&](const char* what) {
    const int before = server.requestsSent();
    clock.restart();
    auto result = testing::await<PublishOutcome>([&](auto done) { server.publish(login, calendar, resources, done); },
                                                std::chrono::hours(1));
    const double seconds = clock.nsecsElapsed() / 1e9;
    if (auto* failure = std::get_if<ServerFailure>(&result)) {
      std::fprintf(stderr, "%s: %s\n", what, qPrintable(failure->reason));
      return -1.0;
    }
    std::printf("%-34s %8.3f s  %5d requests sent\n", what, seconds, server.requestsSent() - before);
    return seconds;
  };
  std::printf("%d events to Radicale on 127.0.0.1\n", count);
  std::printf("%-34s %8.3f s  %5d requests sent\n", "floor: bare PUTs one after another", floorSeconds, count);
  const double first = timed("first publish");
  const double again = timed("publish again, nothing changed");
  if (first < 0 || again < 0) return 1;
  std::printf("first publish / floor: %.2f\n", first / floorSeconds);
  return 0;
}
