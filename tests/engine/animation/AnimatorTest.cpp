
TEST_F(Animation, ALoopSendsItsEventEachPassAndAnAdditiveLayerTurnsItFurther) {
    Animator& animator = Load(R"({"parameters": {"look": 0}, "layers": [
        {"states": {"Spin": {"clip": "@spin", "events": [{"time": 0.5, "call": "Top"}]}}},
        {"additive": true, "states": {"Look": {"clip": "@spin", "timeBy": "look"}}}]})");
    animator.speed = 2;
    RunFrames(22);
    EXPECT_EQ(heard, "top top ");
    EXPECT_NEAR(Find("A").GetTransform().EulerAngles().y, 72, 0.1f);

    animator.SetFloat("look", 0.25f);
    animator.StopPlayback();
    RunFrames(1);
    EXPECT_NEAR(Find("A").GetTransform().EulerAngles().y, 72 + 90, 0.1f);
}

TEST_F(Animation, RestartingAStateEveryFramePairsEachEntryWithAnExitAndAllocatesNothing) {
    Animator& animator = Load(R"({"parameters": {"go": "trigger"},
        "states": {"Rest": {"clip": "@low"}, "Up": {"clip": "@high", "behaviours": ["Announcer"]}},
        "anyState": [{"to": "Up", "when": "go", "duration": 1}]})");
    RunFrames(1);
    heard.reserve(200);
    const auto mash = [&] {
        for (int i = 0; i < 6; ++i) animator.SetTrigger("go"), RunFrames(1);
    };
    EXPECT_EQ(AllocationsIn(mash), 0u);
    animator.Play("Rest");
    RunFrames(1);
    EXPECT_EQ(heard, "enter exit enter exit enter exit enter exit enter exit enter exit ");
    EXPECT_FLOAT_EQ(HeightOf("A"), 2);

    for (int i = 0; i < 4; ++i) animator.Play("Rest"), RunFrames(1);
    EXPECT_FLOAT_EQ(animator.CurrentState().normalizedTime, 0.25f) << "playing the current state does not rewind it";
}

TEST_F(Animation, FaultsAreReportedAndTheRestPlaysOn) {
    for (const auto& [state, problem] : {std::pair{R"({"transitions": [{"to": "Gone"}]})", "no state is called"},
                                         {R"({"transitions": [{"to": "S", "when": "x > 1"}]})", "no parameter"},
                                         {R"({"behaviours": ["Nobody"]})", "no StateBehaviour"},
                                         {R"({"clip": {"tracks": {"A#scale": [[1, 1], [0, 2]]}}})", "in order"}}) {
        EXPECT_ANY_THROW(Load(fmt::format(R"({{"states": {{"S": {}}}}})", state)));
        EXPECT_TRUE(TookError({"graph.states.S", problem}));
    }
    Animator& animator =
        Load(R"({"states": {"S": {"clip": {"tracks": {"Gone#scale": [[0, 2]], "A#position": [[0, 3]]}}}}})");
    RunFrames(3);
    EXPECT_TRUE(TookError({"\"Gone\" to animate"}));
    EXPECT_FLOAT_EQ(HeightOf("A"), 3);
    animator.SetFloat("unknown", 1);
    animator.SetLayerWeight(-1, 1);
    EXPECT_EQ(animator.GetFloat("unknown"), 0);
    EXPECT_TRUE(Logged("a parameter that its graph lacks"));
}
