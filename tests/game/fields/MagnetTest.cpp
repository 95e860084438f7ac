#include "engine/audio/Audio.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/fields/MagnetMarks.h"
#include "support/Playground.h"

using namespace engine;

namespace {

class Magnet : public Playground {
protected:
    void PlaceBox(Vector3 fromHer) {
        box = Find<Rigidbody>("Liftable Box");
        box->GetTransform().SetPosition(Position() + fromHer);
        RunSeconds(0.5f);
    }

    /// In her own space.
    Vector3 BoxPlace() const { return Player().GetTransform().InverseTransformPoint(box->Position()); }

    /// What the magnet's marks draw as bands, the thread from a body held and the outline of the reach, in the world.
    static Bounds Bands() {
        const Transform& marks = Harness::Find("Magnet Marks").GetTransform();
        const Mesh& mesh = *marks.Owner().GetComponent<MeshRenderer>()->mesh;
        Bounds drawn = Bounds::Empty();
        for (const int corner : mesh.Triangles(1)) drawn.Encapsulate(marks.TransformPoint(mesh.Vertices()[corner]));
        return drawn;
    }

    Ref<Rigidbody> box;
};

TEST_F(Magnet, StaysOnOnlyWhileItMovesSomething) {
    const std::tuple<float, bool, bool> rows[] = {{40, false, false}, {15, true, false}, {15, false, true}};
    for (const auto& [distance, isKinematic, staysOn] : rows) {
        PlaceBox({0, 2, distance});
        box->SetKinematic(isKinematic);
        Tap(PadButton::B);
        RunSeconds(1.3f);
        EXPECT_TRUE(Player().IsMagnetOn());
        RunSeconds(1);
        EXPECT_EQ(Player().IsMagnetOn(), staysOn) << distance << (isKinematic ? " kinematic" : "");
    }
}

// Its own burst plays whatever it meets, so a switching on that takes nothing, as out of reach or held fast, is told by
// grey dust at her feet and a dull tap, as a snap that nothing takes is; and a box a little beyond its reach, as one
// behind her that the camera shows beside her, is marked as out of reach, as one that slipped is.
TEST_F(Magnet, SwitchedOnItPuffsAtHerFeetJustWhereItTakesNothing) {
    const ParticleSystem& puff = Find<ParticleSystem>("Magnet Marks/Fizzle");
    const MagnetMarks& marks = Find<MagnetMarks>("Magnet Marks");
    const auto taps = [] { return Audio::StartedCount("heroine/fizzle"); };
    struct Row {
        Vector3 at;
        bool isKinematic, takes, marked;
    };
    for (const auto& [at, isKinematic, takes, marked] :
         {Row{{0, 2, 40}, false, false, false}, Row{{0, 2, 14}, true, false, false},
          Row{{0, 2, 14}, false, true, false}, Row{{6, 2, -14}, false, false, true}}) {
        const std::string row = fmt::format("{}{}", testing::PrintToString(at), isKinematic ? " kinematic" : "");
        PlaceBox(at);
        box->SetKinematic(isKinematic);
        const int tapped = taps();
        Tap(PadButton::B);
        RunSeconds(0.2f);
        EXPECT_EQ(taps(), tapped + (takes ? 0 : 1)) << row;
        EXPECT_EQ(puff.IsPlaying(), !takes) << row;
        EXPECT_EQ(marks.ShowsSlip(), marked) << row;
        EXPECT_LT(Distance(puff.GetTransform().Position(), Position()), 1) << "at her feet";
        if (takes) Tap(PadButton::B);
        RunSeconds(2);
    }
}

TEST_F(Magnet, CarriesABoxThroughSharpTurnsAndDropsItStraightDown) {
    const Vector3 held{0, 8.2f, 11};
    PlaceBox({6, 2, 14});
    Tap(PadButton::B);
    RunSeconds(1.5f);
    EXPECT_TRUE(IsNear(BoxPlace(), held, 0.3f));

    for (const Vector2 stick : {Vector2{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {0, -1}, {0, 1}}) {
        const Vector3 start = Position();
        pad.SetLeftStick(stick);
        RunSeconds(1);
        EXPECT_GT(Dot(XZ(Position() - start), stick), 12) << "the box is in her way";
        EXPECT_GT(BoxPlace().z, 3);
        EXPECT_NEAR(BoxPlace().y, held.y, 1);
    }
    pad.ReleaseAll();
    RunSeconds(1.5f);
    EXPECT_TRUE(IsNear(BoxPlace(), held, 0.3f));

    const Vector3 over = box->Position();
    Tap(PadButton::B);
    pad.SetLeftStick({1, 0});
    RunSeconds(1.5f);
    EXPECT_TRUE(IsNear(box->Position(), FromXZ(XZ(over), 2), 0.1f));
}

// Carried at a walk, a box hung back behind her body as the camera sees her, and let go on the way, as onto a plate,
// it came down a step in front of her feet, where it stopped her unseen. It keeps the place ahead of her where it rests
// while she stands, over her head, and comes down there.
TEST_F(Magnet, ABoxCarriedAtAWalkKeepsItsPlaceAheadOfHerAndComesDownThere) {
    const Vector3 held{0, 8.2f, 11};
    PlaceBox({0, 2, 14});
    Tap(PadButton::B);
    RunSeconds(1.5f);
    const Vector2 walks[] = {{0, 1}, {1, 0}};
    for (const Vector2 stick : walks) {
        pad.SetLeftStick(stick);
        RunSeconds(1.5f);
        EXPECT_TRUE(IsNear(BoxPlace(), held, 1)) << testing::PrintToString(BoxPlace()) << " at a walk";
    }
    const Vector3 letGo = Position();
    Tap(PadButton::B);
    pad.ReleaseAll();
    RunSeconds(1.5f);
    EXPECT_NEAR(Dot(XZ(box->Position() - letGo), walks[1]), held.z, 1) << "ahead of where she let go of it";
}

TEST_F(Magnet, AHeldBoxShowsWhereItWillComeDown) {
    PlaceBox({0, 2, 14});
    const Renderer& ring = *Harness::Find("Liftable Box/Drop Mark").GetComponentInChildren<Renderer>(true);
    RunFrames(1);
    EXPECT_FALSE(ring.IsEnabled()) << "resting on the ground";

    Tap(PadButton::B);
    RunSeconds(1.5f);
    const Vector3 ground = FromXZ(XZ(box->Position()), Position().y);
    ASSERT_TRUE(ring.IsEnabled());
    EXPECT_TRUE(IsNear(ring.GetTransform().Position(), ground, 0.3f));
    // From the camera the box seems to stand over ground far beyond its ring: a thread runs straight down from it to
    // the ring.
    const Bounds thread = Bands();
    EXPECT_NEAR(thread.min.y, ring.GetTransform().Position().y, 0.1f);
    EXPECT_NEAR(thread.max.y, box->Position().y, 0.1f);
    EXPECT_LT(Length(XZ(thread.max - thread.min)), 0.5f);
    EXPECT_LT(Length(XZ(thread.Center() - box->Position())), 0.1f);

    Tap(PadButton::B);
    RunSeconds(1.5f);
    EXPECT_TRUE(IsNear(FromXZ(XZ(box->Position())), FromXZ(XZ(ground)), 0.1f)) << "it came down on the ring";
    EXPECT_FALSE(ring.IsEnabled());
    EXPECT_TRUE(Find<MeshRenderer>("Magnet Marks").mesh->Triangles(1).empty()) << "the thread went with it";
}

// A box never turns, so let go with its middle past the edge of a top it hung there on the corner of its bottom, as
// one at the woodshed's stone did. It slides off and comes down beside the top, and one whose middle is over the top
// stays on it.
TEST_F(Magnet, ABoxLetGoWithItsMiddlePastAnEdgeSlidesOffAndComesDown) {
    const Bounds ledge = Find<Collider>("Ledge").WorldBounds();
    for (const float pastTheEdge : {-1.0f, 0.5f, 1.0f, 1.9f}) {
        PlaceBox(Vector3{ledge.min.x - pastTheEdge, ledge.max.y + 2.05f, ledge.Center().z} - Position());
        RunSeconds(1.5f);
        const bool stays = pastTheEdge < 0;
        EXPECT_NEAR(box->Position().y, (stays ? ledge.max : ledge.min).y + 2, 0.1f) << pastTheEdge;
        EXPECT_NEAR(box->Position().x, ledge.min.x - (stays ? pastTheEdge : 2), stays ? 0.1f : 0.5f) << pastTheEdge;
    }
}

TEST_F(Magnet, AHeldBoxIsMarkedAndOneLeftBehindSaysSoWhileOneLetGoOrLockedDoesNot) {
    const MagnetMarks& marks = Find<MagnetMarks>("Magnet Marks");
    const auto slips = [] { return Audio::StartedCount("heroine/magnet_slip"); };
    enum class Ending { WalkAway, LetGo, Lock };
    for (const Ending ending : {Ending::WalkAway, Ending::LetGo, Ending::Lock}) {
        PlaceBox({0, 2, 14});
        box->SetKinematic(false);
        Tap(PadButton::B);
        RunSeconds(1.5f);
        ASSERT_TRUE(marks.Holds(*box));
        EXPECT_FALSE(marks.ShowsReach());

        const bool walkAway = ending == Ending::WalkAway;
        if (walkAway) Player().GetTransform().SetPosition(Position() + Vector3{0, 0, -60});
        else if (ending == Ending::LetGo) Tap(PadButton::B);
        else box->SetKinematic(true);  // as a handle at the end of its rail
        RunSeconds(0.5f);
        EXPECT_FALSE(marks.Holds(*box));
        EXPECT_EQ(marks.ShowsSlip(), walkAway);
        EXPECT_EQ(slips(), 1) << "only walking away lets it slip";
        EXPECT_EQ(marks.ShowsReach(), ending != Ending::LetGo) << "the magnet is still on, and holds nothing";
        if (ending != Ending::LetGo) Tap(PadButton::B);
        RunSeconds(1.5f);
        EXPECT_FALSE(marks.ShowsSlip());
    }
}

// A player who looks only once she has walked on still sees that the box stayed behind.
TEST_F(Magnet, ABoxLeftBehindStaysMarkedUntilItIsTakenAgainOrTheMagnetGoesOff) {
    const MagnetMarks& marks = Find<MagnetMarks>("Magnet Marks");
    for (const bool takenAgain : {true, false}) {
        PlaceBox({0, 2, 14});
        Tap(PadButton::B);
        RunSeconds(1.5f);
        const Vector3 stood = Position();
        Player().GetTransform().SetPosition(stood + Vector3{0, 0, -60});
        RunSeconds(4);
        EXPECT_TRUE(marks.ShowsSlip()) << "long after the flash";
        if (takenAgain) Player().GetTransform().SetPosition(stood);
        else Tap(PadButton::B);
        RunSeconds(0.5f);
        EXPECT_EQ(marks.Holds(*box), takenAgain);
        EXPECT_FALSE(marks.ShowsSlip()) << (takenAgain ? "taken again" : "let go");
        if (takenAgain) Tap(PadButton::B), RunSeconds(1.5f);
    }
}

// As a player walked past a box on a plate with the magnet on, and it took that box too with nothing to say so.
TEST_F(Magnet, ABoxTakenInPassingShowsItsTaking) {
    const MagnetMarks& marks = Find<MagnetMarks>("Magnet Marks");
    PlaceBox({0, 2, 40});
    Tap(PadButton::B);
    RunSeconds(0.5f);
    EXPECT_FALSE(marks.ShowsTaking(*box)) << "out of reach";
    box->GetTransform().SetPosition(Position() + Vector3{0, 2, 14});
    RunSeconds(0.1f);
    EXPECT_TRUE(marks.Holds(*box));
    EXPECT_TRUE(marks.ShowsTaking(*box));
    EXPECT_FALSE(marks.ShowsSlip());
    RunSeconds(1);
    EXPECT_TRUE(marks.Holds(*box));
    EXPECT_FALSE(marks.ShowsTaking(*box)) << "once, as it is taken";
}

TEST_F(Magnet, ItsReachShowsWhileItHoldsNothingUntilItGivesUp) {
    const MagnetMarks& marks = Find<MagnetMarks>("Magnet Marks");
    PlaceBox({0, 2, 40});
    EXPECT_FALSE(marks.ShowsReach());
    Tap(PadButton::B);
    RunSeconds(1);
    EXPECT_TRUE(marks.ShowsReach());
    RunSeconds(1.5f);
    EXPECT_FALSE(Player().IsMagnetOn());
    EXPECT_FALSE(marks.ShowsReach());
}

}  // namespace
