/*
 * Holds the shader text that the Graphics constructor builds into one program; Graphics::ColorStep
 * then picks the mode through uniforms before a draw.
 */
#include "graphics/ColorProgram.h"

const char* const kColorProgramVertex = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_texCoord = a_texCoord;
}
)";

// Mode 1 scales the grey by uniColor.a along with the alpha, while mode 5 scales the alpha alone.
// A texel (0.9, 0.6, 0.3) has m = 0.6.
const char* const kColorProgramFragment = R"(
precision mediump float;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform vec4 uniColor;
uniform int colorType;
uniform float alphaKey;
void main() {
    vec4 c = texture2D(u_texture, v_texCoord);
    if (c.r == 0.0 && c.g == 0.0 && c.b == 0.0) {
        gl_FragColor = c;
        return;
    }
    float m = (c.r + c.g + c.b) / 3.0;
    if (colorType == 1) {
        gl_FragColor = vec4(m * uniColor.a, m * uniColor.a, m * uniColor.a, c.a * uniColor.a);
    } else if (colorType == 5) {
        gl_FragColor = vec4(m, m, m, c.a * alphaKey);
    } else if (colorType == 3) {
        gl_FragColor = vec4((c.rgb + uniColor.rgb) * uniColor.a, c.a * uniColor.a);
    } else {
        gl_FragColor = c;
    }
}
)";
