// Benchmarks of the extended arithmetic of the build (hardware or software,
// as --version names it): the basic operations, the store in single
// precision, and the correctly rounded functions on the arguments the designs
// give them. Built into fundacoes_bench; see docs/benchmarks.md for one run's
// figures.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>

#include "numeric/numeric.h"

namespace {

using num::Ext;
using num::Real;

// A few operands of the size the designs meet, cycled so that nothing folds.
const std::array<Ext, 8>& operands() {
  static const std::array<Ext, 8> values = {Ext(150) / 7, Ext(0.4166666865), Ext(3.141592) / 180 * 47,
                                            Ext(2.5e3) / 3,  Ext(1) / 3,          Ext(0.96),
                                            Ext(78.5) * 1.15, Ext(12) / 100};
  return values;
}

template <class Operation>
void over_operands(benchmark::State& state, Operation operation) {
  const auto& v = operands();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(operation(v[i & 7], v[(i + 3) & 7]));
    ++i;
  }
  state.SetItemsProcessed(static_cast<long long>(state.iterations()));
}

void Arithmetic_Add(benchmark::State& s) { over_operands(s, [](Ext a, Ext b) { return a + b; }); }
void Arithmetic_Multiply(benchmark::State& s) { over_operands(s, [](Ext a, Ext b) { return a * b; }); }
void Arithmetic_Divide(benchmark::State& s) { over_operands(s, [](Ext a, Ext b) { return a / b; }); }
void Arithmetic_SquareRoot(benchmark::State& s) { over_operands(s, [](Ext a, Ext) { return num::sqrt(a); }); }
void Arithmetic_Compare(benchmark::State& s) { over_operands(s, [](Ext a, Ext b) { return a < b; }); }
void Arithmetic_Store(benchmark::State& s) { over_operands(s, [](Ext a, Ext) { return Real(a).stored(); }); }
void Arithmetic_Floor(benchmark::State& s) { over_operands(s, [](Ext a, Ext) { return num::floor(a); }); }
void Function_Sin(benchmark::State& s) { over_operands(s, [](Ext a, Ext) { return num::sin(a / 30); }); }
void Function_Tan(benchmark::State& s) { over_operands(s, [](Ext a, Ext) { return num::tan(a / 30); }); }
void Function_Atan(benchmark::State& s) { over_operands(s, [](Ext a, Ext) { return num::atan(a); }); }
void Function_Log(benchmark::State& s) { over_operands(s, [](Ext a, Ext) { return num::log(a); }); }
void Function_Exp(benchmark::State& s) { over_operands(s, [](Ext a, Ext) { return num::exp(a); }); }
void Function_CubeRoot(benchmark::State& s) {
  over_operands(s, [](Ext a, Ext) { return num::pow(a, Ext(1) / 3); });
}

BENCHMARK(Arithmetic_Add);
BENCHMARK(Arithmetic_Multiply);
BENCHMARK(Arithmetic_Divide);
BENCHMARK(Arithmetic_SquareRoot);
BENCHMARK(Arithmetic_Compare);
BENCHMARK(Arithmetic_Store);
BENCHMARK(Arithmetic_Floor);
BENCHMARK(Function_Sin);
BENCHMARK(Function_Tan);
BENCHMARK(Function_Atan);
BENCHMARK(Function_Log);
BENCHMARK(Function_Exp);
BENCHMARK(Function_CubeRoot);

}  // namespace
