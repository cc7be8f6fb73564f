// Where a new user is told to copy the sample files from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "front/installed_examples.hpp"

using dayvane::installedExamplesDirectory;

namespace {

// Each test gets its own install prefix in the temp folder, with bin created as the program's
// folder; the whole tree is removed afterwards.
class InstalledExamples : public ::testing::Test {
 protected:
  // The random seed and test name make the prefix differ between tests and between runs.
  std::filesystem::path prefix = std::filesystem::temp_directory_path() /
                                 ("dayvane-prefix-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override { std::filesystem::create_directories(prefix / "bin"); }
  void TearDown() override { std::filesystem::remove_all(prefix); }
};

// Under the prefix, share/dayvane/examples is chosen once it holds a dayvane.ini.
TEST_F(InstalledExamples, besideTheProgramUnderItsPrefix_whenTheSamplesAreThere) {
  const std::filesystem::path examples = prefix / "share" / "dayvane" / "examples";
  std::filesystem::create_directories(examples);
  std::ofstream(examples / "dayvane.ini") << "events.dat\r\n30\r\nFalse\r\n";
  EXPECT_EQ(installedExamplesDirectory(prefix / "bin"), examples);
}

// An examples folder inside bin itself is also taken when it holds a dayvane.ini.
TEST_F(InstalledExamples, besideTheProgramInItsBuildTree_whenTheBuildCopiedThemThere) {
  const std::filesystem::path examples = prefix / "bin" / "examples";
  std::filesystem::create_directories(examples);
  std::ofstream(examples / "dayvane.ini") << "events.dat\r\n30\r\nFalse\r\n";
  EXPECT_EQ(installedExamplesDirectory(prefix / "bin"), examples);
}

// With no dayvane.ini in either place, the fixed package path is returned. An examples folder that
// exists but is empty does not count.
TEST_F(InstalledExamples, whereThePackagePutsThem_otherwise) {
  EXPECT_EQ(installedExamplesDirectory(prefix / "bin"), "/usr/share/dayvane/examples");
  std::filesystem::create_directories(prefix / "share" / "dayvane" / "examples");  // no samples in it
  EXPECT_EQ(installedExamplesDirectory(prefix / "bin"), "/usr/share/dayvane/examples");
}

}  // namespace
