// Prints random answer streams, each ended by a NUL byte:
//
//   fundacoes_answer_streams FIRST_SEED COUNT
//
// the stream of each seed from FIRST_SEED to FIRST_SEED + COUNT - 1, made as
// the soak makes them, so that two builds of the program can be run on the
// same keys (.ci/windows_matches_linux.py does). No stream holds a NUL.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "answer_streams.h"

int main(int argc, char** argv) {
  char* end_of_seed = nullptr;
  char* end_of_count = nullptr;
  const unsigned long long first_seed = argc == 3 ? std::strtoull(argv[1], &end_of_seed, 10) : 0;
  const unsigned long long count = argc == 3 ? std::strtoull(argv[2], &end_of_count, 10) : 0;
  if (argc != 3 || *end_of_seed != '\0' || *end_of_count != '\0' || *argv[1] == '\0' || *argv[2] == '\0') {
    std::fprintf(stderr, "uso: fundacoes_answer_streams PRIMEIRA_SEMENTE QUANTAS\n");
    return 2;
  }
  for (unsigned long long n = 0; n < count; ++n) {
    const std::string keys = testing_support::AnswerStreams(first_seed + n).stream();
    if (std::fwrite(keys.data(), 1, keys.size(), stdout) != keys.size() || std::fputc('\0', stdout) == EOF) return 3;
  }
  return std::fflush(stdout) == 0 ? 0 : 3;
}
