// A WAV clip, as the audio manager loads one.
#include "FuzzInput.h"

#include "engine/Audio/AudioClip.h"

#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::ReadOrRefuse(
        [&] { return Engine::AudioClip::FromWav(std::as_bytes(std::span(data, size)), "fuzz.wav"); });
    return 0;
}
