/*
 * Expands a shader file line by line into text for the driver, with includes filled in and storage
 * blocks numbered. One Preprocessor serves the file and all it includes, so the list of names and
 * the binding counter span them all. `#line` directives keep the driver's messages in step with
 * the source files.
 */
#include "engine/render/gl/ShaderSource.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/types/Errors.h"

namespace engine::gl {
namespace {

std::vector<std::string_view> WordsOf(std::string_view line) {
    // Quotes count as separators, so `#include "common.glsl"` gives just two words.
    constexpr std::string_view Separators = " \t\r\"";
    line = line.substr(0, line.find("//"));
    std::vector<std::string_view> words;
    for (std::size_t start = line.find_first_not_of(Separators); start != line.npos;) {
        const std::size_t end = line.find_first_of(Separators, start);
        words.push_back(line.substr(start, end - start));
        // On the last word `end` is npos; the search from there gives npos again and ends the
        // loop.
        start = line.find_first_not_of(Separators, end);
    }
    return words;
}

// Needs at least one word. `readonly buffer Points {` matches, but `buffer` alone on a line does
// not.
bool OpensStorageBlock(std::span<const std::string_view> words) {
    const bool qualified = words[0] == "readonly" || words[0] == "writeonly";
    return words.size() > 1 && words[qualified ? 1 : 0] == "buffer";
}

class Preprocessor {
public:
    explicit Preprocessor(const PragmaReader& reader) : readPragma(reader) {}

    /// The driver's messages give the file as its place in the order of inclusion, and the line within it.
    void AppendFile(std::string_view text) {
        // The outermost text gets 0 and the first include 1, because Include adds the name before
        // it calls this.
        const std::size_t file = included.size();
        output += fmt::format("#line 1 {}\n", file);
        for (int number = 1; !text.empty(); ++number) {
            const std::string_view line = text.substr(0, text.find('\n'));
            text.remove_prefix(std::min(line.size() + 1, text.size()));
            try {
                AppendLine(line, number, file);
            } catch (const Error& error) {
                throw DataError(fmt::format("line {}: {}", number, error.what()));
            }
        }
    }

    std::string output;

private:
    void AppendLine(std::string_view line, int number, std::size_t file) {
        const std::vector<std::string_view> words = WordsOf(line);
        if (words.size() == 2 && words[0] == "#include") {
            Include(words[1]);
            output += fmt::format("#line {} {}", number + 1, file);
        } else if (words.size() > 1 && words[0] == "#pragma") {
            readPragma(std::span(words).subspan(1));
        } else if (!words.empty()) {
            // The layout goes on the same line as the block, so the line count is unchanged.
            if (OpensStorageBlock(words)) output += fmt::format("layout(std430, binding = {}) ", nextBinding++);
            output += line;
        }
        output += '\n';
    }

    void Include(std::string_view name) {
        if (std::find(included.begin(), included.end(), name) != included.end()) return;
        // Noted before the file is read, so files that include each other do not recurse without
        // end.
        included.emplace_back(name);
        AppendFile(Files::ReadData(fmt::format("shaders/{}", name)));
    }

    const PragmaReader& readPragma;
    std::vector<std::string> included;
    int nextBinding = 0;
};

}  // namespace

std::string Preprocess(std::string_view text, const PragmaReader& readPragma) {
    Preprocessor preprocessor(readPragma);
    preprocessor.AppendFile(text);
    return std::move(preprocessor.output);
}

float ParseNumber(std::string_view word) {
    float number = 0;
    const auto [end, fault] = std::from_chars(word.data(), word.data() + word.size(), number);
    // Parsing stops at the first character that does not fit, so "1.5x" must be caught by its end.
    // An empty word sets `fault`.
    if (fault != std::errc() || end != word.data() + word.size()) {
        throw DataError(fmt::format("\"{}\" is not a number", word));
    }
    return number;
}

}  // namespace engine::gl
