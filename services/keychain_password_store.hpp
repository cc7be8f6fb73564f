#pragma once
// The passwords in the desktop's Secret Service (GNOME Keyring, KWallet's), through Debian's
// qtkeychain. Never a file: without a Secret Service on the session bus every call answers
// NoSecretService, and the program asks for the password at each use instead.
#include <QObject>

#include "services/password_store.hpp"

namespace dayvane {

class KeychainPasswordStore : public QObject, public PasswordStore {
  Q_OBJECT

 public:
  explicit KeychainPasswordStore(QObject* parent = nullptr);

  void read(const PasswordKey& key, std::function<void(PasswordAnswer)> done) override;
  void store(const PasswordKey& key, const QString& password, std::function<void(PasswordAnswer)> done) override;
  void remove(const PasswordKey& key, std::function<void(PasswordAnswer)> done) override;
};

}  // namespace dayvane
