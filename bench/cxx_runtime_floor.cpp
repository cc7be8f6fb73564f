// A program that does next to nothing, linked as `dayvane` is (the parts of libstdc++ and
// libgcc it uses carried inside, the C library shared): list_bench.sh's floor, what the
// program pays to start before its own work begins.
#include <filesystem>

int main(int argc, char* argv[]) {
  // Something out of libstdc++, so that its start-up runs as it does for the program.
  return argc > 0 && std::filesystem::path(argv[0]).filename().empty() ? 1 : 0;
}
