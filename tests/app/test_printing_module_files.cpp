// Where the program looks for its printing module: beside itself, then under its prefix.
#include <gtest/gtest.h>

#include "app/printing_module_files.hpp"

using dayvane::printingModuleFiles;

namespace {

// In the build tree, the first candidate is the printing module exactly where the build wrote it.
TEST(PrintingModuleFiles, inTheBuildTree_theProgramFindsTheModuleBesideItFirst) {
  const std::vector<std::filesystem::path> files = printingModuleFiles(DAYVANE_PROGRAM_DIRECTORY);
  ASSERT_FALSE(files.empty());
  EXPECT_EQ(files.front(), std::filesystem::path(DAYVANE_PRINTING_MODULE_FILE));
}

// Exactly two candidates; the second joins the prefix above bin, DAYVANE_PRINTING_MODULE_DIR and
// the built file's name.
TEST(PrintingModuleFiles, installed_theModuleIsWhereTheInstallPutsItUnderTheProgramsPrefix) {
  const std::filesystem::path name = std::filesystem::path(DAYVANE_PRINTING_MODULE_FILE).filename();
  const std::vector<std::filesystem::path> files = printingModuleFiles("/opt/dayvane-test/bin");
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[1], std::filesystem::path("/opt/dayvane-test") / DAYVANE_PRINTING_MODULE_DIR / name);
}

// Without a program folder no place is offered, so the caller cannot look in a guessed one.
TEST(PrintingModuleFiles, aProgramFolderTheSystemDoesNotTell_givesNoPlace) {
  EXPECT_TRUE(printingModuleFiles({}).empty());
}

}  // namespace
