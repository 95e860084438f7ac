// The two kinds of text of `DRAW`.

#include <algorithm>
#include <climits>

#include "core/extensions/VectorExt.h"
#include "devtools/draw/DRAW.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Gui.h"
#include "engine/ui/TextLabel.h"

using namespace engine;

namespace {

constexpr std::size_t MaxOverlayTexts = 1000, MaxGuiTexts = 100'000;
/// The overlay is taken down after this many seconds without a text.
constexpr float IdleLimit = 5;

Ref<Camera> textCam;
Ref<Canvas> canvas;
float withOutTexts = 0;

/// A size of 1 is a hundredth of the screen's longer side.
int TextScale(float scale) {
    return Math::TruncateToInt(static_cast<float>(std::max(Screen::Width(), Screen::Height())) / 100 * scale);
}

bool OnScreen(Vector3 pos) {
    const Camera& camera = *DRAW::DrawCam();
    const Vector3 viewport = camera.WorldToViewportPoint(pos);
    return std::abs(viewport.x - 0.5f) <= 0.5f + Math::Ratio(0.1f, camera.Aspect()) &&
           std::abs(viewport.y - 0.5f) <= 0.5f + 0.1f * camera.Aspect();
}

Vector2 ViewportToCanvas(Vector3 viewport) { return Scaled(XY(viewport) - Vector2::One / 2, canvas->Size()); }
Vector2 WorldToCanvas(Vector3 pos) { return ViewportToCanvas(DRAW::DrawCam()->WorldToViewportPoint(pos)); }
Vector2 ScreenToCanvas(Vector3 pos) { return ViewportToCanvas(DRAW::DrawCam()->ScreenToViewportPoint(pos)); }

Ref<Font> DrawFont() { return Resources::Load<Font>("Font/UI"); }

SceneObject& CreateOnTextLayer(std::string name, Ref<Transform> parent) {
    SceneObject& object = SceneObject::Create(std::move(name), parent);
    object.SetLayer(DRAW::TextLayer);
    return object;
}

}  // namespace

/// A pooled label on the overlay's canvas.
class DRAW::OverlayText {
public:
    static inline std::vector<OverlayText> poolTexts, textJobs;

    Ref<TextLabel> text;
    Vector2 offset;
    Vector3 pos;
    int frame = 0;
    bool screenSpace = false;

    /// The labels themselves go with the canvas.
    static void SetAllActive(bool active) {
        poolTexts.clear();
        textJobs.clear();
        const Ref<Font> font = active ? DrawFont() : nullptr;
        for (std::size_t i = 0; active && i < MaxOverlayTexts; ++i) {
            auto& label = CreateOnTextLayer("DRAW_Text", canvas->GetTransform()).AddComponent<TextLabel>();
            label.font = font;
            label.bold = true;
            OverlayText{label}.Disable();
        }
    }

    /// Moves one from the pool to the queue; null when none is left.
    static OverlayText* Get() {
        if (poolTexts.empty()) return nullptr;
        textJobs.push_back(poolTexts.back());
        poolTexts.pop_back();
        return &textJobs.back();
    }

    void Disable() const {
        text->text.clear();
        Rectangle().anchoredPosition = {0, -10000};
        poolTexts.push_back(*this);
    }

    void SetCanvasPos() const {
        const Vector2 place = screenSpace ? ScreenToCanvas(pos) : WorldToCanvas(pos);
        Rectangle().anchoredPosition = place + Scaled(offset, Rectangle().sizeDelta / 2);
    }

    RectTransform& Rectangle() const { return *text->GetComponent<RectTransform>(); }

    /// A label lies at the depth -|z| before the text camera, so of two that overlap the one of the larger |z| is
    /// in front; of two at one depth, the later. The canvas draws its children in order, so they are put in that
    /// order. The sort is stable and takes no memory.
    static void OrderByDepth() {
        const auto depth = [](const OverlayText& label) { return std::abs(label.pos.z); };
        for (auto next = textJobs.begin(); next != textJobs.end(); ++next) {
            std::rotate(std::ranges::upper_bound(textJobs.begin(), next, depth(*next), {}, depth), next, next + 1);
        }
        for (const OverlayText& label : textJobs) label.text->GetTransform().SetSiblingIndex(INT_MAX);
    }
};

