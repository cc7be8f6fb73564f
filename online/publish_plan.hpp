#pragma once
// What a publish sends: the difference between what was published into a calendar (the state
// file's entries) and the resources the file gives now. A pure function: a resource whose
// content is unchanged sends nothing, so a save that changed one record sends one request.
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "online/calendar_server.hpp"

namespace dayvane {

// One resource this program published: where, which UID, the ETag the server gave it, and a
// hash of the content sent.
struct PublishedResource {
  std::string uid;
  QString href;   // the whole URL, percent-encoded
  QString etag;   // as the server wrote it, quotes kept; empty when it gave none
  std::uint64_t hash = 0;
  bool operator==(const PublishedResource&) const = default;
};

struct PublishStep {
  enum class Kind { Create, Change, Delete } kind;
  PublishedResource target;  // Create: href and hash of the new one; Change: the old href and
                             // ETag with the new hash; Delete: as published
  std::string icsText;       // Create and Change
};

// The hash kept for a resource's content. The DTSTAMP lines are left out: they say when the
// text was made, not what it says, and would make every publish send everything again.
std::uint64_t contentHash(const std::string& icsText);

// `<uid>.ics` in `calendar` (a collection's URL, ending with a slash), the UID percent-encoded.
QString resourceHref(const QUrl& calendar, const std::string& uid);

// Deletions first (what is gone), then creations and changes in the order of `resources`. Of
// two resources with one UID, the first counts.
std::vector<PublishStep> planPublish(const std::vector<PublishedResource>& published, const QUrl& calendar,
                                     const std::vector<CalendarResource>& resources);

}  // namespace dayvane
