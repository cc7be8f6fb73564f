/*
 * A dialog for the online calendar: the server address, user and password are typed, and Connect
 * checks the address with refusedAddress before it emits connectRequested. The program answers
 * through showDiscovery, which fills both lists and enables them. found_ is the shared state:
 * open() clears it, showDiscovery sets it, and OK and choice() both refuse while it is empty. The
 * widgets are read again only when choice() is called.
 */
#include "preferences/online_calendar_dialog.hpp"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dayvane {

namespace {
// This computer by the names the address may give it (QUrl gives an IPv6 host without brackets).
bool isLoopback(const QString& host) {
  // Only these three spellings count, so another 127.x.x.x address, or a name that resolves to
  // this computer, is still refused over http.
  return host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0 || host == QLatin1String("127.0.0.1") ||
         host == QLatin1String("::1");
}

// For example, 1 gives "1 calendar", while 0 and 3 give "0 calendars" and "3 calendars".
QString counted(std::size_t count, const char* one, const char* many) {
  return QStringLiteral("%1 %2").arg(count).arg(QString::fromLatin1(count == 1 ? one : many));
}
}  // namespace

std::optional<QString> refusedAddress(const QUrl& server) {
  if (!server.isValid() || server.host().isEmpty())
    return QStringLiteral("Type the server's address, such as https://dav.example.org");
  if (server.scheme() == QLatin1String("https")) return std::nullopt;
  if (server.scheme() == QLatin1String("http") && isLoopback(server.host())) return std::nullopt;
  return QStringLiteral("The address must start with https:// (http:// only to this computer), so that the "
                        "password never goes over the network unprotected");
}

OnlineCalendarDialog::OnlineCalendarDialog() {
  setObjectName(QStringLiteral("frmOnlineCalendar"));
  setWindowTitle(QStringLiteral("Online Calendar"));

  server_ = new QLineEdit(this);
  server_->setObjectName(QStringLiteral("txtServer"));
  server_->setPlaceholderText(QStringLiteral("https://dav.example.org"));
  user_ = new QLineEdit(this);
  user_->setObjectName(QStringLiteral("txtUser"));
  password_ = new QLineEdit(this);
  password_->setObjectName(QStringLiteral("txtPassword"));
  password_->setEchoMode(QLineEdit::Password);
  connect_ = new QPushButton(QStringLiteral("&Connect"), this);
  connect_->setObjectName(QStringLiteral("cmdConnect"));
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("lblStatus"));
  status_->setWordWrap(true);
  calendars_ = new QComboBox(this);
  calendars_->setObjectName(QStringLiteral("cboCalendar"));
  addressBooks_ = new QComboBox(this);
  addressBooks_->setObjectName(QStringLiteral("cboAddressBook"));
  publishNow_ = new QPushButton(QStringLiteral("&Publish now"), this);
  publishNow_->setObjectName(QStringLiteral("cmdPublishNow"));
  stopPublishing_ = new QPushButton(QStringLiteral("&Stop publishing"), this);
  stopPublishing_->setObjectName(QStringLiteral("cmdStopPublishing"));

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("&Address:"), server_);
  form->addRow(QStringLiteral("&User:"), user_);
  form->addRow(QStringLiteral("Pass&word:"), password_);
  form->addRow(QString(), connect_);
  form->addRow(status_);  // the whole width: a server's reason may be long
  form->addRow(QStringLiteral("Ca&lendar:"), calendars_);
  form->addRow(QStringLiteral("Address &book:"), addressBooks_);
  auto* publishing = new QHBoxLayout;
  publishing->addWidget(publishNow_);
  publishing->addWidget(stopPublishing_);
  form->addRow(QString(), publishing);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->setObjectName(QStringLiteral("buttons"));
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);

  // Room for a full address; the dialog grows downwards when a reason takes more lines.
  server_->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 40);
  // The dialog always takes its layout's size hint, so it cannot be resized by hand, and it grows
  // when the status label wraps.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(connect_, &QPushButton::clicked, this, &OnlineCalendarDialog::askToConnect);
  connect(publishNow_, &QPushButton::clicked, this, &OnlineCalendarDialog::publishNowRequested);
  connect(stopPublishing_, &QPushButton::clicked, this, &OnlineCalendarDialog::stopPublishingRequested);
  // Without a discovery the dialog stays open with a hint. accept() runs before chosen, so a
  // listener finds the dialog already accepted.
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    if (!found_) {
      showStatus(QStringLiteral("Connect first, to choose the calendar"));
      return;
    }
    accept();
    emit chosen();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Dropping found_ makes a connection from an earlier opening count for nothing: the lists stay
