/*
 * Pins down what events do when handlers are added, removed, destroyed or throw, also in the
 * middle of a raise. Handlers append letters to the shared `calls`, so one string shows both who
 * was called and in what order. `TakeCalls` reads and empties it, which keeps one raise apart from
 * the next.
 */
#include "core/events/Event.h"
#include "core/events/Updater.h"
#include "engine/scene/World.h"
#include "harness/Allocations.h"
#include "support/Fixtures.h"

using namespace engine;
using namespace VelmoraCore::Utility;

namespace {

std::string calls;

std::string TakeCalls() { return std::exchange(calls, ""); }

template <char Letter> void Note() { calls += Letter; }

struct Speaker {
    char letter;

    void Speak() const { calls += letter; }
};

// A component, unlike `Speaker`, so that a test can destroy it while it is still subscribed.
struct Listener : Component {
    void Hear() { calls += Name(); }
};

Listener& NewListener(const char* name) { return SceneObject::Create(name).AddComponent<Listener>(); }

class Events : public EngineTest {
protected:
    std::string Raise() {
        event.Invoke();
        return TakeCalls();
    }

    /// Subscribes a handler that does `work` the first time it is called.
    void Once(std::function<void()> work) {
        // `work` is emptied before it runs, so it is spent even if it throws.
        event += [work]() mutable {
            if (work) std::exchange(work, nullptr)();
        };
    }

