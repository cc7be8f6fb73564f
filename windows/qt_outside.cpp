#include "windows/qt_outside.hpp"

#include <QApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QTimer>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QLayout>
#include <QScreen>
#include <algorithm>

#include "document/failure_report.hpp"

namespace dayvane {

Date SystemClock::today() const {
  const QDate date = QDate::currentDate();
  return Date{std::chrono::year{date.year()}, std::chrono::month{static_cast<unsigned>(date.month())},
              std::chrono::day{static_cast<unsigned>(date.day())}};
}

DateTime SystemClock::now() const {
  const QDateTime local = QDateTime::currentDateTime();
  const QDate date = local.date();
  const QTime time = local.time();
  const Date day{std::chrono::year{date.year()}, std::chrono::month{static_cast<unsigned>(date.month())},
                 std::chrono::day{static_cast<unsigned>(date.day())}};
  return std::chrono::local_days{day} + std::chrono::hours{time.hour()} +
         std::chrono::minutes{time.minute()} + std::chrono::seconds{time.second()};
}

namespace {
QWidget* activeWindow() { return QApplication::activeWindow(); }

// As wide as the label's longest line, as far as the screen allows (less room for the icon and
// the frame beside it).
int unwrappedWidth(QLabel* label, const QScreen* screen) {
  label->setWordWrap(false);
  const int widest = label->sizeHint().width();
  label->setWordWrap(true);
  return screen ? std::min(widest, screen->availableGeometry().width() - 200) : widest;
}

// Qt sizes a message box as it shows (and again when its screen or style changes), to at most
// 1000 pixels, less on a smaller screen: narrower than its detail's longest line, the box then
// grows to hold that line.
class MessageBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  bool event(QEvent* event) override {
    const bool handled = QMessageBox::event(event);
    if (event->type() == QEvent::Show || event->type() == QEvent::Resize)
      holdTheWidestLine(event->type() == QEvent::Show);
    return handled;
  }

 private:
  // Only as it shows is the box kept centred where Qt placed it; later it stays where it is.
  void holdTheWidestLine(bool showing) {
    const int needed = layout()->totalMinimumSize().width();
    if (needed <= width()) return;
    const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(needed) : this->height();
    if (showing) move(std::max(0, x() - (needed - width()) / 2), y());
    setFixedSize(needed, std::max(height, layout()->totalMinimumSize().height()));
  }
};

// Message boxes have no title of their own; the desktop shows the program's name on them.
const QString kMessageTitle = QStringLiteral("Dayvane");

QMessageBox::StandardButton ask(QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton defaultButton, const QString& detail = {}) {
  const std::unique_ptr<QMessageBox> box = makeMessageBox(icon, text, detail, buttons, defaultButton);
  return static_cast<QMessageBox::StandardButton>(box->exec());
}

Answer toAnswer(QMessageBox::StandardButton button) {
  switch (button) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    default: return Answer::Ok;
  }
}
}  // namespace

std::unique_ptr<QMessageBox> makeMessageBox(QMessageBox::Icon icon, const QString& text, const QString& detail,
                                            QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton) {
  std::unique_ptr<QMessageBox> box = std::make_unique<MessageBox>(icon, kMessageTitle, text, buttons, activeWindow());
  box->setTextFormat(Qt::PlainText);  // paths are shown as they are, never read as markup
  box->setInformativeText(detail);
  // The detail may hold a path or the command that sets up the samples: the user can select
  // and copy it instead of typing it.
  box->setTextInteractionFlags(Qt::TextSelectableByMouse);
  if (auto* detailLabel = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
    detailLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Wrapped, a command breaks inside a path (after a '/'), and a path no longer reads as one:
    // the detail is as wide as its longest line, as far as the screen allows.
    detailLabel->setMinimumWidth(unwrappedWidth(detailLabel, box->screen()));
  }
  box->setDefaultButton(defaultButton);
  return box;
}

void QtMessageBoxes::inform(const QString& text) { ask(QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::Ok); }

void QtMessageBoxes::reportFailure(const QString& headline, const QString& detail) {
  writeFailure(errors_, headline, detail);
  ask(QMessageBox::Warning, headline, QMessageBox::Ok, QMessageBox::Ok, detail);
}

Answer QtMessageBoxes::askYesNo(const QString& text, Answer defaultButton, const QString& detail) {
  if (!detail.isEmpty()) writeFailure(errors_, text, detail);
  const auto button = ask(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No,
                          defaultButton == Answer::No ? QMessageBox::No : QMessageBox::Yes, detail);
  // The frame's close box on a Yes/No question counts as No: nothing is done unasked.
  return button == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

Answer QtMessageBoxes::askYesNoCancel(const QString& text) {
  const auto button =
      ask(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
  return button == QMessageBox::Yes || button == QMessageBox::No ? toAnswer(button) : Answer::Cancel;
}

QString qtFileFilter(const QString& pairs) {
  const QStringList parts = pairs.split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) filters << parts[i];
  return filters.join(QStringLiteral(";;"));
}

namespace {
std::optional<QString> runFileDialog(const FileDialogRequest& request, QFileDialog::AcceptMode mode) {
  QFileDialog dialog(activeWindow(), request.title);
  dialog.setAcceptMode(mode);
  dialog.setNameFilter(qtFileFilter(request.filter));
  // Open takes an existing file; a save may name a new one, and asks before it replaces one.
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  if (!request.folder.isEmpty()) dialog.setDirectory(request.folder);
  if (!request.initialName.isEmpty()) dialog.selectFile(request.initialName);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  return chosen.isEmpty() ? QString() : chosen.first();
}
}  // namespace

std::optional<QString> QtFileDialogs::chooseFileToOpen(const FileDialogRequest& request) {
  return runFileDialog(request, QFileDialog::AcceptOpen);
}

std::optional<QString> QtFileDialogs::chooseFileToSave(const FileDialogRequest& request) {
  return runFileDialog(request, QFileDialog::AcceptSave);
}

void EventLoopPause::wait(std::chrono::milliseconds moment) {
  QEventLoop loop;
  QTimer::singleShot(moment, &loop, &QEventLoop::quit);
  // Ends at once when the program has been told to end meanwhile.
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void QtProgramEnd::endProgram(int exitCode) {
  ended_ = true;
  exitCode_ = exitCode;
  QCoreApplication::exit(exitCode);  // does nothing before the event loop runs: main checks ended()
}

}  // namespace dayvane