// empty and disabled until Connect succeeds again.
void OnlineCalendarDialog::open(const OnlineSettings& settings, const QString& password) {
  current_ = settings;
  found_.reset();
  server_->setText(settings.server.toString());
  user_->setText(settings.user);
  password_->setText(password);
  status_->clear();
  calendars_->clear();
  addressBooks_->clear();
  setChoosing(false);
  stopPublishing_->setEnabled(settings.publishes());
  show();
  activateWindow();
}

std::optional<ServerLogin> OnlineCalendarDialog::login() {
  // A bare host name gets http as its scheme, so it passes only when it is a loopback host. The
  // password is not trimmed, because spaces may be part of it.
  const QUrl server = QUrl::fromUserInput(server_->text().trimmed());
  if (const std::optional<QString> refused = refusedAddress(server)) {
    showStatus(*refused);
    return std::nullopt;
  }
  return ServerLogin{server, user_->text().trimmed(), password_->text()};
}

void OnlineCalendarDialog::askToConnect() {
  const std::optional<ServerLogin> typed = login();
  if (!typed) return;
  // The status is set before the signal, so an answer given during the emit can replace it.
  showStatus(QStringLiteral("Connecting…"));
  emit connectRequested(*typed);
}

// Row 0 of each list carries no URL. When the settings' calendar or address book is among those
// found, it is selected; otherwise row 0 stays current.
void OnlineCalendarDialog::showDiscovery(const ServerDiscovery& found) {
  found_ = found;
  calendars_->clear();
  calendars_->addItem(QStringLiteral("New calendar '%1'").arg(kNewCalendarName));
  for (const ServerCollection& calendar : found.calendars) {
    calendars_->addItem(calendar.name, calendar.url);
    if (calendar.url == current_.calendar) calendars_->setCurrentIndex(calendars_->count() - 1);
  }
  addressBooks_->clear();
  addressBooks_->addItem(QStringLiteral("None"));
  for (const ServerCollection& book : found.addressBooks) {
    addressBooks_->addItem(book.name, book.url);
    if (book.url == current_.addressBook) addressBooks_->setCurrentIndex(addressBooks_->count() - 1);
  }
  showStatus(QStringLiteral("Found %1 and %2").arg(counted(found.calendars.size(), "calendar", "calendars"),
                                                   counted(found.addressBooks.size(), "address book", "address books")));
  setChoosing(true);
}

void OnlineCalendarDialog::addMadeCalendar(const ServerCollection& made) {
  // found_ is extended only while a discovery is held. Selecting the new row makes choice() report
  // an existing calendar, so the next publish does not make another.
  if (found_) found_->calendars.push_back(made);
  calendars_->addItem(made.name, made.url);
  calendars_->setCurrentIndex(calendars_->count() - 1);
}

void OnlineCalendarDialog::showStatus(const QString& text) { status_->setText(text); }

QString OnlineCalendarDialog::status() const { return status_->text(); }

void OnlineCalendarDialog::setChoosing(bool enabled) {
  calendars_->setEnabled(enabled);
  addressBooks_->setEnabled(enabled);
  publishNow_->setEnabled(enabled);
}

std::optional<OnlineChoice> OnlineCalendarDialog::choice() const {
  if (!found_) return std::nullopt;
  OnlineChoice choice;
  // The address is parsed again from the field as it now stands.
  choice.settings.server = QUrl::fromUserInput(server_->text().trimmed());
  choice.settings.user = user_->text().trimmed();
  choice.password = password_->text();
  // An index of -1 (an empty list) or 0 ("New calendar") means a new one. The calendar URL then
  // stays empty.
  choice.newCalendar = calendars_->currentIndex() <= 0;
  choice.calendarHome = found_->calendarHome;
  if (!choice.newCalendar) choice.settings.calendar = calendars_->currentData().toUrl();
  // "None" has no data, so it yields an empty URL.
  choice.settings.addressBook = addressBooks_->currentData().toUrl();
  return choice;
}

}  // namespace dayvane
