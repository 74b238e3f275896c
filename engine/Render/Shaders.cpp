/*
 * Holds the GLSL source for the GPU stages that draw lit instanced meshes with their outlines,
 * flat quads, and the finished frame blended across its edges. Each vertex stage hands its outputs
 * to a fragment stage by name, so an out variable and its matching in must change together. The
 * two sprite fragment stages both take the output of one vertex stage, which fixes the vertex
 * layout for both. Attribute locations and uniform names are the contract with the C++ side.
 */
#include "engine/Render/Shaders.h"

namespace Engine::Shaders {

// A matrix takes one location per column, so aModel fills 2 to 5 and aNormalMatrix 6 to 8. With
// uOutlinePixels at 0 the mesh draws lit; above 0 it draws the hull. The push is multiplied by
// clip.w to cancel the later perspective divide: 3 pixels on a viewport 1200 wide is 3 * 2 / 1200
// = 0.005 in normalised coordinates at any depth. A normal with almost no screen direction is not
// pushed, which avoids normalising a zero vector.
const char* const MESH_VERTEX = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
// Per instance.
layout(location = 2) in mat4 aModel;
layout(location = 6) in mat3 aNormalMatrix;
layout(location = 9) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uToLight;
// Outline pass only: how far, in pixels, the hull stands out of the silhouette.
uniform float uOutlinePixels;
uniform vec2 uViewportSize;
// How squarely the surface faces the light, found per vertex: across a triangle it changes almost as the
// per-pixel value would, and a software rasteriser spends most of a frame on the pixels.
out float vFacing;
flat out vec4 vColor;

void main() {
    vec3 normal = normalize(aNormalMatrix * aNormal);
    vFacing = dot(normal, uToLight);
    vColor = aColor;
    vec4 clip = uViewProjection * (aModel * vec4(aPosition, 1.0));
    if (uOutlinePixels > 0.0) {
        // Fully lit, so the pixels keep the darkened colour as it is.
        vFacing = 1.0;
        vColor = vec4(aColor.rgb * 0.35, aColor.a);
        // Pushed out in screen space, so the line keeps its width at any distance and mesh scale.
        vec2 direction = (uViewProjection * vec4(normal, 0.0)).xy;
        if (length(direction) > 1e-6)
            clip.xy += normalize(direction) * uOutlinePixels * 2.0 / uViewportSize * clip.w;
    }
    gl_Position = clip;
}
)";

// Facing of -0.05 or less gives the full cool shade and 0.3 or more the plain colour. Halfway, at
// 0.125, lit is 0.5 and the shade is (0.83, 0.84, 0.89). The outline's facing of 1.0 lands on the
// plain end.
const char* const MESH_FRAGMENT = R"(
precision mediump float;
in float vFacing;
flat in vec4 vColor;
out vec4 fragColor;

void main() {
    // Two soft bands: lit, and a cool shade that keeps the colour readable.
    float lit = smoothstep(-0.05, 0.3, vFacing);
    vec3 shade = mix(vec3(0.66, 0.68, 0.78), vec3(1.0), lit);
    fragColor = vec4(vColor.rgb * shade, vColor.a);
}
)";

// Passes everything through untouched. All four corners of a quad must carry the same aShape,
// because it is interpolated like the rest and the fragment stage reads the shape's kind from x.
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

// The numbers compared with shape are the values of SpriteShape; one without a branch, such as
// Plain, keeps full coverage. The rounded rectangle uses a signed distance in pixels: with half
// size (50, 20) and radius 8, the point (50, 0) gives q = (8, -12) and distance 0, so coverage is
// 0.5 on the edge, while the corner (50, 20) gives about 3.3 and is discarded. For shape 5, fwidth
// turns the rim into one pixel of softness at any size.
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
    } else if (shape == 5) {
        float radius = length(vLocal);
        coverage = clamp((1.0 - radius) / max(fwidth(radius), 1e-4) + 0.5, 0.0, 1.0);
    }
    fragColor = vec4(vColor.rgb, vColor.a * coverage);
    if (fragColor.a <= 0.0)
        discard;
}
)";

// Each pixel's angle is folded into one 45 degree sector, so one tooth stands for all eight. With
// r = 20 the ring reaches 14, the tooth spans 12 to 20 and the hole has radius 6. The min joins
// ring and tooth; the max then cuts the hole.
const char* const SPRITE_GEAR_FRAGMENT = R"(
precision mediump float;
in vec2 vLocal;
in vec4 vColor;
in vec4 vShape;
out vec4 fragColor;

