#pragma once

#include <string>
#include <vector>

namespace Engine {

/// One active uniform of a linked program.
struct ShaderUniform {
    std::string name;
    int location = -1;
    unsigned type = 0;
    int size = 1;
};

/// A linked GL program and its uniforms, for the draw code of this folder.
struct ShaderProgram {
    unsigned program = 0;
    bool failed = false;
    int generation = -1;
    std::vector<ShaderUniform> uniforms;

    ~ShaderProgram();
};

/// Registers the shaders built into the engine.
void RegisterBuiltinShaders();

} // namespace Engine
