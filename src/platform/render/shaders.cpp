/*
 * Holds the GLSL text of the mesh and sprite programs as raw strings, each starting with its
 * #version line because GLSL ES accepts nothing ahead of it. In each pair the outputs of the
 * vertex stage feed the inputs of the fragment stage by name, so a change of name, type or
 * flatness on one side needs the same change on the other or the program fails to link. Attribute
 * locations are written into the text, and the code that sets up vertex arrays has to use the same
 * numbers.
 */
#include "platform/render/shaders.h"

namespace jr::shaders {

// A mat4 attribute takes four locations and a mat3 three, hence the jumps from 4 to 8 and from 8
// to 11. Swelling is added before i_model, so the object's scale enlarges it too: 0.15 along a
// unit a_swell at scale 2 moves the surface 0.3 in the world.
const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec3 a_swell;
// One per drawn object: its world matrix, the matrix for its normals, colour, texture placement
// (tiling in xy, offset in zw), swelling and whether it is lit.
layout(location = 4) in mat4 i_model;
layout(location = 8) in mat3 i_normal_matrix;
layout(location = 11) in vec4 i_color;
layout(location = 12) in vec4 i_uv_transform;
layout(location = 13) in vec2 i_swelling_lit;
uniform mat4 u_view_projection;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
flat out vec4 v_color;
flat out float v_lit;
void main() {
    vec4 world = i_model * vec4(a_position + a_swell * i_swelling_lit.x, 1.0);
    v_world = world.xyz;
    v_normal = i_normal_matrix * a_normal;
    v_uv = a_uv * i_uv_transform.xy + i_uv_transform.zw;
    v_color = i_color;
    v_lit = i_swelling_lit.y;
    gl_Position = u_view_projection * world;
}
)";

// The diffuse term falls from 1 at facing 1 to 0.15 at facing 0 and reaches 0 at facing -1. The
// shoulder leaves values up to 0.8 alone: 1.0 has 0.2 over and becomes about 0.93. Fog is mixed in
// after the lit switch, so unlit meshes fade too, and u_fog_range.x must stay below y because
// smoothstep is undefined otherwise.
const char* const kMeshFragment = R"(#version 300 es
precision highp float;
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
flat in vec4 v_color;
flat in float v_lit;
uniform sampler2D u_texture;
uniform vec3 u_light_direction; // where the light travels
uniform vec3 u_light_color;
uniform vec3 u_sky;
uniform vec3 u_ground;
uniform vec3 u_eye;
uniform vec3 u_fog_color;
uniform vec2 u_fog_range;
out vec4 o_color;
void main() {
    vec4 base = v_color * texture(u_texture, v_uv);
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec3 to_eye = normalize(u_eye - v_world);
    float facing = dot(n, -u_light_direction);
    // Half wrapped diffuse keeps the shadow side soft, as casual games look.
    float diffuse = max(facing, 0.0) * 0.7 + (facing * 0.5 + 0.5) * 0.3;
    vec3 ambient = mix(u_ground, u_sky, n.y * 0.5 + 0.5);
    float rim = pow(1.0 - max(dot(n, to_eye), 0.0), 3.0) * 0.18;
    vec3 lit = base.rgb * (ambient + u_light_color * diffuse) + u_sky * rim;
    // A soft shoulder instead of a hard clip keeps brightly lit pale surfaces from going flat white.
    vec3 over = max(lit - 0.8, 0.0);
    lit = min(lit, 0.8) + 0.2 * (1.0 - exp(-over * 5.0));
    vec3 rgb = mix(base.rgb, lit, v_lit);
    float fog = smoothstep(u_fog_range.x, u_fog_range.y, distance(u_eye, v_world));
    o_color = vec4(mix(rgb, u_fog_color, fog * 0.85), clamp(base.a, 0.0, 1.0));
}
)";

// The mode arrives as a float, and adding 0.5 before the cast keeps 1.9999 from being cut to 1.
// The integer output has to be flat, as GLSL ES does not interpolate integers.
const char* const kSpriteVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_params;
layout(location = 4) in vec3 a_local; // xy: offset from a rectangle's centre; z: mode
uniform mat4 u_matrix;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_params;
out vec2 v_local;
flat out int v_mode;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_params = a_params;
    v_local = a_local.xy;
    v_mode = int(a_local.z + 0.5);
    gl_Position = u_matrix * vec4(a_position, 1.0);
}
)";

// Modes: 0 textured quad; 1 rectangle (params: half size, corner radius, softness); 2 distance-field
// text (params: edge value, extra softness).
const char* const kSpriteFragment = R"(#version 300 es
precision highp float;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_params;
in vec2 v_local;
flat in int v_mode;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    float alpha = 1.0;
    vec4 color = v_color;
    if (v_mode == 0) {
        color *= texture(u_texture, v_uv);
    } else if (v_mode == 1) {
        vec2 q = abs(v_local) - v_params.xy + vec2(v_params.z);
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - v_params.z;
        float soft = max(v_params.w, 0.7);
        alpha = 1.0 - smoothstep(-soft, soft, d);
    } else {
        float field = texture(u_texture, v_uv).r;
        float soft = max(fwidth(field) * 0.7, v_params.y);
        alpha = smoothstep(v_params.x - soft, v_params.x + soft, field);
    }
    o_color = vec4(color.rgb, clamp(color.a, 0.0, 1.0) * alpha);
}
)";

} // namespace jr::shaders
