#pragma once
#include <map>
#include <memory>
#include <string>

namespace engine {

// A named shader setup with float parameters (a blur's "_Size"); the
// renderer reads them by name. An unknown parameter reads as 0.
class Material {
public:
    explicit Material(std::string shader) : shader_(std::move(shader)) {}
    const std::string& shader() const { return shader_; }

    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    float GetFloat(const std::string& name) const {
        auto it = floats_.find(name);
        return it == floats_.end() ? 0.0f : it->second;
    }
    bool HasProperty(const std::string& name) const { return floats_.count(name) > 0; }

private:
    std::string shader_;
    std::map<std::string, float> floats_;
};

using MaterialRef = std::shared_ptr<Material>;

}  // namespace engine
