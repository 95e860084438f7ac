#include "engine/input/InputService.h"

#include <SDL.h>

#include "engine/input/Devices.h"
#include "engine/input/Input.h"
#include "engine/input/InputMap.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/types/Data.h"

namespace engine {
namespace {

constexpr const char* MapFile = "input_map.json";
constexpr std::size_t UsualEventsPerFrame = 256;

InputMap map;
std::vector<SDL_Event> pending;

bool TryApply(const SDL_Event& event) {
    // Whatever is let go while another window has the focus is never reported.
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !Input::TryReleaseAll())
        return false;
    return Input::TryApply(event) && Pads::TryApply(event);
}

}  // namespace

void InputService::Start(bool headless) {
    if (!Application::IsPlaying()) return;
    map = InputMap::Read(Document(MapFile, Files::ReadData(MapFile)).Top());
    InputPlayer::CreateAll(map);
    pending.reserve(UsualEventsPerFrame);
    Pads::Start(headless);
}

void InputService::Stop() {
    Haptics::Close();
    Pads::Stop();
}

void InputService::HandleEvent(const SDL_Event& event) { pending.push_back(event); }

// When one event has to wait, so do all behind it: a long frame keeps both the presses and their order.
void InputService::UpdateDevices() {
    Input::BeginFrame();
    Pads::BeginFrame();
    auto next = pending.begin();
    while (next != pending.end() && TryApply(*next)) ++next;
    pending.erase(pending.begin(), next);
}

void InputService::UpdateActions() { InputPlayer::UpdateAll(); }

Vector2 Input::LegacyAxes() {
    const Ref<InputPlayer> player = InputPlayer::Find(map.legacyAxes.player);
    return {player->GetAxis(map.legacyAxes.horizontal), player->GetAxis(map.legacyAxes.vertical)};
}

}  // namespace engine
