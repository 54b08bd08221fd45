/*
 * Keeps a program's GLSL source and a plain copy of its uniform values for the renderer to compile
 * and read. Create fills the uniform list from the source text, and a uniform's location is its
 * index in that list. The setters tell the renderer through Changing before they write, so quads
 * already batched can be drawn with the values they were submitted under.
 */
#include "engine/ShaderProgram.h"

#include <cstdio>
#include <cstring>
#include <sstream>

#include "engine/Renderer.h"

namespace engine {

namespace {

const char* kTextureColorVs = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

// GLSL ES gives fragment shaders no default float precision, so the precision line is required.
const char* kTextureColorFs = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// Collects "uniform <precision>? <type> <name>;" declarations of a source.
void ParseUniforms(const std::string& src, std::vector<UniformValue>* out) {
    // Works on words split at whitespace: "uniform lowp vec4 tint;" yields type vec4 and name
    // tint.
    std::istringstream in(src);
    std::string tok;
    while (in >> tok) {
        if (tok != "uniform") continue;
        std::string type, name;
        in >> type;
        if (type == "lowp" || type == "mediump" || type == "highp") in >> type;
        in >> name;
        while (!name.empty() && (name.back() == ';' || name.back() == ',')) name.pop_back();
        // An array becomes one entry under its bare name: "weights[4]" is stored as "weights".
        size_t bracket = name.find('[');
        if (bracket != std::string::npos) name.resize(bracket);
        // Both shaders are parsed into the same list, so a uniform declared in each must get a
        // single entry.
        bool seen = false;
        for (const UniformValue& u : *out) seen = seen || u.name == name;
        if (!seen && !name.empty()) {
            UniformValue u;
            u.name = name;
            u.type = type;
            out->push_back(u);
        }
    }
}

}  // namespace

// The backend handle means something only to the renderer that compiled the program; in a later
// one the same number could name another object.
ShaderProgram::~ShaderProgram() {
    if (GetRenderer() && GetRenderer()->Generation() == generation_) GetRenderer()->ReleaseProgram(this);
}

ShaderProgram* ShaderProgram::Create(const std::string& name, const char* vertexSource, const char* fragmentSource,
                                     std::initializer_list<AttribBinding> bindings) {
    if (!vertexSource || !fragmentSource || !GetRenderer()) return nullptr;
    ShaderProgram* p = new ShaderProgram();
    p->name_ = name;
    p->vertexSource_ = vertexSource;
    p->fragmentSource_ = fragmentSource;
    // The bindings keep the caller's name pointers, not copies, so those strings must outlive the
    // program.
    p->bindings_.assign(bindings.begin(), bindings.end());
    auto bound = [p](const char* attr) {
        for (const AttribBinding& b : p->bindings_)
            if (std::strcmp(b.name, attr) == 0) return true;
        return false;
    };
    if (!bound("a_position")) p->bindings_.push_back({"a_position", 0});
    if (!bound("a_color")) p->bindings_.push_back({"a_color", 1});
    ParseUniforms(p->vertexSource_, &p->uniforms_);
    ParseUniforms(p->fragmentSource_, &p->uniforms_);
    p->usesVertexColor_ = p->vertexSource_.find("a_color") != std::string::npos;
    p->generation_ = GetRenderer()->Generation();
    if (!GetRenderer()->CompileProgram(p)) {
        // This deletes the program, and its destructor still calls ReleaseProgram, since
        // generation_ is already set.
        p->Release();
        return nullptr;
    }
    return p;
}

ShaderProgram* ShaderProgram::PositionTextureColor() {
    // Rebuilt when the back end changes (tests switch back ends).
    static ShaderProgram* program = nullptr;
    static unsigned owner = 0;
    if (!GetRenderer()) return nullptr;
    // A failed compile leaves program null, so the next call tries again. After a switch of back
    // end, the old program's destructor sees another generation and does not call the new
    // renderer.
    if (!program || owner != GetRenderer()->Generation()) {
        owner = GetRenderer()->Generation();
        if (program) program->Release();
        program = Create("PositionTextureColor", kTextureColorVs, kTextureColorFs, {{"a_texCoord", 2}});
    }
    return program;
}

int ShaderProgram::GetUniformLocation(const char* name) const {
    if (!name) return -1;
    for (size_t i = 0; i < uniforms_.size(); ++i)
        if (uniforms_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Must run before the value is written. A bad location, such as the -1 of a missing uniform,
// returns false, and the setter then changes nothing.
bool ShaderProgram::Changing(int location) {
    if (location < 0 || location >= static_cast<int>(uniforms_.size())) return false;
    if (GetRenderer()) GetRenderer()->ProgramChanging(this);
    ++serial_;
    return true;
}

void ShaderProgram::SetUniformInt(int location, int value) {
    // An equal value returns early, which keeps the serial and lets the current batch go on.
    if (location >= 0 && location < static_cast<int>(uniforms_.size()) && uniforms_[location].i == value) return;
    if (Changing(location)) uniforms_[location].i = value;
}

void ShaderProgram::SetUniformFloat(int location, float value) {
    if (location >= 0 && location < static_cast<int>(uniforms_.size()) && uniforms_[location].f[0] == value) return;
    if (Changing(location)) uniforms_[location].f[0] = value;
}

void ShaderProgram::SetUniform4f(int location, float x, float y, float z, float w) {
    if (location >= 0 && location < static_cast<int>(uniforms_.size())) {
        const float* f = uniforms_[location].f;
        if (f[0] == x && f[1] == y && f[2] == z && f[3] == w) return;
    }
    // Four components count as one change: one notice to the renderer and one step of the serial.
    if (!Changing(location)) return;
    float* f = uniforms_[location].f;
    f[0] = x;
    f[1] = y;
    f[2] = z;
    f[3] = w;
}

std::string ShaderProgram::UniformText() const {
    std::string out;
    char buf[160];
    for (const UniformValue& u : uniforms_) {
        if (u.name == "u_MVPMatrix" || u.type == "sampler2D") continue;
        // Types other than int, bool and float print four components, so a vec2 set to 1 and 0.5
        // with the rest 0 reads "name=1,0.5,0,0;".
        if (u.type == "int" || u.type == "bool") std::snprintf(buf, sizeof buf, "%s=%d;", u.name.c_str(), u.i);
        else if (u.type == "float") std::snprintf(buf, sizeof buf, "%s=%g;", u.name.c_str(), u.f[0]);
        else std::snprintf(buf, sizeof buf, "%s=%g,%g,%g,%g;", u.name.c_str(), u.f[0], u.f[1], u.f[2], u.f[3]);
        out += buf;
    }
    return out;
}

}  // namespace engine
