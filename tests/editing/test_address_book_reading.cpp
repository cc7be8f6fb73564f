// An address book read in a thread of its own: the progress dialog of a long reading, its
// Cancel, and the windows answering meanwhile.
#include "exchange/address_book_reading.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <thread>

using namespace dayvane;
using namespace std::chrono_literals;

namespace {

// Runs the event loop until `done` holds, for ten seconds at most.
template <class Condition>
bool eventually(Condition done) {
  QElapsedTimer waited;
  waited.start();
  while (!done()) {
    if (waited.elapsed() > 10'000) return false;
    QTest::qWait(5);
  }
  return true;
}

ImportPlan planOf(int candidates) {
  ImportPlan plan;
  plan.candidates.resize(static_cast<std::size_t>(candidates));
  return plan;
}

// A reading that goes on until it is told to stop (for ten seconds at most), as a huge file would.
struct EndlessWork {
  std::atomic<bool> stopped = false;
  AddressBookReading::Work work() {
    return [this](const KeepGoing& keepGoing) -> FileResult<ImportPlan> {
      for (int step = 0; step < 10'000; ++step) {
        if (!keepGoing(0.25)) {
          stopped = true;
          return because(kStopped);
        }
        std::this_thread::sleep_for(1ms);
      }
      return planOf(1);
    };
  }
};

QPushButton* cancelButton(QProgressDialog* dialog) {
  for (QPushButton* button : dialog->findChildren<QPushButton*>())
    if (button->text() == "Cancel") return button;
  return nullptr;
}

TEST(AddressBookReading, aLongReadingShowsItsProgress_andCancelStopsItWithNothingHandedBack) {
  QWidget window;
  window.show();
  EndlessWork endless;
  AddressBookReading reading(endless.work(), &window, 0ms);

  ASSERT_TRUE(eventually([&] { return reading.progressDialog()->isVisible(); }));
  EXPECT_TRUE(reading.progressDialog()->isModal());
  EXPECT_EQ(reading.progressDialog()->windowTitle(), "Import Birthdays");
  // The windows still answer while the work goes on: a timer of the main thread fires.
  bool timerFired = false;
  QTimer::singleShot(1, [&] { timerFired = true; });
  ASSERT_TRUE(eventually([&] { return timerFired; }));
  EXPECT_TRUE(eventually([&] { return reading.progressDialog()->value() == 250; }));
  EXPECT_FALSE(reading.isFinished());

  QPushButton* cancel = cancelButton(reading.progressDialog());
  ASSERT_NE(cancel, nullptr);
  cancel->click();
  ASSERT_TRUE(eventually([&] { return reading.isFinished(); }));
  EXPECT_TRUE(endless.stopped);
  EXPECT_FALSE(reading.result().has_value());
  EXPECT_FALSE(reading.progressDialog()->isVisible());
}

TEST(AddressBookReading, aQuickReadingHandsBackItsPlanOrItsFailure_withoutAProgressDialog) {
  for (const bool fails : {false, true}) {
    QWidget window;
    AddressBookReading reading(
        [fails](const KeepGoing& keepGoing) -> FileResult<ImportPlan> {
          keepGoing(0.5);
          if (fails) return because("no vCard in the file");
          return planOf(3);
        },
        &window, 1h);
    bool shown = false;
    QObject::connect(&reading, &AddressBookReading::finished, [&] { shown = reading.progressDialog()->isVisible(); });
    ASSERT_TRUE(eventually([&] { return reading.isFinished(); }));
    EXPECT_FALSE(shown);
    ASSERT_TRUE(reading.result().has_value());
    if (fails) {
      ASSERT_FALSE(reading.result()->ok());
      EXPECT_EQ(reading.result()->reason(), "no vCard in the file");
    } else {
      ASSERT_TRUE(reading.result()->ok());
      EXPECT_EQ(reading.result()->value().candidates.size(), 3u);
    }
  }
}

TEST(AddressBookReading, endedWhileReading_stopsTheWorkAndWaitsForIt) {
  EndlessWork endless;
  {
    QWidget window;
    AddressBookReading reading(endless.work(), &window, 1h);
  }
  EXPECT_TRUE(endless.stopped);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
