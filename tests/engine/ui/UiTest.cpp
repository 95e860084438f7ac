/*
 * Checks the canvas UI and the immediate GUI by their results: the pixels of a captured frame, the
 * size a text reports, and what simulated fingers and mouse clicks set off. The fixture wraps a
 * list of children in a scene with a camera and a canvas and runs a frame, after which the tests
 * find components by name and change them directly. Expected pixels count from the bottom left of
 * a window that starts at 1280 by 720.
 */
#include "engine/ui/Controls.h"
#include "engine/ui/Fader.h"
#include "engine/ui/Gui.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Ui.h"
#include "harness/Allocations.h"
#include "harness/Capture.h"
#include "harness/Devices.h"
#include "support/Fixtures.h"

using namespace engine;

namespace {

/// The box around the pixels that are not black.
Rect InkOf(const Picture& picture) {
    // The corners are the first and last lit pixels themselves, so a size is one less than the
    // number of pixels: a shape 100 wide that starts at 1080 ends at 1179 and measures 99.
    Bounds ink = Bounds::Empty();
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (Luminance(picture.At(x, y)) > 0.05f) ink.Encapsulate(Vector3{float(x), float(y), 0});
        }
    }
    return Rect::Between(XY(ink.min), XY(ink.max));
}

struct GuiUser : Component {
    static void Describe(TypeBuilder<GuiUser>&) {}

    void OnGui() {
        Gui::SetBackgroundColor(Color::White * 0);
        Gui::Box({0, 0, 400, 400});
        Gui::Fill({20, 10, 100, 30}, Color{0, 0, 1});
        Gui::Label({20, 50, 100, 30}, "<color=#00FF00>██</color>██");
    }
};

class UiTest : public EngineTest {
protected:
    // The children are JSON objects separated by commas, without brackets around them. An empty
    // string leaves a bare canvas.
    void LoadCanvas(const std::string& children) {
        LoadSceneText(R"([{ "tag": "MainCamera", "Camera": { "clear": "Color" } },
                          { "name": "Canvas", "Canvas": {}, "children": [)" +
                      children + "] }]");
        RunFrames(1);
    }

    void Tap(Vector2 at) {
        finger.Tap(at);
        RunFrames(2);
    }

    Finger finger;
};

TEST_F(UiTest, RectanglesFollowTheirAnchorsAndScaleWithTheWindow) {
    LoadCanvas(R"({ "name": "Frame", "RectTransform": { "stretch": true }, "children": [
        { "name": "Corner", "Image": { "color": "#FF0000" },
          "RectTransform": { "anchor": [1, 0], "anchoredPosition": [-40, 20], "sizeDelta": [100, 60] } }] })");
    // The frame now spans 0 to 1220 across and 10 to 720 upwards. The image hangs by its lower
    // right corner from the frame's, so its right edge is at 1220 - 40 = 1180, its left at 1080
    // and its bottom at 10 + 20 = 30.
    Find<RectTransform>("Frame").SetOffsets({0, 10}, {-60, 0});
    EXPECT_EQ(InkOf(Capture(*this)), (Rect{1080, 30, 99, 59}));

    // The scale becomes 640 / 1280 = 0.5, not the 480 / 720 of the height, so 1080, 30 turns into
    // 540, 15.
    ResizeWindow(640, 480);
    EXPECT_EQ(InkOf(Capture(*this)), (Rect{540, 15, 49, 29}));

    // The position is that of the lower right corner here, so the 50 pixels of width run from 50
    // to 100.
    Find<RectTransform>("Corner").SetScreenPosition({100, 200});
    EXPECT_EQ(InkOf(Capture(*this)), (Rect{50, 200, 49, 29}));
}

