/*
 * Records the trigger messages that a zone and a visitor receive and compares them, frame by frame
 * and in order, with the expected lines. Load builds the two objects and gives each a Witness,
 * which writes what it hears to one shared list. Step runs a single frame and takes the list away,
 * so a result holds only what came since the last one.
 */
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "support/Fixtures.h"

using namespace engine;

namespace {

using Lines = std::vector<std::string>;

// Shared by all witnesses, so that the order between the two sides shows.
Lines heard;

struct Witness : Component {
    bool destroys = false;

    void OnTriggerEnter(Collider& other) {
        heard.push_back(Name() + " enter " + other.Name());
        // Destroys the other object in the middle of the physics callbacks, while messages about
        // it may still be due.
        if (destroys) DestroyImmediately(other.Owner());
    }
    void OnTriggerStay(Collider& other) { heard.push_back(Name() + " stay " + other.Name()); }
    void OnTriggerExit(Collider& other) { heard.push_back(Name() + " exit " + other.Name()); }
};

class Triggers : public EngineTest {
protected:
    /// A zone around the origin, and a visitor with these components 20 units away.
    void Load(const std::string& components) {
        frameTime = Time::FixedDelta;
        LoadSceneText(R"([{ "name": "Zone", "BoxCollider": { "size": 10, "isTrigger": true } },
                          { "name": "Visitor", "position": [20, 0, 0], )" +
                      components + "}]");
        for (const char* name : {"Zone", "Visitor"}) Find(name).AddComponent<Witness>();
    }

    Lines Step() {
        RunFrames(1);
        return std::exchange(heard, {});
    }

    Lines MoveTo(float x) {
        Find("Visitor").GetTransform().SetPosition({x, 0, 0});
        return Step();
    }

    static Lines Both(const std::string& what) { return {"Zone " + what + " Visitor", "Visitor " + what + " Zone"}; }
};

TEST_F(Triggers, ReportCharactersAndBodiesToBothSides) {
    for (const char* visitor : {R"("CharacterController": {})", R"("SphereCollider": {}, "Rigidbody": {})",
                                R"("CapsuleCollider": { "isTrigger": true }, "Rigidbody": { "isKinematic": true })"}) {
        SCOPED_TRACE(visitor);
        Load(visitor);
        // The zone ends at 5 and each visitor has a radius of 0.5, so they touch at 5.5.
        EXPECT_EQ(MoveTo(5.6f), Lines{});
        EXPECT_EQ(MoveTo(5.4f), Both("enter"));
        EXPECT_EQ(Step(), Both("stay"));
        EXPECT_EQ(MoveTo(0), Both("stay"));
        EXPECT_EQ(MoveTo(-5.6f), Both("exit"));
        EXPECT_EQ(Step(), Lines{});
    }
    Load(R"("BoxCollider": {})");
    // With no body or character on either side, the zone stays silent.
    EXPECT_EQ(MoveTo(0), Lines{});
}

TEST_F(Triggers, FollowChangesThatMoveNothing) {
    Load(R"("layer": "Player", "CharacterController": {})");
    MoveTo(0);
    Collider& zone = Find<Collider>("Zone");
    // Each switch ends the overlap without moving anything. The last does it by layer, as
    // "Butterfly" and "Player" do not meet.
    const std::function<void(bool)> switches[] = {
        [&](bool on) { zone.SetTrigger(on); }, [&](bool on) { zone.SetEnabled(on); },
        [&](bool on) { zone.Owner().SetLayer(on ? 0 : Layers::FromName("Butterfly")); }};
    for (const auto& set : switches) {
        set(false);
        EXPECT_EQ(Step(), Both("exit"));
        set(true);
        EXPECT_EQ(Step(), Both("enter"));
    }
}

TEST_F(Triggers, ReachTheBodyAboveAColliderAndSurviveDestruction) {
    Load(R"("Rigidbody": { "isKinematic": true }, "children": [{ "name": "Hand", "SphereCollider": {} }])");
    // The zone is told of the collider it met, on the child; the visitor's side goes to the object
    // with the body.
    EXPECT_EQ(MoveTo(0), (Lines{"Zone enter Hand", "Visitor enter Zone"}));
    MoveTo(20);
    Find<Witness>("Zone").destroys = true;
    // "Hand" is gone before the visitor's turn, so its message is dropped, and no exit follows in
    // the next frame.
    EXPECT_EQ(MoveTo(0), Lines{"Zone enter Hand"});
    EXPECT_EQ(Step(), Lines{});
}

}  // namespace
