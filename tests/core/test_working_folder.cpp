// The one folder the windows program works in: what a name is taken from, and the move the
// first start makes, which takes the process along.
#include "core/working_folder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace dayvane;
namespace fs = std::filesystem;

namespace {

TEST(WorkingFolder, takesRelativeNamesFromItself_andFullPathsAsTheyAre) {
  const WorkingFolder folder("/home/ann/Events");
  EXPECT_EQ(folder.settingsFile(), "/home/ann/Events/dayvane.ini");
  EXPECT_EQ(folder.locationOf("events.dat"), "/home/ann/Events/events.dat");
  EXPECT_EQ(folder.locationOf("old/events.dat"), "/home/ann/Events/old/events.dat");
  EXPECT_EQ(folder.locationOf("/srv/shared/events.dat"), "/srv/shared/events.dat");
  // No folder known: a name stays as it is, taken from the process's working directory.
  EXPECT_EQ(WorkingFolder("").locationOf("events.dat"), "events.dat");
}

TEST(WorkingFolder, movingIt_movesTheProcessAndWhatEveryoneAsks) {
  const fs::path startedIn = fs::current_path();
  std::string made = (fs::temp_directory_path() / "dayvane-working-folder.XXXXXX").string();
  ASSERT_NE(::mkdtemp(made.data()), nullptr);
  const fs::path config = fs::path(made) / "config" / "dayvane";
  fs::create_directories(config);

  WorkingFolder folder(startedIn);
  const WorkingFolder& asked = folder;  // as the document and the program hold it
  folder.moveTo(config);
  EXPECT_EQ(asked.path(), config);
  EXPECT_EQ(asked.settingsFile(), config / "dayvane.ini");
  EXPECT_EQ(asked.locationOf("events.dat"), config / "events.dat");
  EXPECT_EQ(fs::current_path(), config) << "file dialogs open in the folder it works in";

  fs::current_path(startedIn);
  fs::remove_all(made);
}

}  // namespace
