// Where the program looks for its modules: beside itself, then under its prefix.
#include <gtest/gtest.h>

#include "app/module_files.hpp"

using dayvane::printingModuleFiles;
using dayvane::windowsModuleFiles;

namespace {

// The program directory and the built module paths come from the build as macros. Run from the
// build tree, the first candidate for each module must be its built file.
TEST(ModuleFiles, inTheBuildTree_theProgramFindsEachModuleBesideItFirst) {
  struct Row { std::vector<std::filesystem::path> files; std::filesystem::path built; };
  for (const Row& row : {Row{windowsModuleFiles(DAYVANE_PROGRAM_DIRECTORY), DAYVANE_WINDOWS_MODULE_FILE},
                         Row{printingModuleFiles(DAYVANE_PROGRAM_DIRECTORY), DAYVANE_PRINTING_MODULE_FILE}}) {
    ASSERT_FALSE(row.files.empty());
    EXPECT_EQ(row.files.front(), row.built);
  }
}

// For a program in /opt/dayvane-test/bin the prefix is /opt/dayvane-test. There must be exactly
// two candidates, and the second is prefix / DAYVANE_MODULE_DIR / the built module's file name.
TEST(ModuleFiles, installed_eachModuleIsWhereTheInstallPutsItUnderTheProgramsPrefix) {
  const std::filesystem::path installed = std::filesystem::path("/opt/dayvane-test") / DAYVANE_MODULE_DIR;
  struct Row { std::vector<std::filesystem::path> files; std::filesystem::path built; };
  for (const Row& row : {Row{windowsModuleFiles("/opt/dayvane-test/bin"), DAYVANE_WINDOWS_MODULE_FILE},
                         Row{printingModuleFiles("/opt/dayvane-test/bin"), DAYVANE_PRINTING_MODULE_FILE}}) {
    ASSERT_EQ(row.files.size(), 2u);
    EXPECT_EQ(row.files[1], installed / row.built.filename());
  }
}

// An empty program folder, as when the system cannot tell where the program runs, yields no
// candidates at all.
TEST(ModuleFiles, aProgramFolderTheSystemDoesNotTell_givesNoPlace) {
  EXPECT_TRUE(windowsModuleFiles({}).empty());
  EXPECT_TRUE(printingModuleFiles({}).empty());
}

}  // namespace
