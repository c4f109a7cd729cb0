#include "answer_streams.h"

#include <cstdlib>

namespace testing_support {

std::string AnswerStreams::stream() {
  std::string keys;
  for (int designs = pick(1, 3); designs > 0; --designs) keys += design();
  return keys + program::end_keys();
}

// An odd answer: what a slip of the hand, a paste or a stray key can give.
std::string AnswerStreams::odd() {
  static const std::vector<std::string> odd = {
      "0", "-5", "", "x", "-1e-40", "&H10", "&HFFFF", " 7", "1,5", "2.5e1", "999999",
      "\x01\x02", "\x7f\x7f", "\x1b" "12", "\xc3\xa7\xc3\xa3o", "\xe2\x82\xac", "5\r\n",
      "\x08", std::string(260, 'a'), "\xff\xfe", "\t3"};
  // Beyond the single range, or so near it (or so near zero) that a
  // product or a quotient of the design leaves it.
  static const std::vector<std::string> overflowing = {"1e30", "1e39", "1e-45", "1d400", std::string(300, '9')};
  if (chance(0.2)) {
    can_overflow_ = true;
    return one_of(overflowing);
  }
  return one_of(odd);
}

std::string AnswerStreams::number(double low, double high) {
  if (chance(0.12)) return odd();
  const double x = std::uniform_real_distribution<double>(low, high)(rng_);
  return chance(0.6) ? std::to_string(static_cast<long>(x)) : std::to_string(x).substr(0, pick(3, 8));
}

std::string AnswerStreams::letter(const std::vector<std::string>& good) {
  return chance(0.15) ? one_of<std::string>({"A", "P", "x", "", "sim", "\xc3\xa1"}) : one_of(good);
}

std::string AnswerStreams::name() {
  return chance(0.2) ? odd() : one_of<std::string>({"B1", "P12", "S-3", "bloco A", std::string(pick(1, 60), 'X')});
}

// The keys that end a wait: now and then stray keys before the space.
std::string AnswerStreams::wait() {
  return (chance(0.2) ? one_of<std::string>({"x", "\r", "\x1b", "1\n", "\x7f"}) : "") + " ";
}

// An answer near the example's: from a third of it to three times it.
std::string AnswerStreams::near(const std::string& example) {
  const double x = std::atof(example.c_str());
  return number(x / 3, x * 3);
}

std::string AnswerStreams::answer(const program::Module& module, const program::Question& q,
                                  const std::string& column) {
  const std::string example = program::example_answer(module, column);
  switch (q.kind) {
    case program::Question::Kind::text:
      return name();
    case program::Question::Kind::choice:
      return letter(q.offered);
    case program::Question::Kind::materials:
      if (column == "fck") return number(40, 320);
      if (column == "aco") {
        return chance(0.9) ? one_of<std::string>({"24", "32", "40", "50", "60"}) : number(1, 80);
      }
      return letter({"a", "b"});
    case program::Question::Kind::number:
    case program::Question::Kind::two_numbers:
      break;
  }
  return near(example);
}

std::string AnswerStreams::design() {
  const auto modules = program::modules();
  // Now and then a choice that is no item's exact text (one past the last
  // item among them); else any item but the last, the end.
  const int items = static_cast<int>(modules.size());
  const std::string item = chance(0.05) ? one_of<std::string>({"0", std::to_string(items + 1), "x", "", "2.5", "1 "})
                                        : modules[static_cast<std::size_t>(pick(0, items - 2))].choice;
  std::string keys = item + "\n";
  const program::Module* module = nullptr;
  for (const program::Module& m : modules) {
    if (item == m.choice && m.design != nullptr) module = &m;
  }
  if (module == nullptr) return keys + wait();
  for (const program::Question& q : program::questions_of(*module)) {
    keys += program::answer_keys(q, [&](std::string_view column) -> std::optional<std::string> {
      return answer(*module, q, std::string(column));
    });
  }
  // A design that may ask for a larger column takes two more pairs of sides.
  if (module->design->asks_for_larger_column) {
    for (int i = 0; i < 2; ++i) keys += number(15, 90) + "," + number(15, 90) + "\n";
  }
  keys += wait() + wait();
  if (module->design->another != nullptr) keys += letter({"n", "s"}) + "\n";
  return keys;
}

}  // namespace testing_support
