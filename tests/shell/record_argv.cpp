// A stand-in program for the start tests: writes its arguments, each ended by a zero byte, to the
// file named by RECORD_ARGV_TO. The file appears complete or not at all.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  const char* target = std::getenv("RECORD_ARGV_TO");
  if (target == nullptr) return 2;
  const std::string partial = std::string(target) + ".part";
  {
    std::ofstream out(partial, std::ios::binary);
    for (int i = 0; i < argc; ++i) out << argv[i] << '\0';
  }
  return std::rename(partial.c_str(), target) == 0 ? 0 : 1;
}
