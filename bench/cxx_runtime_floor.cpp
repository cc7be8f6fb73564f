// A program that does next to nothing, linked as `dayvane` is, against the C++ runtime
// (libstdc++ and the libm and libgcc_s it brings): list_bench.sh's floor, what any C++
// program on this system pays to start before its own work begins.
#include <filesystem>

int main(int argc, char* argv[]) {
  // Something out of libstdc++, so that it is loaded as it is for the program.
  return argc > 0 && std::filesystem::path(argv[0]).filename().empty() ? 1 : 0;
}
