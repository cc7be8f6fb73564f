#include "online/publishing.hpp"

#include <memory>

#include "online/dav_bodies.hpp"
#include "online/discovery.hpp"
#include "online/publish_state.hpp"
#include "online/server_address.hpp"

namespace dayvane {
namespace {

// The state file is written after this many changes too, not only at the end, so that a run
// cut short (the program killed) leaves little that the next run does not know it made.
constexpr int kWriteStateEvery = 100;

struct Run {
  DavTransport& transport;
  ServerLogin login;
  QString calendar;  // the state's key
  std::filesystem::path statePath;
  ServerAnswer<PublishOutcome> done;
  bool forgetCalendar = false;
  PublishState state;
  std::vector<PublishStep> steps;
  std::size_t next = 0;
  PublishOutcome outcome;
  QStringList namesTaken;  // resources to create whose names the calendar holds already

  std::vector<PublishedResource>& published() { return state[calendar]; }
};
using Shared = std::shared_ptr<Run>;

void runNext(const Shared& run);

void record(const Shared& run, const PublishedResource& resource) {
  auto& entries = run->published();
  for (auto& entry : entries)
    if (entry.uid == resource.uid) {
      entry = resource;
      return;
    }
  entries.push_back(resource);
}

void forget(const Shared& run, const std::string& uid) {
  std::erase_if(run->published(), [&](const PublishedResource& entry) { return entry.uid == uid; });
}

void finish(const Shared& run, std::optional<ServerFailure> failure) {
  if (!failure && run->forgetCalendar) run->state.erase(run->calendar);
  if (auto why = writePublishState(run->statePath, run->state); why && !failure) failure = ServerFailure{*why};
  if (!failure && !run->namesTaken.isEmpty())
    failure = ServerFailure{QStringLiteral("the calendar holds events Dayvane did not make under the names it uses, left as "
                                           "they are: %1")
                                .arg(run->namesTaken.join(QStringLiteral(", ")))};
  if (failure) return run->done(*failure);
  run->done(run->outcome);
}

void stepDone(const Shared& run) {
  ++run->next;
  if (run->next % kWriteStateEvery == 0) {
    if (auto why = writePublishState(run->statePath, run->state)) return finish(run, ServerFailure{*why});
  }
  runNext(run);
}

// The ETag the resource has on the server now; empty when it is gone.
void currentEtag(const Shared& run, const QUrl& href, std::function<void(std::optional<QString>)> found,
                 std::function<void(ServerFailure)> failed) {
  propfind(run->transport, run->login, href, 0, dav::propfindEtag(), [found, failed](PropfindResult result) {
    if (result.answer) {
      for (const auto& response : result.answer->responses)
        if (!response.etag.isEmpty()) return found(response.etag);
      return found(QString());
    }
    if (result.failure.reason.startsWith(QStringLiteral("no such address"))) return found(QString());
    failed(result.failure);
  });
}

// Sends a PUT or a DELETE of the resource with `condition` ("If-Match: etag" or
// "If-None-Match: *"); `answered` gets the reply of any status.
void send(const Shared& run, const QByteArray& method, const PublishedResource& target, const std::string& icsText,
          QPair<QByteArray, QByteArray> condition, std::function<void(const DavReply&)> answered) {
  QString why;
  const auto url = resolveOnServer(run->login.server, target.href, run->login.server, &why);
  if (!url) return finish(run, ServerFailure{why});
  DavRequest request{method, *url, {}, {}, std::nullopt, {}};
  if (method == "PUT") {
    request.body = QByteArray::fromStdString(icsText);
    request.contentType = "text/calendar; charset=utf-8";
  }
  if (!condition.second.isEmpty()) request.headers << condition;
  run->transport.send(run->login, std::move(request), [run, answered](std::variant<DavReply, ServerFailure> result) {
    if (auto* failure = std::get_if<ServerFailure>(&result)) return finish(run, *failure);
    answered(std::get<DavReply>(result));
  });
}

bool succeeded(const DavReply& reply) { return reply.status >= 200 && reply.status < 300; }

// A resource written: its ETag from the reply, or asked for when the reply gave none.
void written(const Shared& run, PublishedResource target, const DavReply& reply) {
  if (!reply.etag.isEmpty()) {
    target.etag = QString::fromUtf8(reply.etag);
    record(run, target);
    return stepDone(run);
  }
  currentEtag(
      run, QUrl(target.href),
      [run, target](std::optional<QString> etag) mutable {
        target.etag = etag.value_or(QString());
        record(run, target);
        stepDone(run);
      },
      [run](ServerFailure failure) { finish(run, failure); });
}

void create(const Shared& run, const PublishedResource& target, const std::string& icsText, bool replacing) {
  send(run, "PUT", target, icsText, {"If-None-Match", "*"}, [run, target, replacing](const DavReply& reply) {
    if (succeeded(reply)) {
      if (replacing) ++run->outcome.replaced;
      return written(run, target, reply);
    }
    if (reply.status == 412) {
      // Something of that name is there and it is not in the state: not ours to touch.
      run->namesTaken << QUrl(target.href).fileName();
      return stepDone(run);
    }
    finish(run, statusFailure(reply));
  });
}

// A change of one of ours; `retried`: after a 412 with the ETag it has now.
void change(const Shared& run, const PublishedResource& target, const std::string& icsText, bool retried) {
  const QPair<QByteArray, QByteArray> condition{"If-Match", target.etag.toUtf8()};
  send(run, "PUT", target, icsText, condition, [run, target, icsText, retried](const DavReply& reply) {
    if (succeeded(reply)) {
      if (retried) ++run->outcome.replaced;
      return written(run, target, reply);
    }
    if (reply.status == 404) return create(run, target, icsText, true);  // deleted elsewhere
    if (reply.status != 412 || retried) return finish(run, statusFailure(reply));
    // Changed on the server since it was published: the file on this computer is the one
    // source, so it is written over.
    currentEtag(
        run, QUrl(target.href),
        [run, target, icsText](std::optional<QString> etag) {
          if (!etag || etag->isEmpty()) return create(run, target, icsText, true);
          PublishedResource now = target;
          now.etag = *etag;
          change(run, now, icsText, true);
        },
        [run](ServerFailure failure) { finish(run, failure); });
  });
}

void remove(const Shared& run, const PublishedResource& target, bool retried) {
  send(run, "DELETE", target, {}, {"If-Match", target.etag.toUtf8()}, [run, target, retried](const DavReply& reply) {
    if (succeeded(reply) || reply.status == 404 || reply.status == 410) {
      forget(run, target.uid);
      return stepDone(run);
    }
    if (reply.status != 412 || retried) return finish(run, statusFailure(reply));
    currentEtag(
        run, QUrl(target.href),
        [run, target](std::optional<QString> etag) {
          if (!etag || etag->isEmpty()) {
            forget(run, target.uid);
            return stepDone(run);
          }
          PublishedResource now = target;
          now.etag = *etag;
          remove(run, now, true);
        },
        [run](ServerFailure failure) { finish(run, failure); });
  });
}

void runNext(const Shared& run) {
  if (run->next == run->steps.size()) return finish(run, std::nullopt);
  const PublishStep& step = run->steps[run->next];
  ++run->outcome.requests;
  switch (step.kind) {
    case PublishStep::Kind::Create:
      return create(run, step.target, step.icsText, false);
    case PublishStep::Kind::Change:
      return change(run, step.target, step.icsText, false);
    case PublishStep::Kind::Delete:
      return remove(run, step.target, false);
  }
}

}  // namespace

void runPublish(DavTransport& transport, const ServerLogin& login, const QUrl& calendar,
                std::optional<std::vector<CalendarResource>> resources, const std::filesystem::path& statePath,
                ServerAnswer<PublishOutcome> done) {
  QString why;
  const auto onServer = resolveOnServer(login.server, calendar.toString(QUrl::FullyEncoded), login.server, &why);
  if (!onServer) return done(ServerFailure{why});
  const QUrl collection = asCollection(*onServer);
  auto state = readPublishState(statePath, &why);
  if (!state) return done(ServerFailure{why});

  auto run = std::make_shared<Run>(Run{transport, login, calendarKey(collection), statePath, std::move(done),
                                       !resources, std::move(*state), {}, 0, {}, {}});
  run->steps = planPublish(run->published(), collection, resources.value_or(std::vector<CalendarResource>{}));
  runNext(run);
}

}  // namespace dayvane
