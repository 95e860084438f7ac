/*
 * Tracks the enabled canvases, sorts those that are shown, and works out how each maps its units
 * to window pixels. OnEnable and OnDisable maintain the list that Visible filters, while
 * GetPlacement builds on ScaleFactor.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

std::vector<Ref<Canvas>> running;

bool BelongsToCamera(const Canvas& canvas) { return canvas.mode == Canvas::Mode::Camera && canvas.camera; }

auto DrawingOrder(const Canvas* canvas) {
    const bool onCamera = BelongsToCamera(*canvas);
    // False sorts before true, so camera canvases come first and end up beneath the overlays.
    // Plane distance is negated to draw the farther first: 100 goes before 50. The id settles
    // ties, which keeps the order steady between calls.
    return std::tuple(!onCamera, onCamera ? canvas->camera->depth : 0, canvas->sortingOrder,
                      onCamera ? -canvas->planeDistance : 0, canvas->InstanceId());
}

}  // namespace

void Canvas::Describe(TypeBuilder<Canvas>& type) {
    type.Field("mode", &Canvas::mode);
    type.Field("camera", &Canvas::camera);
    type.Field("planeDistance", &Canvas::planeDistance);
    type.Field("sortingOrder", &Canvas::sortingOrder);
    type.Field("referenceSize", &Canvas::referenceSize);
}

void Describe(TypeBuilder<Canvas::Mode>& type) {
    type.Values({{"Overlay", Canvas::Mode::Overlay}, {"Camera", Canvas::Mode::Camera}});
}

void Canvas::OnEnable() { running.emplace_back(this); }
void Canvas::OnDisable() { std::erase(running, Ref(*this)); }

float Canvas::ScaleFactor() const {
    if (referenceSize.x <= 0 || referenceSize.y <= 0) return 1;
    // The smaller ratio lets the whole reference area fit: a window of 1280 by 960 against 1280 by
    // 720 gives 1, not 1.33.
    return Math::Min(Screen::Size().x / referenceSize.x, Screen::Size().y / referenceSize.y);
}

Placement Canvas::GetPlacement() const {
    const float scale = ScaleFactor();
    // The rectangle is centred on the origin: 1920 by 1080 at scale 1.5 spans -640 to 640 and -360
    // to 360.
    const Vector2 half = Screen::Size() / scale / 2;
    return {Rect::Between(-half, half), Screen::Size() / 2, {scale, 0}, {0, scale}};
}

std::span<Canvas* const> Canvas::Visible() {
    // Shared by all calls, which is why a new call invalidates the earlier span.
    static std::vector<Canvas*> visible;
    visible.clear();
    for (const Ref<Canvas>& canvas : running) {
        if (!BelongsToCamera(*canvas) || canvas->camera->IsActiveAndEnabled()) visible.push_back(canvas.Get());
    }
    std::ranges::sort(visible, {}, DrawingOrder);
    return visible;
}

}  // namespace engine
