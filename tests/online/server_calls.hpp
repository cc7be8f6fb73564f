#pragma once
// The server object's answers awaited in a test: the event loop runs until the callback comes,
// bounded, so a test never hangs on a server that does not answer.
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>
#include <variant>

#include "online/calendar_server.hpp"

namespace dayvane::testing {

template <class Value>
std::variant<Value, ServerFailure> await(const std::function<void(ServerAnswer<Value>)>& call,
                                         std::chrono::milliseconds bound = std::chrono::minutes(2)) {
  std::optional<std::variant<Value, ServerFailure>> result;
  QEventLoop loop;
  call([&](std::variant<Value, ServerFailure> answer) {
    result = std::move(answer);
    loop.quit();
  });
  if (!result) {
    QTimer::singleShot(bound, &loop, &QEventLoop::quit);
    loop.exec();
  }
  if (!result) return ServerFailure{QStringLiteral("(no answer within the bound of the wait)")};
  return std::move(*result);
}

// The failure's reason, or "(succeeded)".
template <class Value>
QString reasonOf(const std::variant<Value, ServerFailure>& result) {
  if (auto* failure = std::get_if<ServerFailure>(&result)) return failure->reason;
  return QStringLiteral("(succeeded)");
}

}  // namespace dayvane::testing
