// The bare Qt program Dayvane's start-up is measured against: one main window holding a list,
// ending at its first 200 ms tick.
#include <QApplication>
#include <QListWidget>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QMainWindow window;
  auto* list = new QListWidget(&window);
  list->addItem(QStringLiteral("No Reminders Today"));
  window.setCentralWidget(list);
  window.show();
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, &app, &QApplication::quit);
  tick.start(200);
  return app.exec();
}
