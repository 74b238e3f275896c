#pragma once

#include "engine/Platform/OnDemandLibrary.h"

#include <span>

// The functions the program calls in each on-demand library, each with the slot its entry point jumps
// through. Empty where the libraries are linked as usual.
namespace Engine::OnDemandEntryPoints {

std::span<const OnDemandLibrary::Function> Sdl();
std::span<const OnDemandLibrary::Function> Gl();
std::span<const OnDemandLibrary::Function> Egl();
std::span<const OnDemandLibrary::Function> OpenAl();
std::span<const OnDemandLibrary::Function> Png();
std::span<const OnDemandLibrary::Function> Curl();

} // namespace Engine::OnDemandEntryPoints
