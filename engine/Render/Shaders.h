#pragma once

namespace Engine::Shaders {

// Bodies after the #version line (see ShaderProgram), valid GLSL 3.30 core and GLSL ES 3.00 alike.

// Lit meshes and their inverted-hull outlines.
extern const char* const MESH_VERTEX;
extern const char* const MESH_FRAGMENT;
// Flat quads: plain, rounded rectangles, glyphs from a font atlas, soft and solid discs (see SpriteShape).
extern const char* const SPRITE_VERTEX;
extern const char* const SPRITE_FRAGMENT;
// The world's frame onto the screen, blended across its edges (see AntiAliasPass).
extern const char* const ANTI_ALIAS_VERTEX;
extern const char* const ANTI_ALIAS_FRAGMENT;

} // namespace Engine::Shaders
