#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Numbers are four bytes, little-endian. A text is its length in bytes, seven bits at a time from the lowest with
// the top bit set on all but the last, and then those bytes.

namespace VelmoraCore::Persistence {

class BinaryWriter {
public:
    void Write(std::int32_t value);
    void Write(float value);
    void Write(std::string_view text);

    const std::string& Bytes() const { return bytes; }

private:
    std::string bytes;
};

/// A view of bytes. Reading past their end throws `DataError`, before anything is allocated.
class BinaryReader {
public:
    explicit BinaryReader(std::string_view bytes) : rest(bytes) {}

    /// A std::int32_t, a float or a std::string.
    template <class T> T Read();
    /// The number of records that follow, which cannot be negative. One too many runs into the end of the bytes, so
    /// that the records before that are read.
    int ReadCount();

private:
    std::string_view Take(std::size_t count);

    std::string_view rest;
};

template <> std::int32_t BinaryReader::Read();
template <> float BinaryReader::Read();
template <> std::string BinaryReader::Read();

}  // namespace VelmoraCore::Persistence
