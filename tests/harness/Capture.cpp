/*
 * Turns a drawn frame into pixels that can be sampled, averaged, compared and written out. Capture
 * runs one drawn frame through the harness and keeps the screen's size with the pixels read back.
 * Rows lie bottom first, so sampling needs no flip but Save does. AtWorld asks the main camera as
 * it stands at the call, not as it stood at the capture.
 */
#include "harness/Capture.h"

#include <png.h>

#include <algorithm>

#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Rendering.h"
#include "harness/Harness.h"

using namespace engine;

Color Picture::At(int x, int y) const {
    if (x < 0 || x >= width || y < 0 || y >= height) throw IndexError(fmt::format("({}, {}) is off screen", x, y));
    return pixels[y * width + x].ToColor();
}

Color Picture::AtWorld(Vector3 point) const {
    const Vector3 onScreen = Camera::Main()->WorldToScreenPoint(point);
    return At(Math::FloorToInt(onScreen.x), Math::FloorToInt(onScreen.y));
}

Color Picture::Mean(const Rect& area) const {
    Color sum = Color::Clear;
    // An area from x 1.5 to 3.5 takes in columns 1, 2 and 3; one that reaches off the screen
    // throws from At.
    for (int y = Math::FloorToInt(area.y); y < area.Max().y; ++y) {
        Color row = Color::Clear;
        for (int x = Math::FloorToInt(area.x); x < area.Max().x; ++x) row = row + At(x, y);
        sum = sum + row;
    }
    return sum * Math::Ratio(1, sum.a);  // Every pixel is opaque, so alpha has counted them.
}

Color Picture::Mean() const { return Mean({0, 0, static_cast<float>(width), static_cast<float>(height)}); }

int Picture::CountDifferences(const Picture& other, float tolerance) const {
    int count = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // Qualified because the member At would hide the free function. Alpha gaps are not
        // counted.
        const Color gap = pixels[i].ToColor() - engine::At(other.pixels, i).ToColor();
        if (std::max({std::abs(gap.r), std::abs(gap.g), std::abs(gap.b)}) > tolerance) ++count;
    }
    return count;
}

void Picture::Save(const std::string& path) const {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGBA;
    // A negative stride tells libpng that the first row in memory is the lowest: a width of 100
    // gives -400.
    const int bottomUpStride = -width * static_cast<int>(sizeof(Color32));
    if (!png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), bottomUpStride, nullptr)) {
        throw Error(fmt::format("{}: {}", path, image.message));
    }
}

Picture Capture(Harness& harness) {
    harness.DrawFrame();
    return {Screen::Width(), Screen::Height(), Rendering::ReadPicture()};
}

void ResizeWindow(int width, int height) { Window::Resize({width, height}); }
