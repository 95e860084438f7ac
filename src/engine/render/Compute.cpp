/*
 * Holds buffers that live both in memory and on the GPU, and compute shaders that run on them.
 * `newest` tells which copy of a buffer is current, so data crosses only when the other side needs
 * it. A shader's source is split into named kernels, each compiled into a program of its own, with
 * its own set of buffers. Loading a source comes first, then finding a kernel, setting its buffers
 * and dispatching it.
 */
#include "engine/render/Compute.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/platform/Window.h"
#include "engine/render/gl/Program.h"
#include "engine/render/gl/ShaderSource.h"

namespace engine {

ComputeBuffer::ComputeBuffer(int recordCount, int recordStride, Kind) : count(recordCount), stride(recordStride) {
    if (count < 0 || stride <= 0 || stride % 4 != 0) {
        throw ArgumentError(fmt::format("a buffer cannot have {} records of {} bytes", count, stride));
    }
    // Widened before multiplying: 100 million records of 32 bytes are more than an `int` can
    // count.
    bytes.resize(static_cast<std::size_t>(count) * stride);
}

const std::string& ComputeBuffer::Name() const {
    static const std::string text = "compute buffer";
    return text;
}

void ComputeBuffer::Write(std::span<const std::byte> source) {
    if (source.size() > bytes.size()) throw ArgumentError("the records do not fit the buffer");
    // A partial write keeps the rest, so the GPU's newer bytes must come back first. Writing 16
    // bytes of 64 leaves the last 48 as they were.
    if (source.size() < bytes.size()) Download();
    std::copy(source.begin(), source.end(), bytes.begin());
    newest = Copy::Memory;
}

void ComputeBuffer::Read(std::span<std::byte> destination) const {
    if (destination.size() > bytes.size()) throw ArgumentError("the buffer does not hold that many records");
    // Can stall until the GPU has finished the work that writes this buffer.
    Download();
    std::copy_n(bytes.begin(), destination.size(), destination.begin());
}

unsigned ComputeBuffer::Upload() const {
    // The name is made at the first upload, so a buffer can be constructed before there is a
    // context.
    if (!name) name = GpuName(GpuName::Kind::Buffer);
    if (newest == Copy::Memory) {
        glBindBuffer(GL_COPY_WRITE_BUFFER, name.Id());
        glBufferData(GL_COPY_WRITE_BUFFER, std::ssize(bytes), bytes.data(), GL_DYNAMIC_DRAW);
        newest = Copy::Both;
    }
    return name.Id();
}

void ComputeBuffer::Download() const {
    // OpenGL refuses to map zero bytes, so an empty buffer stops here.
    if (newest != Copy::Gpu || bytes.empty()) return;
    glBindBuffer(GL_COPY_READ_BUFFER, name.Id());
    const void* mapped = glMapBufferRange(GL_COPY_READ_BUFFER, 0, std::ssize(bytes), GL_MAP_READ_BIT);
    if (!mapped) throw Error("a buffer could not be read back");
    std::copy_n(static_cast<const std::byte*>(mapped), bytes.size(), bytes.begin());
    glUnmapBuffer(GL_COPY_READ_BUFFER);
    newest = Copy::Both;
}

ComputeShader::ComputeShader() = default;
ComputeShader::~ComputeShader() = default;

void ComputeShader::Describe(TypeBuilder<ComputeShader>& type) {
    type.Property("source", nullptr, &ComputeShader::SetSource);
}

void ComputeShader::SetSource(std::string_view text) {
    // Kernel indices and buffers set before this do not carry over to the new source.
    kernels.clear();
    source = gl::Preprocess(text, [&](std::span<const std::string_view> words) {
        if (words.size() != 3 || words[0] != "kernel") throw DataError("expected #pragma kernel Name groupSize");
        kernels.push_back({std::string(words[1]), Math::RoundToInt(gl::ParseNumber(words[2]))});
    });
    // As the program does, so that no kernel waits for the driver in play. A headless run that has not drawn has no
    // driver yet, and compiles a kernel at its first dispatch.
    if (!Window::HasContext()) return;
    for (Kernel& kernel : kernels) Compiled(kernel);
}

gl::Program& ComputeShader::Compiled(Kernel& kernel) {
    if (kernel.program) return *kernel.program;
    const std::string text = fmt::format("layout(local_size_x = {}) in;\n{}\nvoid main() {{ {}(); }}\n",
                                         kernel.groupSize, source, kernel.name);
    try {
        // If this throws, `program` stays null, and the next use compiles again.
        kernel.program.reset(new gl::Program({{GL_COMPUTE_SHADER, text}}));
    } catch (const DataError& error) {
        throw DataError(fmt::format("kernel {} of {}: {}", kernel.name, Name(), error.what()));
    }
    return *kernel.program;
}

int ComputeShader::FindKernel(std::string_view kernelName) const {
    for (int i = 0; i < CountOf(kernels); ++i) {
        if (kernels[i].name == kernelName) return i;
    }
    throw ArgumentError(fmt::format("{} has no kernel \"{}\"", Name(), kernelName));
}

void ComputeShader::SetBuffer(int kernel, PropertyId id, const ComputeBuffer& buffer) {
    // Belongs to this kernel alone; a buffer that two kernels share is set for each.
    At(kernels, kernel).buffers.SetBuffer(id, buffer);
}

void ComputeShader::Prepare(int kernelIndex) {
    // Really runs one group, so the kernel's buffers must be set by now and may be written to.
    if (Window::HasContext()) Dispatch(kernelIndex, 1);
}

void ComputeShader::Dispatch(int kernelIndex, int groupsX, int groupsY, int groupsZ) {
    Kernel& kernel = At(kernels, kernelIndex);
    if (std::min({groupsX, groupsY, groupsZ}) <= 0) return;
    const gl::Program& program = Compiled(kernel);
    if (!program.Use(kernel.buffers, *this)) {
        throw Error(fmt::format("kernel {} of {} lacks a buffer", kernel.name, Name()));
    }
    glDispatchCompute(groupsX, groupsY, groupsZ);
    // Makes the kernel's writes visible to later storage reads, buffer updates and mappings, and
    // indirect commands. Using the results in another way, such as for vertex attributes, needs
    // its own bit.
    glMemoryBarrier(GL_SHADER_STORAGE_BARRIER_BIT | GL_BUFFER_UPDATE_BARRIER_BIT | GL_COMMAND_BARRIER_BIT);
    program.MarkBuffersWritten(kernel.buffers);
}

}  // namespace engine
