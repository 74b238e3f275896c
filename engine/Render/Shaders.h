#pragma once

namespace Engine::Shaders {

// Bodies after the #version line (see ShaderProgram), valid GLSL 3.30 core and GLSL ES 3.00 alike.

// Lit meshes and their inverted-hull outlines.
extern const char* const MESH_VERTEX;
extern const char* const MESH_FRAGMENT;
// Flat quads: plain, rounded rectangles, glyphs from a font atlas, soft and solid discs (see SpriteShape).
extern const char* const SPRITE_VERTEX;
extern const char* const SPRITE_FRAGMENT;
// The gear's quads, with the sprite vertex stage. A software rasteriser runs every branch of a shader for
// each pixel, so the gear's trigonometry in the shared stage would be paid by every sprite on the screen.
extern const char* const SPRITE_GEAR_FRAGMENT;
// The world's frame onto the screen, blended across its edges (see AntiAliasPass).
extern const char* const ANTI_ALIAS_VERTEX;
extern const char* const ANTI_ALIAS_FRAGMENT;

} // namespace Engine::Shaders
