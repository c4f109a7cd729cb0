// Random answer streams through the menu, made from the program's own
// description of each dialogue (program/questions.h): mostly sound answers
// near the examples', now and then odd or overflowing ones, stray keys at
// the waits. The soak runs them; fundacoes_answer_streams prints them for
// comparing two builds on the same keys.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "program/modules.h"
#include "program/questions.h"

namespace testing_support {

// The streams of one seed: the same keys from the same seed on every
// machine.
class AnswerStreams {
 public:
  explicit AnswerStreams(std::uint64_t seed) : rng_(seed) {}

  // Whether an answer given so far is large or small enough that a design
  // value cannot be stored: only then may a stream end in the fault stop.
  bool can_overflow() const { return can_overflow_; }

  // One stream: one to three designs, then the end of the program.
  std::string stream();

 private:
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
  template <typename T>
  const T& one_of(const std::vector<T>& values) {
    return values[static_cast<std::size_t>(pick(0, static_cast<int>(values.size()) - 1))];
  }

  std::string odd();
  std::string number(double low, double high);
  std::string letter(const std::vector<std::string>& good);
  std::string name();
  std::string wait();
  std::string near(const std::string& example);
  std::string answer(const program::Module& module, const program::Question& q, const std::string& column);
  std::string design();

  std::mt19937_64 rng_;
  bool can_overflow_ = false;
};

}  // namespace testing_support
