// The window, and the screen that is the game's view of it.

#include "engine/platform/Window.h"

#include <SDL.h>
#include <fmt/core.h>

#include <algorithm>
#include <utility>

#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/types/Errors.h"

namespace engine {
namespace {

SDL_Window* window = nullptr;
SDL_GLContext context = nullptr;
bool isOpen = false;
bool isHeadless = true;
bool hasFocus = true;

Vector2Int pixelSize = Window::DefaultSize;
float density = 1;
std::optional<Rect> safeArea;
Screen::CursorLock cursorLock = Screen::CursorLock::None;
bool neverSleeps = false;
int vSyncCount = 1;

bool IsOnDisplay() { return context && !isHeadless; }

[[noreturn]] void FailToDraw() {
    const std::string reason = SDL_GetError();
    Window::Close();
    throw Error(fmt::format("Lanternwing needs a display with OpenGL ES 3.1: {}", reason));
}

void StartVideo() {
    if (isHeadless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // SDL drops a click that it reads within moments of the window gaining the focus. It reads them a frame at a time,
    // and the first frame of a scene is a long one, so it would drop a click made well after the window appeared.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) FailToDraw();

    // With no display SDL falls back on drawing off screen, where the game would run unseen for ever.
    const bool wasAskedFor = SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr;
    if (!wasAskedFor && std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen") {
        SDL_SetError("no display was found");
        FailToDraw();
    }
}

void Measure() {
    if (!IsOnDisplay()) return;
    int width = 0;
    SDL_GetWindowSize(window, &width, nullptr);
    SDL_GL_GetDrawableSize(window, &pixelSize.x, &pixelSize.y);
    density = width > 0 ? static_cast<float>(pixelSize.x) / width : 1;
}

void ApplySettings() {
    if (!IsOnDisplay()) return;
    // The cursor is hidden and kept in the window, but still points: relative mode would report every click at a
    // place of SDL's own, wherever the player's pointer is.
    const bool holdsCursor = cursorLock == Screen::CursorLock::Locked && hasFocus;
    SDL_ShowCursor(holdsCursor ? SDL_DISABLE : SDL_ENABLE);
    SDL_SetWindowMouseGrab(window, holdsCursor ? SDL_TRUE : SDL_FALSE);
    neverSleeps ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    SDL_GL_SetSwapInterval(vSyncCount);
}

template <class T> void ChangeSetting(T& setting, T value) {
    if (std::exchange(setting, value) != value) ApplySettings();
}

/// The display that a centred window opens on.
constexpr int FirstDisplay = 0;

/// What the display can give a window: all of it but its panels and docks.
Vector2Int DisplayRoom() {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(FirstDisplay, &usable) != 0) return Window::DefaultSize;
    return {usable.w, usable.h};
}

/// A window manager frames the window only once it shows, so a frame that would push it past the display's room is
/// made up for afterwards.
void FitFrame() {
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) return;
    const Vector2Int display = DisplayRoom(), room{display.x - left - right, display.y - top - bottom};
    Vector2Int size;
    SDL_GetWindowSize(window, &size.x, &size.y);
    if (size.x <= room.x && size.y <= room.y) return;
    size = Window::OpeningSize(room);
    SDL_SetWindowSize(window, size.x, size.y);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED_DISPLAY(FirstDisplay),
                          SDL_WINDOWPOS_CENTERED_DISPLAY(FirstDisplay));
}

void CreateContext() {
    StartVideo();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }

    // An off-screen surface cannot be resized, so a headless run draws into a buffer of the renderer's own.
    const Vector2Int size = isHeadless ? Vector2Int{1, 1} : Window::OpeningSize(DisplayRoom());
    const Uint32 flags = isHeadless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    const int centred = SDL_WINDOWPOS_CENTERED_DISPLAY(FirstDisplay);
    window = SDL_CreateWindow("Lanternwing", centred, centred, size.x, size.y, SDL_WINDOW_OPENGL | flags);
    if (window) context = SDL_GL_CreateContext(window);
    if (!context) FailToDraw();
    if (!isHeadless) FitFrame();
    Measure();
    ApplySettings();
}

void HandleWindowEvent(const SDL_WindowEvent& event) {
    if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED || event.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        ChangeSetting(hasFocus, event.event == SDL_WINDOWEVENT_FOCUS_GAINED);
        Application::SetPaused(!hasFocus);
    }
    Measure();
}

}  // namespace

Vector2Int Window::OpeningSize(Vector2Int room) {
    if (room.x >= DefaultSize.x && room.y >= DefaultSize.y) return DefaultSize;
    // The shape is kept to the pixel on the side that is short of room, and the other side rounds down.
    const Vector2Int byWidth{room.x, room.x * DefaultSize.y / DefaultSize.x};
    const Vector2Int byHeight{room.y * DefaultSize.x / DefaultSize.y, room.y};
    const Vector2Int size = byWidth.y <= room.y ? byWidth : byHeight;
    return {std::max(size.x, 1), std::max(size.y, 1)};
}

void Window::Open(bool headless) {
    isHeadless = headless || !Application::IsPlaying();
    if (!Application::IsPlaying()) return;
    // A test runner must be able to end a headless run with a signal.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, headless ? "1" : "0");
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) throw Error(fmt::format("SDL could not start: {}", SDL_GetError()));
    isOpen = true;
    if (!headless) CreateContext();
}

void Window::Close() {
    if (context) SDL_GL_DeleteContext(std::exchange(context, nullptr));
    if (window) SDL_DestroyWindow(std::exchange(window, nullptr));
    if (std::exchange(isOpen, false)) SDL_Quit();
}

bool Window::IsHeadless() { return isHeadless; }
bool Window::HasContext() { return context != nullptr; }

void Window::RequireContext() {
    if (!isOpen) throw Error("there is no window to draw in");
    if (!context) CreateContext();
}

void Window::PumpEvents(const std::function<void(const SDL_Event&)>& onEvent) {
    for (SDL_Event event; isOpen && SDL_PollEvent(&event);) {
        if (event.type == SDL_QUIT) Application::Quit();
        if (event.type == SDL_WINDOWEVENT) HandleWindowEvent(event.window);
        if (onEvent) onEvent(event);
    }
}

void Window::Resize(Vector2Int size) {
    pixelSize = size;
    if (IsOnDisplay()) SDL_SetWindowSize(window, size.x, size.y);
    Measure();
}

void Window::Swap() {
    if (IsOnDisplay()) SDL_GL_SwapWindow(window);
}

int Screen::Width() { return std::max(pixelSize.x, 1); }
int Screen::Height() { return std::max(pixelSize.y, 1); }
Vector2 Screen::Size() { return {static_cast<float>(Width()), static_cast<float>(Height())}; }
float Screen::Density() { return density; }

Rect Screen::SafeArea() { return safeArea.value_or(Rect::Between({}, Size())); }
void Screen::SetSafeArea(std::optional<Rect> area) { safeArea = area; }

Screen::CursorLock Screen::GetCursorLock() { return cursorLock; }
void Screen::SetCursorLock(CursorLock lock) { ChangeSetting(cursorLock, lock); }

void Screen::SetNeverSleep(bool neverSleep) { ChangeSetting(neverSleeps, neverSleep); }

int Screen::VSyncCount() { return vSyncCount; }
void Screen::SetVSyncCount(int count) { ChangeSetting(vSyncCount, std::clamp(count, 0, 2)); }

}  // namespace engine
