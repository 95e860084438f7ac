#pragma once

#include <utility>

namespace engine {

/// Owns one object of the graphics driver, or none. Every such object is held by one of these.
class GpuName {
public:
    enum class Kind { Buffer, Texture, VertexArray, Framebuffer, Program };

    GpuName() = default;
    /// Makes a new object, opening the context first if nothing has yet.
    explicit GpuName(Kind objectKind);
    GpuName(GpuName&& other) noexcept : kind(other.kind), id(std::exchange(other.id, 0)) {}
    GpuName& operator=(GpuName&& other) noexcept { return std::swap(kind, other.kind), std::swap(id, other.id), *this; }
    ~GpuName();

    /// How many exist, for finding leaks.
    static int LiveCount();

    explicit operator bool() const { return id != 0; }
    unsigned Id() const { return id; }

private:
    Kind kind = Kind::Buffer;
    unsigned id = 0;
};

}  // namespace engine
