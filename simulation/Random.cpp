/*
 * Both overloads share one template that seeds a new generator per call, so draws share no state.
 */
#include "simulation/Random.h"

#include <random>

namespace Tavrino {

namespace {

template <typename T>
T draw(T n) {
    // For unsigned 0, n - 1 would wrap around.
    if (n < 1) return 0;
    std::random_device device;
    std::mt19937 generator(device());
    std::uniform_int_distribution<T> distribution(0, n - 1);
    return distribution(generator);
}

}  // namespace

int Random::next(int n) { return draw(n); }

unsigned Random::next(unsigned n) { return draw(n); }

}  // namespace Tavrino
