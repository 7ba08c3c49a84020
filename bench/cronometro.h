#pragma once
// Times one piece of work per benchmark iteration with the steady clock, so that the setup and clean-up
// around it (building a model or a window, undoing what the work left behind) stay out of the figure.
// Benchmarks that use it are registered with UseManualTime().

#include <benchmark/benchmark.h>

#include <chrono>

namespace quizena {

template <class Trabajo>
void cronometrar(benchmark::State& state, Trabajo&& trabajo) {
    const auto inicio = std::chrono::steady_clock::now();
    trabajo();
    const auto fin = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(fin - inicio).count());
}

}  // namespace quizena
