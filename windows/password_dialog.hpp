#pragma once
// The password asked for at a publish where no keyring can keep it: the server and the user it
// is for, that no keyring keeps it, the password typed as dots, OK and Cancel. Nothing of it is kept after the answer.
#include <QDialog>
#include <optional>

#include "services/outside.hpp"

class QLineEdit;

namespace dayvane {

class PasswordDialog : public QDialog {
 public:
  PasswordDialog(const QString& server, const QString& user, QWidget* parent = nullptr);
  QString password() const;

 private:
  QLineEdit* password_ = nullptr;
};

// The dialog, run over the window in front.
class QtPasswordPrompt : public PasswordPrompt {
 public:
  std::optional<QString> askPassword(const QString& server, const QString& user) override;
};

}  // namespace dayvane
