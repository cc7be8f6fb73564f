/*
 * Turns what one calendar holds from earlier publishes and the resources wanted now into an
 * ordered list of requests. contentHash hashes the text without its DTSTAMP lines, and
 * resourceHref names a new resource after its UID. planPublish uses both: deletions for published
 * UIDs no longer wanted, creations for UIDs never published, and changes where the stored hash
 * differs from the new one.
 */
#include "online/publish_plan.hpp"

#include <QUrl>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "storage/file_stamp.hpp"

namespace dayvane {

std::uint64_t contentHash(const std::string& icsText) {
  std::string kept;
  kept.reserve(icsText.size());
  std::string_view rest = icsText;
  // Each piece keeps its '\n', and a last line without one is taken whole, so the kept text is the
  // input byte for byte minus the DTSTAMP lines.
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    const std::string_view line = rest.substr(0, end == std::string_view::npos ? rest.size() : end + 1);
    rest.remove_prefix(line.size());
    if (!line.starts_with("DTSTAMP")) kept += line;
  }
  return stampOf(kept).hash;
}

QString resourceHref(const QUrl& calendar, const std::string& uid) {
  const QByteArray name = QUrl::toPercentEncoding(QString::fromStdString(uid)) + ".ics";
  return calendar.resolved(QUrl::fromEncoded(name)).toString(QUrl::FullyEncoded);
}

std::vector<PublishStep> planPublish(const std::vector<PublishedResource>& published, const QUrl& calendar,
                                     const std::vector<CalendarResource>& resources) {
  std::unordered_map<std::string, const PublishedResource*> byUid;
  // emplace keeps the first entry when the state lists a UID twice.
  for (const auto& entry : published) byUid.emplace(entry.uid, &entry);
  std::unordered_set<std::string> wanted;
  for (const auto& resource : resources) wanted.insert(resource.uid);

  std::vector<PublishStep> steps;
  for (const auto& entry : published)
    if (!wanted.contains(entry.uid)) steps.push_back({PublishStep::Kind::Delete, entry, {}});

  std::unordered_set<std::string> planned;
  for (const auto& resource : resources) {
    // A repeated UID is skipped here, and since it is also in `wanted` it is never deleted.
    if (!planned.insert(resource.uid).second) continue;
    const std::uint64_t hash = contentHash(resource.icsText);
    const auto found = byUid.find(resource.uid);
    if (found == byUid.end()) {
      // The ETag stays empty until the server answers the PUT.
      steps.push_back({PublishStep::Kind::Create, {resource.uid, resourceHref(calendar, resource.uid), {}, hash},
                       resource.icsText});
    } else if (found->second->hash != hash) {
      // The old href and ETag are kept for the conditional PUT. An equal hash adds no step at all.
      PublishedResource target = *found->second;
      target.hash = hash;
      steps.push_back({PublishStep::Kind::Change, target, resource.icsText});
    }
  }
  return steps;
}

}  // namespace dayvane
