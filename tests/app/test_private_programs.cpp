// Where the program looks for its private programs (beside itself, then under its prefix), and
// what it says of one that cannot be started.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "front/private_programs.hpp"

using dayvane::kNotifyProgramName;
using dayvane::kWindowsProgramName;
using dayvane::privateProgramFiles;
using dayvane::startablePrivateProgram;

namespace fs = std::filesystem;

namespace {

// Each built private program must be the first candidate, and startablePrivateProgram must accept
// it by returning that path. A refusal comes back as a string, which the message prints.
TEST(PrivatePrograms, inTheBuildTree_theProgramFindsEachBesideItFirst) {
  struct Row { const char* name; fs::path built; };
  for (const Row& row : {Row{kWindowsProgramName, DAYVANE_WINDOWS_PROGRAM_FILE},
                         Row{kNotifyProgramName, DAYVANE_NOTIFY_PROGRAM_FILE}}) {
    const std::vector<fs::path> files = privateProgramFiles(DAYVANE_PROGRAM_DIRECTORY, row.name);
    ASSERT_FALSE(files.empty());
    EXPECT_EQ(files.front(), row.built);
    const auto found = startablePrivateProgram(files);
    // The failure message reads the string alternative, and gtest only builds it when found does
    // not hold a path.
    ASSERT_TRUE(std::holds_alternative<fs::path>(found)) << std::get<std::string>(found);
    EXPECT_EQ(std::get<fs::path>(found), row.built);
  }
}

// The program name passed in is the built file's name. The installed candidate is that name under
// prefix / DAYVANE_MODULE_DIR, and it comes second of two.
TEST(PrivatePrograms, installed_eachIsWhereTheInstallPutsItUnderTheProgramsPrefix) {
  const fs::path installed = fs::path("/opt/dayvane-test") / DAYVANE_MODULE_DIR;
  for (const fs::path& built : {fs::path(DAYVANE_WINDOWS_PROGRAM_FILE), fs::path(DAYVANE_NOTIFY_PROGRAM_FILE)}) {
    const std::vector<fs::path> files = privateProgramFiles("/opt/dayvane-test/bin", built.filename());
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[1], installed / built.filename());
  }
}

TEST(PrivatePrograms, aProgramFolderTheSystemDoesNotTell_givesNoPlace) {
  EXPECT_TRUE(privateProgramFiles({}, kWindowsProgramName).empty());
}

// A folder per process id in the temp folder. Removal uses the error_code form, so a failed
// cleanup does not throw.
class Unstartable : public testing::Test {
 protected:
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override {
    std::error_code error;
    fs::remove_all(dir, error);
  }
  // Turns the variant into one comparable string: the refusal reason, or "startable" when a path
  // came back.
  std::string why(const fs::path& file) {
    const auto found = startablePrivateProgram({file});
    if (const auto* text = std::get_if<std::string>(&found)) return *text;
    return "startable";
  }
  fs::path dir = fs::temp_directory_path() / ("dayvane-private-" + std::to_string(::getpid()));
};

// When no candidate exists, the reason lists every place looked in, in the order given, separated
// by ", ".
TEST_F(Unstartable, noneInAnyPlace_namesThePlacesLookedIn) {
  EXPECT_EQ(std::get<std::string>(startablePrivateProgram({dir / "a" / "dayvane-windows", dir / "b" / "dayvane-windows"})),
            "not found (looked for " + (dir / "a" / "dayvane-windows").string() + ", " +
                (dir / "b" / "dayvane-windows").string() + ")");
}

// A text file without execute permission is refused, with the system's reason in parentheses.
TEST_F(Unstartable, theFirstThatIsThereIsTheOneJudged) {
  const fs::path there = dir / "dayvane-windows";
  std::ofstream(there) << "text";
  EXPECT_EQ(why(there), there.string() + " is not executable (Permission denied)");
  // Even with the real built program listed second, the first existing candidate decides. A
  // refused first file is reported, and the search does not move on to the next.
  const auto found = startablePrivateProgram({there, DAYVANE_WINDOWS_PROGRAM_FILE});
  ASSERT_TRUE(std::holds_alternative<std::string>(found)) << "a damaged program is not passed over";
}

// Truncated copies of the real program must each be called damaged. Sizes 0, 20, 1 KiB, 500 KiB
// and one byte short of full are tried, and the full copy must pass. A dangling link and a
// directory each get their own wording.
TEST_F(Unstartable, eachDamage_isToldWithTheFile) {
  const fs::path file = dir / "dayvane-windows";
  const auto copyCutAt = [&](std::uintmax_t size) {
    // overwrite_existing lets every size start again from a full copy before cutting.
    fs::copy_file(DAYVANE_WINDOWS_PROGRAM_FILE, file, fs::copy_options::overwrite_existing);
    fs::resize_file(file, size);
  };
  const std::uintmax_t full = fs::file_size(DAYVANE_WINDOWS_PROGRAM_FILE);
  for (const std::uintmax_t size : {std::uintmax_t{0}, std::uintmax_t{20}, std::uintmax_t{1024}, std::uintmax_t{500 * 1024},
                                    full - 1}) {
    SCOPED_TRACE(size);
    copyCutAt(size);
    const std::string text = why(file);
    EXPECT_EQ(text.rfind(file.string() + " is damaged: ", 0), 0u) << text;
  }
  copyCutAt(full);
  EXPECT_EQ(why(file), "startable") << "the whole copy";

  fs::remove(file);
  fs::create_symlink(dir / "nowhere", file);
  // A link to a missing target reports the system's error text after the file name.
  EXPECT_EQ(why(file), file.string() + ": No such file or directory");
  fs::remove(file);
  fs::create_directory(file);
  EXPECT_EQ(why(file), file.string() + " is not a regular file");
}

}  // namespace
