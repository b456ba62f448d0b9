#pragma once
// Turning a fuzzer's bytes into what the readers take: a text, or a file on disk for the
// readers that open their own files, so that the program's file reading and line splitting
// are what the fuzzer drives.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace vantrel::fuzz {

inline std::string_view text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The bytes as the whole of the one file of this process (rewritten for every input). `name` ends
// the file's name, so a reader that cares for the extension sees it.
inline std::string file(const uint8_t* data, size_t size, const char* name) {
  // In memory where the machine has it: a disk write for every input would pace the fuzzer.
  static const std::string dir = [] {
    if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp) return std::string(tmp);
    return std::string(::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
  }();
  // Gone again when the fuzzer ends.
  struct Removed {
    std::string path;
    ~Removed() { std::remove(path.c_str()); }
  };
  static Removed written{dir + "/vantrel-fuzz-" + std::to_string(::getpid()) + "-" + name};
  const std::string& path = written.path;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0) std::abort();
  return path;
}

}  // namespace vantrel::fuzz