void main() {
    // Folded into one tooth's sector, a rounded tooth on a ring, less the hole; sized to r.
    float r = min(vShape.y, vShape.z);
    float sector = 6.2831853 / 8.0;
    float radial = length(vLocal);
    float angle = mod(atan(vLocal.y, vLocal.x) + 0.5 * sector, sector) - 0.5 * sector;
    vec2 q = abs(radial * vec2(cos(angle), sin(angle)) - vec2(0.8 * r, 0.0)) - vec2(0.15 * r, 0.1 * r);
    float tooth = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - 0.05 * r;
    float body = min(radial - 0.7 * r, tooth);
    float distance = max(body, 0.3 * r - radial);
    fragColor = vec4(vColor.rgb, vColor.a * clamp(0.5 - distance, 0.0, 1.0));
    if (fragColor.a <= 0.0)
        discard;
}
)";

// Needs no vertex buffer: vertex ids 0, 1 and 2 give vUv (0, 0), (2, 0) and (0, 2), and the part
// on screen covers exactly 0 to 1.
const char* const ANTI_ALIAS_VERTEX = R"(
precision highp float;
out vec2 vUv;

void main() {
    // Corners (-1, -1), (3, -1) and (-1, 3): one triangle over the whole screen.
    vUv = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Contrast must reach an eighth of the brightest of the three lumas, and at least 0.03: 1.0 beside
// 0.9 is kept, 0.2 beside 0.1 is blended. For a vertical edge, dark 0 on the left and bright 1 on
// the right, across is (2, 0), along is (0, 2) and damping 0.0625, so the reach of 32 is clamped
// to 8 pixels. The near reads then lie 1.33 pixels away and the far ones 4.
const char* const ANTI_ALIAS_FRAGMENT = R"(
precision highp float;
in vec2 vUv;
uniform sampler2D uWorld;
// One pixel of the world's texture, in texture coordinates.
uniform vec2 uTexel;
out vec4 fragColor;

float Luma(vec3 color) {
    return dot(color, vec3(0.299, 0.587, 0.114));
}

void main() {
    vec2 uv = vUv;
    vec3 middle = texture(uWorld, uv).rgb;
    float lumaMiddle = Luma(middle);
    // Every edge passes between a pixel and its upper or right neighbour on one side of it at least, so two
    // reads find it; flat areas and soft shading, most of the screen, keep their pixels.
    float up = Luma(textureOffset(uWorld, uv, ivec2(0, 1)).rgb);
    float right = Luma(textureOffset(uWorld, uv, ivec2(1, 0)).rgb);
    float contrast = max(abs(up - lumaMiddle), abs(right - lumaMiddle));
    if (contrast < max(0.03, max(lumaMiddle, max(up, right)) * 0.125)) {
        fragColor = vec4(middle, 1.0);
        return;
    }
    float upLeft = Luma(textureOffset(uWorld, uv, ivec2(-1, 1)).rgb);
    float upRight = Luma(textureOffset(uWorld, uv, ivec2(1, 1)).rgb);
    float downLeft = Luma(textureOffset(uWorld, uv, ivec2(-1, -1)).rgb);
    float downRight = Luma(textureOffset(uWorld, uv, ivec2(1, -1)).rgb);
    float lumaMin = min(lumaMiddle, min(min(upLeft, upRight), min(downLeft, downRight)));
    float lumaMax = max(lumaMiddle, max(max(upLeft, upRight), max(downLeft, downRight)));
    // The luma climbs across the edge; the blend runs along it, further the straighter the edge.
    vec2 across = vec2((upRight + downRight) - (upLeft + downLeft), (upLeft + upRight) - (downLeft + downRight));
    vec2 along = vec2(-across.y, across.x);
    float damping = max((upLeft + upRight + downLeft + downRight) * 0.03125, 1.0 / 128.0);
    along = clamp(along / (min(abs(along.x), abs(along.y)) + damping), vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 near = 0.5 * (texture(uWorld, uv - along / 6.0).rgb + texture(uWorld, uv + along / 6.0).rgb);
    vec3 far = 0.5 * near + 0.25 * (texture(uWorld, uv - along * 0.5).rgb + texture(uWorld, uv + along * 0.5).rgb);
    // A far reach that crossed another edge brings in a colour from outside this one.
    float lumaFar = Luma(far);
    fragColor = vec4(lumaFar < lumaMin || lumaFar > lumaMax ? near : far, 1.0);
}
)";

} // namespace Engine::Shaders
