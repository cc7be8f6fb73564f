/*
 * Lays out a question naming the user and server, a note, a masked line edit and OK and Cancel in
 * one column; QtPasswordPrompt runs it modally over the active window and hands back the typed
 * text only when OK was pressed.
 */
#include "windows/password_dialog.hpp"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace dayvane {

PasswordDialog::PasswordDialog(const QString& server, const QString& user, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmPassword"));
  setWindowTitle(QStringLiteral("Online Calendar"));
  auto* question = new QLabel(QStringLiteral("The password of %1 on %2:").arg(user, server), this);
  question->setObjectName(QStringLiteral("lblPassword"));
  question->setTextFormat(Qt::PlainText);  // a user name is shown as it is, never read as markup
  auto* why = new QLabel(QStringLiteral("No keyring keeps it: it is asked for at each publish."), this);
  why->setObjectName(QStringLiteral("lblNoKeyring"));
  password_ = new QLineEdit(this);
  password_->setObjectName(QStringLiteral("txtPassword"));
  password_->setEchoMode(QLineEdit::Password);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->setObjectName(QStringLiteral("buttons"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(question);
  layout->addWidget(why);
  layout->addWidget(password_);
  layout->addWidget(buttons);
  // About thirty 'x' widths of the dialog's font, so a long password still fits in view.
  password_->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 30);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QString PasswordDialog::password() const { return password_->text(); }

std::optional<QString> QtPasswordPrompt::askPassword(const QString& server, const QString& user) {
  // The dialog lives on the stack and is destroyed on return, the password with it.
  PasswordDialog dialog(server, user, QApplication::activeWindow());
  // Cancel, Escape and the close box all end in reject, so each of them gives no password.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.password();
}

}  // namespace dayvane
