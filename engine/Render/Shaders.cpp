#include "engine/Render/Shaders.h"

namespace Engine::Shaders {

const char* const MESH_VERTEX = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
// Outline pass only: how far, in pixels, the hull stands out of the silhouette.
uniform float uOutlinePixels;
uniform vec2 uViewportSize;
out vec3 vNormal;

void main() {
    vNormal = normalize(uNormalMatrix * aNormal);
    vec4 clip = uViewProjection * (uModel * vec4(aPosition, 1.0));
    if (uOutlinePixels > 0.0) {
        // Pushed out in screen space, so the line keeps its width at any distance and mesh scale.
        vec2 direction = (uViewProjection * vec4(vNormal, 0.0)).xy;
        if (length(direction) > 1e-6)
            clip.xy += normalize(direction) * uOutlinePixels * 2.0 / uViewportSize * clip.w;
    }
    gl_Position = clip;
}
)";

const char* const MESH_FRAGMENT = R"(
precision mediump float;
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uToLight;
uniform float uOutlinePixels;
out vec4 fragColor;

void main() {
    if (uOutlinePixels > 0.0) {
        fragColor = vec4(uColor.rgb * 0.35, uColor.a);
        return;
    }
    // Two soft bands: lit, and a cool shade that keeps the colour readable.
    float facing = dot(normalize(vNormal), uToLight);
    float lit = smoothstep(-0.05, 0.3, facing);
    vec3 shade = mix(vec3(0.66, 0.68, 0.78), vec3(1.0), lit);
    fragColor = vec4(uColor.rgb * shade, uColor.a);
}
)";

const char* const SPRITE_VERTEX = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
uniform mat4 uViewProjection;
out vec2 vLocal;
out vec4 vColor;
out vec4 vShape;

void main() {
    vLocal = aLocal;
    vColor = aColor;
    vShape = aShape;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const SPRITE_FRAGMENT = R"(
precision mediump float;
in vec2 vLocal;
in vec4 vColor;
in vec4 vShape;
uniform sampler2D uAtlas;
out vec4 fragColor;

void main() {
    float coverage = 1.0;
    int shape = int(vShape.x + 0.5);
    if (shape == 1) {
        // Rounded rectangle: vLocal is the pixel offset from its centre, vShape.yz the half size, w the radius.
        vec2 halfSize = vShape.yz;
        float radius = min(vShape.w, min(halfSize.x, halfSize.y));
        vec2 q = abs(vLocal) - (halfSize - vec2(radius));
        float distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
        coverage = clamp(0.5 - distance, 0.0, 1.0);
    } else if (shape == 2) {
        coverage = texture(uAtlas, vLocal).r;
    } else if (shape == 3) {
        coverage = 1.0 - smoothstep(0.5, 1.0, length(vLocal));
    } else if (shape == 4) {
        // Gear: folded into one tooth's sector, a rounded tooth on a ring, less the hole; sized to r.
        float r = min(vShape.y, vShape.z);
        float sector = 6.2831853 / 8.0;
        float radial = length(vLocal);
        float angle = mod(atan(vLocal.y, vLocal.x) + 0.5 * sector, sector) - 0.5 * sector;
        vec2 q = abs(radial * vec2(cos(angle), sin(angle)) - vec2(0.8 * r, 0.0)) - vec2(0.15 * r, 0.1 * r);
        float tooth = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - 0.05 * r;
        float body = min(radial - 0.7 * r, tooth);
        float distance = max(body, 0.3 * r - radial);
        coverage = clamp(0.5 - distance, 0.0, 1.0);
    }
    fragColor = vec4(vColor.rgb, vColor.a * coverage);
    if (fragColor.a <= 0.0)
        discard;
}
)";

} // namespace Engine::Shaders