/// A pooled text for the GUI pass. The records in use are the first `count`.
class DRAW::GUIText {
public:
    static inline std::vector<GUIText> guiJobs;
    static inline std::size_t count = 0;

    static bool IsActive() { return guiJobs.capacity() > 0; }

    static void SetAllActive(bool active) {
        count = 0;
        guiJobs = std::vector<GUIText>();
        if (active) guiJobs.reserve(MaxGuiTexts);
    }

    /// Null when none is left.
    static GUIText* Get() {
        if (count == MaxGuiTexts) return nullptr;
        if (count == guiJobs.size()) guiJobs.emplace_back();
        return &guiJobs[count++];
    }

    GUIText& Set(std::string_view newText, Vector2 newPos, float newSize, Color newColor) {
        text = newText;
        pos = newPos;
        size = newSize;
        color = newColor;
        frame = Time::FrameCount();
        return *this;
    }

    /// False, without drawing, if it is of an earlier frame.
    bool Label(GuiStyle& style) const {
        if (frame != Time::FrameCount()) return false;
        style.fontSize = TextScale(size);
        style.textColor = color;
        Gui::Label({pos.x - 500, pos.y - 500, 1000, 1000}, text, style);
        return true;
    }

private:
    std::string text;
    Vector2 pos;
    float size = 1;
    Color color;
    int frame = 0;
};

void DRAW::CreateTextStuff() {
    textCam = SceneObject::Create("DRAW_TextCam").AddComponent<Camera>([](Camera& camera) {
        camera.depth = 100;
        camera.clear = Camera::Clear::Depth;
        camera.cullingMask = LayerMask::Of(TextLayer);
    });
    canvas = CreateOnTextLayer("DRAW_Text_Canvas", textCam->GetTransform()).AddComponent<Canvas>([](Canvas& created) {
        created.mode = Canvas::Mode::Camera;
        created.camera = textCam;
        created.planeDistance = textCam->nearClip + 0.01f;
        created.referenceSize = {};
    });
    withOutTexts = 0;
    OverlayText::SetAllActive(true);
}

void DRAW::DestroyTextStuff() {
    if (textCam) Destroy(textCam->Owner());
    textCam = nullptr;
    canvas = nullptr;
    OverlayText::SetAllActive(false);
}

void DRAW::Text(std::string_view text, Vector3 pos, Color color, float size, float z, Vector2 offset,
                bool screenSpace) {
    if (!DrawStuff()) return;
    if (!canvas) CreateTextStuff();
    if (!f::Same(z, 0)) pos.z = z;
    OverlayText* label = screenSpace || OnScreen(pos) ? OverlayText::Get() : nullptr;
    if (!label) return;

    *label = {label->text, offset, pos, Time::FrameCount(), screenSpace};
    label->text->text = text;
    label->text->fontSize = static_cast<float>(TextScale(size));
    label->text->color =
        LengthSquared(Vector3{color.r, color.g, color.b}) + color.a * color.a < 1e-10f ? Color::White : color;
    label->Rectangle().sizeDelta = label->text->PreferredSize();
    label->SetCanvasPos();
}

void DRAW::TextDraw() {
    if (!canvas || !DrawCam()) return;
    std::erase_if(OverlayText::textJobs, [](const OverlayText& label) {
        const bool over = label.frame < Time::FrameCount();
        over ? label.Disable() : label.SetCanvasPos();
        return over;
    });
    OverlayText::OrderByDepth();
    withOutTexts = OverlayText::textJobs.empty() ? withOutTexts + Time::Delta() : 0;
    if (withOutTexts >= IdleLimit) DestroyTextStuff();
}

void DRAW::GUI_Text(std::string_view text, Vector3 pos, Color color, float size) {
    if (!DrawStuff()) return;
    if (!GUIText::IsActive()) GUIText::SetAllActive(true);
    const Vector3 screen = DrawCam()->WorldToScreenPoint(pos);
    if (GUIText* record = GUIText::Get())
        record->Set(text, {screen.x, static_cast<float>(Screen::Height()) - screen.y}, size, color);
}

void DRAW::OnGui() {
    GuiStyle guiStyle{.bold = true, .alignment = TextAlignment::Center};
    for (const GUIText& record : std::span(GUIText::guiJobs).first(std::exchange(GUIText::count, 0)))
        record.Label(guiStyle);
}
