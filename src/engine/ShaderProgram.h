// Shader programs from GLSL ES 1.00 source, with uniforms set by name.
//
//   ShaderProgram* p = ShaderProgram::Create("colour", vs, fs, {{"a_texCoord", 2}});
//   int loc = p->GetUniformLocation("colorType");
//   p->SetUniformInt(loc, 3);
// Every program gets the engine's attributes a_position (0) and a_color (1)
// bound unless the caller binds them elsewhere, and the uniform u_MVPMatrix
// (the design view-projection) set by the renderer. Uniform values live in the
// program and persist between draws, as in GL. Sprites draw with the engine's
// PositionTextureColor() program unless given another; that one multiplies
// the texel by the sprite's tint and opacity.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {

struct AttribBinding {
    const char* name;
    int index;
};

struct UniformValue {
    std::string name;
    std::string type;  // GLSL type name: int, float, vec4, sampler2D, mat4 ...
    int i = 0;
    float f[4] = {0, 0, 0, 0};
};

class ShaderProgram : public Ref {
public:
    // Null when the source does not compile or link on this back end.
    static ShaderProgram* Create(const std::string& name, const char* vertexSource, const char* fragmentSource,
                                 std::initializer_list<AttribBinding> bindings);
    // The sprites' default program (shared; never released by callers).
    static ShaderProgram* PositionTextureColor();

    int GetUniformLocation(const char* name) const;  // -1 when the program has no such uniform
    void SetUniformInt(int location, int value);
    void SetUniformFloat(int location, float value);
    void SetUniform4f(int location, float x, float y, float z, float w);

    const std::string& Name() const { return name_; }
    const std::string& VertexSource() const { return vertexSource_; }
    const std::string& FragmentSource() const { return fragmentSource_; }
    const std::vector<AttribBinding>& Bindings() const { return bindings_; }
    const std::vector<UniformValue>& Uniforms() const { return uniforms_; }
    bool UsesVertexColor() const { return usesVertexColor_; }
    // Changes whenever a uniform value changes; batches compare it.
    unsigned Serial() const { return serial_; }
    // A text form of the uniform values, for records and tests.
    std::string UniformText() const;

    unsigned backendHandle = 0;  // owned by the renderer
    // The renderer's uniform locations (in Uniforms() order) and the Serial()
    // of the values it last gave GL, which keeps them between draws.
    std::vector<int> backendLocations;
    unsigned backendSerial = ~0u;

private:
    ShaderProgram() = default;
    ~ShaderProgram() override;
    bool Changing(int location);

    std::string name_;
    std::string vertexSource_;
    std::string fragmentSource_;
    std::vector<AttribBinding> bindings_;
    std::vector<UniformValue> uniforms_;
    bool usesVertexColor_ = false;
    unsigned serial_ = 0;
    unsigned generation_ = 0;  // the renderer that compiled it
};

}  // namespace engine