    SafeAction<> event;
};

TEST_F(Events, AHandlerIsHeldOnceAndKnownByItsFunctionAndTarget) {
    Speaker x{'x'}, y{'y'};
    event += &Note<'a'>;
    event += {&x, &Speaker::Speak};
    event += {&y, &Speaker::Speak};
    event += &Note<'a'>;
    event += nullptr;
    // The repeated `a` is heard once and in its later place, behind x and y.
    EXPECT_EQ(Raise(), "xya");

    event -= {&x, &Speaker::Speak};
    event -= &Note<'b'>;
    EXPECT_EQ(Raise(), "ya");
}

TEST_F(Events, ChangesDuringARaiseFollowItInOrder) {
    Once([&] {
        event += &Note<'c'>;
        event -= &Note<'d'>;
        event += &Note<'x'>;
        event -= &Note<'x'>;
    });
    event += &Note<'d'>;
    // The raise still reaches `d`, since the removal waits until it is over. Then `c` joins, `d`
    // leaves, and `x` comes and goes unheard.
    EXPECT_EQ(Raise(), "d");
    EXPECT_EQ(Raise(), "c");
}

TEST_F(Events, APlainEventRaisesWhatItHadAsItBeganAndTakesNoMemoryForAHandlerThatComesAndGoes) {
    Event<> plain;
    Speaker x{'x'};
    const auto comeAndGo = [&] {
        plain -= {&x, &Speaker::Speak};
        plain += {&x, &Speaker::Speak};
    };
    bool first = true;
    plain += [&] {
        calls += 'a';
        if (!std::exchange(first, false)) return;
        // `x` is back before `b` joins, hence the order of the second raise. The raise under way
        // calls `x` once all the same.
        comeAndGo();
        plain += &Note<'b'>;
    };
    plain += {&x, &Speaker::Speak};
    plain.Invoke();
    EXPECT_EQ(TakeCalls(), "ax");
    plain.Invoke();
    EXPECT_EQ(TakeCalls(), "axb");

    EXPECT_EQ(AllocationsIn(comeAndGo), 0u);
    plain -= &Note<'b'>;
    plain.Invoke();
    EXPECT_EQ(TakeCalls(), "ax");
}

TEST_F(Events, QueuedRaisesKeepTheirArgumentsAndRunDepthFirst) {
    SafeAction<int, std::string> tree;
    tree += [&](int depth, const std::string& path) {
        if (depth == 2) return;
        // The path is a temporary, so a queued raise must own its copy. Requests made by a raise
        // run ahead of older ones: `/l` queues `/ll` and `/lr`, and both come before `/r`.
        tree.Invoke(depth + 1, path + "l");
        tree.Invoke(depth + 1, path + "r");
    };
    tree += [](int, const std::string& path) { calls += path + " "; };
    tree.Invoke(0, "/");
    EXPECT_EQ(calls, "/ /l /ll /lr /r /rl /rr ");
}

TEST_F(Events, HandlersOfDestroyedObjectsAreSkippedAndDropped) {
    Listener &before = NewListener("a"), &during = NewListener("b"), &alive = NewListener("c");
    event += {&before, &Listener::Hear};
    Once([&] { DestroyImmediately(during); });
    event += {&during, &Listener::Hear};
    event += {&alive, &Listener::Hear};
    DestroyImmediately(before);

    // A destroyed listener counts until a raise drops it. Afterwards the spent handler and `alive`
    // remain.
    EXPECT_EQ(event.Count(), 4);
    EXPECT_EQ(Raise(), "c");
    EXPECT_EQ(event.Count(), 2);
}

TEST_F(Events, AHandlerMayPruneOrClearTheListUnderTheRaise) {
    Listener& first = NewListener("a");
    event += {&first, &Listener::Hear};
    Once([&] { DestroyImmediately(first), event.Prune(); });
    event += &Note<'b'>;
    // The handler clears the list that holds it and then reads its own capture, so it must outlive
    // its removal. `d` is cleared before its turn.
    event += [&, note = std::string(40, 'c')] { event.Clear(), calls += note.back(); };
    event += &Note<'d'>;
    EXPECT_EQ(Raise(), "abc");
    EXPECT_EQ(event.Count(), 0);
}

TEST_F(Events, AThrowLeavesTheEventUsableAndItsRequestsInOrder) {
    Once([&] {
        event += &Note<'n'>;
        event -= &Note<'k'>;
        event.Invoke();
        throw Error("handler failed");
    });
    event += &Note<'k'>;
    // The throw comes before `k` has its turn, so nothing is noted.
    EXPECT_THROW(event.Invoke(), Error);
    EXPECT_EQ(TakeCalls(), "");

    event += &Note<'k'>;
    // The raise requested before the throw was kept and runs along with this one, giving `nk`
    // twice. The next raise gives it once.
    EXPECT_EQ(Raise(), "nknk");
    EXPECT_EQ(Raise(), "nk");
}

TEST_F(Events, AThrowInAQueuedRaiseKeepsTheRequestsAfterIt) {
    int raises = 0;
    event += [&] {
        // The first raise notes `a` and leaves a second raise and `z` waiting. The second throws
        // before reaching `a`, yet `z` is still added, as the last check shows.
        if (++raises == 2) throw Error("handler failed");
        if (raises > 1) return;
        event.Invoke();
        event += &Note<'z'>;
    };
    event += &Note<'a'>;
    EXPECT_THROW(event.Invoke(), Error);
    EXPECT_EQ(TakeCalls(), "a");
    EXPECT_EQ(Raise(), "az");
}

TEST_F(Events, TheUpdaterLendsEachCallbackAcrossSceneLoads) {
    // The frame must be long enough to hold a fixed step, or the `s` would be missing.
    frameTime = 0.021f;
    Updater::QuitEvent += &Note<'q'>;
    Updater::GuiEvent += &Note<'g'>;
    Updater::LateFrameEvent += &Note<'l'>;
    Updater::FrameEvent += &Note<'f'>;
    Updater::FixedStepEvent += &Note<'s'>;
    LoadSceneText("[]");
    RunFrames(1);
    // The handlers were added in another order, so this one comes from the updater's callbacks.
    EXPECT_TRUE(TakeCalls().starts_with("sfl"));
    World::Broadcast(Callback::Gui);
    EXPECT_EQ(TakeCalls(), "g");
    EXPECT_EQ(SceneObject::FindComponents<Updater>().size(), 1u);
    Quit();
    EXPECT_EQ(TakeCalls(), "q");
}

TEST_F(Events, ADestroyedUpdaterIsMadeAgainWithoutItsHandlers) {
    Updater::FrameEvent += &Note<'a'>;
    // The handler for `a` goes with the object, and subscribing `b` makes a new one.
    DestroyImmediately(Find("Updater"));
    Updater::FrameEvent += &Note<'b'>;
    RunFrames(1);
    EXPECT_EQ(TakeCalls(), "b");
}

}  // namespace
