#pragma once

#include "engine/assets/Asset.h"
#include "engine/render/GpuName.h"
#include "engine/render/ShaderProperties.h"

namespace engine {

namespace gl {
class Program;
}

/// An array of records that shaders read and kernels write, zero at first. Hold it by value, in a std::optional or
/// in a std::unique_ptr; destroying it releases it. It costs no GPU work until something is drawn or dispatched.
///
/// Records are packed, so declare them in shaders with floats and ints only: a vec3 would be padded.
class ComputeBuffer : public Object {
public:
    /// What the caller means it for. Any buffer serves for either, so nothing keeps it.
    enum class Kind { Structured, IndirectArguments };

    /// Throws `ArgumentError` for a negative count, or a stride that is not a positive multiple of four.
    ComputeBuffer(int count, int stride, Kind kind = Kind::Structured);

    const std::string& Name() const override;
    int Count() const { return count; }
    int Stride() const { return stride; }

    /// Fills it from its start. Throws `ArgumentError` if the records do not fit.
    template <class Records> void SetData(const Records& records) { Write(std::as_bytes(std::span(records))); }
    /// Fills `records` from its start, waiting for any kernel that is writing it.
    template <class Records> void GetData(Records&& records) const { Read(std::as_writable_bytes(std::span(records))); }

    /// For the renderer: the buffer on the GPU, brought up to date.
    unsigned Upload() const;
    void MarkWrittenByKernel() const { newest = Copy::Gpu; }

private:
    enum class Copy { Memory, Gpu, Both };

    void Write(std::span<const std::byte> source);
    void Read(std::span<std::byte> destination) const;
    void Download() const;

    int count, stride;
    mutable std::vector<std::byte> bytes;
    mutable Copy newest = Copy::Memory;
    mutable GpuName name;
};

/// A .compute file: GLSL with a `#pragma kernel Name groupSize` line for each `void Name()` that can be dispatched.
class ComputeShader : public Asset, public ShaderProperties {
public:
    ComputeShader();
    ~ComputeShader() override;

    static void Describe(TypeBuilder<ComputeShader>& type);

    /// Reads the text of a file. Throws `DataError`.
    void SetSource(std::string_view text);

    /// Kernels count from zero in the order of the file. Throws `ArgumentError` if there is none of that name.
    int FindKernel(std::string_view kernelName) const;
    /// Binds the storage block of that name.
    void SetBuffer(int kernel, PropertyId id, const ComputeBuffer& buffer);
    /// Throws `Error` if the kernel does not compile or one of its buffers is not bound.
    void Dispatch(int kernel, int groupsX, int groupsY = 1, int groupsZ = 1);
    /// Where there is a driver, runs one group of the kernel now, on whatever its buffers hold, so that its first
    /// dispatch in play waits for nothing: a driver finishes a kernel only when it first runs. Throws as `Dispatch`.
    void Prepare(int kernel);

private:
    struct Kernel {
        std::string name;
        int groupSize = 1;
        ShaderProperties buffers;
        std::unique_ptr<gl::Program> program;
    };

    gl::Program& Compiled(Kernel& kernel);

    std::string source;
    std::vector<Kernel> kernels;
};

}  // namespace engine
