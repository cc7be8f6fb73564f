// GoogleTest with a QApplication set up as the program sets up its own, for tests that drive
// real widgets offscreen.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/application_identity.hpp"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  dayvane::setApplicationIdentity();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
