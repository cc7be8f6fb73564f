#include "windows/event_list_view.hpp"

#include <QApplication>
#include <algorithm>

#include "document/document_list_model.hpp"

namespace dayvane {

int findTypedText(const QStringList& texts, const QString& typed, int from) {
  const int count = static_cast<int>(texts.size());
  if (count == 0 || typed.isEmpty()) return -1;
  const auto firstFrom = [&](auto matches) {
    for (int step = 0; step < count; ++step) {
      const int line = (from + step) % count;
      if (matches(texts[line])) return line;
    }
    return -1;
  };
  const int starting = firstFrom([&](const QString& text) { return text.startsWith(typed, Qt::CaseInsensitive); });
  if (starting >= 0) return starting;
  return firstFrom([&](const QString& text) { return text.contains(typed, Qt::CaseInsensitive); });
}

EventListView::EventListView(DocumentListModel& model, QWidget* parent) : QListView(parent), model_(model) {
  setModel(&model);
}

QStringList EventListView::eventTexts() const {
  QStringList texts;
  for (int row = 0; row < model_.rowCount(); ++row)
    texts << model_.index(row).data(DocumentListModel::kEventTextRole).toString();
  return texts;
}

void EventListView::keyboardSearch(const QString& search) {
  // The keys' timing as every list of the desktop takes it.
  const bool goesOn = !search.isEmpty() && sinceTyped_.isValid() &&
                      sinceTyped_.elapsed() <= QApplication::keyboardInputInterval();
  sinceTyped_.start();
  typed_ = goesOn ? typed_ + search : search;
  if (typed_.isEmpty()) return;
  if (!model_.presentsEvents() || typed_.front().isDigit()) {
    QListView::keyboardSearch(search);  // keeps its own count of the keys, on the same timing
    return;
  }
  // A new search starts below the current line, a longer one at it; the same letter typed
  // again looks for that letter from the next line on.
  const QString folded = typed_.toCaseFolded();
  const bool sameLetter = typed_.size() > 1 && folded.count(folded.front()) == folded.size();
  const int current = currentIndex().isValid() ? currentIndex().row() : -1;
  const int from = goesOn && !sameLetter ? std::max(current, 0) : current + 1;
  const int found = findTypedText(eventTexts(), sameLetter ? typed_.left(1) : typed_, from);
  if (found >= 0) setCurrentIndex(model_.index(found));
}

}  // namespace dayvane
