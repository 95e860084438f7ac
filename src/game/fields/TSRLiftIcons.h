#pragma once

#include "game/fields/RingMesher.h"
#include "game/fields/TSR.h"

/// While a field is switched off, floats a ring over each body that it would lift.
class TSRLiftIcons : public engine::Component {
public:
    engine::Ref<Tessarine::TSR> tsr;  ///< By default the scene's first active field.
    engine::Color iconColor;

    static void Describe(engine::TypeBuilder<TSRLiftIcons>& type);

    void OnStart();
    void OnLateFrame();

private:
    /// A ring. It outlasts its body for as long as it takes to fade.
    struct TA {
        engine::Ref<engine::Transform> trans;
        engine::Vector3 pos;
        float a = 0;  ///< How far it has faded in.

        explicit TA(engine::Ref<engine::Transform> body) : trans(body) { Update(true); }
        void Update(bool stillActive);
    };

    void FadeRings();
    void ShowRing(engine::Vector3 pos, engine::Vector3 eye, engine::Vector3 camUp, engine::Color c);

    std::vector<engine::Ref<engine::Transform>> objects;
    std::vector<TA> transforms;
    RingMesher mesher;
    std::vector<int> tri;
    engine::Ref<engine::Mesh> mesh;
    engine::Ref<engine::Transform> cam;
};
