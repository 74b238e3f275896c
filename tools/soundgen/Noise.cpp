/*
 * Each sample steps the 32-bit state, then scales it around zero.
 */
#include "Noise.h"

namespace SoundGen {

double Noise::Next() {
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return static_cast<double>(_state) / 2147483648.0 - 1.0;
}

} // namespace SoundGen
