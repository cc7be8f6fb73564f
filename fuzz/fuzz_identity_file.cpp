// The identity file (record_identity.hpp), whose few lines are read by hand: whatever it holds,
// reading gives identities of the form written, and writing one data file's identities keeps
// every other data file's as they were read.
#include <cstdlib>

#include "core/record_identity.hpp"
#include "fuzz/check.hpp"
#include "fuzz/input_file.hpp"

using namespace dayvane;
using fuzzing::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzzing::InputFile input("identities.txt");
  const std::filesystem::path file = input.write(data, size);
  const std::filesystem::path ours = "/home/ann/events.dat";
  const std::filesystem::path theirs = "/home/ann/other.dat";
  const std::vector<KeptIdentity> before = readKeptIdentities(file, theirs);
  for (const KeptIdentity& kept : before)
    check(!kept.formulaUid.empty() && !kept.uid.empty() && kept.formulaUid.find(' ') == std::string::npos &&
          kept.uid.find(' ') == std::string::npos);

  const std::vector<KeptIdentity> written = {{"0123456789abcdef-0@dayvane", "fedcba9876543210-1@dayvane"}};
  if (!writeKeptIdentities(file, ours, written)) return 0;  // a file too long or unreadable stays as it is
  check(readKeptIdentities(file, ours) == written);
  check(readKeptIdentities(file, theirs) == before);
  return 0;
}
