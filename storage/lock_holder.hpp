#pragma once
// Who holds the lock on a file a save waited for in vain, for the reason the save gives: the
// program by name where the system can tell for sure, otherwise "another program".
#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace dayvane {

// The processes that /proc/locks says hold a whole-file lock (flock) on the file of that
// device and inode; not the ones waiting for it. Lines it cannot read are passed over.
std::vector<pid_t> flockHoldersIn(std::string_view procLocks, dev_t device, ino_t inode);

// "flock (pid 1234) is using events.dat" when a holder from /proc/locks has the file open in
// /proc/1234/fd (so the number is not one reused by another process since), and the system
// lets us see it; otherwise "another program is using events.dat".
std::string whoIsUsing(const std::string& fileName, const struct stat& file);

}  // namespace dayvane
