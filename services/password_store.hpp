#pragma once
// The passwords of the user's online servers, kept in the desktop's Secret Service (GNOME
// Keyring, KWallet), never in a file. The keyring may ask the user to unlock it, so every call
// answers later, through its callback.
#include <QString>
#include <functional>

namespace dayvane {

// A password is stored under the server's address and the user name.
struct PasswordKey {
  QString server;
  QString user;
};

struct PasswordAnswer {
  enum class Status {
    Done,             // read (the password is here), stored or removed
    NotStored,        // nothing stored under that key
    NoSecretService,  // no Secret Service on the session bus: ask the user at each use
    Failed,           // the keyring refused (locked, dismissed): `reason` says why
    Unavailable,      // no keyring could be asked at all (its module did not load): `reason` says why
  };
  Status status = Status::Failed;
  QString password;
  QString reason;
};

class PasswordStore {
 public:
  virtual ~PasswordStore() = default;
  virtual void read(const PasswordKey& key, std::function<void(PasswordAnswer)> done) = 0;
  virtual void store(const PasswordKey& key, const QString& password, std::function<void(PasswordAnswer)> done) = 0;
  virtual void remove(const PasswordKey& key, std::function<void(PasswordAnswer)> done) = 0;
};

}  // namespace dayvane
