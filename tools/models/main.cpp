/*
 * Reads a recipe file, parses it and writes the model it describes; a wrong number of arguments
 * exits with 2, and a standard exception on the way becomes a message on stderr and exit code 1.
 */
#include <cstdio>
#include <filesystem>

#include "ModelRecipe.h"
#include "engine/platform/Files.h"

/// Turns one recipe into one glTF file.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: make_model RECIPE.json MODEL.glb\n", stderr);
        return 2;
    }
    try {
        const std::string source = argv[1];
        const std::optional<std::string> text = engine::Files::Read(source);
        if (!text) throw engine::Error("cannot read " + source);
        const engine::Document document(source, *text);
        // For `recipes/owl.json` the reader is given the name `owl`.
        modelling::WriteGlb(recipe::ReadModel(document.Top(), std::filesystem::path(source).stem()), argv[2]);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "error: %s\n", error.what());
        return 1;
    }
}