TEST_F(UiTest, TextIsDrawnWithinItsPreferredSizeInTheColoursOfItsMarkup) {
    LoadCanvas(R"({ "name": "Label", "TextLabel": { "text": "<color=#FF0000>██</color>██", "fontSize": 40 } })");
    TextLabel& label = Find<TextLabel>("Label");
    const Vector2 size = label.PreferredSize();
    const Picture picture = Capture(*this);
    EXPECT_NEAR(InkOf(picture).width, size.x, 3);
    EXPECT_NEAR(InkOf(picture).Center().x, 640, 2);
    // The red blocks meet the white ones at the label's centre, 640, and the samples lie 15 pixels
    // to either side.
    EXPECT_EQ(picture.At(625, 360), Color::Red);
    EXPECT_EQ(picture.At(655, 360), Color::White);

    // A colour that is too short, an end without a start, a tag that is not closed, and a
    // character cut off after two of its three bytes. Each string still holds four blocks, so
    // being wider than the four above shows that the broken part takes up room too.
    for (const char* shownAsItIs : {"<color=#FF00>████", "</color>████", "<color=#FF0000████", "\xE4\xB8████"}) {
        label.text = shownAsItIs;
        EXPECT_GT(label.PreferredSize().x, size.x) << shownAsItIs;
    }
}

TEST_F(UiTest, TextWrapsAtSpacesAndBetweenIdeographsAndShrinksToFit) {
    LoadCanvas(R"({ "name": "Label", "RectTransform": { "sizeDelta": [150, 30] }, "TextLabel": { "text": "x" } })");
    TextLabel& label = Find<TextLabel>("Label");
    const float line = label.PreferredSize().y;
    label.wrap = true;
    // Lines are counted by height, in multiples of the lone "x". The empty line between two breaks
    // counts as one.
    for (const auto& [text, lines] :
         {std::pair{"one two", 1}, {"lantern lantern lantern", 3}, {"a\n\nb", 3}, {"把光带回家把光带回家", 2}}) {
        label.text = text;
        EXPECT_EQ(label.PreferredSize().y, line * float(lines)) << text;
        EXPECT_LE(label.PreferredSize().x, 150) << text;
    }

    label.wrap = false;
    label.autoSize = true;
    // The text is still the ten ideographs, which needed two lines at 150. On a single line they
    // fit only in a smaller font, at about 14 pixels each.
    EXPECT_NEAR(InkOf(Capture(*this)).width, 140, 10);
}

TEST_F(UiTest, TextSurvivesAFullAtlasAndASteadyFrameAllocatesNothing) {
    LoadCanvas(R"({ "name": "Label", "TextLabel": { "text": "Lantern 灯", "fontSize": 60 } },
                  { "Image": { "sprite": "sprites/butterfly" }, "RectTransform": { "anchor": [0, 0] } },
                  { "name": "Filler", "TextLabel": { "color": "#000000" }, "RectTransform": { "anchor": [0, 9] } })");
    const Picture before = Capture(*this);
    // The filler is black and anchored nine canvas heights up, so it leaves the picture alone,
    // while its 26 huge letters in four sizes compete with the first label for room in the atlas.
    TextLabel& filler = Find<TextLabel>("Filler");
    filler.text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (filler.fontSize = 400; filler.fontSize < 404; ++filler.fontSize) {
        EXPECT_EQ(Capture(*this).CountDifferences(before), 0);
    }

    filler.text = "";
    // This frame absorbs what the change of text sets off, so that the counted one is steady.
    DrawFrame();
    EXPECT_EQ(AllocationsIn([&] { DrawFrame(); }), 0u);
}

TEST_F(UiTest, AButtonClicksOnlyWhenTheFingerLiftsOnItAndNothingCoversIt) {
    LoadCanvas(R"({ "name": "Button", "Button": {}, "Fader": {} },
                  { "name": "Cover", "Image": { "pointerTarget": true }, "RectTransform": { "anchoredPosition": [80, 0] } })");
    int clicks = 0;
    Find<Button>("Button").AddListener([&] { ++clicks; });
    // The button spans 590 to 690 and the cover, which comes later and so lies on top, 670 to 770.
    // At 620 there is only the button, at 680 there are both.
    const Vector2 button{620, 360}, covered{680, 360}, outside{100, 100};

    Tap(button);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Ui::Selected(), &Find("Button"));
    EXPECT_TRUE(Ui::IsOverUi(covered));
    EXPECT_FALSE(Ui::IsOverUi(outside));

    Tap(covered);
    for (const auto& [from, to] : {std::pair{button, outside}, {outside, button}}) {
        finger.Press(from);
        RunFrames(1);
        finger.MoveTo(to);
        finger.Release();
        RunFrames(2);
    }
    Find<Fader>("Button").shown = false;
    Tap(button);
    // The covered tap, the two drags and the tap on the faded button have added nothing to the
    // first click.
    EXPECT_EQ(clicks, 1);

    Find<Fader>("Button").shown = true;
    Mouse::Click(button);
    RunFrames(2);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, ASliderFollowsItsFingerBeyondItsEndsWhileAnotherFlipsAToggle) {
    LoadCanvas(R"({ "name": "Slider", "RectTransform": { "sizeDelta": [200, 40] },
                    "Slider": { "maxValue": 50, "onValueChanged": { "set": "Readout#TextLabel.fontSize" } } },
                  { "name": "Readout", "TextLabel": {}, "MemberLink": { "from": "Slider#Slider.value", "to": "#TextLabel.text" } },
                  { "name": "Toggle", "RectTransform": { "anchor": [0, 0] }, "Toggle": { "whenOn": "Tick" },
                    "children": [{ "name": "Tick" }] })");
    // The slider runs from 540 to 740, so 600 is 60 / 200 = 0.3 of the way, and 0.3 * 50 = 15
    // reaches the font size through onValueChanged.
    finger.Press({600, 360});
    RunFrames(1);
    EXPECT_FLOAT_EQ(Find<TextLabel>("Readout").fontSize, 15);
    EXPECT_FALSE(Find("Tick").IsActive());

    Finger other;
    other.Tap({50, 50});
    // Far to the right of the slider and above it, the finger still holds it, and the value stops
    // at its maximum, which the link writes into the text.
    finger.MoveTo({1200, 700});
    RunFrames(2);
    EXPECT_EQ(Find<TextLabel>("Readout").text, "50");
    EXPECT_TRUE(Find("Tick").IsActive());
}

TEST_F(UiTest, TheGuiPassCountsFromTheTopAndMeasuresInEqualColumns) {
    LoadCanvas("");
    SceneObject::Create("Tool").AddComponent<GuiUser>();
    const Picture picture = Capture(*this);
    // The fill begins 10 below the top and is 30 high, so counted from the bottom it starts at 720
    // - 10 - 30 = 680.
    EXPECT_EQ(picture.Mean({20, 680, 100, 30}), (Color{0, 0, 1}));
    EXPECT_EQ(picture.At(26, 662), Color::Green);
    EXPECT_EQ(picture.At(44, 662), Color::White);

    const GuiStyle& style = Gui::Skin().label;
    // Both texts show four characters, narrow ones against wide ones. The sizes agree only if each
    // takes one column and the tags take none.
    EXPECT_EQ(style.CalcSize("<color=#FFFFFF>iii</color>─"), style.CalcSize("WWW→"));
}

}  // namespace
