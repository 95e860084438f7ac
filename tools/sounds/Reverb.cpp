#include "Reverb.h"

#include <array>

namespace sounds {
namespace {

class Delay {
public:
    Delay(std::size_t samples) : ring(samples) {}

    float Seconds() const { return static_cast<float>(ring.size()) / Rate; }
    float Oldest() const { return ring[next]; }
    void Push(float sample) {
        ring[next] = sample;
        if (++next == ring.size()) next = 0;
    }

    /// Smears a sample in time without colouring it.
    float AllPass(float input) {
        constexpr float Feedback = 0.62f;
        const float delayed = Oldest(), fed = input + Feedback * delayed;
        Push(fed);
        return delayed - Feedback * fed;
    }

private:
    Signal ring;
    std::size_t next = 0;
};

}  // namespace

/// Eight delays of prime lengths that feed each other through a reflection, losing their highs as they go.
void AddReverb(Stereo& sound, float amount, float seconds) {
    constexpr std::size_t Count = 8;
    constexpr float Damping = 0.6f;
    // Keeps the dying tail out of the denormal numbers, which are very slow.
    constexpr float Floor = 1e-15f;
    std::array<Delay, 4> diffusers{131, 223, 379, 547};
    std::array<Delay, Count> walls{1171, 1423, 1693, 1987, 2293, 2621, 2971, 3331};
    std::array<float, Count> losses, echoes{};
    for (std::size_t i = 0; i < Count; ++i) losses[i] = std::pow(0.001f, walls[i].Seconds() / seconds);

    sound.Resize(sound.Size() + SamplesIn(seconds));
    for (std::size_t n = 0; n < sound.Size(); ++n) {
        float input = amount * (sound.left[n] + sound.right[n]) / 4 + Floor, sum = 0;
        for (Delay& diffuser : diffusers) input = diffuser.AllPass(input);
        for (std::size_t i = 0; i < Count; ++i) {
            echoes[i] += Damping * (losses[i] * walls[i].Oldest() - echoes[i]);
            sum += echoes[i];
        }
        for (std::size_t i = 0; i < Count; ++i) walls[i].Push(input + echoes[i] - 2 * sum / Count);
        sound.left[n] += echoes[0] - echoes[2] + echoes[5] - echoes[7];
        sound.right[n] += echoes[1] - echoes[3] + echoes[4] - echoes[6];
    }
}

}  // namespace sounds
